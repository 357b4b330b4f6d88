// The invoice and quote lists on a real company file: which documents each period and
// payment filter lets through, what each row shows, and how a failure ends the loading.
#include "company_file.h"
#include "core/error.h"
#include "core/sql_quote.h"
#include "lists/list_loading.h"
#include "lists/periods.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::lists;
using vantrel::testing::CompanyFile;
using vantrel::testing::item;

namespace {

// Parses a dd/MM/yyyy text; a text that is not such a date gives an invalid QDate.
QDate day(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

// The first cell of each row, the document number.
QStringList numbers(const QList<ListRow>& rows) {
    QStringList result;
    for (const ListRow& row : rows)
        result << row.value(0);
    return result;
}

// Two decimals and the euro sign, as expected totals such as "12,00 €" show.
const MoneyFormat euros = MoneyFormat::fromSettings(QStringLiteral("2"), QStringLiteral("€"));

} // namespace

class DocumentListsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void conditions_data();
    void conditions();
    void invoicesListed_data();
    void invoicesListed();
    void quotesListed_data();
    void quotesListed();
    void invoiceRow();
    void quoteRow();
    void repeatedTexts();
    void failureKeepsRowsRead_data();
    void failureKeepsRowsRead();
    void longListFailure_data();
    void longListFailure();
    void engineError();
    void cellTexts_data();
    void cellTexts();
    void sharedTextsOfEveryLength();
    void leftOutRows_data();
    void leftOutRows();
    void meanwhile_data();
    void meanwhile();

private:
    // Rebuilt by init before each test function.
    std::unique_ptr<CompanyFile> file;
};

// Eleven invoices are spread so that each period has a case: month and year ends, a late-February
// date, a 2024 date outside every span used, and invoice 10, whose paid word is a lowercase "oui".
void DocumentListsTest::init() {
    file = std::make_unique<CompanyFile>();
    // number, date, paid, sent
    const char* invoices[][4] = {
        {"1", "30/11/2026", "Non", "Non"},  {"2", "01/12/2026", "Oui", "Oui"},
        {"3", "05/12/2026", "Oui", "Non"},  {"4", "06/12/2026", "Non", "Oui"},
        {"5", "10/12/2026", "Oui", "Oui"},  {"6", "31/12/2025", "Non", "Non"},
        {"7", "01/12/2025", "Oui", "Oui"},  {"8", "28/02/2026", "Non", "Non"},
        {"9", "01/03/2026", "Non", "Non"},  {"10", "09/12/2026", "oui", "Oui"},
        {"11", "15/06/2024", "Oui", "Oui"},
    };
    for (const auto& row : invoices)
        file->invoice(QString::fromLatin1(row[0]), QString::fromLatin1(row[1]),
                      QString::fromLatin1(row[2]), QString::fromLatin1(row[3]));
}

// Each condition is SQL text placed in the query. The whole period and between two dates both give
// the always-true Num=Num, and the span is checked on the rows read. From 31/03/2026, last month
// is any day of 02/2026 rather than a date built on the 31st; from 15/01/2026 it falls back to
// 12/2025.
void DocumentListsTest::conditions_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("condition");
    QTest::newRow("whole period") << 0 << day("10/12/2026") << "Num=Num";
    QTest::newRow("yesterday across a month end") << 1 << day("01/03/2026") << "Dat = '28/02/2026'";
    QTest::newRow("today") << 2 << day("01/03/2026") << "Dat = '01/03/2026'";
    QTest::newRow("last month across a year end")
        << 3 << day("15/01/2026") << "Dat LIKE '%/12/2025'";
    QTest::newRow("last month from a 31st") << 3 << day("31/03/2026") << "Dat LIKE '%/02/2026'";
    QTest::newRow("this month") << 4 << day("10/12/2026") << "Dat LIKE '%/12/2026'";
    QTest::newRow("between two dates filters after reading") << 5 << day("10/12/2026") << "Num=Num";
}

void DocumentListsTest::conditions() {
    QFETCH(int, period);
    QFETCH(QDate, today);
    QFETCH(QString, condition);
    QCOMPARE(getfilter1(period, today), condition);
}

