#pragma once

#include "documents/document_store.h"
#include "documents/invoice_legal.h"
#include "settings/company_settings.h"

#include <QStringList>

namespace vantrel::db {
class Connection;
}

namespace vantrel::einvoicing {

// Everything a structured invoice says: the stored invoice, the company's details and
// legal data, and the invoice's own legal data (terms and the buyer's identifiers).
struct FacturxInvoice {
    documents::Document document;
    settings::CompanySettings company;
    settings::CompanyLegal legal;
    documents::InvoiceLegal invoiceLegal;
};

// The invoice of that stored number with the company's data, read the way the printed
// document reads them; nothing when no invoice has that number.
std::optional<FacturxInvoice> readFacturxInvoice(db::Connection& dqd, const QString& num);

// The street lines of an address: every non-blank line but the one holding the
// postcode and city.
QStringList streetLines(const QString& address);

// The buyer's identifiers the invoice was saved with; for a customer typed on the
// invoice alone, those its address and e-mail give.
catalogue::CustomerIdentity buyerIdentity(const FacturxInvoice& invoice);

// A buyer in France (a country left blank is France, as the addresses' default).
bool isFrench(const catalogue::CustomerIdentity& buyer);

// What a compliant electronic invoice still needs, one "what (where)" item each, in the
// order of the form; empty when nothing is missing.
QStringList missingData(const FacturxInvoice& invoice);

} // namespace vantrel::einvoicing
