// The extraction dialog: a backup turned back into a database file under a new name,
// the checks that come first, and archives that cannot be used.
#include "backup/backup.h"
#include "backup/extract_backup_form.h"
#include "backup/messages.h"
#include "support/test_files.h"
#include "support/test_platform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

using namespace vantrel;
using testing::PromptKind;
namespace messages = backup::messages;

namespace {

// Class name given to test->modal.once, which binds each callback to this dialog.
const QString formClass = QStringLiteral("vantrel::backup::TExtractBackupForm");

// Asks libzip for its own text for an error code, so the expected messages follow the installed
// library; the text is copied into a QString before zip_error_fini releases the error.
QString libzipMessage(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Replaces the file's whole content; the file closes when QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Run inside folder, the relative names in arguments become the stored entry names; it waits up to
// 30 seconds and requires exit code 0.
void zipTool(const QString& folder, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("zip"), arguments);
    process.waitForFinished(30000);
    QCOMPARE(process.exitCode(), 0);
}

} // namespace

class ExtractBackupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The database and archive are rebuilt by init for every test function and every data row.
    QString database;
    QString archive;
    std::unique_ptr<testing::TestPlatform> test;
    // Built on the platform that test provides; cleanup releases it first.
    std::unique_ptr<backup::TExtractBackupForm> form;

    // Fills both fields and clicks the button `clicks` times, then "Fermer".
    void extract(const QString& source, const QString& destination, int clicks = 1) {
        // The callback is registered before the menu handler opens the dialog, and runs while it
        // is modal; clicks is copied into the lambda, everything else is taken by reference.
        test->modal.once(formClass, [&, clicks](QDialog&) {
            form->sourceEdit()->setText(source);
            form->destinationEdit()->setText(destination);
            for (int i = 0; i < clicks; ++i) {
                // After each click the dialog must still be open, with both buttons usable again,
                // whatever the extraction gave.
                QTest::mouseClick(form->ExtractButton(), Qt::LeftButton);
                QVERIFY(form->isVisible());
                QVERIFY(form->ExtractButton()->isEnabled());
                QVERIFY(form->CloseButton()->isEnabled());
            }
            // No wait cursor may be left set once the clicks are done.
            QVERIFY(!QApplication::overrideCursor());
            QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
        });
        // Opens the dialog; the call returns after the callback has clicked Fermer.
        form->mnextractbackupClick();
    }

