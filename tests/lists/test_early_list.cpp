// The first document list read ahead from its file: taken by the loading of that very
// list, and read again whenever the file changed, the statement or the file differ, or
// the early reading met an error.
#include "company_file.h"
#include "core/error.h"
#include "lists/early_list.h"
#include "lists/list_loading.h"

#include <QFile>
#include <QTest>

using namespace vantrel;
using namespace vantrel::lists;
using vantrel::testing::CompanyFile;
using vantrel::testing::item;

Q_DECLARE_METATYPE(vantrel::lists::Folder)
Q_DECLARE_METATYPE(vantrel::lists::DocumentChoices)

namespace {

QDate day(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

const MoneyFormat euros = MoneyFormat::fromSettings(QStringLiteral("2"), QStringLiteral("€"));

QStringList joined(const QList<ListRow>& rows) {
    QStringList result;
    for (const ListRow& row : rows)
        result << row.join(u'|');
    return result;
}

// Loads `folder` as the window does, with the early reading given.
QList<ListRow> load(db::Connection& dqd, Folder folder, const DocumentChoices& choices,
                    EarlyList* early) {
    QList<ListRow> rows;
    if (folder == Folder::Invoices)
        Selecting(dqd, choices, euros, rows, {}, early);
    else
        readquotes(dqd, choices, euros, rows, {}, early);
    return rows;
}

// The window's connection sees a temporary table of its own in place of the file's
// `table`: a loading that reads through it lists "T1" only. Nothing of this reaches the
// file.
void shadow(db::Connection& dqd, const QString& table) {
    dqd.exec(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM main.%1 LIMIT 1;"
                            "UPDATE temp.%1 SET Num = 'T1';")
                 .arg(table));
}

} // namespace

class EarlyListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void sameRowsAsALoading_data();
    void sameRowsAsALoading();
    void takenForItsOwnStatementOnly_data();
    void takenForItsOwnStatementOnly();
    void changedFileIsReadAgain();
    void errorsAreTheConnectionsOwn();
    void unreadableFile();

private:
    std::unique_ptr<CompanyFile> file;
    const DocumentChoices thisMonth{4, 0, {}, day("10/12/2026")};
};

void EarlyListTest::init() {
    file = std::make_unique<CompanyFile>();
    file->dqd.exec(QStringLiteral("BEGIN;"));
    for (int i = 1; i <= 3000; ++i) {
        const QString net = QString::number(i % 97) + QStringLiteral(",25 €");
        file->invoice(QString::number(i), i % 3 ? QStringLiteral("02/12/2026") : "15/06/2025",
                      i % 2 ? QStringLiteral("Oui") : QStringLiteral("Non"), "Non",
                      item(net, QStringLiteral("5,50")) + item(net, QStringLiteral("20,00")),
                      i % 5 ? QStringLiteral("Dupont") : QStringLiteral("Çà et là"));
    }
    for (int i = 1; i <= 40; ++i)
        file->quote(QString::number(i), QStringLiteral("0%1/12/2026").arg(i % 9 + 1));
    file->dqd.exec(QStringLiteral("COMMIT;"));
}

// Whatever the folder, period or filter, the rows taken from the early reading are the
// rows a loading reads.
void EarlyListTest::sameRowsAsALoading_data() {
    QTest::addColumn<Folder>("folder");
    QTest::addColumn<DocumentChoices>("choices");
    const DocumentChoices between{
        betweenTwoDates, 0, {day("01/01/2026"), day("31/12/2026")}, day("10/12/2026")};
    QTest::newRow("invoices of this month") << Folder::Invoices << thisMonth;
    QTest::newRow("unpaid invoices, whole period")
        << Folder::Invoices << DocumentChoices{0, 2, {}, day("10/12/2026")};
    QTest::newRow("invoices between two dates") << Folder::Invoices << between;
    QTest::newRow("quotes of this month") << Folder::Quotes << thisMonth;
    QTest::newRow("quotes between two dates") << Folder::Quotes << between;
}

void EarlyListTest::sameRowsAsALoading() {
    QFETCH(Folder, folder);
    QFETCH(DocumentChoices, choices);
    const QList<ListRow> loaded = load(file->dqd, folder, choices, nullptr);
    QVERIFY(!loaded.isEmpty());

    const std::unique_ptr<EarlyList> early = readAhead(file->path, folder, choices);
    QVERIFY(early && early->started());
    // Shows whether the rows come from the early reading.
    shadow(file->dqd,
           folder == Folder::Invoices ? QStringLiteral("Invoices15") : QStringLiteral("Quotes15"));
    QCOMPARE(joined(load(file->dqd, folder, choices, early.get())), joined(loaded));
}

// Another period, folder or file than the early reading's: the loading reads its own.
void EarlyListTest::takenForItsOwnStatementOnly_data() {
    QTest::addColumn<Folder>("earlyFolder");
    QTest::addColumn<int>("earlyPeriod");
    QTest::addColumn<bool>("otherFile");
    QTest::newRow("its own statement") << Folder::Invoices << 4 << false;
    QTest::newRow("another period") << Folder::Invoices << 0 << false;
    QTest::newRow("another folder") << Folder::Quotes << 4 << false;
    QTest::newRow("another file") << Folder::Invoices << 4 << true;
}

