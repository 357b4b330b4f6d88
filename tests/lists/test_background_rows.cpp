// The document query stepped on a second thread: every row handed out once and in
// order, with the total of its line items, whichever thread computes the totals; and an
// unreadable block ending the rows there when asked, at any place in a batch.
#include "company_file.h"
#include "core/error.h"
#include "lists/background_rows.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::lists;
using vantrel::testing::CompanyFile;
using vantrel::testing::item;
using Totals = BackgroundRows::Totals;

// Totals is used as a QTest data column, and addColumn and QFETCH need it registered as a
// metatype.
Q_DECLARE_METATYPE(BackgroundRows::Totals)

namespace {

// Num, Dat, Customer, Printed, Paid are kept; the total comes from Articles.
const QString query = QStringLiteral(
    "SELECT Num, Dat, Customer, Printed, Paid, Total, Articles FROM Invoices15 ORDER BY rowid;");
// 5 and 6 are the positions of Total and Articles in the query's select list; the tests read only
// cells 0 to 3 of each batch.
constexpr BackgroundRows::Columns columns{5, 6};

// What readAll collected across every batch; unreadable holds positions in numbers, so a stop at
// the eighth row gives {7}.
struct Handed {
    QStringList numbers;
    QList<long double> totals;
    QList<int> unreadable; // rows whose total has an error
    int batches = 0;
};

// Drains the reading with next() until it returns null, recording each row's number, total and
// error flag. A batch's failure is rethrown only after its rows are recorded. rowsAndTotals
// catches nothing, so any failure fails the test rather than counting as a stop.
Handed readAll(BackgroundRows& reading) {
    Handed handed;
    while (BackgroundRows::Batch* batch = reading.next()) {
        ++handed.batches;
        for (qsizetype i = 0; i < batch->rowCount(); ++i) {
            const QByteArrayView num = batch->cell(i, 0);
            handed.numbers << QString::fromUtf8(num);
            handed.totals << batch->total(i);
            if (batch->totalError(i))
                handed.unreadable << int(handed.numbers.size() - 1);
        }
        if (batch->failure())
            std::rethrow_exception(batch->failure());
    }
    return handed;
}

} // namespace

class BackgroundRowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsAndTotals_data();
    void rowsAndTotals();
    void cellsOfEveryKind_data();
    void cellsOfEveryKind();
};

// Each of the seven cases runs on 5000 rows with each of the three ways of computing totals. The
// case names put a batch boundary between rows 2047 and 2048, so 5000 rows make batches of 2048,
// 2048 and 904. The bad rows sit on both sides of a boundary and in the last, partial batch.
void BackgroundRowsTest::rowsAndTotals_data() {
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QList<int>>("badRows"); // numbered from 0, in order
    QTest::addColumn<bool>("stopAtUnreadableTotal");
    QTest::addColumn<Totals>("totals");
    const std::pair<const char*, Totals> threads[] = {{"balanced", Totals::Balanced},
                                                      {"second thread", Totals::SecondThread},
                                                      {"calling thread", Totals::CallingThread}};
    const struct {
        const char* name;
        QList<int> badRows;
        bool stop;
    } cases[] = {
        {"every block readable", {}, true},
        {"stop near the start", {7}, true},
        {"stop at the last row of a batch", {2047}, true},
        {"stop at the first row of the next batch", {2048}, true},
        {"stop in the last, partial batch", {4999}, true},
        {"two unreadable blocks, stop at the first", {3000, 3001}, true},
        {"unreadable blocks read on", {10, 2048, 4999}, false},
    };
    for (const auto& [threadName, totals] : threads) {
        for (const auto& c : cases)
            QTest::addRow("%s, %s", threadName, c.name) << 5000 << c.badRows << c.stop << totals;
    }
    // The empty table is checked once, with totals on the calling thread only.
    QTest::newRow("no row") << 0 << QList<int>{} << true << Totals::CallingThread;
}

