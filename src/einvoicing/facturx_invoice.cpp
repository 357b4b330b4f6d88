/*
 * Gathers an invoice with the company's settings and legal data for the structured invoice, and
 * lists what such an invoice still lacks. readFacturxInvoice assembles a FacturxInvoice,
 * buyerIdentity picks the buyer's identifiers from it, and missingData checks seller, invoice and
 * buyer data field by field, the invoice's own data before the buyer's. streetLines and isFrench
 * are shared with the XML writer so that the check and the output read addresses and countries
 * alike.
 */
#include "einvoicing/facturx_invoice.h"

#include "core/date_text.h"
#include "core/numbers.h"
#include "core/postal_address.h"
#include "einvoicing/messages.h"

#include <QRegularExpression>

namespace vantrel::einvoicing {

namespace {

// Appends one formatted "what (where)" item when the value is absent.
void need(QStringList& missing, bool present, const QString& what, const QString& where) {
    if (!present)
        missing << messages::missingItem.arg(what, where);
}

bool hasStreet(const QString& address) {
    return !streetLines(address).isEmpty();
}

// An empty list passes; a rate that toFloat cannot read counts as non-zero, so the franchise check
// fails instead of throwing.
bool allRatesZero(const QList<LineItem>& items) {
    for (const LineItem& item : items) {
        try {
            if (toFloat(item.rate) != 0)
                return false;
        } catch (...) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<FacturxInvoice> readFacturxInvoice(db::Connection& dqd, const QString& num) {
    std::optional<documents::Document> document =
        documents::readDocument(dqd, documents::DocumentKind::Invoice, num);
    if (!document)
        return std::nullopt;
    FacturxInvoice invoice;
    invoice.document = *document;
    invoice.company = settings::loadsettings(dqd);
    // The legal data stored with the company settings win; otherwise they are read on their own.
    invoice.legal =
        invoice.company.legal ? *invoice.company.legal : settings::readCompanyLegal(dqd);
    invoice.invoiceLegal = documents::resolveInvoiceLegal(dqd, document->num, document->date,
                                                          document->customer, invoice.legal);
    return invoice;
}

// Example: "12 rue Haute\r\n\r\n75001 Paris", with that postcode and city found, gives ["12 rue
// Haute"]; the blank line and the place line are dropped.
QStringList streetLines(const QString& address) {
    const PostcodeCity place = readPostcodeCity(address);
    QStringList lines;
    for (QString line : address.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // Every line starting with the postcode and ending with the city is dropped, not only the
        // first one.
        if (place.found() && line.startsWith(place.postcode) && line.endsWith(place.city))
            continue;
        lines << line;
    }
    return lines;
}

catalogue::CustomerIdentity buyerIdentity(const FacturxInvoice& invoice) {
    if (invoice.invoiceLegal.buyer)
        return *invoice.invoiceLegal.buyer;
    return catalogue::defaultCustomerIdentity(invoice.document.address, invoice.document.email);
}

bool isFrench(const catalogue::CustomerIdentity& buyer) {
    const QString country = buyer.country.trimmed();
    return country.isEmpty() || country == QStringLiteral("FR");
}

QStringList missingData(const FacturxInvoice& invoice) {
    const settings::CompanySettings& company = invoice.company;
    const settings::CompanyLegal& legal = invoice.legal;
    QStringList missing;
    need(missing, !company.businessName.trimmed().isEmpty(), messages::sellerName,
         messages::inSettingsContact);
    need(missing, hasStreet(company.address), messages::sellerStreet, messages::inSettingsContact);
    need(missing, !legal.postcode.trimmed().isEmpty(), messages::sellerPostcode,
         messages::inSettingsLegal);
    need(missing, !legal.city.trimmed().isEmpty(), messages::sellerCity, messages::inSettingsLegal);
    need(missing, !legal.country.trimmed().isEmpty(), messages::sellerCountry,
         messages::inSettingsLegal);
    need(missing, !legal.siren.trimmed().isEmpty(), messages::sellerSiren,
         messages::inSettingsLegal);
    // A VAT number is required only under the normal regime.
    if (legal.vatRegime == VatRegime::Normal)
        need(missing, !company.tvaIntra.trimmed().isEmpty(), messages::sellerVat,
             messages::inSettingsInfos);
    need(missing, !legal.electronicAddress.trimmed().isEmpty(), messages::sellerAddress,
         messages::inSettingsLegal);

    const documents::Document& document = invoice.document;
    // The XML writer dereferences the parsed invoice date without checking it, so this check must
    // stay ahead of it.
    need(missing, readableDate(document.date).has_value(), messages::invoiceDate,
         messages::inInvoice);
    need(missing, !document.items.isEmpty(), messages::oneLine, messages::inInvoice);
    // Under the franchise, every line's rate must be zero.
    if (legal.vatRegime == VatRegime::Franchise)
        need(missing, allRatesZero(document.items), messages::franchiseRate, messages::inInvoice);
    need(missing, !document.customer.trimmed().isEmpty(), messages::buyerName, messages::inInvoice);
    need(missing, hasStreet(document.address), messages::buyerStreet, messages::inInvoice);
    const catalogue::CustomerIdentity buyer = buyerIdentity(invoice);
    need(missing, !buyer.postcode.trimmed().isEmpty(), messages::buyerPostcode,
         messages::inCustomer);
    need(missing, !buyer.city.trimmed().isEmpty(), messages::buyerCity, messages::inCustomer);
    need(missing, !buyer.country.trimmed().isEmpty(), messages::buyerCountry, messages::inCustomer);
    // Only a French business buyer must have a SIREN.
    if (buyer.kind == PartyKind::Business && isFrench(buyer))
        need(missing, !buyer.siren.trimmed().isEmpty(), messages::buyerSiren, messages::inCustomer);
    need(missing, !buyer.electronicAddress.trimmed().isEmpty(), messages::buyerAddress,
         messages::inCustomer);
    return missing;
}

} // namespace vantrel::einvoicing
