/*
 * Builds the creation statements of the three legal-data tables and runs them. They are created
 * all at once when the file can be written, or one at a time before a writer needs one.
 * tableExists asks the engine's catalogue, and ensureLegalTable uses it to skip a table already
 * there.
 */
#include "db/legal_tables.h"

#include "core/sql_quote.h"
#include "db/connection.h"

#include <sqlite3.h>

namespace vantrel::db {

QString legalTableStatement(const QString& table) {
    if (table == companyLegalTable)
        return QStringLiteral(
            "CREATE TABLE IF NOT EXISTS CompanyLegal30 (Siren TEXT,LegalForm TEXT,Capital TEXT,"
            "Register TEXT,VatRegime TEXT,Postcode TEXT,City TEXT,Country TEXT,EAddress TEXT,"
            "EScheme TEXT,Nature TEXT,PaymentDays TEXT,Penalty TEXT,Indemnity TEXT,Discount TEXT,"
            "Iban TEXT,Bic TEXT,Insurance TEXT,FacturX TEXT );");
    if (table == customersLegalTable)
        return QStringLiteral(
            "CREATE TABLE IF NOT EXISTS CustomersLegal30 (Account TEXT,Kind TEXT,Siren TEXT,"
            "Siret TEXT,Tvaintra TEXT,Postcode TEXT,City TEXT,Country TEXT,EAddress TEXT,"
            "EScheme TEXT );");
    // Any name other than the company and customers tables falls through to this statement,
    // whether it names the invoices table or not.
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS InvoicesLegal30 (Num TEXT,DueDate TEXT,DeliveryDate TEXT,"
        "Nature TEXT,BuyerRef TEXT,BuyerKind TEXT,BuyerSiren TEXT,BuyerSiret TEXT,"
        "BuyerTvaintra TEXT,BuyerPostcode TEXT,BuyerCity TEXT,BuyerCountry TEXT,"
        "BuyerEAddress TEXT,BuyerEScheme TEXT );");
}

void createLegalTables(Connection& dqd) {
    // sqlite3_db_readonly answers 1 only for a read-only main database; 0, or -1 for no such
    // database, lets the statements run.
    if (sqlite3_db_readonly(dqd.handle(), "main") == 1)
        return;
    for (const QString& table : {companyLegalTable, customersLegalTable, invoicesLegalTable})
        dqd.exec(legalTableStatement(table));
}

void ensureLegalTable(Connection& dqd, const QString& table) {
    if (!tableExists(dqd, table))
        dqd.exec(legalTableStatement(table));
}

bool tableExists(Connection& dqd, const QString& table) {
    // Any row found means the table is there. The name is compared with the column's default
    // binary collation, so its letter case must match exactly.
    return dqd
        .scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name='") +
                gvs(table) + QStringLiteral("';"))
        .has_value();
}

} // namespace vantrel::db