void BackgroundRowsTest::rowsAndTotals() {
    QFETCH(int, rowCount);
    QFETCH(QList<int>, badRows);
    QFETCH(bool, stopAtUnreadableTotal);
    QFETCH(Totals, totals);
    CompanyFile file;
    // One transaction around the 5000 inserts, so they are not each committed on their own.
    file.dqd.exec(QStringLiteral("BEGIN;"));
    for (int i = 0; i < rowCount; ++i) {
        // Each row its own net, so that a total handed to the wrong row shows.
        const QString net = QString::number(i + 1) + QStringLiteral(",00 €");
        // Row i holds number i + 1 and net i + 1 euros, so row 9 has net 10,00 € and total 12. A
        // bad row's block holds "douze €", which cannot be read as an amount.
        file.invoice(
            QString::number(i + 1), QStringLiteral("02/12/2026"), "Non", "Non",
            item(badRows.contains(i) ? QStringLiteral("douze €") : net, QStringLiteral("20,00")));
    }
    file.dqd.exec(QStringLiteral("COMMIT;"));

    BackgroundRows reading(file.dqd, query, columns, stopAtUnreadableTotal, totals);
    const Handed handed = readAll(reading);

    // When stopping, the unreadable row is itself handed out and ends the rows: bad rows {3000,
    // 3001} give 3001 rows, the last one flagged. When not stopping, every row is handed out and
    // each bad one is flagged.
    const int expected =
        stopAtUnreadableTotal && !badRows.isEmpty() ? badRows.first() + 1 : rowCount;
    QCOMPARE(handed.numbers.size(), expected);
    QCOMPARE(handed.unreadable,
             stopAtUnreadableTotal && !badRows.isEmpty() ? QList<int>{badRows.first()} : badRows);
    for (int i = 0; i < expected; ++i) {
        // An unreadable row totals 0; the others are net plus 20 %, e.g. row 4 gives 5 × 1.2 = 6.
        // The difference is taken as a double with a 1e-9 margin, since 1.2 has no exact binary
        // value.
        const long double total = badRows.contains(i) ? 0.0L : (i + 1) * 1.2L;
        if (handed.numbers[i] != QString::number(i + 1) ||
            std::abs(double(handed.totals[i] - total)) > 1e-9)
            QFAIL(qPrintable(QStringLiteral("row %1: %2, %3")
                                 .arg(i)
                                 .arg(handed.numbers[i])
                                 .arg(double(handed.totals[i]))));
    }
    // After the last batch, the reading stays at its end.
    QVERIFY(!reading.next());
}

// NULLs stay null views, empty texts empty ones, and a NULL or empty block totals zero,
// on either thread.
void BackgroundRowsTest::cellsOfEveryKind_data() {
    QTest::addColumn<Totals>("totals");
    QTest::newRow("second thread") << Totals::SecondThread;
    QTest::newRow("calling thread") << Totals::CallingThread;
}

// Row 1 has a NULL date and NULL articles; row 2 has empty texts and a NULL Printed. Row 3 has one
// line at a net of 10,00 € and a rate of 5,50, so its total is 10 × 1.055 = 10.55.
void BackgroundRowsTest::cellsOfEveryKind() {
    QFETCH(Totals, totals);
    CompanyFile file;
    file.dqd.exec(QStringLiteral(
        "INSERT INTO Invoices15 (Num, Dat, Customer, Printed, Paid, Articles) VALUES "
        "('1', NULL, '', 'Oui', 'Non', NULL), ('2', 'é', 'Ça', NULL, '', ''),"
        "('3', '02/12/2026', 'Dupont', 'Non', 'Oui', 'A' || char(13,10) || 'Pose' ||"
        " char(13,10) || '1' || char(13,10) || '10,00 €' || char(13,10) || '10,00 €' ||"
        " char(13,10) || '10,00 €' || char(13,10) || '5,50');"));
    BackgroundRows reading(file.dqd, query, columns, true, totals);
    BackgroundRows::Batch* batch = reading.next();
    QVERIFY(batch);
    QCOMPARE(batch->rowCount(), 3);
    // Cell 1 is Dat and cell 2 is Customer. A NULL gives a null view while an empty text gives an
    // empty, non-null one, so callers can tell them apart.
    QVERIFY(batch->cell(0, 1).isNull());
    QVERIFY(!batch->cell(0, 2).isNull());
    QVERIFY(batch->cell(0, 2).isEmpty());
    QCOMPARE(QString::fromUtf8(batch->cell(1, 1)), QStringLiteral("é"));
    QCOMPARE(QString::fromUtf8(batch->cell(1, 2)), QStringLiteral("Ça"));
    QVERIFY(batch->cell(1, 3).isNull());
    // A NULL and an empty Articles block both total zero without being flagged.
    QCOMPARE(double(batch->total(0)), 0.0);
    QCOMPARE(double(batch->total(1)), 0.0);
    QCOMPARE(double(batch->total(2)), 10.55);
    for (int row = 0; row < 3; ++row)
        QVERIFY(!batch->totalError(row));
    // Three rows fit in one batch, so the second call already finds the end.
    QVERIFY(!reading.next());
}

QTEST_GUILESS_MAIN(BackgroundRowsTest)
#include "test_background_rows.moc"
