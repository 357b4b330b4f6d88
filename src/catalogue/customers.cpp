/*
 * Builds and runs the SQL for the customers table: insert, update, read by account, and the rows
 * shown by the main list and the pick list. Each statement quotes its values through sqlQuoted and
 * finds rows by the Account text. The address is stored after trimStored. An update also carries
 * the legal identity row over to the new account.
 */
#include "catalogue/customers.h"

#include "catalogue/customer_identity.h"
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/table_names.h"

namespace vantrel::catalogue {

QString trimStored(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Both ends skip any character up to code 32, which covers tabs and line breaks as well as
    // spaces; e.g. "\r\n 12 rue\n" gives "12 rue", and an all-blank text gives an empty one.
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

void insertCustomer(db::Connection& dqd, const Customer& c) {
    // The values follow the column list in order, and only the address is trimmed before storing.
    dqd.exec(QStringLiteral("INSERT INTO ") + db::tables::customers +
             QStringLiteral(" (Account, customer, address, tel, fax, email, notes)  VALUES (") +
             QStringList{sqlQuoted(c.account), sqlQuoted(c.name), sqlQuoted(trimStored(c.address)),
                         sqlQuoted(c.tel), sqlQuoted(c.fax), sqlQuoted(c.email), sqlQuoted(c.notes)}
                 .join(QLatin1Char(',')) +
             QStringLiteral(");"));
}

void updateCustomer(db::Connection& dqd, const Customer& c, const QString& oldAccount) {
    dqd.exec(QStringLiteral("UPDATE ") + db::tables::customers + QStringLiteral(" SET Account =") +
             sqlQuoted(c.account) + QStringLiteral(",Customer =") + sqlQuoted(c.name) +
             QStringLiteral(",Address =") + sqlQuoted(trimStored(c.address)) +
             QStringLiteral(",Tel =") + sqlQuoted(c.tel) + QStringLiteral(",Fax =") +
             sqlQuoted(c.fax) + QStringLiteral(",email =") + sqlQuoted(c.email) +
             QStringLiteral(",notes =") + sqlQuoted(c.notes) + QStringLiteral(" WHERE Account=") +
             sqlQuoted(oldAccount) + QStringLiteral(";"));
    // This runs after the customer row has moved, so the legal row keyed by the old account
    // follows it; it does nothing when the account is unchanged.
    renameCustomerIdentity(dqd, oldAccount, c.account);
}

std::optional<Customer> readCustomer(db::Connection& dqd, const QString& account) {
    const QList<QStringList> rows =
        dqd.query(QStringLiteral("SELECT * FROM ") + db::tables::customers +
                  QStringLiteral(" WHERE Account=") + sqlQuoted(account) + QStringLiteral(";"));
    if (rows.isEmpty())
        return std::nullopt;
    const QStringList& r = rows.constFirst();
    // Fields are taken by position from SELECT *, so the table's column order must match
    // Customer's member order; a missing column gives an empty string.
    return Customer{r.value(0), r.value(1), r.value(2), r.value(3),
                    r.value(4), r.value(5), r.value(6)};
}

QList<lists::ListRow> customerListRows(db::Connection& dqd, const QString& account) {
    QList<lists::ListRow> rows;
    dqd.forEachRow(
        QStringLiteral("SELECT Account, Customer, Address, Tel FROM ") + db::tables::customers +
            QStringLiteral(" Where Account=") + sqlQuoted(account) + QStringLiteral(";"),
        [&rows](const QStringList& r) {
            // The list shows only the first line of the address.
            rows.append({r.value(0), r.value(1), lists::firstLine(r.value(2)), r.value(3)});
        });
    return rows;
}

QList<QStringList> customerPickRows(db::Connection& dqd, const QString& filter) {
    QList<QStringList> rows;
    const QString wanted = filter.trimmed();
    // Two blanks before FROM on purpose: the statement is kept as it has always been sent.
    dqd.forEachRow(QStringLiteral("SELECT Account, Customer  FROM ") + db::tables::customers +
                       QStringLiteral(" ORDER BY Account COLLATE NoCase;"),
                   [&](const QStringList& r) {
                       // An empty or all-blank filter keeps every customer; otherwise the name
                       // must contain the trimmed filter as foldedContains compares them. Rows
                       // stay in case-insensitive account order.
                       if (wanted.isEmpty() || lists::foldedContains(r.value(1), wanted))
                           rows.append({r.value(0), r.value(1)});
                   });
    return rows;
}

std::optional<Contact> readContact(db::Connection& dqd, const QString& account) {
    std::optional<Contact> contact;
    dqd.forEachRow(
        QStringLiteral("SELECT Customer, Address, Tel, Fax, Email FROM ") + db::tables::customers +
            QStringLiteral(" Where Account =") + sqlQuoted(account) + QStringLiteral(";"),
        [&contact, &account](const QStringList& r) {
            // Each row overwrites the previous one, and the account is copied from the argument
            // rather than read.
            contact = Contact{r.value(0), r.value(1), r.value(2), r.value(3), r.value(4), account};
        });
    return contact;
}

} // namespace vantrel::catalogue
