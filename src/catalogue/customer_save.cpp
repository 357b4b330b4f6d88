/*
 * Saves a customer row and its legal identity together: each function opens a db::Transaction,
 * writes both parts, and commits only after both calls return.
 */
#include "catalogue/customer_save.h"

#include "db/connection.h"

namespace vantrel::catalogue {

void insertCustomerWithIdentity(db::Connection& dqd, const Customer& customer,
                                const CustomerIdentity& identity) {
    db::Transaction transaction(dqd);
    insertCustomer(dqd, customer);
    writeCustomerIdentity(dqd, customer.account, identity);
    transaction.commit();
}

void updateCustomerWithIdentity(db::Connection& dqd, const Customer& customer,
                                const QString& oldAccount, const CustomerIdentity& identity) {
    db::Transaction transaction(dqd);
    // updateCustomer already moves the identity row to the new account, so the write that follows
    // replaces that row.
    updateCustomer(dqd, customer, oldAccount);
    writeCustomerIdentity(dqd, customer.account, identity);
    transaction.commit();
}

} // namespace vantrel::catalogue
