// Errors of the database engine and of the archive library, provoked for real, as the
// "Erreur" box shows them: a French sentence for the kind of fault, then the engine's
// own text on a line of its own, no reason said twice.
#include "backup/backup.h"
#include "core/error.h"
#include "core/numbers.h"
#include "db/connection.h"
#include "platform/zip_archive.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sqlite3.h>

using namespace vantrel;

// Registers Failure with Qt's meta-type system, so it can be a column type in the data table and
// be read back with QFETCH.
Q_DECLARE_METATYPE(vantrel::Failure)

namespace {

// Replaces the file's whole content with the given bytes; the file is closed when QFile goes out
// of scope at the end of the call.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Reads a little-endian 16-bit value at offset at, low byte first: bytes 0x34 then 0x12 give
// 0x1234.
quint16 u16(const QByteArray& d, qsizetype at) {
    return quint16(quint8(d[at]) | (quint8(d[at + 1]) << 8));
}
// Reads a little-endian 32-bit value as two 16-bit halves, the half at at+2 shifted into the high
// word.
quint32 u32(const QByteArray& d, qsizetype at) {
    return quint32(u16(d, at)) | (quint32(u16(d, at + 2)) << 16);
}

// The reasons an engine text gives, one after the other ("Write error: reason").
QStringList reasons(const QString& text) {
    // Splits on every colon and keeps the trimmed, non-empty pieces, so "no such table:
    // Settings15" gives the two reasons "no such table" and "Settings15".
    QStringList parts;
    for (const QString& part : text.split(QLatin1Char(':')))
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts;
}

} // namespace

class EngineErrorsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Bumped before each use by fresh, so every path made during the run is unique in the one
    // temporary folder shared by all rows: "1-base.vtdb", then "2-base.vtdb" and so on.
    int serial = 0;

    QString fresh(const QString& name) {
        return dir.filePath(QStringLiteral("%1-%2").arg(++serial).arg(name));
    }

    // A company file with one table of a few rows.
    QString database() {
        QString path = fresh(QStringLiteral("base.vtdb"));
        // Built with the sqlite3 command-line helper, so the file is a real database made outside
        // db::Connection.
        testing::sqlite3Cli(path,
                            QStringLiteral("CREATE TABLE Customers15 (Account TEXT, Customer TEXT);"
                                           "INSERT INTO Customers15 VALUES ('CL001','Dupont');"));
        return path;
    }

    // An archive of one deflated entry, as a backup writes it.
    QString archive() {
        const QString source = fresh(QStringLiteral("Dupont.vtdb"));
        QByteArray content;
        // Five thousand lines, each starting with a number that varies from line to line, give the
        // entry content of some size.
        for (int i = 0; i < 5000; ++i)
            content += QByteArray::number(i * 7919 % 10007) + ";Dupont;Pose de robinet;45,00 €\n";
        writeFile(source, content);
        QString path = fresh(QStringLiteral("sauvegarde.vtbk"));
        // Written through the program's own ZipWriter under the bare name Dupont.vtdb; close()
        // finishes the archive before its path is handed back.
        platform::ZipWriter writer(path);
        writer.addFile(source, QStringLiteral("Dupont.vtdb"));
        writer.close();
        return path;
    }

    // The archive with its bytes changed by `damage` (given the offset of the entry's data).
    QString damagedArchive(const std::function<void(QByteArray&, qsizetype)>& damage) {
        QString path = archive();
        QByteArray bytes = testing::fileBytes(path);
        // The archive's single entry has its local header at offset 0, so its data begins after
        // the fixed 30-byte header plus the name and extra-field lengths stored at offsets 26 and
        // 28; the damaged bytes then replace the archive on disk.
        damage(bytes, 30 + u16(bytes, 26) + u16(bytes, 28));
        writeFile(path, bytes);
        return path;
    }

    // Runs the fault named by a case; it must throw.
    void provoke(const QString& fault) {
        // Each branch makes its own files with fresh, so rows never share a database or an
        // archive; a name that matches no branch throws nothing, and the caller then fails the
        // row.
        if (fault == QLatin1String("locked")) {
            const QString path = database();
            sqlite3* other = nullptr;
            // A second, raw SQLite connection on the same file takes the write lock with BEGIN
            // IMMEDIATE and keeps it while the program's own connection tries to insert.
            sqlite3_open(path.toUtf8().constData(), &other);
            sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
            // Release closes the raw connection when the branch ends, also when exec throws;
            // declared before dqd, it is destroyed after it, so the lock lasts through the whole
            // insert.
            struct Release {
                sqlite3* db;
                ~Release() { sqlite3_close(db); }
            } release{other};
            db::Connection dqd;
            dqd.open(path);
            dqd.exec(QStringLiteral("INSERT INTO Customers15 VALUES ('CL002','Durand');"));
        } else if (fault == QLatin1String("read-only")) {
            db::Connection dqd;
            dqd.open(database());
            // query_only makes SQLite refuse every write on this connection, so the insert that
            // follows fails as a write to a read-only database.
            dqd.exec(QStringLiteral(
                "PRAGMA query_only = 1; INSERT INTO Customers15 VALUES ('CL002','Durand');"));
        } else if (fault == QLatin1String("disk full")) {
            db::Connection dqd;
            dqd.open(database());
            // max_page_count is capped at the page count the file already has, so inserting a
            // 200000-character hex string needs pages the engine may not add, and it fails as a
            // full disk.
            const QString pages = dqd.scalar(QStringLiteral("PRAGMA page_count;")).value();
            dqd.exec(QStringLiteral("PRAGMA max_page_count = %1;").arg(pages));
            dqd.exec(
                QStringLiteral("INSERT INTO Customers15 VALUES ('CL002', hex(zeroblob(100000)));"));
        } else if (fault == QLatin1String("cannot open")) {
            db::Connection dqd;
            // Nothing has ever been written at this path, so open itself must fail; no query is
            // needed.
            dqd.open(fresh(QStringLiteral("absente.vtdb")));
        } else if (fault == QLatin1String("not a database")) {
            const QString path = fresh(QStringLiteral("notes.vtdb"));
            // Plain text repeated 200 times gives a file of several kilobytes with no database
            // header.
            writeFile(path,
                      QByteArray("Ceci est une lettre, pas une base de données.\n").repeated(200));
            db::Connection dqd;
            dqd.open(path);
            // The SELECT makes the engine read the file's content, which is where the fault shows.
            dqd.query(QStringLiteral("SELECT * FROM Customers15;"));
        } else if (fault == QLatin1String("damaged")) {
            const QString path = database();
            // The bytes are changed and written back before any connection opens the file.
            QByteArray bytes = testing::fileBytes(path);
            bytes[4096] =
                char(0x42); // the table's first page no longer says what kind of page it is
            writeFile(path, bytes);
            db::Connection dqd;
            dqd.open(path);
            dqd.query(QStringLiteral("SELECT * FROM Customers15;"));
        } else if (fault == QLatin1String("missing table")) {
            db::Connection dqd;
            dqd.open(database());
            // Queries a table the schema lacks; the engine text carries the missing name after a
            // colon.
            dqd.query(QStringLiteral("SELECT * FROM Settings15;"));
        } else if (fault == QLatin1String("missing column")) {
            db::Connection dqd;
            dqd.open(database());
            // Same for a column absent from Customers15.
            dqd.query(QStringLiteral("SELECT decimals FROM Customers15;"));
        } else if (fault == QLatin1String("not a zip")) {
            const QString path = fresh(QStringLiteral("lettre.vtbk"));
            writeFile(path, "Ceci n'est pas une archive.\n");
            // The text file is handed to extractArchive as if it were a backup.
            backup::extractArchive(path, fresh(QStringLiteral("extraite.vtdb")));
        } else if (fault == QLatin1String("crc")) {
            // Another CRC in both headers: the data inflates, its check fails.
            const QString path = damagedArchive([](QByteArray& bytes, qsizetype) {
                // The end record takes the file's last 22 bytes and holds the central directory's
                // offset at its byte 16; with the local header at 0, offsets 14 and directory+16
                // are the two stored CRCs.
                const qsizetype directory = u32(bytes, bytes.size() - 22 + 16);
                // Both CRCs are changed by the same XOR, so the two headers still agree with each
                // other and only the check against the inflated data fails.
                for (qsizetype at : {qsizetype(14), directory + 16})
                    bytes[at] = char(bytes[at] ^ 0x5a);
            });
            backup::extractArchive(path, fresh(QStringLiteral("extraite.vtdb")));
        } else if (fault == QLatin1String("zlib")) {
            // A deflate block of the reserved type: the data cannot be inflated.
            const QString path =
                damagedArchive([](QByteArray& bytes, qsizetype data) { bytes[data] = char(0xff); });
            backup::extractArchive(path, fresh(QStringLiteral("extraite.vtdb")));
        } else if (fault == QLatin1String("encrypted")) {
            const QString content = fresh(QStringLiteral("Dupont.vtdb"));
            writeFile(content, "données");
            const QString path = fresh(QStringLiteral("secret.zip"));
            // The zip command-line tool makes the encrypted entry: -q is quiet, -j keeps only the
            // file name, -P sets the password; it must exit with 0, so the tool has to be on the
            // PATH.
            QCOMPARE(
                QProcess::execute(QStringLiteral("zip"),
                                  {QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-P"),
                                   QStringLiteral("secret"), path, content}),
                0);
            backup::extractArchive(path, fresh(QStringLiteral("extraite.vtdb")));
        } else if (fault == QLatin1String("missing archive")) {
            // Neither path exists: the archive to read is missing.
            backup::extractArchive(fresh(QStringLiteral("absente.vtbk")),
                                   fresh(QStringLiteral("extraite.vtdb")));
        } else if (fault == QLatin1String("extraction folder missing")) {
            // The destination sits in a folder that fresh names but never creates; the row expects
            // this to be reported as a temporary file that cannot be created.
            backup::extractArchive(archive(), fresh(QStringLiteral("absent")) +
                                                  QStringLiteral("/extraite.vtdb"));
        } else if (fault == QLatin1String("backup folder missing")) {
            // Same missing folder, this time for the archive written from a fresh database.
            backup::writeTestedArchive(database(), fresh(QStringLiteral("absent")) +
                                                       QStringLiteral("/copie.vtbk"));
        }
    }

