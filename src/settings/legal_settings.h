#pragma once

#include "core/legal_words.h"

#include <QString>

namespace vantrel::db {
class Connection;
}

namespace vantrel::settings {

// The company's legal data: what an invoice must say about the seller beyond the
// identity of the older settings, and the terms it gives its customers.
struct CompanyLegal {
    QString siren;
    QString legalForm;       // "SARL", "EI" ...
    QString capital;         // share capital as typed
    QString registerMention; // "RCS Lyon", "RM 69" ...
    VatRegime vatRegime = VatRegime::Normal;
    QString postcode;
    QString city;
    QString country = QStringLiteral("FR");
    QString electronicAddress;
    QString electronicScheme = sirenScheme;
    OperationNature nature = OperationNature::Services; // the invoices' default
    int paymentDays = 30;
    QString penaltyText;
    QString indemnityText;
    QString discountText;
    QString iban;
    QString bic;
    QString insuranceText; // the building trades' ten-year insurer and area
    bool facturX = false;  // the PDF export writes a Factur-X invoice

    friend bool operator==(const CompanyLegal&, const CompanyLegal&) = default;
};

// The legal data of a company without a stored row: the SIREN is the first nine digits
// of the Siret, the postcode and city come from the address lines, the electronic
// address is the SIREN, and the three mention texts are the usual French ones.
CompanyLegal defaultCompanyLegal(const QString& siret, const QString& address);

// The stored row over those defaults. A missing table or row gives the defaults; so
// does an empty value, and a value that cannot be read (payment days "abc", an unknown
// regime or nature word), field by field.
CompanyLegal readCompanyLegal(db::Connection& dqd, const QString& siret, const QString& address);
// The same with the Siret and the address read from the older settings tables.
CompanyLegal readCompanyLegal(db::Connection& dqd);

// Replaces the company's row. Runs inside the caller's transaction (the settings save).
void writeCompanyLegal(db::Connection& dqd, const CompanyLegal& legal);

} // namespace vantrel::settings
