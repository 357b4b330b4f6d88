#pragma once

#include "catalogue/customer_identity.h"
#include "core/legal_words.h"
#include "settings/legal_settings.h"

#include <QString>
#include <optional>

namespace vantrel::db {
class Connection;
}

namespace vantrel::documents {

// What the invoice dialog adds to an invoice.
struct InvoiceTerms {
    QString dueDate;      // date text; empty: the invoice date + the payment terms
    QString deliveryDate; // date text of the delivery or service; empty: the invoice date
    OperationNature nature = OperationNature::Services;
    QString buyerReference; // the buyer's reference or order number

    friend bool operator==(const InvoiceTerms&, const InvoiceTerms&) = default;
};

// An invoice's legal data as it is shown, printed and exported.
struct InvoiceLegal {
    InvoiceTerms terms;
    // The customer's identifiers as the invoice was saved with them; for an invoice
    // without its row, those of the customer named like the invoice's customer.
    // Nothing when no customer was found.
    std::optional<catalogue::CustomerIdentity> buyer;
    bool stored = false; // the invoice has its own row
};

// The invoice date plus the payment terms, as date text; empty when the invoice date
// is blank or cannot be read.
QString defaultDueDate(const QString& invoiceDate, int paymentDays);

// The one way every consumer reads an invoice's legal data. An invoice without its row
// (saved by an earlier version or another tool) takes the defaults: due date = its date
// + the company's payment terms, nature = the company's default, the buyer's
// identifiers from the first customer whose name is the invoice's customer. A stored
// row whose due date or nature cannot be read takes the same defaults for that field.
InvoiceLegal resolveInvoiceLegal(db::Connection& dqd, const QString& num,
                                 const QString& invoiceDate, const QString& customer,
                                 const settings::CompanyLegal& company);

// The invoice as it is being saved, for its row.
struct InvoiceSave {
    QString num;
    QString oldNum; // the number the row had; empty for a new invoice
    QString date;
    QString customer;
    QString customerAccount;           // the account picked from the catalogue, if any
    std::optional<InvoiceTerms> terms; // nullopt: keep what the row had, or the defaults
};

// Writes the invoice's row with the save of the invoice: the terms (empty ones take
// their defaults now, so that a later change of the company's terms does not move the
// due date of an issued invoice) and a copy of the customer's identifiers, found by the
// account picked, else by the customer's name (first match), else none. The row
// follows a change of number.
void saveInvoiceLegal(db::Connection& dqd, const InvoiceSave& invoice,
                      const settings::CompanyLegal& company);

void deleteInvoiceLegal(db::Connection& dqd, const QString& num);

} // namespace vantrel::documents