private Q_SLOTS:
    void shownAsFrenchSentenceThenEngineText_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("engineText"); // what the engine's own text holds

        // Row names match provoke's branch names, and the fault column repeats them.
        QTest::newRow("locked")
            << "locked" << Failure::Locked
            << "Le fichier de base de données est verrouillé par un autre programme. Veuillez "
               "réessayer dans un instant."
            << "database is locked";
        QTest::newRow("read-only")
            << "read-only" << Failure::ReadOnly
            << "Le fichier est en lecture seule : les modifications ne peuvent pas y être "
               "écrites."
            << "attempt to write a readonly database";
        QTest::newRow("disk full") << "disk full" << Failure::DiskFull
                                   << "Le disque est plein : les données n'ont pas pu être écrites."
                                   << "database or disk is full";
        QTest::newRow("cannot open")
            << "cannot open" << Failure::CannotOpen << "Le fichier ne peut pas être ouvert."
            << "unable to open database file";
        QTest::newRow("not a database") << "not a database" << Failure::NotADatabase
                                        << "Ce fichier n'est pas une base de données."
                                        << "file is not a database";
        // "malformed" is only a fragment; the test checks with contains, so the whole engine text
        // need not be known.
        QTest::newRow("damaged") << "damaged" << Failure::Damaged
                                 << "Le fichier de base de données est endommagé."
                                 << "malformed";
        QTest::newRow("missing table") << "missing table" << Failure::MissingTable
                                       << "Une table manque dans la base de données."
                                       << "no such table: Settings15";
        QTest::newRow("missing column")
            << "missing column" << Failure::MissingColumn
            << "Une colonne manque dans une table de la base de données."
            << "no such column: decimals";
        QTest::newRow("not a zip")
            << "not a zip" << Failure::NotAZip << "Ce fichier n'est pas une archive zip."
            << "Not a zip archive";
        // The crc and zlib rows share a failure and a sentence; only the engine text tells them
        // apart.
        QTest::newRow("crc") << "crc" << Failure::DamagedArchive
                             << "L'archive est endommagée : son contenu ne peut pas être relu."
                             << "CRC error";
        QTest::newRow("zlib") << "zlib" << Failure::DamagedArchive
                              << "L'archive est endommagée : son contenu ne peut pas être relu."
                              << "Zlib error";
        QTest::newRow("encrypted")
            << "encrypted" << Failure::Encrypted
            << "L'archive contient un fichier protégé par un mot de passe, qui ne peut pas "
               "être lu."
            << "No password provided";
        // Same failure and sentence as "cannot open", but here the text comes from the archive
        // side, not from the database engine.
        QTest::newRow("missing archive")
            << "missing archive" << Failure::CannotOpen << "Le fichier ne peut pas être ouvert."
            << "No such file";
        // Only the file name is expected, so the message must name the path that could not be
        // used.
        QTest::newRow("extraction folder missing")
            << "extraction folder missing" << Failure::TemporaryFile
            << "Le fichier temporaire ne peut pas être créé."
            << "extraite.vtdb";
        QTest::newRow("backup folder missing") << "backup folder missing" << Failure::TemporaryFile
                                               << "Le fichier temporaire ne peut pas être créé."
                                               << "Failure to create temporary file";
    }

    void shownAsFrenchSentenceThenEngineText() {
        QFETCH(QString, fault);
        QFETCH(Failure, failure);
        QFETCH(QString, sentence);
        QFETCH(QString, engineText);
        // Only Error is caught: any other exception ends the row as unexpected, and no exception
        // at all reaches the QFAIL below.
        try {
            provoke(fault);
        } catch (const Error& error) {
            QCOMPARE(error.failure(), failure);
            // Checked with contains, since the message may carry more than the engine text; the
            // full message is printed on failure.
            QVERIFY2(error.message().contains(engineText), qPrintable(error.message()));
            // shownText joins the French sentence and the message with a carriage return;
            // splitting there must give exactly those two lines, in that order.
            const QStringList lines = shownText(error).split(QLatin1Char('\r'));
            QCOMPARE(lines, (QStringList{sentence, error.message()}));
            // Every pair of reasons is compared both ways; a reason that starts another counts as
            // said twice, as "database is locked" would against "database is locked (5)".
            const QStringList said = reasons(error.message());
            for (qsizetype i = 0; i < said.size(); ++i)
                for (qsizetype j = i + 1; j < said.size(); ++j)
                    QVERIFY2(!said[j].startsWith(said[i]) && !said[i].startsWith(said[j]),
                             qPrintable(QStringLiteral("reason given twice: ") + error.message()));
            // Returning here keeps a reported fault from reaching QFAIL.
            return;
        }
        QFAIL("the fault was not reported");
    }

    // The program's own messages, conversion messages first, are shown exactly as they are.
    void ownMessagesStandAsTheyAre() {
        try {
            // A word that is not a number makes toInteger throw an Error.
            toInteger(QStringLiteral("douze"));
            QFAIL("the text was converted");
        } catch (const Error& error) {
            // Failure::None means no French sentence is added: shownText gives the message alone,
            // with no carriage return.
            QCOMPARE(error.failure(), Failure::None);
            QCOMPARE(shownText(error),
                     QStringLiteral("''douze'' n'est pas une valeur entière valide"));
        }
        // shownText also takes a plain std::runtime_error and shows its text unchanged.
        const std::runtime_error other("Zone de texte trop longue");
        QCOMPARE(shownText(other), QStringLiteral("Zone de texte trop longue"));
    }
};

QTEST_MAIN(EngineErrorsTest)
#include "test_engine_errors.moc"