// The paid filters count only the exact word Oui, so invoice 10 with "oui" is in neither the paid
// nor the unpaid list. Between two dates includes both ends, and an end before the start lists
// nothing. With the span 01/12/2025 to 10/12/2026 and the paid filter, invoice 11 from 2024 drops
// out.
void DocumentListsTest::invoicesListed_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("listed");
    const QDate none;
    const QDate dec10 = day("10/12/2026");
    QTest::newRow("everything, in stored order")
        << 0 << 0 << dec10 << none << none
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    QTest::newRow("this month on 10/12/2026")
        << 4 << 0 << dec10 << none << none << QStringList{"2", "3", "4", "5", "10"};
    QTest::newRow("last month on 15/01/2026")
        << 3 << 0 << day("15/01/2026") << none << none << QStringList{"6", "7"};
    QTest::newRow("last month on 10/12/2026")
        << 3 << 0 << dec10 << none << none << QStringList{"1"};
    QTest::newRow("yesterday on 01/03/2026")
        << 1 << 0 << day("01/03/2026") << none << none << QStringList{"8"};
    QTest::newRow("today on 01/03/2026")
        << 2 << 0 << day("01/03/2026") << none << none << QStringList{"9"};
    QTest::newRow("between, both ends included")
        << 5 << 0 << dec10 << day("01/12/2026") << day("05/12/2026") << QStringList{"2", "3"};
    QTest::newRow("between, one day") << 5 << 0 << dec10 << dec10 << dec10 << QStringList{"5"};
    QTest::newRow("between, end before start")
        << 5 << 0 << dec10 << day("05/12/2026") << day("01/12/2026") << QStringList{};
    QTest::newRow("paid: only the exact word")
        << 0 << 1 << dec10 << none << none << QStringList{"2", "3", "5", "7", "11"};
    QTest::newRow("unpaid") << 0 << 2 << dec10 << none << none
                            << QStringList{"1", "4", "6", "8", "9"};
    QTest::newRow("paid and not sent") << 0 << 3 << dec10 << none << none << QStringList{"3"};
    QTest::newRow("paid and sent")
        << 0 << 4 << dec10 << none << none << QStringList{"2", "5", "7", "11"};
    QTest::newRow("this month, paid and sent")
        << 4 << 4 << dec10 << none << none << QStringList{"2", "5"};
    QTest::newRow("between, paid: a date before the span is outside")
        << 5 << 1 << dec10 << day("01/12/2025") << dec10 << QStringList{"2", "3", "5", "7"};
}

void DocumentListsTest::invoicesListed() {
    QFETCH(int, period);
    QFETCH(int, filter);
    QFETCH(QDate, today);
    QFETCH(QDate, begin);
    QFETCH(QDate, end);
    QFETCH(QStringList, listed);
    QList<ListRow> rows;
    // The choices are the period, the payment filter, the span and the day taken as today.
    Selecting(file->dqd, {period, filter, {begin, end}, today}, euros, rows);
    QCOMPARE(numbers(rows), listed);
}

// Quotes dated 01/12/2026, 15/11/2026 and 31/12/2026 are added in that order. The list keeps
// stored order, not date order, so between 15/11 and 01/12 it lists 1 and then 2. Payment filter 4
// still gives this month's 1 and 3.
void DocumentListsTest::quotesListed_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("everything") << 0 << 0 << QDate() << QDate() << QStringList{"1", "2", "3"};
    QTest::newRow("this month") << 4 << 0 << QDate() << QDate() << QStringList{"1", "3"};
    QTest::newRow("the payment filter does not apply")
        << 4 << 4 << QDate() << QDate() << QStringList{"1", "3"};
    QTest::newRow("between two dates")
        << 5 << 0 << day("15/11/2026") << day("01/12/2026") << QStringList{"1", "2"};
}

