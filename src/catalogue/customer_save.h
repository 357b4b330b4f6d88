#pragma once

#include "catalogue/customer_identity.h"
#include "catalogue/customers.h"

namespace vantrel::catalogue {

// The customer dialog's save: the customer's row and its identifiers in one transaction,
// so that a failure leaves neither half written.
void insertCustomerWithIdentity(db::Connection& dqd, const Customer& customer,
                                const CustomerIdentity& identity);
void updateCustomerWithIdentity(db::Connection& dqd, const Customer& customer,
                                const QString& oldAccount, const CustomerIdentity& identity);

} // namespace vantrel::catalogue