void EarlyListTest::takenForItsOwnStatementOnly() {
    QFETCH(Folder, earlyFolder);
    QFETCH(int, earlyPeriod);
    QFETCH(bool, otherFile);
    CompanyFile other;
    other.invoice(QStringLiteral("99"), QStringLiteral("01/12/2026"));
    const std::unique_ptr<EarlyList> early = readAhead(
        otherFile ? other.path : file->path, earlyFolder, {earlyPeriod, 0, {}, day("10/12/2026")});
    QVERIFY(early && early->started());
    shadow(file->dqd, QStringLiteral("Invoices15"));
    const QList<ListRow> rows = load(file->dqd, Folder::Invoices, thisMonth, early.get());
    const bool taken = earlyFolder == Folder::Invoices && earlyPeriod == 4 && !otherFile;
    QCOMPARE(rows.size(), taken ? 2000 : 1);
    if (!taken)
        QCOMPARE(rows.first().value(0), QStringLiteral("T1"));
}

// A write that reaches the file after the early reading began, through the window's own
// connection or another program's, is in the list. (The write waits for the early
// reading to let go of the file: the early rows are made, then found out of date.)
void EarlyListTest::changedFileIsReadAgain() {
    for (const bool ownConnection : {true, false}) {
        init();
        const std::unique_ptr<EarlyList> early = readAhead(file->path, Folder::Invoices, thisMonth);
        QVERIFY(early && early->started());
        const QString change =
            QStringLiteral("UPDATE Invoices15 SET Customer = 'Martin' WHERE Num = '1';");
        if (ownConnection) {
            file->dqd.exec(change);
        } else {
            db::Connection otherProgram;
            otherProgram.open(file->path);
            otherProgram.exec(change);
        }
        const QList<ListRow> rows = load(file->dqd, Folder::Invoices, thisMonth, early.get());
        QCOMPARE(rows.size(), 2000);
        QCOMPARE(rows.first().value(2), QStringLiteral("Martin"));
    }
}

// An early reading that meets an unreadable row gives way to the loading, whose rows and
// message the list then shows.
void EarlyListTest::errorsAreTheConnectionsOwn() {
    file->dqd.exec(QStringLiteral("UPDATE Invoices15 SET Articles = '%1' WHERE Num = '2500';")
                       .arg(item(QStringLiteral("douze €"), QStringLiteral("20,00"))));
    const QString message =
        QStringLiteral("'douze' n'est pas une valeur en virgule flottante correcte");
    QList<ListRow> expected;
    QString expectedMessage;
    try {
        Selecting(file->dqd, thisMonth, euros, expected);
    } catch (const Error& error) {
        expectedMessage = error.message();
    }
    QCOMPARE(expected.size(), 1666); // the rows of this month before number 2500
    QCOMPARE(expectedMessage, message);

    const std::unique_ptr<EarlyList> early = readAhead(file->path, Folder::Invoices, thisMonth);
    QVERIFY(early && early->started());
    QList<ListRow> rows;
    QString shown;
    try {
        Selecting(file->dqd, thisMonth, euros, rows, {}, early.get());
    } catch (const Error& error) {
        shown = error.message();
    }
    QCOMPARE(shown, message);
    QCOMPARE(joined(rows), joined(expected));
}

// An early reading of a file that is not there, is not a database or lacks the table
// never begins, and is never taken; there is none of the customers or articles.
void EarlyListTest::unreadableFile() {
    const QString text = file->dir.filePath(QStringLiteral("texte.vtdb"));
    QFile plain(text);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write(QByteArray(4096, 'x'));
    plain.close();
    file->dqd.exec(QStringLiteral("DROP TABLE Quotes15;"));
    const std::pair<QString, Folder> unreadable[] = {
        {file->dir.filePath(QStringLiteral("absente.vtdb")), Folder::Invoices},
        {text, Folder::Invoices},
        {file->path, Folder::Quotes}};
    for (const auto& [path, folder] : unreadable) {
        const std::unique_ptr<EarlyList> early = readAhead(path, folder, thisMonth);
        QVERIFY(early);
        QVERIFY2(!early->started(), qPrintable(path));
    }
    const std::unique_ptr<EarlyList> quotes = readAhead(file->path, Folder::Quotes, thisMonth);
    QList<ListRow> rows;
    try {
        readquotes(file->dqd, thisMonth, euros, rows, {}, quotes.get());
        QFAIL("the loading should have failed");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("no such table: Quotes15"));
    }
    QVERIFY(!readAhead(file->path, Folder::Customers, thisMonth));
    QVERIFY(!readAhead(file->path, Folder::Articles, thisMonth));
    QVERIFY(readAhead(file->path, Folder::Invoices, thisMonth)->started());
}

QTEST_GUILESS_MAIN(EarlyListTest)
#include "test_early_list.moc"
