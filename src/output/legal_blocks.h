#pragma once

#include "core/legal_words.h"
#include "output/generate_report.h"
#include "platform/report/report.h"
#include "settings/legal_settings.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vantrel::db {
class Connection;
}

namespace vantrel::output {

// What a template's optional elements show about the parties and the payment, each
// text empty when there is nothing to print.
struct LegalBlocks {
    QString dueDateCaption;   // "hduedate": the caption of the due date, on an invoice
    QString dueDate;          // "duedate"
    QString deliveryCaption;  // "hdeliverydate": the caption of the delivery date
    QString deliveryDate;     // "deliverydate", when it is not the invoice date
    QString nature;           // "nature": what the invoice sells, caption included
    QString buyerReference;   // "buyerref": the buyer's reference, caption included
    QString sellerLegal;      // "fsellerlegal": legal form, capital, register
    QString buyerIdentifiers; // "custids": the buyer's SIREN and VAT number
    QString mentions;         // "mentions": one mention a line, CR LF between them
};

// What the blocks are made of, as the company's and the document's legal data hold it.
struct LegalFacts {
    bool invoice = true;
    QString dueDate; // jj/mm/aaaa
    QString invoiceDate;
    QString deliveryDate; // empty: the invoice date
    std::optional<OperationNature> nature;
    QString buyerReference;
    QString legalForm;
    QString capital;        // as typed, currency included
    QString registration;   // "RCS Lyon 512 345 678", "RM 69" ...
    bool franchise = false; // VAT not charged, art. 293 B du CGI
    QString penalties;
    QString indemnity;
    QString discount;
    QString insurance;
    QString buyerSiren;
    QString buyerVatNumber;
};

// The texts of the blocks: on an invoice the due date, the date of delivery or service
// when it is not the invoice date, the nature of the operation and the buyer's
// reference when there is one; the seller's legal form,
// capital and register on one line; the buyer's SIREN and VAT number when known; and
// the mentions, one a line: on an invoice the penalties, the recovery indemnity and the
// discount, then on any document the VAT franchise and the insurance. Empty parts are
// left out.
LegalBlocks composeLegalBlocks(const LegalFacts& facts);

// Whether the template has any of these elements.
bool hasLegalBlocks(const report::Page& page);

// Writes each block into its element when the template has it.
void fillLegalBlocks(report::Page& page, const LegalBlocks& blocks);

// The blocks of one document, from the company's legal settings (read once by the
// caller, with the rest of the company's settings) and the document's own
// legal data (with the defaults of an invoice saved before they existed). `document`
// is the row the layout read: Customer, Address, Dat, Num, Bottom, Articles.
LegalBlocks legalBlocks(db::Connection& dqd, DocumentKind kind, const QStringList& document,
                        const settings::CompanyLegal& company);

} // namespace vantrel::output