void DocumentListsTest::quotesListed() {
    QFETCH(int, period);
    QFETCH(int, filter);
    QFETCH(QDate, begin);
    QFETCH(QDate, end);
    QFETCH(QStringList, listed);
    file->quote(QStringLiteral("1"), QStringLiteral("01/12/2026"));
    file->quote(QStringLiteral("2"), QStringLiteral("15/11/2026"));
    file->quote(QStringLiteral("3"), QStringLiteral("31/12/2026"));
    QList<ListRow> rows;
    readquotes(file->dqd, {period, filter, {begin, end}, day("10/12/2026")}, euros, rows);
    QCOMPARE(numbers(rows), listed);
}

// The items give 100 × 1.20 = 120 and 50 × 1.055 = 52.75, so the total is 172,75 €; the stored
// Total of 999,99 € is not shown. The row shows number, date, customer, Printed, Paid and total.
void DocumentListsTest::invoiceRow() {
    // The total comes from the line items, never from the stored Total.
    file->invoice(QStringLiteral("12"), QStringLiteral("02/01/2027"), QStringLiteral("Oui"),
                  QStringLiteral("Non"),
                  item(QStringLiteral("100,00 €"), QStringLiteral("20,00")) +
                      item(QStringLiteral("50,00 €"), QStringLiteral("5,50")),
                  QStringLiteral("Menuiserie l'Atelier"), QStringLiteral("999,99 €"));
    // The invoice helper always stores Printed as Non, so it is set here to tell it apart from
    // Paid in the row.
    file->dqd.exec(QStringLiteral("UPDATE Invoices15 SET Printed='Oui' WHERE Num='12';"));
    QList<ListRow> rows;
    // Period 2 on 02/01/2027 lists only invoice 12, the only one dated that day.
    Selecting(file->dqd, {2, 0, {}, day("02/01/2027")}, euros, rows);
    QCOMPARE(rows, (QList<ListRow>{
                       {"12", "02/01/2027", "Menuiserie l'Atelier", "Oui", "Oui", "172,75 €"}}));

    rows.clear();
    // On 10/12/2026 only invoice 5 is listed. It has no line items, so its total is zero, written
    // with the three decimals and the dollar sign asked for.
    Selecting(file->dqd, {2, 0, {}, day("10/12/2026")}, MoneyFormat::fromSettings("3", "$"), rows);
    QCOMPARE(rows.value(0).value(5), QStringLiteral("0,000 $")); // no line items
}

// 14,97 × 1.20 = 17.964 and 35 × 1.10 = 38.5 add up to 56.464, shown rounded as 56,46 €. Durand
// and the Printed Oui come from the quote helper; the second Oui is Invoiced.
void DocumentListsTest::quoteRow() {
    file->quote(QStringLiteral("7"), QStringLiteral("03/12/2026"), QStringLiteral("Oui"),
                item(QStringLiteral("14,97 €"), QStringLiteral("20,00")) +
                    item(QStringLiteral("35,00 €"), QStringLiteral("10,00")));
    QList<ListRow> rows;
    readquotes(file->dqd, {2, 0, {}, day("03/12/2026")}, euros, rows);
    QCOMPARE(rows, (QList<ListRow>{{"7", "03/12/2026", "Durand", "Oui", "Oui", "56,46 €"}}));
}

// Dates and names that repeat down the list are read once; texts that differ only by
// case, a blank or an accent stay apart, and a missing name stays empty.
void DocumentListsTest::repeatedTexts() {
    // Durand appears twice so that a repeated name is reused, next to variants that differ by
    // case, a trailing blank or an accent; the last name is empty.
    const QStringList names = {"Durand", "durand", "Durand ", "Durand", "Durând", ""};
    for (int i = 0; i < names.size(); ++i)
        file->invoice(QString::number(20 + i), QStringLiteral("03/01/2027"), QStringLiteral("Non"),
                      QStringLiteral("Non"), {}, names[i]);
    // A NULL customer, which the list shows as an empty text, just like the empty one.
    file->dqd.exec(QStringLiteral(
        "INSERT INTO Invoices15 (Num, Dat, Customer) VALUES ('26', '03/01/2027', NULL);"));
    QList<ListRow> rows;
    Selecting(file->dqd, {2, 0, {}, day("03/01/2027")}, euros, rows);
    QStringList customers, dates;
    for (const ListRow& row : rows) {
        customers << row.value(2);
        dates << row.value(1);
    }
    QCOMPARE(numbers(rows), (QStringList{"20", "21", "22", "23", "24", "25", "26"}));
    QCOMPARE(customers, names + QStringList{""});
    // All seven rows carry the same date.
    QCOMPARE(dates, QStringList(7, QStringLiteral("03/01/2027")));
}

