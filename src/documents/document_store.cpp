/*
 * Reads, writes and lists invoices and quotes in their tables, building each statement as text
 * with every value passed through sqlQuoted. Both kinds share one column layout except that
 * invoices carry an extra Sent column, so storedValues and columnNames build matching lists per
 * kind and readDocument reads by position. Saving an invoice also writes its legal row through
 * saveInvoiceLegal, after the document row itself. The remaining functions serve the list view,
 * the customer catalogue, the quote transfer and the payment marking.
 */
#include "documents/document_store.h"

#include "catalogue/account_numbers.h"
#include "catalogue/customers.h"
#include "core/date_text.h"
#include "core/document_total.h"
#include "core/flags.h"
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/table_names.h"
#include "lists/list_columns.h"
#include "settings/legal_settings.h"

namespace vantrel::documents {

namespace {

// The stored values in column order, from Num to Total.
QStringList storedValues(DocumentKind kind, const Document& d, const MoneyFormat& money) {
    // The first eight values are common to both kinds; an invoice then adds Sent, so its list
    // lines up with the 14 names of columnNames, while a quote's list stays at 13 with Invoiced in
    // position 8.
    QStringList values{
        d.num,   d.customer,         catalogue::trimStored(d.address), d.date, d.tel, d.fax,
        d.email, flagWord(d.printed)};
    if (kind == DocumentKind::Invoice)
        values << flagWord(d.sent);
    // The Total column is derived from the items through storedTotal and formatted with the given
    // money format on every save, so no total is carried in the document.
    values << flagWord(d.paidOrInvoiced) << d.bottom << d.notes << writeLineItems(d.items)
           << getcurstring(storedTotal(d.items), money);
    return values;
}

QStringList columnNames(DocumentKind kind) {
    if (kind == DocumentKind::Invoice)
        return {"Num",     "Customer", "Address", "Dat",    "Tel",   "Fax",      "Email",
                "Printed", "Sent",     "Paid",    "Bottom", "Notes", "Articles", "Total"};
    return {"Num",     "Customer", "Address", "Dat",   "Tel",      "Fax",  "Email",
            "Printed", "Invoiced", "Bottom",  "Notes", "Articles", "Total"};
}

// The invoice's legal row, written after the invoice itself.
void saveLegalRow(db::Connection& dqd, const Document& d, const QString& oldNum) {
    // The company's legal settings are read afresh on each save, and oldNum lets the legal row
    // follow a renumbered invoice.
    saveInvoiceLegal(dqd, {d.num, oldNum, d.date, d.customer, d.customerAccount, d.terms},
                     settings::readCompanyLegal(dqd));
}

} // namespace

// SELECT * ties the positions below to the table's column order; a short row yields empty strings
// from QList::value rather than failing. customerAccount and terms stay empty, so saving the
// result unchanged keeps the invoice's stored legal terms.
std::optional<Document> readDocument(db::Connection& dqd, DocumentKind kind, const QString& num) {
    const QList<QStringList> rows =
        dqd.query(QStringLiteral("SELECT * FROM ") + table(kind) + QStringLiteral(" WHERE Num=") +
                  sqlQuoted(num) + QStringLiteral(";"));
    if (rows.isEmpty())
        return std::nullopt;
    const QStringList& r = rows.constFirst();
    Document d;
    d.num = r.value(0);
    d.customer = r.value(1);
    d.address = r.value(2);
    d.date = r.value(3);
    d.tel = r.value(4);
    d.fax = r.value(5);
    d.email = r.value(6);
    d.printed = isFlagSet(r.value(7));
    // From position 8 on the kinds differ by one column: an invoice's Paid sits at 9, a quote's
    // Invoiced at 8.
    if (kind == DocumentKind::Invoice) {
        d.sent = isFlagSet(r.value(8));
        d.paidOrInvoiced = isFlagSet(r.value(9));
        d.bottom = r.value(10);
        d.notes = r.value(11);
        d.items = readLineItems(r.value(12));
    } else {
        d.paidOrInvoiced = isFlagSet(r.value(8));
        d.bottom = r.value(9);
        d.notes = r.value(10);
        d.items = readLineItems(r.value(11));
    }
    return d;
}

// The legal row is written only after the INSERT, with an empty old number since a new invoice had
// none.
void insertDocument(db::Connection& dqd, DocumentKind kind, const Document& document,
                    const MoneyFormat& money) {
    QStringList values;
    for (const QString& v : storedValues(kind, document, money))
        values << sqlQuoted(v);
    dqd.exec(QStringLiteral("INSERT INTO ") + table(kind) + QStringLiteral(" (") +
             columnNames(kind).join(QStringLiteral(", ")) + QStringLiteral(")  VALUES (") +
             values.join(QLatin1Char(',')) + QStringLiteral(");"));
    if (kind == DocumentKind::Invoice)
        saveLegalRow(dqd, document, QString());
}

// Columns and values come from the same kind, so index i of one names index i of the other; Num is
// set first and may give the row a new number.
void updateDocument(db::Connection& dqd, DocumentKind kind, const Document& document,
                    const QString& oldNum, const MoneyFormat& money) {
    const QStringList values = storedValues(kind, document, money);
    const QStringList columns = columnNames(kind);
    QString sql = QStringLiteral("UPDATE ") + table(kind) + QStringLiteral(" SET Num =") +
                  sqlQuoted(values[0]);
    for (qsizetype i = 1; i < columns.size(); ++i)
        sql += QLatin1Char(',') + columns[i] + QStringLiteral(" =") + sqlQuoted(values[i]);
    // The row is found by its stored number text, whatever form that text has.
    sql += QStringLiteral(" WHERE Num=") + sqlQuoted(oldNum) + QStringLiteral(";");
    dqd.exec(sql);
    if (kind == DocumentKind::Invoice)
        saveLegalRow(dqd, document, oldNum);
}

// Invoices are filtered by period (except between two dates) and always by the payment filter;
// quotes only by period. The between-two-dates case is tested in code against choices.span on the
// Dat column, after statementFoundRow has been set.
std::optional<lists::ListRow> refreshedListRow(db::Connection& dqd, DocumentKind kind,
                                               const QString& num,
                                               const lists::DocumentChoices& choices,
                                               const MoneyFormat& money, bool* statementFoundRow) {
    const bool invoice = kind == DocumentKind::Invoice;
    const bool between = choices.period == lists::betweenTwoDates;
    // Two blanks before FROM on purpose: the statement is kept as it has always been sent.
    QString sql =
        invoice
            ? QStringLiteral("SELECT Num, Dat, Customer, Printed, Paid, Total, articles  FROM ") +
                  db::tables::invoices + QStringLiteral(" Where Num=")
            : QStringLiteral(
                  "SELECT Num, Dat, Customer, Printed, Invoiced, Total, articles  FROM ") +
                  db::tables::quotes + QStringLiteral(" Where Num=");
    sql += sqlQuoted(num);
    if (invoice) {
        if (!between)
            sql += QStringLiteral(" And ") + lists::getfilter1(choices.period, choices.today);
        sql += QStringLiteral(" And ") + lists::getfilter2(choices.filter) + QStringLiteral(";");
    } else {
        sql += between ? QStringLiteral(" ;")
                       : QStringLiteral(" And ") +
                             lists::getfilter1(choices.period, choices.today) + QStringLiteral(";");
    }
    std::optional<lists::ListRow> found;
    const QList<QStringList> rows = dqd.query(sql);
    if (statementFoundRow)
        *statementFoundRow = !rows.isEmpty();
    // Each kept row overwrites found, so when several rows share the number the last one wins.
    for (const QStringList& r : rows) {
        if (between) {
            if (!choices.span.contains(requireDateText(r.value(1))))
                continue;
        }
        // The query's columns: Num, Dat, Customer, Printed, the flag, Total, articles.
        lists::ListRow cells(lists::documentColumnCount);
        cells[lists::at(lists::DocumentColumn::Num)] = r.value(0);
        cells[lists::at(lists::DocumentColumn::Dat)] = r.value(1);
        cells[lists::at(lists::DocumentColumn::Customer)] = r.value(2);
        cells[lists::at(lists::DocumentColumn::Printed)] = r.value(3);
        cells[lists::at(lists::DocumentColumn::PaidOrInvoiced)] = r.value(4);
        // The total shown is recomputed from the articles text in column 6, not read from the
        // stored Total in column 5; cells not filled here stay empty.
        cells[lists::at(lists::DocumentColumn::Total)] = getcurstring(gettotal(r.value(6)), money);
        found = std::move(cells);
    }
    return found;
}

// Every customer row is compared exactly, so a name differing in case or spaces is not found; an
// empty table gives false.
bool custexists_in_base(db::Connection& dqd, const QString& name) {
    bool exists = false;
    dqd.forEachRow(QStringLiteral("SELECT Customer FROM ") + db::tables::customers +
                       QStringLiteral(";"),
                   [&](const QStringList& r) { exists = exists || r.value(0) == name; });
    return exists;
}

// The new account is built from the next customer number; the notes field is stored empty.
void addCustomerFromDocument(db::Connection& dqd, const Document& d) {
    const QString account =
        catalogue::getaccount_from_custnum(QString::number(catalogue::getnew_custnum(dqd)));
    catalogue::insertCustomer(dqd,
                              {account, d.customer, d.address, d.tel, d.fax, d.email, QString()});
}

// A quote number with no row gives an empty string rather than a flag word; invoicePaidFlag below
// behaves the same.
QString quoteInvoicedFlag(db::Connection& dqd, const QString& quoteNum) {
    return dqd
        .scalar(QStringLiteral("SELECT Invoiced FROM ") + db::tables::quotes +
                QStringLiteral(" WHERE Num=") + sqlQuoted(quoteNum) + QStringLiteral(";"))
        .value_or(QString());
}

QString invoicePaidFlag(db::Connection& dqd, const QString& invoiceNum) {
    return dqd
        .scalar(QStringLiteral("SELECT Paid From ") + db::tables::invoices +
                QStringLiteral(" WHERE Num=") + sqlQuoted(invoiceNum) + QStringLiteral(";"))
        .value_or(QString());
}

// Sets the flag to the literal 'Oui' without reading it first; a number with no row changes
// nothing.
void markQuoteInvoiced(db::Connection& dqd, const QString& quoteNum) {
    dqd.exec(QStringLiteral("UPDATE ") + db::tables::quotes +
             QStringLiteral(" SET Invoiced = 'Oui' WHERE Num=") + sqlQuoted(quoteNum) +
             QStringLiteral(";"));
}

void markInvoicePaid(db::Connection& dqd, const QString& invoiceNum) {
    dqd.exec(QStringLiteral("UPDATE ") + db::tables::invoices +
             QStringLiteral(" SET Paid = 'Oui' WHERE Num=") + sqlQuoted(invoiceNum) +
             QStringLiteral(";"));
}

} // namespace vantrel::documents
