// The upgrade of a file of the previous generation with its progress on screen: the
// documents counted as they are copied, and a stop at the first step, in the middle or
// at the last document leaving the file byte for byte as it was, to be upgraded whole
// at a later opening.
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/messages.h"
#include "db/schema.h"
#include "support/progress_script.h"
#include "support/test_files.h"
#include "support/test_platform.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using testing::PromptKind;

namespace {

constexpr int invoices = 30;
constexpr int quotes = 12;

// An old file of `invoices` invoices and `quotes` quotes, each with one six-line item.
QString oldFileSql() {
    QString sql = QStringLiteral(
        "CREATE TABLE Settings (Nom TEXT,Adresse TEXT,Email TEXT,Telephone TEXT,Fax TEXT,"
        "Siteweb TEXT,Monnaie TEXT,Taux TEXT,Logo TEXT);"
        "INSERT INTO Settings VALUES ('Menuiserie d''Antan','','','','','','€','19,60','');"
        "CREATE TABLE Invoices (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax TEXT,"
        "Email TEXT,Printed TEXT,Sent TEXT,Paid TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,"
        "Total TEXT);"
        "CREATE TABLE Quotes (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax TEXT,"
        "Email TEXT,Printed TEXT,Invoiced TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,Total TEXT);"
        "CREATE TABLE Customers (Account TEXT,Customer TEXT,Address TEXT,Tel TEXT,Fax TEXT,"
        "Email TEXT,Notes TEXT);"
        "CREATE TABLE Articles (Code TEXT,Description TEXT,Price TEXT,Quantity TEXT);");
    const QString item = QStringLiteral("'P1\r\nPose\r\n2\r\n25,00 €\r\n50,00 €\r\n60,00 €\r\n'");
    for (int i = 1; i <= invoices; ++i)
        sql += QStringLiteral("INSERT INTO Invoices VALUES ('%1','Dupré','','10/12/2025','','','',"
                              "'Non','Non','Non','','',%2,'60,00 €');")
                   .arg(i)
                   .arg(item);
    for (int i = 1; i <= quotes; ++i)
        sql += QStringLiteral("INSERT INTO Quotes VALUES ('%1','Dupré','','10/12/2025','','','',"
                              "'Non','Non','','',%2,'60,00 €');")
                   .arg(i)
                   .arg(item);
    return sql;
}

} // namespace

class UpgradeProgressTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString path;

    QString sql(const QString& statement) { return testing::sqlite3Cli(path, statement); }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        path = dir->filePath(QStringLiteral("ancienne.vtdb"));
        sql(oldFileSql());
    }

    // Let through, the upgrade shows each document copied, up to all of them.
    void upgradeCountsTheDocuments() {
        testing::TestPlatform test;
        test.progress.setDelay(std::chrono::milliseconds(0));
        testing::ProgressSeen seen;
        testing::runProgressDialog(test.modal, seen);
        test.prompts.expect(PromptKind::Information);
        db::Connection dqd;
        dqd.open(path);
        db::Create_Tables(dqd, test.prompts, test.progress);
        dqd.close();
        constexpr qint64 total = invoices + quotes;
        QCOMPARE(seen.steps.size(), total + 1);
        for (qint64 i = 0; i <= total; ++i)
            QCOMPARE(seen.steps[i], std::make_pair(i, total));
        QCOMPARE(seen.amounts.last(), QStringLiteral("42 sur 42"));
        QCOMPARE(sql(QStringLiteral("SELECT VerNum FROM VerInfo;")), QStringLiteral("vantr15\n"));
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Invoices15;")), QStringLiteral("30\n"));
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Quotes15;")), QStringLiteral("12\n"));
    }

    // Stopped anywhere, up to the last document copied, the upgrade throws UpgradeCancelled
    // with its French message and the file is byte for byte as it was; the connection
    // stays usable on the caller's thread. A later opening upgrades the file whole.
    void stoppedUpgradeLeavesTheFile_data() {
        QTest::addColumn<int>("stopAt");
        QTest::newRow("first step") << 1;
        QTest::newRow("in the invoices") << 15;
        QTest::newRow("in the quotes") << invoices + 5;
        QTest::newRow("last document") << invoices + quotes + 1;
    }
    void stoppedUpgradeLeavesTheFile() {
        QFETCH(int, stopAt);
        const QByteArray before = testing::fileBytes(path);
        {
            testing::TestPlatform test;
            test.progress.setDelay(std::chrono::milliseconds(0));
            testing::ProgressSeen seen;
            testing::runProgressDialog(test.modal, seen, stopAt);
            test.prompts.expect(PromptKind::Information);
            db::Connection dqd;
            dqd.open(path);
            QString message;
            try {
                db::Create_Tables(dqd, test.prompts, test.progress);
            } catch (const db::UpgradeCancelled& cancelled) {
                message = cancelled.message();
            }
            QCOMPARE(message, db::messages::upgradeCancelled);
            QCOMPARE(seen.steps.size(), stopAt);
            QCOMPARE(
                dqd.scalar(QStringLiteral("SELECT count(*) FROM Invoices;")).value_or(QString()),
                QStringLiteral("30"));
            QVERIFY(!dqd.scalar(QStringLiteral(
                "SELECT 1 FROM sqlite_master WHERE name IN ('VerInfo', 'Invoices15');")));
        }
        QCOMPARE(testing::fileBytes(path), before);
        QCOMPARE(sql(QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE '%15';")),
                 QString());

        testing::TestPlatform later; // the dialog is not shown: the upgrade goes to its end
        later.prompts.expect(PromptKind::Information);
        db::Connection dqd;
        dqd.open(path);
        db::Create_Tables(dqd, later.prompts, later.progress);
        dqd.close();
        QVERIFY(later.modal.shownClasses.isEmpty());
        QCOMPARE(sql(QStringLiteral("SELECT VerNum FROM VerInfo;")), QStringLiteral("vantr15\n"));
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Invoices15;")), QStringLiteral("30\n"));
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Quotes15;")), QStringLiteral("12\n"));
        QCOMPARE(
            sql(QStringLiteral("SELECT count(*) FROM Quotes15 WHERE Articles LIKE '%20,00%';")),
            QStringLiteral("12\n"));
    }
};

QTEST_MAIN(UpgradeProgressTest)
#include "test_upgrade_progress.moc"