// The second of three invoices gets the bad date or block. A date is parsed only between two
// dates, so in other periods a bad date is shown as stored. An amount needs a blank before its
// currency: "douze €" fails on 'douze', "12,50" with no blank fails on an empty text, and a rate
// with "%" fails as a whole.
void DocumentListsTest::failureKeepsRowsRead_data() {
    QTest::addColumn<QString>("badDate");
    QTest::addColumn<QString>("badArticles");
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("message");
    QTest::newRow("unreadable date between two dates")
        << "32/12/2026" << QString() << 5 << "'32/12/2026' n'est pas une date correcte";
    QTest::newRow("unreadable date in another period is shown as stored")
        << "32/12/2026" << QString() << 0 << QString();
    QTest::newRow("blank date between two dates")
        << "" << QString() << 5 << "'' n'est pas une date correcte";
    QTest::newRow("date of blanks between two dates")
        << "  " << QString() << 5 << "'  ' n'est pas une date correcte";
    QTest::newRow("blank date in another period is shown as stored")
        << "" << QString() << 0 << QString();
    QTest::newRow("unreadable amount")
        << "02/12/2026" << item("douze €", "20,00") << 0
        << "'douze' n'est pas une valeur en virgule flottante correcte";
    QTest::newRow("amount without a blank")
        << "02/12/2026" << item("12,50", "20,00") << 5
        << "'' n'est pas une valeur en virgule flottante correcte";
    QTest::newRow("unreadable rate") << "02/12/2026" << item("12,50 €", "20 %") << 0
                                     << "'20 %' n'est pas une valeur en virgule flottante correcte";
}

// Invoice 1 totals 10 × 1.2 = 12,00 € and invoice 3 has no items. A failure must leave only
// invoice 1, the row read before the bad one; without a failure all three show.
void DocumentListsTest::failureKeepsRowsRead() {
    QFETCH(QString, badDate);
    QFETCH(QString, badArticles);
    QFETCH(int, period);
    QFETCH(QString, message);
    CompanyFile small;
    small.invoice(QStringLiteral("1"), QStringLiteral("01/12/2026"), "Non", "Non",
                  item("10,00 €", "20,00"));
    small.invoice(QStringLiteral("2"), badDate, "Non", "Non", badArticles);
    small.invoice(QStringLiteral("3"), QStringLiteral("03/12/2026"));
    QList<ListRow> rows;
    const DocumentChoices choices{
        period, 0, {day("01/12/2026"), day("31/12/2026")}, day("10/12/2026")};
    try {
        Selecting(small.dqd, choices, euros, rows);
        QVERIFY2(message.isEmpty(), "the loading should have failed");
        QCOMPARE(numbers(rows), (QStringList{"1", "2", "3"}));
    } catch (const ConversionError& error) {
        QCOMPARE(error.message(), message);
        QCOMPARE(rows, (QList<ListRow>{{"1", "01/12/2026", "Dupont", "Non", "Non", "12,00 €"}}));
    }
}

// Long lists have their totals computed in batches beside the reading: the rows and the
// error must still be those of reading each row whole in turn, wherever the unreadable
// block falls among the batches.
void DocumentListsTest::longListFailure_data() {
    // The case names put a batch boundary between rows 4095 and 4096 here. In the last case,
    // between two dates, the block at 4200 comes three rows before the bad date at 4203, so the
    // block's error is the one thrown.
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QList<int>>("badRows"); // numbered from 0, in order
    QTest::addColumn<int>("period");
    QTest::newRow("every block readable") << 9000 << QList<int>{} << 0;
    QTest::newRow("near the start") << 9000 << QList<int>{7} << 0;
    QTest::newRow("last row of a batch") << 9000 << QList<int>{4095} << 0;
    QTest::newRow("first row of the next batch") << 9000 << QList<int>{4096} << 0;
    QTest::newRow("in the last, partial batch") << 9000 << QList<int>{8999} << 0;
    QTest::newRow("two unreadable blocks: the first one counts")
        << 9000 << QList<int>{5000, 6000} << 0;
    QTest::newRow("an unreadable block before an unreadable date") << 9000 << QList<int>{4200} << 5;
}

