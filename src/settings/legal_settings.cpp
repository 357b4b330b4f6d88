/*
 * Reads and writes the company's legal data in a single-row table, layered over defaults derived
 * from the Siret and address. defaultCompanyLegal builds the base values. readCompanyLegal
 * overlays the stored row field by field and keeps a default wherever the stored text is blank or
 * unreadable. writeCompanyLegal makes sure the table exists, empties it and inserts one row. One
 * shared column list orders both the SELECT and the INSERT, so the r.value indexes and the values
 * list must follow it.
 */
#include "settings/legal_settings.h"

#include "core/flags.h"
#include "core/postal_address.h"
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/legal_tables.h"
#include "db/table_names.h"
#include "settings/messages.h"

#include <QStringList>

namespace vantrel::settings {
namespace {

// Indexes 0 to 18 of this list are the positions read by readCompanyLegal and written by
// writeCompanyLegal.
const QString columns = QStringLiteral(
    "Siren, LegalForm, Capital, Register, VatRegime, Postcode, City, Country, EAddress, EScheme, "
    "Nature, PaymentDays, Penalty, Indemnity, Discount, Iban, Bic, Insurance, FacturX");

// The stored text, or the default when nothing usable is stored.
QString orDefault(const QString& stored, const QString& fallback) {
    // Blank means whitespace only: "  " gives the fallback, while " x " is returned untrimmed.
    return stored.trimmed().isEmpty() ? fallback : stored;
}

// Accepts 0 to 999 inclusive after trimming: " 45 " gives 45, while "1000", "-3" or "abc" give the
// fallback.
int readDays(const QString& stored, int fallback) {
    bool ok = false;
    const int days = stored.trimmed().toInt(&ok);
    return ok && days >= 0 && days <= 999 ? days : fallback;
}

// ASCII digits are collected from the start, spaces are skipped, and any other character ends the
// scan. "123 456 789 00012" gives "123456789", and "12-345" stops at 2 digits and gives an empty
// SIREN, as does any run shorter than nine.
QString firstNineDigits(const QString& siret) {
    QString digits;
    for (QChar c : siret) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c != u' ')
            break;
    }
    return digits.size() >= 9 ? digits.left(9) : QString();
}

} // namespace

CompanyLegal defaultCompanyLegal(const QString& siret, const QString& address) {
    CompanyLegal legal;
    legal.siren = firstNineDigits(siret);
    const PostcodeCity place = readPostcodeCity(address);
    legal.postcode = place.postcode;
    legal.city = place.city;
    // The address copies the SIREN, so it is empty when no SIREN could be taken from the Siret.
    legal.electronicAddress = legal.siren;
    legal.penaltyText = messages::defaultPenaltyText;
    legal.indemnityText = messages::defaultIndemnityText;
    legal.discountText = messages::defaultDiscountText;
    return legal;
}

CompanyLegal readCompanyLegal(db::Connection& dqd, const QString& siret, const QString& address) {
    CompanyLegal legal = defaultCompanyLegal(siret, address);
    // A missing table returns the defaults without querying it.
    if (!db::tableExists(dqd, db::companyLegalTable))
        return legal;
    const QList<QStringList> rows =
        dqd.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM CompanyLegal30;"));
    if (rows.isEmpty())
        return legal;
    const QStringList& r = rows.constFirst();
    // QList::value gives an empty text for an index past the row's end, so a short row falls back
    // field by field.
    legal.siren = orDefault(r.value(0), legal.siren);
    // These fields have no default and are taken as stored, even when empty.
    legal.legalForm = r.value(1);
    legal.capital = r.value(2);
    legal.registerMention = r.value(3);
    // An unknown regime word gives no value, and the default regime stays.
    legal.vatRegime = readRegime(r.value(4)).value_or(legal.vatRegime);
    legal.postcode = orDefault(r.value(5), legal.postcode);
    legal.city = orDefault(r.value(6), legal.city);
    legal.country = orDefault(r.value(7), legal.country);
    // The default electronic address follows the SIREN actually stored.
    legal.electronicAddress = orDefault(r.value(8), legal.siren);
    legal.electronicScheme = orDefault(r.value(9), legal.electronicScheme);
    legal.nature = readNature(r.value(10)).value_or(legal.nature);
    legal.paymentDays = readDays(r.value(11), legal.paymentDays);
    legal.penaltyText = orDefault(r.value(12), legal.penaltyText);
    legal.indemnityText = orDefault(r.value(13), legal.indemnityText);
    legal.discountText = orDefault(r.value(14), legal.discountText);
    legal.iban = r.value(15);
    legal.bic = r.value(16);
    legal.insuranceText = r.value(17);
    // Unlike the other fields, the flag never falls back; an empty value is read by
    // isSettingsFlagSet itself.
    legal.facturX = isSettingsFlagSet(r.value(18));
    return legal;
}

CompanyLegal readCompanyLegal(db::Connection& dqd) {
    // Read like the settings themselves: a missing row (or table) is an empty value.
    auto first = [&dqd](const QString& table, const QString& column) {
        // A missing table or an empty scalar result both give an empty text, so the defaults are
        // then built from it.
        if (!db::tableExists(dqd, table))
            return QString();
        return dqd
            .scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                    QStringLiteral(";"))
            .value_or(QString());
    };
    // The Siret comes from the informations table and the address from the settings table,
    // matching what loadsettings passes.
    return readCompanyLegal(dqd, first(db::tables::informations, QStringLiteral("siret")),
                            first(db::tables::settings, QStringLiteral("Adresse")));
}

void writeCompanyLegal(db::Connection& dqd, const CompanyLegal& l) {
    // The table is created when absent, so the DELETE and INSERT below always have a target.
    db::ensureLegalTable(dqd, db::companyLegalTable);
    // Deleting before inserting keeps the table at one row, which readCompanyLegal relies on by
    // taking only the first.
    dqd.exec(QStringLiteral("DELETE FROM CompanyLegal30;"));
    const QStringList values = {sqlQuoted(l.siren),
                                sqlQuoted(l.legalForm),
                                sqlQuoted(l.capital),
                                sqlQuoted(l.registerMention),
                                sqlQuoted(regimeWord(l.vatRegime)),
                                sqlQuoted(l.postcode),
                                sqlQuoted(l.city),
                                sqlQuoted(l.country),
                                sqlQuoted(l.electronicAddress),
                                sqlQuoted(l.electronicScheme),
                                sqlQuoted(natureWord(l.nature)),
                                sqlQuoted(QString::number(l.paymentDays)),
                                sqlQuoted(l.penaltyText),
                                sqlQuoted(l.indemnityText),
                                sqlQuoted(l.discountText),
                                sqlQuoted(l.iban),
                                sqlQuoted(l.bic),
                                sqlQuoted(l.insuranceText),
                                sqlQuoted(settingsFlagWord(l.facturX))};
    // The INSERT names the same columns list, so each value lines up with its column by position.
    dqd.exec(QStringLiteral("INSERT INTO CompanyLegal30 (") + columns +
             QStringLiteral(")  VALUES (") + values.join(QLatin1Char(',')) + QStringLiteral(");"));
}

} // namespace vantrel::settings
