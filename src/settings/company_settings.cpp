/*
 * Loads and saves the company settings kept in three single-row tables and the legal row.
 * loadsettings reads the first row of each table by column position into a CompanySettings, then
 * builds the legal data from the Siret and address it has just read. savesettings empties and
 * rewrites each table inside one transaction, and writes the legal row only when the settings
 * carry one. Each SELECT and INSERT column order must match the row indexes and value lists beside
 * it.
 */
#include "settings/company_settings.h"

#include "core/flags.h"
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/table_names.h"
#include "settings/logo.h"

namespace vantrel::settings {

namespace {

// The identifiers and footer statements write their values between double quotation
// marks, each one inside doubled; in a VALUES list such a token is always a text.
QString doubleQuoted(const QString& text) {
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

// Each row is read by position, so r[0] to r[10] follow the SELECT's column order; adding or
// moving a column means changing both.
CompanySettings loadsettings(db::Connection& dqd) {
    CompanySettings s;
    // Two blanks before FROM on purpose: the statement is kept as it has always been sent.
    const QList<QStringList> company =
        dqd.query(QStringLiteral("SELECT Nom, Adresse, Email, Telephone, Fax, Siteweb, monnaie, "
                                 "taux, logo, decimals, taux2  FROM ") +
                  db::tables::settings + QStringLiteral(";"));
    // Only the first row is used; an empty table leaves the struct's defaults, such as decimals
    // "2" and rate1 "20,00".
    if (!company.isEmpty()) {
        const QStringList& r = company.constFirst();
        s.businessName = r[0];
        s.address = r[1];
        s.email = r[2];
        s.telephone = r[3];
        s.fax = r[4];
        s.website = r[5];
        s.currency = r[6];
        s.rate1 = r[7];
        s.logoText = r[8];
        // The picture is decoded from the stored text; logoText keeps that text as it was read.
        s.logo = loadlogo(s.logoText);
        s.decimals = r[9];
        s.rate2 = r[10];
    }
    const QList<QStringList> infos =
        dqd.query(QStringLiteral("SELECT include_infos_check, siret, Rcs, Naf, Tvaintra FROM ") +
                  db::tables::informations + QStringLiteral(";"));
    if (!infos.isEmpty()) {
        const QStringList& r = infos.constFirst();
        s.includeInfos = isSettingsFlagSet(r[0]);
        s.siret = r[1];
        s.rcs = r[2];
        s.naf = r[3];
        s.tvaIntra = r[4];
    }
    const QList<QStringList> footer =
        dqd.query(QStringLiteral("SELECT include_footer_check, footer_text FROM ") +
                  db::tables::footer + QStringLiteral(";"));
    if (!footer.isEmpty()) {
        s.includeFooter = isSettingsFlagSet(footer.constFirst()[0]);
        s.footerText = footer.constFirst()[1];
    }
    // This runs last because the legal defaults are derived from the Siret and address loaded
    // above; with empty tables they come from empty texts.
    s.legal = readCompanyLegal(dqd, s.siret, s.address);
    return s;
}

void savesettings(db::Connection& dqd, const CompanySettings& s) {
    const QString separator = QStringLiteral(",");
    db::Transaction transaction(dqd);
    dqd.exec(QStringLiteral("DELETE FROM ") + db::tables::settings + QStringLiteral(";"));
    // The logo is stored through getlogotext(s.logo), not from logoText, so the picture held in
    // the settings is what gets saved.
    const QStringList company = {
        sqlQuoted(s.businessName), sqlQuoted(s.address), sqlQuoted(s.email),
        sqlQuoted(s.telephone),    sqlQuoted(s.fax),     sqlQuoted(s.website),
        sqlQuoted(s.currency),     sqlQuoted(s.rate1),   sqlQuoted(getlogotext(s.logo)),
        sqlQuoted(s.decimals),     sqlQuoted(s.rate2)};
    dqd.exec(QStringLiteral("INSERT INTO ") + db::tables::settings +
             QStringLiteral("  (Nom, Adresse, Email, Telephone, Fax, Siteweb, monnaie, taux, logo, "
                            "decimals, taux2)  VALUES (") +
             company.join(separator) + QStringLiteral(");"));
    dqd.exec(QStringLiteral("DELETE FROM ") + db::tables::informations + QStringLiteral(";"));
    // Unlike the company row, which uses sqlQuoted, these values go through doubleQuoted.
    const QStringList infos = {doubleQuoted(settingsFlagWord(s.includeInfos)),
                               doubleQuoted(s.siret), doubleQuoted(s.rcs), doubleQuoted(s.naf),
                               doubleQuoted(s.tvaIntra)};
    dqd.exec(QStringLiteral("INSERT INTO ") + db::tables::informations +
             QStringLiteral("  (Include_infos_check , Siret, Rcs, Naf, Tvaintra)  VALUES (") +
             infos.join(separator) + QStringLiteral(");"));
    dqd.exec(QStringLiteral("DELETE FROM ") + db::tables::footer + QStringLiteral(";"));
    const QStringList footer = {doubleQuoted(settingsFlagWord(s.includeFooter)),
                                doubleQuoted(s.footerText)};
    dqd.exec(QStringLiteral("INSERT INTO ") + db::tables::footer +
             QStringLiteral("  (Include_footer_check , Footer_text)  VALUES (") +
             footer.join(separator) + QStringLiteral(");"));
    // A nullopt legal value leaves the stored legal row as it is.
    if (s.legal)
        writeCompanyLegal(dqd, *s.legal);
    // Commit is reached only after every write has returned; an exception from any exec skips it.
    transaction.commit();
}

} // namespace vantrel::settings