void DocumentListsTest::longListFailure() {
    QFETCH(int, rowCount);
    QFETCH(QList<int>, badRows);
    QFETCH(int, period);
    CompanyFile big;
    big.dqd.exec(QStringLiteral("BEGIN;"));
    for (int i = 0; i < rowCount; ++i) {
        const bool bad = badRows.contains(i);
        const QString net = QString::number(i + 1) + QStringLiteral(",00 €");
        // Between two dates, an unreadable date a few rows after the first bad block.
        const bool badDate = period == 5 && !badRows.isEmpty() && i == badRows.first() + 3;
        big.invoice(QString::number(i + 1),
                    badDate ? QStringLiteral("32/12/2026") : QStringLiteral("02/12/2026"), "Non",
                    "Non", item(bad ? QStringLiteral("douze €") : net, QStringLiteral("20,00")));
    }
    big.dqd.exec(QStringLiteral("COMMIT;"));
    const DocumentChoices choices{
        period, 0, {day("01/12/2026"), day("31/12/2026")}, day("10/12/2026")};
    QList<ListRow> rows;
    try {
        Selecting(big.dqd, choices, euros, rows);
        QVERIFY2(badRows.isEmpty(), "the loading should have failed");
    } catch (const ConversionError& error) {
        QVERIFY(!badRows.isEmpty());
        QCOMPARE(error.message(),
                 QStringLiteral("'douze' n'est pas une valeur en virgule flottante correcte"));
    }
    // The failing row is not kept: a bad block at index 7 leaves the seven rows numbered 1 to 7.
    const int kept = badRows.isEmpty() ? rowCount : badRows.first();
    QCOMPARE(rows.size(), kept);
    for (int i = 0; i < kept; ++i) {
        // A net of i + 1 euros plus 20 % is (i + 1) × 120 cents: index 8 gives 1080, written
        // "10,80 €" with the cents padded to two digits.
        const int cents = (i + 1) * 120; // each net plus 20 %
        const QString total =
            QStringLiteral("%1,%2 €").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
        if (rows[i].value(0) != QString::number(i + 1) || rows[i].value(5) != total)
            QFAIL(qPrintable(QStringLiteral("row %1: %2").arg(i).arg(rows[i].join(u'|'))));
    }
}

// The query fails at once, so no row is added.
void DocumentListsTest::engineError() {
    file->dqd.exec(QStringLiteral("DROP TABLE Quotes15;"));
    QList<ListRow> rows;
    try {
        readquotes(file->dqd, {0, 0, {}, day("10/12/2026")}, euros, rows);
        QFAIL("the loading should have failed");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("no such table: Quotes15"));
    }
    QVERIFY(rows.isEmpty());
}

