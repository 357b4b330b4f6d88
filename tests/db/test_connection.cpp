// The program's one connection: which files it opens, what the engine's errors look
// like, the retry on a locked file and the transaction block.
#include "core/error.h"
#include "db/connection.h"
#include "support/other_programs.h"
#include "support/test_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include <sqlite3.h>

using namespace vantrel;
using vantrel::db::Connection;
using vantrel::db::Transaction;
using vantrel::testing::fileBytes;
using vantrel::testing::sqlite3Cli;

namespace {

// The message of the vantrel::Error the call throws, or a null text when it throws none.
template <typename Call> QString errorOf(Call call) {
    // Runs the call and catches only vantrel::Error, so any other exception reaches the test
    // framework. Returning {} gives a null QString, which lets callers tell no error (isNull)
    // apart from an error whose message is empty.
    try {
        call();
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

// A second client of the same file, as another program would hold it.
class OtherClient {
public:
    explicit OtherClient(const QString& path) {
        // The flags carry no SQLITE_OPEN_CREATE, so the file must already exist. Every test that
        // uses this class first creates the file with sqlite3Cli. No busy timeout is set, so this
        // handle's own statements do not wait on locks.
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherClient() { sqlite3_close(db_); }
    // Copies are refused because two copies would both close the same handle in their destructors.
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;
    // sqlite3_exec runs each statement of the text in turn and discards any rows. It returns
    // SQLITE_OK or the first failing code. The tests use it to begin and commit transactions that
    // keep their locks between calls.
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

class ConnectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void openNeverCreates_data();
    void openNeverCreates();
    void createMakesTheFile();
    void openExistingFile();
    void notADatabase_data();
    void notADatabase();
    void lockedFileFailsInsteadOfWaiting_data();
    void lockedFileFailsInsteadOfWaiting();
    void busyFileAsksItsReaderToGiveWay_data();
    void busyFileAsksItsReaderToGiveWay();
    void rowsAsText();
    void statementErrorNamesTheEngineMessage_data();
    void statementErrorNamesTheEngineMessage();
    void transactionRollsBackWithoutCommit();
    void transactionCommits();
    void closedConnectionRefusesStatements();
    void readOnlyFiles_data();
    void readOnlyFiles();

private:
    QString pathOf(const QString& name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

// QTest calls init before each test function and each data row. Replacing dir_ deletes the
// previous folder and its files, so tests can reuse names such as transaction.vtdb without finding
// an older file.
void ConnectionTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// The missing-folder row checks that open makes no parent folders either. The non-ASCII row checks
// that a name outside ASCII reaches the engine intact.
void ConnectionTest::openNeverCreates_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "absente.vtdb";
    QTest::newRow("missing folder") << "dossier absent/base.vtdb";
    QTest::newRow("non-ASCII name") << "Société Dupré.vtdb";
}

void ConnectionTest::openNeverCreates() {
    QFETCH(QString, name);
    Connection dqd;
    const QString path = pathOf(name);
    // Opening a missing path must fail with the engine's own message, leave the connection closed
    // with a null path, and create nothing on disk.
    QCOMPARE(errorOf([&] { dqd.open(path); }), QStringLiteral("unable to open database file"));
    QVERIFY(!dqd.isOpen());
    QCOMPARE(dqd.path(), QString());
    QVERIFY(!QFileInfo::exists(path));
}

void ConnectionTest::createMakesTheFile() {
    const QString path = pathOf(QStringLiteral("Ma société.vtdb"));
    {
        Connection dqd;
        dqd.create(path);
        QVERIFY(dqd.isOpen());
        QCOMPARE(dqd.path(), path);
        QVERIFY(QFileInfo::exists(path));
        // One exec call takes several statements separated by semicolons.
        dqd.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS VerInfo (VerNum Text);"
                                "INSERT INTO VerInfo (VerNum) Values ('vantr15');"));
        dqd.close();
        QVERIFY(!dqd.isOpen());
        QCOMPARE(dqd.path(), QString());
    }
    QCOMPARE(sqlite3Cli(path, QStringLiteral("SELECT VerNum FROM VerInfo;")),
             QStringLiteral("vantr15\n"));
}

void ConnectionTest::openExistingFile() {
    const QString path = pathOf(QStringLiteral("base.vtdb"));
    // The file is made by another program, so open is tested against a database this code did not
    // create. The doubled quote in 'L''Atelier' is SQL escaping and is stored as L'Atelier.
    sqlite3Cli(path, QStringLiteral("CREATE TABLE Customers15 (Account TEXT,Customer TEXT);"
                                    "INSERT INTO Customers15 VALUES ('C00001','Dupré');"));
    Connection dqd;
    dqd.open(path);
    QCOMPARE(dqd.path(), path);
    dqd.exec(QStringLiteral("INSERT INTO Customers15 VALUES ('C00002','L''Atelier');"));
    dqd.close();
    QCOMPARE(sqlite3Cli(path, QStringLiteral("SELECT Customer FROM Customers15 ORDER BY Account;")),
             QStringLiteral("Dupré\nL'Atelier\n"));
}

void ConnectionTest::notADatabase_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("short text") << QByteArray("Ceci n'est pas une base de données.\n");
    // A 4096-byte file is checked alongside the short one, so the failure does not depend on the
    // file being tiny.
    QTest::newRow("a page of text") << QByteArray(4096, 'x');
}

void ConnectionTest::notADatabase() {
    // The engine reads the file only with the first statement; that is where it fails.
    QFETCH(QByteArray, content);
    const QString path = pathOf(QStringLiteral("texte.vtdb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    Connection dqd;
    dqd.open(path);
    QVERIFY(dqd.isOpen());
    QCOMPARE(errorOf([&] {
                 dqd.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS VerInfo (VerNum Text);"));
             }),
             QStringLiteral("file is not a database"));
    dqd.close();
    // The failed statement must leave the file byte for byte as it was written, with nothing
    // truncated or rewritten.
    QCOMPARE(fileBytes(path), content);
}

void ConnectionTest::lockedFileFailsInsteadOfWaiting_data() {
    QTest::addColumn<QString>("statement");
    QTest::newRow("read") << "SELECT count(*) FROM Invoices15;";
    QTest::newRow("write") << "INSERT INTO Invoices15 (Num) VALUES ('2');";
}

void ConnectionTest::lockedFileFailsInsteadOfWaiting() {
    QFETCH(QString, statement);
    const QString path = pathOf(QStringLiteral("partagee.vtdb"));
    sqlite3Cli(
        path,
        QStringLiteral("CREATE TABLE Invoices15 (Num TEXT);INSERT INTO Invoices15 VALUES ('1');"));
    Connection dqd;
    dqd.open(path);

    OtherClient other(path);
    // BEGIN EXCLUSIVE takes the write lock at once and also keeps readers out. That is why the
    // read row fails as well as the write row.
    QCOMPARE(other.exec("BEGIN EXCLUSIVE;"), SQLITE_OK);
    // The statement gives up with the engine's message instead of waiting for ever.
    QCOMPARE(errorOf([&] { dqd.exec(statement); }), QStringLiteral("database is locked"));
    QCOMPARE(other.exec("COMMIT;"), SQLITE_OK);

    // Once the other client lets go, the same connection works again.
    dqd.exec(statement);
    // After the other client commits, the read row finds only '1', and the write row has added
    // '2'. ORDER BY Num gives '1' first in both cases.
    QCOMPARE(dqd.scalar(QStringLiteral("SELECT Num FROM Invoices15 ORDER BY Num;")),
             std::optional<QString>(QStringLiteral("1")));
}

void ConnectionTest::busyFileAsksItsReaderToGiveWay_data() {
    QTest::addColumn<bool>("givesWay");
    QTest::newRow("the reader lets go") << true;
    QTest::newRow("the reader holds on") << false;
}

// A reader holds the file while the window's connection writes: the connection asks it
// once to give way, and the write then goes through; a reader that holds on makes the
// write give up as before.
void ConnectionTest::busyFileAsksItsReaderToGiveWay() {
    QFETCH(bool, givesWay);
    const QString path = pathOf(QStringLiteral("lue.vtdb"));
    sqlite3Cli(path, QStringLiteral("CREATE TABLE Invoices15 (Num TEXT);"));
    Connection dqd;
    dqd.open(path);
    OtherClient reader(path);
    // A deferred BEGIN takes no lock until the SELECT runs. The open transaction then keeps a
    // shared lock, which blocks the connection's write until COMMIT.
    QCOMPARE(reader.exec("BEGIN; SELECT count(*) FROM Invoices15;"), SQLITE_OK);
    int asked = 0;
    // The callback counts its calls, and committing the reader inside it releases the shared lock.
    // Both rows expect exactly one call, so the connection asks once even when the reader holds
    // on.
    dqd.setWhenBusy([&] {
        ++asked;
        if (givesWay)
            QCOMPARE(reader.exec("COMMIT;"), SQLITE_OK);
    });
    const QString error =
        errorOf([&] { dqd.exec(QStringLiteral("INSERT INTO Invoices15 VALUES ('1');")); });
    QCOMPARE(asked, 1);
    QCOMPARE(error, givesWay ? QString() : QStringLiteral("database is locked"));
    // The count shows whether the insert landed: "1" after the reader gave way, "0" when the write
    // gave up. Reading still works while the reader's transaction stays open.
    QCOMPARE(dqd.scalar(QStringLiteral("SELECT count(*) FROM Invoices15;")),
             std::optional<QString>(givesWay ? QStringLiteral("1") : QStringLiteral("0")));
}

void ConnectionTest::rowsAsText() {
    Connection dqd;
    dqd.create(pathOf(QStringLiteral("lignes.vtdb")));
    dqd.exec(QStringLiteral("CREATE TABLE t (a TEXT, b TEXT);"
                            "INSERT INTO t VALUES ('l''été', NULL);"
                            "INSERT INTO t VALUES ('', 'Câble\r\n2 m');"));
    // query returns each column as text. An SQL NULL becomes a null QString, '' becomes an empty
    // but non-null QString, and CR LF inside a value is kept.
    const QList<QStringList> rows = dqd.query(QStringLiteral("SELECT a, b FROM t ORDER BY rowid;"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0][0], QStringLiteral("l'été"));
    QVERIFY(rows[0][1].isNull());
    QVERIFY(!rows[1][0].isNull());
    QVERIFY(rows[1][0].isEmpty());
    QCOMPARE(rows[1][1], QStringLiteral("Câble\r\n2 m"));
    // A query that returns no row gives std::nullopt from scalar, not an empty string.
    QCOMPARE(dqd.scalar(QStringLiteral("SELECT a FROM t WHERE a = 'aucune';")), std::nullopt);
}

void ConnectionTest::statementErrorNamesTheEngineMessage_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing table") << "SELECT * FROM Settings;"
                                   << "no such table: Settings";
    QTest::newRow("syntax") << "SELEC 1;"
                            << "near \"SELEC\": syntax error";
    QTest::newRow("column count") << "INSERT INTO t VALUES ('1');"
                                  << "table t has 2 columns but 1 values were supplied";
}

void ConnectionTest::statementErrorNamesTheEngineMessage() {
    QFETCH(QString, statement);
    QFETCH(QString, message);
    Connection dqd;
    dqd.create(pathOf(QStringLiteral("erreurs.vtdb")));
    // The two columns make the column-count row fail with "2 columns but 1 values", whereas the
    // missing-table and syntax rows fail before t matters.
    dqd.exec(QStringLiteral("CREATE TABLE t (a TEXT, b TEXT);"));
    QCOMPARE(errorOf([&] { dqd.exec(statement); }), message);
    // The connection stays usable after the failed statement.
    QCOMPARE(dqd.scalar(QStringLiteral("SELECT count(*) FROM t;")),
             std::optional<QString>(QStringLiteral("0")));
}

void ConnectionTest::transactionRollsBackWithoutCommit() {
    const QString path = pathOf(QStringLiteral("transaction.vtdb"));
    Connection dqd;
    dqd.create(path);
    dqd.exec(QStringLiteral("CREATE TABLE t (a TEXT);INSERT INTO t VALUES ('avant');"));
    // The file bytes are recorded before the transaction, so the check at the end can prove that
    // nothing of it reached the disk.
    const QByteArray before = fileBytes(path);
    const QString message = errorOf([&] {
        // The third exec throws, so commit is never reached. Leaving the lambda destroys the
        // Transaction uncommitted, and the insert and the update must both be undone.
        Transaction transaction(dqd);
        dqd.exec(QStringLiteral("INSERT INTO t VALUES ('pendant');"));
        dqd.exec(QStringLiteral("UPDATE t SET a = 'changé';"));
        dqd.exec(QStringLiteral("INSERT INTO absente VALUES ('1');"));
        transaction.commit();
    });
    QCOMPARE(message, QStringLiteral("no such table: absente"));
    QCOMPARE(dqd.query(QStringLiteral("SELECT a FROM t;")),
             QList<QStringList>{{QStringLiteral("avant")}});
    dqd.close();
    QCOMPARE(fileBytes(path), before);
}

void ConnectionTest::transactionCommits() {
    const QString path = pathOf(QStringLiteral("transaction.vtdb"));
    Connection dqd;
    dqd.create(path);
    dqd.exec(QStringLiteral("CREATE TABLE t (a TEXT);"));
    {
        // The Transaction is destroyed after commit, and its destructor must not undo the
        // committed insert. The command-line read after close confirms that 'gardé' is in the
        // file.
        Transaction transaction(dqd);
        dqd.exec(QStringLiteral("INSERT INTO t VALUES ('gardé');"));
        transaction.commit();
    }
    dqd.close();
    QCOMPARE(sqlite3Cli(path, QStringLiteral("SELECT a FROM t;")), QStringLiteral("gardé\n"));
}

void ConnectionTest::closedConnectionRefusesStatements() {
    Connection dqd;
    // This connection was never opened. Only a non-null message is required here, not its wording.
    QVERIFY(!errorOf([&] { dqd.exec(QStringLiteral("SELECT 1;")); }).isNull());
}

// A file is read only when reading only was asked for, or when the system refuses
// writing and the engine falls back to reading; either way a write fails and leaves the
// file as it was, and a reconnect can ask for the same access again.
void ConnectionTest::readOnlyFiles_data() {
    QTest::addColumn<bool>("askReadOnly");
    QTest::addColumn<bool>("unwritableFile");
    QTest::addColumn<bool>("readOnly");
    // Each row gives the access asked for, whether the file is made unwritable, and whether the
    // connection should end up read only. Two different causes give the same read-only result.
    QTest::newRow("writable") << false << false << false;
    QTest::newRow("reading only asked") << true << false << true;
    QTest::newRow("file refuses writing") << false << true << true;
}

void ConnectionTest::readOnlyFiles() {
    QFETCH(bool, askReadOnly);
    QFETCH(bool, unwritableFile);
    QFETCH(bool, readOnly);
    const QString path = pathOf(QStringLiteral("lecture.vtdb"));
    sqlite3Cli(path, QStringLiteral("CREATE TABLE T (A TEXT); INSERT INTO T VALUES ('un');"));
    // The guard is emplaced only after sqlite3Cli has written the file, since an unwritable file
    // could not be set up. Inside the optional it keeps the file unwritable until the test ends,
    // and only in its own row.
    std::optional<vantrel::testing::UnwritablePath> guard;
    if (unwritableFile) {
        guard.emplace(path);
        // When the guard cannot make the file unwritable, the row has nothing to test and is
        // skipped.
        if (!guard->unwritable())
            QSKIP("this machine lets every file be written");
    }
    const QByteArray before = fileBytes(path);
    const Connection::Access access =
        askReadOnly ? Connection::Access::ReadOnly : Connection::Access::ReadWrite;
    Connection dqd;
    QVERIFY(!dqd.isReadOnly());
    dqd.open(path, access);
    QCOMPARE(dqd.isReadOnly(), readOnly);
    // access reports what was asked, not the outcome. In the "file refuses writing" row it stays
    // ReadWrite while isReadOnly is true, so a reconnect asks for the same access again.
    QCOMPARE(dqd.access(), access);
    QCOMPARE(dqd.scalar(QStringLiteral("SELECT A FROM T;")),
             std::optional<QString>(QStringLiteral("un")));
    const QString error =
        errorOf([&] { dqd.exec(QStringLiteral("INSERT INTO T VALUES ('deux');")); });
    // The insert fails exactly when the connection is read only.
    QCOMPARE(error.isNull(), !readOnly);
    dqd.close();
    // Closing clears the read-only state, whatever the open produced.
    QVERIFY(!dqd.isReadOnly());
    if (readOnly)
        QCOMPARE(fileBytes(path), before);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication without a GUI and runs every private slot of
// ConnectionTest, once for each data row.
QTEST_GUILESS_MAIN(ConnectionTest)
#include "test_connection.moc"