private Q_SLOTS:
    void init() {
        // A new folder for each test and each data row, so files from one row never reach the
        // next.
        dir = std::make_unique<QTemporaryDir>();
        database = dir->filePath(QStringLiteral("Dupont.vtdb"));
        testing::sqlite3Cli(database,
                            QStringLiteral("CREATE TABLE Customers15 (Account TEXT, Customer TEXT);"
                                           "INSERT INTO Customers15 VALUES ('CL001','Dupont');"));
        archive = dir->filePath(QStringLiteral("Dupont.vtbk"));
        // The archive comes from the program's own backup routine, and that routine's test of the
        // result must pass.
        QCOMPARE(backup::writeTestedArchive(database, archive), backup::ArchiveTest::Passed);
        test = std::make_unique<testing::TestPlatform>();
        form = std::make_unique<backup::TExtractBackupForm>(test->platform());
    }

    void cleanup() {
        // Every prompt a test expected must have been shown and answered.
        QVERIFY(test->prompts.allAnswered());
        // The form goes before the platform it was built on.
        form.reset();
        test.reset();
    }

    // The archive of Dupont.vtdb becomes essai.vtdb with the same bytes; the dialog
    // stays open with both paths, and a second click is refused as the file now exists.
    void extractionGivesTheSameDatabase_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("reprise/essai.vtdb");
        // A name with spaces and accents must reach the file system unchanged.
        QTest::newRow("blanks and accents") << QStringLiteral("reprise/Base réparée du 3 mai.vtdb");
    }

    void extractionGivesTheSameDatabase() {
        QFETCH(QString, name);
        // Only the folder is made here; the file inside is left for the extraction.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("reprise")));
        const QString destination = dir->filePath(name);
        // Two prompts, in this order: the first click succeeds, and the second finds the
        // destination already there.
        test->prompts.expect(PromptKind::Information).expect(PromptKind::Warning);
        extract(archive, destination, 2);
        QCOMPARE(test->prompts.texts(),
                 (QStringList{messages::extractDone, messages::destinationExists}));
        // The bytes must match the original, and a real query through the sqlite3 tool must still
        // read the row.
        QCOMPARE(testing::fileBytes(destination), testing::fileBytes(database));
        QCOMPARE(
            testing::sqlite3Cli(destination, QStringLiteral("SELECT Customer FROM Customers15;"))
                .trimmed(),
            QStringLiteral("Dupont"));
        QCOMPARE(form->sourceEdit()->text(), archive);
        QCOMPARE(form->destinationEdit()->text(), destination);
        // The folder, hidden files included, holds only the extracted file, so no temporary file
        // stays behind.
        QCOMPARE(
            QDir(dir->filePath(QStringLiteral("reprise"))).entryList(QDir::Files | QDir::Hidden),
            QStringList{QFileInfo(destination).fileName()});
    }

    // The checks run in order and the first that fails speaks; nothing is written.
    void checksInOrder_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        // PromptKind travels as an int in the data table and is cast back in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("both empty")
            << QString() << QString() << int(PromptKind::Information) << messages::noSource;
        QTest::newRow("blank source") << QStringLiteral("  ") << QStringLiteral("new.vtdb")
                                      << int(PromptKind::Information) << messages::noSource;
        // The source does not exist, yet the blank destination is what gets reported: both fields
        // are checked for blanks before the source is looked for on disk.
        QTest::newRow("missing source, blank destination")
            << QStringLiteral("absent.vtbk") << QStringLiteral(" ") << int(PromptKind::Information)
            << messages::noExtractDestination;
        QTest::newRow("missing source")
            << QStringLiteral("absent.vtbk") << QStringLiteral("Dupont.vtdb")
            << int(PromptKind::Warning) << messages::sourceMissing;
        // "." becomes the test folder itself, which exists but is not a file, and is reported like
        // a missing source.
        QTest::newRow("a folder as source") << QStringLiteral(".") << QStringLiteral("new.vtdb")
                                            << int(PromptKind::Warning) << messages::sourceMissing;
        // Source and destination both exist; the existing destination alone stops the extraction.
        QTest::newRow("destination exists")
            << QStringLiteral("Dupont.vtbk") << QStringLiteral("Dupont.vtdb")
            << int(PromptKind::Warning) << messages::destinationExists;
    }

    void checksInOrder() {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(int, kind);
        QFETCH(QString, message);
        // Blank or empty names pass unchanged, so the blank checks see them; any other name is
        // placed in the test folder.
        const auto inDir = [&](const QString& name) {
            return name.trimmed().isEmpty() ? name : dir->filePath(name);
        };
        const QByteArray before = testing::fileBytes(database);
        test->prompts.expect(PromptKind(kind));
        extract(inDir(source), inDir(destination));
        QCOMPARE(test->prompts.texts(), QStringList{message});
        // The database is unchanged and no new.vtdb appears: a failed check writes nothing.
        QCOMPARE(testing::fileBytes(database), before);
        QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("new.vtdb"))));
    }

    // Archives that cannot be used give the library's message after our French sentence
    // (or our own message for one without a database) and leave no file behind. The
    // hostile entries are made in a folder of their own and zipped from there.
    void unusableArchives_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // libzip's text for a file that is not a zip follows the French sentence after a carriage
        // return, as the dialog shows errors.
        const QString notAZip =
            QStringLiteral("Ce fichier n'est pas une archive zip.\r") + libzipMessage(ZIP_ER_NOZIP);
        QTest::newRow("not a zip") << QStringLiteral("text") << notAZip;
        // The first 300 bytes of a real archive lack its end, and the row expects the same message
        // as for plain text.
        QTest::newRow("truncated") << QStringLiteral("truncated") << notAZip;
        // Archives with no usable entry get the program's own message, with no library text.
        QTest::newRow("empty zip") << QStringLiteral("empty") << messages::emptyArchive;
        QTest::newRow("encrypted entry")
            << QStringLiteral("encrypted")
            << QStringLiteral("L'archive contient un fichier protégé par un mot de passe, qui ne "
                              "peut pas être lu.\r") +
                   libzipMessage(ZIP_ER_NOPASSWD);
        QTest::newRow("folder only") << QStringLiteral("folder") << messages::emptyArchive;
        QTest::newRow("text entry")
            << QStringLiteral("text entry") << messages::extractedNotADatabase;
        QTest::newRow("empty entry")
            << QStringLiteral("empty entry") << messages::extractedNotADatabase;
        QTest::newRow("link entry") << QStringLiteral("link") << messages::extractedNotADatabase;
    }

    void unusableArchives() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // The bad archive goes into the test folder beside Dupont.vtbk and Dupont.vtdb.
        const QString source = dir->filePath(QStringLiteral("bad.vtbk"));
        QTemporaryDir entries;
        // Runs zip from the entries folder, so the stored entry is named Dupont.vtdb whatever it
        // holds.
        const auto zipEntries = [&](const QStringList& arguments) {
            zipTool(entries.path(), QStringList{QStringLiteral("-q")} + arguments +
                                        QStringList{source, QStringLiteral("Dupont.vtdb")});
        };
        if (kind == QLatin1String("text")) {
            writeFile(source, "Ceci n'est pas une sauvegarde.");
        } else if (kind == QLatin1String("truncated")) {
            writeFile(source, testing::fileBytes(archive).left(300));
        } else if (kind == QLatin1String("empty")) {
            // Only a zip end-record signature followed by zeros, 22 bytes in all, so the archive
            // declares no entries.
            writeFile(source, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        } else if (kind == QLatin1String("encrypted")) {
            // Run from the test folder, this encrypts the real database under its own name.
            zipTool(dir->path(),
                    {QStringLiteral("-q"), QStringLiteral("-P"), QStringLiteral("secret"),
                     QStringLiteral("bad.vtbk"), QStringLiteral("Dupont.vtdb")});
        } else if (kind == QLatin1String("folder")) {
            // A folder named like the database gives an archive whose only entry is a folder.
            QVERIFY(QDir(entries.path()).mkdir(QStringLiteral("Dupont.vtdb")));
            zipEntries({});
        } else if (kind == QLatin1String("text entry")) {
            writeFile(entries.filePath(QStringLiteral("Dupont.vtdb")), "CL001;Dupont\n");
            zipEntries({});
        } else if (kind == QLatin1String("empty entry")) {
            writeFile(entries.filePath(QStringLiteral("Dupont.vtdb")), {});
            zipEntries({});
        } else {
            // The link points at a real database: only the link itself is stored (-y).
            QVERIFY(QFile::link(database, entries.filePath(QStringLiteral("Dupont.vtdb"))));
            zipEntries({QStringLiteral("-y")});
        }
        const QString destination = dir->filePath(QStringLiteral("essai.vtdb"));
        // One error prompt is expected; only the start of its text is checked.
        test->prompts.expect(PromptKind::Error);
        extract(source, destination);
        QVERIFY2(test->prompts.texts().constFirst().startsWith(message),
                 qPrintable(test->prompts.texts().constFirst()));
        // Afterwards the test folder holds only the three files it had, so neither the destination
        // nor a temporary file is left.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("Dupont.vtbk"), QStringLiteral("Dupont.vtdb"),
                              QStringLiteral("bad.vtbk")}));
    }

    // Two entries are written in turn under the destination's name; the last remains,
    // and is kept only when it is a database.
    void twoEntries_data() {
        QTest::addColumn<bool>("databaseLast");
        QTest::newRow("database last") << true;
        QTest::newRow("text last") << false;
    }
    void twoEntries() {
        QFETCH(bool, databaseLast);
        // The text file is written beside the database so both can be zipped from the test folder.
        writeFile(dir->filePath(QStringLiteral("second.txt")), "deuxième");
        const QStringList names{QStringLiteral("Dupont.vtdb"), QStringLiteral("second.txt")};
        // zip stores the names in the order given, so databaseLast puts Dupont.vtdb second.
        zipTool(dir->path(), QStringList{QStringLiteral("-q"), QStringLiteral("two.vtbk")} +
                                 (databaseLast ? QStringList{names[1], names[0]} : names));
        const QString destination = dir->filePath(QStringLiteral("essai.vtdb"));
        // The last entry written under the destination's name decides the outcome and the prompt.
        test->prompts.expect(databaseLast ? PromptKind::Information : PromptKind::Error);
        extract(dir->filePath(QStringLiteral("two.vtbk")), destination);
        if (databaseLast) {
            QCOMPARE(test->prompts.texts(), QStringList{messages::extractDone});
            QCOMPARE(testing::fileBytes(destination), testing::fileBytes(database));
        } else {
            QCOMPARE(test->prompts.texts(), QStringList{messages::extractedNotADatabase});
            // The rejected text entry leaves no file at the destination.
            QVERIFY(!QFileInfo::exists(destination));
        }
    }

    // The browse buttons offer the backup files to open and the database name to save.
    void browseButtons() {
        test->modal.once(formClass, [&](QDialog&) {
            // The file-dialog answers are queued inside the callback, before the browse clicks
            // that ask for them: the open dialog first, then the save dialog.
            test->prompts.expectFile(PromptKind::OpenFile, archive)
                .expectFile(PromptKind::SaveFile, dir->filePath(QStringLiteral("essai.vtdb")));
            QTest::mouseClick(form->sourceBrowse(), Qt::LeftButton);
            QTest::mouseClick(form->destinationBrowse(), Qt::LeftButton);
            QCOMPARE(form->sourceEdit()->text(), archive);
            QCOMPARE(form->destinationEdit()->text(), dir->filePath(QStringLiteral("essai.vtdb")));
            QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
        });
        form->mnextractbackupClick();
        // After the dialog closes, the recorded requests are checked in the order shown; each
        // filter is a label and a pattern joined by "|".
        QCOMPARE(test->prompts.shown.at(0).request.filter,
                 QStringLiteral("Sauvegarde Vantrel (*.vtbk)|*.vtbk"));
        QCOMPARE(test->prompts.shown.at(1).request.filter,
                 QStringLiteral("Base de données Vantrel (*.vtdb)|*.vtdb"));
        // The save dialog's default extension is given without a dot.
        QCOMPARE(test->prompts.shown.at(1).request.defaultExtension, QStringLiteral("vtdb"));
    }
};

QTEST_MAIN(ExtractBackupTest)
#include "test_extract_backup.moc"