// Each shown cell as stored, from the bytes the engine hands out: texts outside A to Z,
// empty texts and NULLs (which stay null texts), numbers stored as numbers, flag words
// other than the two shared ones, and totals in three decimals.
void DocumentListsTest::cellTexts_data() {
    // The six values are placed into the insert statement exactly as written.
    QTest::addColumn<QString>("values"); // Num, Dat, Customer, Printed, Invoiced, Articles
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QStringList>("cells");
    const QString net = QStringLiteral("10,125 €");
    // An amount of 10,125 € plus 20 % is 12.15, shown as 12,150 € with three decimals; the item
    // block is placed into the insert text through gvs.
    const QString block = gvs(item(net, QStringLiteral("20,00")));
    QTest::newRow("accents, a dash and a character outside the basic plane")
        << QStringLiteral("'D-é1', '03/01/2027', 'Société Œuvre – 😀', 'Oui', 'Non', ''") << "2"
        << QStringList{"D-é1", "03/01/2027", "Société Œuvre – 😀", "Oui", "Non", "0,00 €"};
    QTest::newRow("empty texts") << QStringLiteral("'', '03/01/2027', '', '', '', ''") << "2"
                                 << QStringList{"", "03/01/2027", "", "", "", "0,00 €"};
    // NULL columns must come back as null texts. An empty Articles block still totals 0,00 €.
    QTest::newRow("NULL columns") << QStringLiteral("NULL, '03/01/2027', NULL, NULL, NULL, NULL")
                                  << "2" << QStringList{QString(), "03/01/2027", QString(),
                                                        QString(), QString(),    "0,00 €"};
    // Values stored as numbers come back as the engine's text for them, such as 0.5 with a point.
    QTest::newRow("numbers stored as numbers")
        << QStringLiteral("42, '03/01/2027', 7, 1, 0.5, ''") << "2"
        << QStringList{"42", "03/01/2027", "7", "1", "0.5", "0,00 €"};
    QTest::newRow("flag words kept as stored")
        << QStringLiteral("'8', '03/01/2027', 'Dupont', 'oui', 'NON', ''") << "2"
        << QStringList{"8", "03/01/2027", "Dupont", "oui", "NON", "0,00 €"};
    QTest::newRow("three decimals")
        << QStringLiteral("'9', '03/01/2027', 'Dupont', 'Oui', 'Oui', '%1'").arg(block) << "3"
        << QStringList{"9", "03/01/2027", "Dupont", "Oui", "Oui", "12,150 €"};
}

void DocumentListsTest::cellTexts() {
    QFETCH(QString, values);
    QFETCH(QString, decimals);
    QFETCH(QStringList, cells);
    CompanyFile small;
    small.dqd.exec(QStringLiteral("INSERT INTO Quotes15 (Num, Dat, Customer, Printed, Invoiced, "
                                  "Articles) VALUES (%1);")
                       .arg(values));
    QList<ListRow> rows;
    // Between two dates, the quotes are read without any condition: a NULL number too.
    readquotes(small.dqd, {5, 0, {day("01/01/2027"), day("31/01/2027")}, day("10/12/2026")},
               MoneyFormat::fromSettings(decimals, QStringLiteral("€")), rows);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0], cells);
    // QString equality treats null and empty alike, so nullness is compared cell by cell.
    for (int c = 0; c < cells.size(); ++c)
        QCOMPARE(rows[0][c].isNull(), cells[c].isNull());
}

// Names of every length up to a few words, each listed twice: the second reading of a
// name comes from the texts already made and must be the same text.
void DocumentListsTest::sharedTextsOfEveryLength() {
    // The 27 letters give names of length 0 to 27, each as is and in upper case, 56 names in all.
    // Repeated, they make 112 invoices numbered 100 to 211.
    const QString letters = QStringLiteral("Éabcdefghijklmnopqrstuvwxyz");
    QStringList names;
    for (int length = 0; length <= letters.size(); ++length)
        names << letters.left(length) << letters.left(length).toUpper();
    names += names;
    file->dqd.exec(QStringLiteral("BEGIN;"));
    for (int i = 0; i < names.size(); ++i)
        file->invoice(QString::number(100 + i), QStringLiteral("04/01/2027"), "Non", "Non", {},
                      names[i]);
    file->dqd.exec(QStringLiteral("COMMIT;"));
    QList<ListRow> rows;
    // Only these invoices are dated 04/01/2027, so the rows are exactly them, in stored order.
    Selecting(file->dqd, {2, 0, {}, day("04/01/2027")}, euros, rows);
    QStringList customers;
    for (const ListRow& row : rows)
        customers << row.value(2);
    QCOMPARE(customers, names);
}

