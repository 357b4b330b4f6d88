/*
 * Builds the invoices that the structured-invoice tests start from, in memory and with no company
 * file. completeInvoice fills the seller's settings and legal data, one document, and the
 * invoice's legal data with a stored buyer, so that the missing-data check finds nothing. Each
 * test then changes one piece to reach another path of the writer. item builds each line with its
 * own money format.
 */
#pragma once

// Invoices built in memory for the structured-invoice tests: a complete one, and the
// variants that make the writer take its other paths.
#include "core/line_items.h"
#include "einvoicing/facturx_invoice.h"

namespace vantrel::testing {

inline const QString crlf = QStringLiteral("\r\n");

// Builds a line whose money format is made from the decimal count, as text, and the euro sign; it
// uses two decimals unless told otherwise.
inline LineItem item(const QString& code, const QString& description, const QString& quantity,
                     long double unitPrice, const QString& rate, int decimals = 2) {
    MoneyFormat money = MoneyFormat::fromSettings(QString::number(decimals), QStringLiteral("€"));
    return makeLineItem(code, description, quantity, unitPrice, rate, money);
}

// A joinery in Villefranche invoicing a business in Paris: one line at 20 %, every
// piece of data a compliant invoice needs.
inline einvoicing::FacturxInvoice completeInvoice() {
    einvoicing::FacturxInvoice invoice;
    settings::CompanySettings& company = invoice.company;
    company.businessName = QStringLiteral("Menuiserie Lefèvre");
    company.address = QStringLiteral("12, rue des Ébénistes") + crlf +
                      QStringLiteral("69400 Villefranche-sur-Saône");
    company.siret = QStringLiteral("73282932000074");
    company.tvaIntra = QStringLiteral("FR44732829320");
    // The defaults are derived from the SIRET and the address, and the payment delay is then set
    // to 30 days; company.legal is assigned after that change, so it carries the 30 days too.
    invoice.legal = settings::defaultCompanyLegal(company.siret, company.address);
    invoice.legal.paymentDays = 30;
    company.legal = invoice.legal;

    documents::Document& document = invoice.document;
    document.num = QStringLiteral("2021-001");
    document.customer = QStringLiteral("Boulangerie Martin");
    document.address = QStringLiteral("3 rue Haute") + crlf + QStringLiteral("75001 Paris");
    document.date = QStringLiteral("05/03/2021");
    document.items = {item(QStringLiteral("P1"), QStringLiteral("Porte de chêne"),
                           QStringLiteral("2"), 150, QStringLiteral("20,00"))};

    // This is 30 days after 05/03/2021: 26 days reach 31/03, and 4 more give 04/04/2021.
    invoice.invoiceLegal.terms.dueDate = QStringLiteral("04/04/2021");
    invoice.invoiceLegal.terms.nature = OperationNature::Both;
    catalogue::CustomerIdentity buyer;
    buyer.siren = QStringLiteral("404483030");
    buyer.vatNumber = QStringLiteral("FR54404483030");
    buyer.postcode = QStringLiteral("75001");
    buyer.city = QStringLiteral("Paris");
    buyer.country = QStringLiteral("FR");
    // The electronic address is the SIREN itself, under sirenScheme.
    buyer.electronicAddress = buyer.siren;
    buyer.electronicScheme = sirenScheme;
    invoice.invoiceLegal.buyer = buyer;
    // Marks the legal data as read from a saved row.
    invoice.invoiceLegal.stored = true;
    return invoice;
}

} // namespace vantrel::testing
