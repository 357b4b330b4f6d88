/*
 * Reads and writes the articles table: insert, update located by the old code, read one row, and
 * build list rows. Each statement is assembled as text, with every value passed through sqlQuoted,
 * and sent through the connection.
 */
#include "catalogue/articles.h"

#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/table_names.h"

namespace vantrel::catalogue {

void insertArticle(db::Connection& dqd, const Article& a) {
    // The column list must match the order of the values below: code, description, price,
    // quantity, vat.
    dqd.exec(QStringLiteral("INSERT INTO ") + db::tables::articles +
             QStringLiteral(" (Code, description, price, quantity, vat)  VALUES (") +
             QStringList{sqlQuoted(a.code), sqlQuoted(a.description), sqlQuoted(a.price),
                         sqlQuoted(a.quantity), sqlQuoted(a.vat)}
                 .join(QLatin1Char(',')) +
             QStringLiteral(");"));
}

// The WHERE clause uses oldCode, so an article whose code was changed in the form is still found.
void updateArticle(db::Connection& dqd, const Article& a, const QString& oldCode) {
    dqd.exec(QStringLiteral("UPDATE ") + db::tables::articles + QStringLiteral(" SET Code =") +
             sqlQuoted(a.code) + QStringLiteral(",description =") + sqlQuoted(a.description) +
             QStringLiteral(",price =") + sqlQuoted(a.price) + QStringLiteral(",quantity =") +
             sqlQuoted(a.quantity) + QStringLiteral(",vat =") + sqlQuoted(a.vat) +
             QStringLiteral(" WHERE Code=") + sqlQuoted(oldCode) + QStringLiteral(";"));
}

// Relies on SELECT * giving the columns in Article's field order. Only the first matching row is
// used; no match gives nullopt, and a missing column reads as an empty string through value().
std::optional<Article> readArticle(db::Connection& dqd, const QString& code) {
    const QList<QStringList> rows =
        dqd.query(QStringLiteral("SELECT * FROM ") + db::tables::articles +
                  QStringLiteral(" WHERE Code=") + sqlQuoted(code) + QStringLiteral(";"));
    if (rows.isEmpty())
        return std::nullopt;
    const QStringList& r = rows.constFirst();
    return Article{r.value(0), r.value(1), r.value(2), r.value(3), r.value(4)};
}

// Gives the four list columns for one code, which is an empty list when no article has that code.
QList<lists::ListRow> articleListRows(db::Connection& dqd, const QString& code) {
    QList<lists::ListRow> rows;
    // Two blanks before FROM on purpose: the statement is kept as it has always been sent.
    dqd.forEachRow(QStringLiteral("SELECT Code, Description, Price, Quantity  FROM ") +
                       db::tables::articles + QStringLiteral(" Where Code=") + sqlQuoted(code) +
                       QStringLiteral(";"),
                   [&rows](const QStringList& r) {
                       rows.append({r.value(0), r.value(1), r.value(2), r.value(3)});
                   });
    return rows;
}

} // namespace vantrel::catalogue
