/*
 * Reads, writes, renames and deletes a customer's legal identifiers in a side table keyed by
 * account. It also builds defaults from the customer's address and e-mail where nothing is stored.
 * Reads go through identityOf, which starts from defaultCustomerIdentity, lays the stored row over
 * it, then fills an electronic address that is still empty. Writing deletes the account's row and
 * then inserts a new one. Every read, rename or delete first checks that the table exists, and
 * only writing creates it, so a database without the table reads as defaults.
 */
#include "catalogue/customer_identity.h"

#include "core/postal_address.h"
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/legal_tables.h"
#include "db/table_names.h"

#include <QStringList>

namespace vantrel::catalogue {
namespace {

// The order matters: identityOf reads these fields by position 0 to 9, and writeCustomerIdentity
// builds its VALUES list in the same order.
const QString columns = QStringLiteral(
    "Account, Kind, Siren, Siret, Tvaintra, Postcode, City, Country, EAddress, EScheme");

// A stored value of only blanks counts as empty, so it falls back to the value taken from the
// address; a non-blank value is returned untrimmed.
QString orDefault(const QString& stored, const QString& fallback) {
    return stored.trimmed().isEmpty() ? fallback : stored;
}

// The identity of a customer row (address, e-mail) with its stored legal row, if any.
CustomerIdentity identityOf(db::Connection& dqd, const QString& account, const QString& address,
                            const QString& email) {
    CustomerIdentity identity = defaultCustomerIdentity(address, email);
    // The default electronic address and scheme are cleared so that the call at the end recomputes
    // them from the stored kind and SIREN, not from the default kind.
    identity.electronicAddress.clear();
    identity.electronicScheme.clear();
    if (db::tableExists(dqd, db::customersLegalTable)) {
        const QList<QStringList> rows =
            dqd.query(QStringLiteral("SELECT ") + columns +
                      QStringLiteral(" FROM CustomersLegal30 WHERE Account=") + sqlQuoted(account) +
                      QStringLiteral(";"));
        if (!rows.isEmpty()) {
            const QStringList& r = rows.constFirst();
            // A kind that readKind cannot read keeps the current kind, which is the struct's
            // default, Business.
            identity.kind = readKind(r.value(1)).value_or(identity.kind);
            // SIREN, SIRET and VAT number have no default, so the stored text is taken as is, even
            // when empty.
            identity.siren = r.value(2);
            identity.siret = r.value(3);
            identity.vatNumber = r.value(4);
            identity.postcode = orDefault(r.value(5), identity.postcode);
            identity.city = orDefault(r.value(6), identity.city);
            identity.country = orDefault(r.value(7), identity.country);
            // An empty stored electronic address or scheme is filled by
            // applyElectronicAddressDefault below.
            identity.electronicAddress = r.value(8);
            identity.electronicScheme = r.value(9);
        }
    }
    applyElectronicAddressDefault(identity, email);
    return identity;
}

} // namespace

CustomerIdentity defaultCustomerIdentity(const QString& address, const QString& email) {
    CustomerIdentity identity;
    const PostcodeCity place = readPostcodeCity(address);
    identity.postcode = place.postcode;
    identity.city = place.city;
    // The country is set only when readPostcodeCity reports a find; otherwise it stays empty.
    if (place.found())
        identity.country = QStringLiteral("FR");
    applyElectronicAddressDefault(identity, email);
    return identity;
}

void applyElectronicAddressDefault(CustomerIdentity& identity, const QString& email) {
    const bool business = identity.kind == PartyKind::Business;
    // Example: a business with SIREN 123456789 and no electronic address gets 123456789 with
    // sirenScheme, and a private person gets the trimmed e-mail with emailScheme. An empty SIREN
    // or e-mail still sets the scheme. A typed address without a scheme gets emailScheme if it
    // contains '@', else sirenScheme.
    if (identity.electronicAddress.trimmed().isEmpty()) {
        identity.electronicAddress = business ? identity.siren : email.trimmed();
        identity.electronicScheme = business ? sirenScheme : emailScheme;
    } else if (identity.electronicScheme.trimmed().isEmpty()) {
        identity.electronicScheme =
            identity.electronicAddress.contains(QLatin1Char('@')) ? emailScheme : sirenScheme;
    }
}

std::optional<CustomerIdentity> readCustomerIdentity(db::Connection& dqd, const QString& account) {
    const QList<QStringList> rows =
        dqd.query(QStringLiteral("SELECT Address, Email FROM ") + db::tables::customers +
                  QStringLiteral(" WHERE Account=") + sqlQuoted(account) + QStringLiteral(";"));
    if (rows.isEmpty())
        return std::nullopt;
    // Only the first customer row of that account is used.
    return identityOf(dqd, account, rows.constFirst().value(0), rows.constFirst().value(1));
}

std::optional<CustomerIdentity> customerIdentityByName(db::Connection& dqd, const QString& name) {
    std::optional<QStringList> first;
    dqd.forEachRow(QStringLiteral("SELECT Account, Customer, Address, Email FROM ") +
                       db::tables::customers + QStringLiteral(";"),
                   [&](const QStringList& r) {
                       // Every customer row is scanned; the first exact, case-sensitive name match
                       // is kept and later matches are ignored.
                       if (!first && r.value(1) == name)
                           first = r;
                   });
    if (!first)
        return std::nullopt;
    return identityOf(dqd, first->value(0), first->value(2), first->value(3));
}

void writeCustomerIdentity(db::Connection& dqd, const QString& account, const CustomerIdentity& c) {
    // The table is ensured first so that the delete and insert find it; deleting before inserting
    // replaces the account's row rather than adding a second one.
    db::ensureLegalTable(dqd, db::customersLegalTable);
    deleteCustomerIdentity(dqd, account);
    const QStringList values = {sqlQuoted(account),
                                sqlQuoted(kindWord(c.kind)),
                                sqlQuoted(c.siren),
                                sqlQuoted(c.siret),
                                sqlQuoted(c.vatNumber),
                                sqlQuoted(c.postcode),
                                sqlQuoted(c.city),
                                sqlQuoted(c.country),
                                sqlQuoted(c.electronicAddress),
                                sqlQuoted(c.electronicScheme)};
    dqd.exec(QStringLiteral("INSERT INTO CustomersLegal30 (") + columns +
             QStringLiteral(")  VALUES (") + values.join(QLatin1Char(',')) + QStringLiteral(");"));
}

void renameCustomerIdentity(db::Connection& dqd, const QString& oldAccount,
                            const QString& newAccount) {
    // There is nothing to move when the account is unchanged or the table does not exist.
    if (oldAccount == newAccount || !db::tableExists(dqd, db::customersLegalTable))
        return;
    // Clearing the target account first keeps a single row for it after the UPDATE.
    deleteCustomerIdentity(dqd, newAccount);
    dqd.exec(QStringLiteral("UPDATE CustomersLegal30 SET Account =") + sqlQuoted(newAccount) +
             QStringLiteral(" WHERE Account=") + sqlQuoted(oldAccount) + QStringLiteral(";"));
}

void deleteCustomerIdentity(db::Connection& dqd, const QString& account) {
    if (!db::tableExists(dqd, db::customersLegalTable))
        return;
    dqd.exec(QStringLiteral("DELETE FROM CustomersLegal30 WHERE Account=") + sqlQuoted(account) +
             QStringLiteral(";"));
}

} // namespace vantrel::catalogue
