// A company file opened for reading only: usable as it stands when it needs no upgrade,
// with the current tables it lacks standing in as empty temporary ones; never written.
#include "db/connection.h"
#include "db/schema.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>

using vantrel::db::Connection;
using vantrel::testing::fileBytes;
using vantrel::testing::sqlite3Cli;

// Each data row builds a fresh file with the sqlite3 command-line helper, opens it read-only, then
// checks both what `useReadOnly` returns and that the file's bytes are unchanged.
class ReadOnlySchemaTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void useReadOnly_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("usable");
        const QString stampTable = QStringLiteral("CREATE TABLE VerInfo (VerNum Text);");
        const QString someTables = QStringLiteral(
            "CREATE TABLE Invoices15 (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel "
            "TEXT,Fax TEXT,Email TEXT,Printed TEXT,Sent TEXT,Paid TEXT,Bottom TEXT,"
            "Notes TEXT,Articles TEXT,Total TEXT);"
            "INSERT INTO Invoices15 (Num) VALUES ('7');");
        // A current stamp with only Invoices15 present is usable; every other current table must
        // then read as empty.
        QTest::newRow("current, some tables missing")
            << stampTable + "INSERT INTO VerInfo VALUES ('vantr15');" + someTables << true;
        // A stamp later than the current one is also accepted as it stands.
        QTest::newRow("later version")
            << stampTable + "INSERT INTO VerInfo VALUES ('vantr20');" << true;
        // A previous stamp, a VerInfo table with no row, or no VerInfo at all is refused.
        QTest::newRow("previous version")
            << stampTable + "INSERT INTO VerInfo VALUES ('vantr10');" << false;
        QTest::newRow("no stamp row") << stampTable + someTables << false;
        QTest::newRow("no stamp table") << someTables << false;
    }

    void useReadOnly() {
        QFETCH(QString, sql);
        QFETCH(bool, usable);
        const QString path = dir.filePath(QStringLiteral("lecture.vtdb"));
        // Removed first so that the helper builds each row's file from scratch and never adds to
        // the previous row's tables.
        QFile::remove(path);
        sqlite3Cli(path, sql);
        const QByteArray before = fileBytes(path);
        {
            Connection dqd;
            dqd.open(path, Connection::Access::ReadOnly);
            QCOMPARE(vantrel::db::useReadOnly(dqd), usable);
            if (usable) {
                // Every current table reads, the file's own rows included.
                for (const char* table : {"Invoices15", "Settings15", "Articles15", "Customers15",
                                          "Quotes15", "Informations20", "Footer25"})
                    dqd.query(QStringLiteral("SELECT * FROM %1;").arg(QLatin1String(table)));
                // Only the first row's file has an Invoices15 row, the one numbered '7';
                // everywhere else the table must read as empty.
                QCOMPARE(dqd.query(QStringLiteral("SELECT Num FROM Invoices15;")).size(),
                         sql.contains(QStringLiteral("'7'")) ? 1 : 0);
                // Footer25 is in none of the fixtures, so it must read as an empty table.
                QCOMPARE(dqd.query(QStringLiteral("SELECT * FROM Footer25;")).size(), 0);
            }
        }
        // Compared after the connection's scope has closed, so anything written when the
        // connection closes would also show up here.
        QCOMPARE(fileBytes(path), before);
    }
};

QTEST_GUILESS_MAIN(ReadOnlySchemaTest)
#include "test_read_only_schema.moc"