// Between two dates, a row left out by its date does not count whatever its block holds;
// an unreadable date does, and so does an unreadable block on a row shown. The first of
// those ends the list with its error, the rows before it staying, wherever it falls among
// the rows read ahead.
void DocumentListsTest::leftOutRows_data() {
    QTest::addColumn<QList<int>>("outside"); // dated outside the span
    QTest::addColumn<QList<int>>("badBlocks");
    QTest::addColumn<QList<int>>("badDates");
    const QList<int> none;
    // All four bad blocks sit on rows dated in November, outside the span. No error is thrown, and
    // the other 8996 rows are listed.
    QTest::newRow("unreadable blocks on rows left out")
        << QList<int>{5, 2047, 2048, 8999} << QList<int>{5, 2047, 2048, 8999} << none;
    // The blocks at 5 and 4100 are left out by their date. The one at 6000 is shown and ends the
    // list, leaving the 5998 rows before it.
    QTest::newRow("an unreadable block after left-out unreadable ones")
        << QList<int>{5, 4100} << QList<int>{5, 4100, 6000} << none;
    // The bad date at index 3 ends the list after three rows, even though later rows are still
    // read ahead.
    QTest::newRow("an unreadable date early, the rest still being read")
        << none << none << QList<int>{3};
    QTest::newRow("an unreadable date right after an unreadable block")
        << none << QList<int>{100} << QList<int>{101};
    // The date at 2048 comes before the block at 2049, so the date error is the one thrown.
    QTest::newRow("an unreadable date before an unreadable block")
        << none << QList<int>{2049} << QList<int>{2048};
}

void DocumentListsTest::leftOutRows() {
    QFETCH(QList<int>, outside);
    QFETCH(QList<int>, badBlocks);
    QFETCH(QList<int>, badDates);
    constexpr int rowCount = 9000;
    CompanyFile big;
    big.dqd.exec(QStringLiteral("BEGIN;"));
    for (int i = 0; i < rowCount; ++i) {
        const QString date = badDates.contains(i)  ? QStringLiteral("32/12/2026")
                             : outside.contains(i) ? QStringLiteral("02/11/2026")
                                                   : QStringLiteral("02/12/2026");
        const QString net = badBlocks.contains(i)
                                ? QStringLiteral("douze €")
                                : QString::number(i + 1) + QStringLiteral(",00 €");
        big.invoice(QString::number(i + 1), date, "Non", "Non", item(net, QStringLiteral("20,00")));
    }
    big.dqd.exec(QStringLiteral("COMMIT;"));

    // What reading each row whole in turn gives.
    QStringList listed;
    QString message;
    // Reference reading: it stops at the first bad date, or at the first bad block on a row inside
    // the span. Rows outside the span are skipped before their block is looked at.
    for (int i = 0; i < rowCount && message.isEmpty(); ++i) {
        if (badDates.contains(i))
            message = QStringLiteral("'32/12/2026' n'est pas une date correcte");
        else if (outside.contains(i))
            continue;
        else if (badBlocks.contains(i))
            message = QStringLiteral("'douze' n'est pas une valeur en virgule flottante correcte");
        else
            listed << QString::number(i + 1);
    }

    QList<ListRow> rows;
    QString thrown;
    try {
        Selecting(big.dqd, {5, 0, {day("01/12/2026"), day("31/12/2026")}, day("10/12/2026")}, euros,
                  rows);
    } catch (const ConversionError& error) {
        thrown = error.message();
    }
    // Both the error text (empty when there is none) and the rows kept must match the reference.
    QCOMPARE(thrown, message);
    QCOMPARE(numbers(rows), listed);
}

// The caller's work beside the reading runs once, before any row is there, whether the
// query runs or the engine refuses it.
void DocumentListsTest::meanwhile_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("message");
    QTest::newRow("rows read") << QString() << QString();
    QTest::newRow("a missing table") << "DROP TABLE Invoices15;"
                                     << "no such table: Invoices15";
    QTest::newRow("no connection") << "close"
                                   << "Base de données non connectée";
}

// Period 0 lists all eleven invoices from init.
void DocumentListsTest::meanwhile() {
    QFETCH(QString, setUp);
    QFETCH(QString, message);
    testing::checkMeanwhile(
        *file, setUp, message, 11,
        [&](QList<ListRow>& rows, const std::function<void()>& meanwhile) {
            Selecting(file->dqd, {0, 0, {}, day("10/12/2026")}, euros, rows, meanwhile);
        });
}

QTEST_GUILESS_MAIN(DocumentListsTest)
#include "test_document_lists.moc"
