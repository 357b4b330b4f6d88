// The backup dialog on a real database file: the archive it writes, the replace
// question, the failures that must keep the previous archive and the open database,
// and the options remembered between runs.
#include "backup/backup_form.h"
#include "backup/messages.h"
#include "db/connection.h"
#include "platform/zip_archive.h"
#include "support/test_files.h"
#include "support/test_platform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using testing::PromptKind;
namespace messages = backup::messages;

namespace {

// Key for test->modal.once: a handler registered under this class name runs when mnbackupClick
// shows the backup dialog modally, and it is the only way the tests can act inside that dialog.
const QString formClass = QStringLiteral("vantrel::backup::TBackupForm");
// Registry group for the backup form's options; rememberedOptions presets and reads values under
// it in the user store.
const QString group = QStringLiteral("BackupForm");

// Runs the system unzip tool with `arguments` and returns its combined output. Errors are merged
// into the same text, so a failing QVERIFY2 can print them.
QString unzip(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("unzip"), arguments);
    process.waitForFinished(60000);
    QString output = QString::fromLocal8Bit(process.readAll());
    // An abnormal exit or a nonzero code is marked with a "FAILED: " prefix, which
    // staleTemporaryIsRemoved checks with startsWith.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("FAILED: ") + output;
    return output;
}

// The archive's single entry, extracted to bytes.
QByteArray onlyEntry(const QString& archive, QString* name = nullptr) {
    platform::ZipReader reader(archive);
    // Anything other than exactly one entry returns a text naming the count instead of bytes. A
    // QCOMPARE against the database's bytes then fails and shows that count.
    if (reader.entryCount() != 1)
        return "entries: " + QByteArray::number(reader.entryCount());
    if (name)
        *name = reader.entryName(0);
    QTemporaryDir out;
    // The rename callback maps whatever name is stored to "entry", so the extracted file can be
    // found without knowing that name; the real name was already taken from entryName(0).
    reader.extractAll(out.path(), [](const QString&) { return QStringLiteral("entry"); });
    return testing::fileBytes(out.filePath(QStringLiteral("entry")));
}

// Lists plain files, hidden ones included, sorted by name, without subfolders. A dot-named
// temporary left behind would therefore show up, while the "dossier" folder made by the failure
// tests never does.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each test gets a fresh temporary folder holding Compta/Dupont.vtdb with two customers, a
// connection opened on it, and a form over that connection. cleanup then requires every scripted
// prompt to have been shown.
class BackupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString database;
    std::unique_ptr<testing::TestPlatform> test;
    // The connection the form works on. Tests close it around reading the database file's bytes
    // and reopen it before checking that it still works.
    std::unique_ptr<db::Connection> dqd;
    std::unique_ptr<backup::TBackupForm> form;

    // Rebuilds the form on the same platform seams and connection, so options are read back from
    // the registry as at the next run of the program.
    void newForm() { form = std::make_unique<backup::TBackupForm>(test->platform(), *dqd); }

    // Customer names joined with commas, or an empty string when the query gives no value; with
    // the initial rows this is "Dupont,Durand".
    QString customers() {
        return dqd->scalar(QStringLiteral("SELECT group_concat(Customer, ',') FROM Customers15;"))
            .value_or(QString());
    }

    // Shows the dialog, types the destination, clicks "Sauvegarder"; closes the dialog
    // with "Fermer" when the click left it open and says whether it did.
    bool backUp(const QString& destination, bool* leftOpen = nullptr) {
        // Whether the dialog was still visible right after the click. A successful backup and a
        // failed archive test both close it, while a refused replacement or an error keeps it
        // open.
        bool open = false;
        // The handler runs inside the modal loop started by mnbackupClick, so everything here
        // happens while the dialog is shown.
        test->modal.once(formClass, [&](QDialog&) {
            form->dest()->setText(destination);
            QTest::mouseClick(form->BackupButton(), Qt::LeftButton);
            open = form->isVisible();
            if (open) {
                // qFail records the failure without returning from the lambda, so the Fermer click
                // below still ends the modal loop and mnbackupClick can return.
                if (!form->BackupButton()->isEnabled() || !form->CloseButton()->isEnabled())
                    QTest::qFail("buttons left disabled", __FILE__, __LINE__);
                QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
            }
        });
        form->mnbackupClick();
        if (leftOpen)
            *leftOpen = open;
        // True when the click itself closed the dialog. For example, a "&Non" answer to the
        // replace question leaves it open, so this returns false and `leftOpen` is set to true.
        return !open;
    }

    // Checks that the connection still points at the same file and can write. The test row
    // inserted and deleted here leaves the data at the original two customers.
    void expectDatabaseUsable() {
        QVERIFY(dqd->isOpen());
        QCOMPARE(dqd->path(), database);
        dqd->exec(QStringLiteral("INSERT INTO Customers15 VALUES ('CL099','Essai');"));
        dqd->exec(QStringLiteral("DELETE FROM Customers15 WHERE Account='CL099';"));
        QCOMPARE(customers(), QStringLiteral("Dupont,Durand"));
    }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        // The database lives in a subfolder so that "the open database" row can reach it through
        // "Compta/../Compta". It also lets filesIn check the database's folder apart from the
        // destination folder.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("Compta")));
        database = dir->filePath(QStringLiteral("Compta/Dupont.vtdb"));
        // The file is created with the sqlite3 command-line tool before any connection opens it.
        testing::sqlite3Cli(
            database, QStringLiteral(
                          "CREATE TABLE Customers15 (Account TEXT, Customer TEXT);"
                          "INSERT INTO Customers15 VALUES ('CL001','Dupont'),('CL002','Durand');"));
        test = std::make_unique<testing::TestPlatform>();
        dqd = std::make_unique<db::Connection>();
        dqd->open(database);
        newForm();
    }

    void cleanup() {
        QVERIFY(test->prompts.allAnswered());
        form.reset();
        dqd.reset();
        test.reset();
    }

    // A destination in folders that do not exist yet, without extension, with blanks
    // and accents: the folders are made, the name is used exactly as typed, the archive
    // holds the database under its bare name, and unzip finds it good.
    void backupWritesOneTestedEntry() {
        // Neither folder exists yet; the name has a blank and an accented letter.
        const QString folder = dir->filePath(QStringLiteral("clé USB/sauvegardes neuves"));
        const QString destination = folder + QStringLiteral("/copie du mardi");
        test->prompts.expect(PromptKind::Information);
        QVERIFY(backUp(destination));
        QCOMPARE(test->prompts.texts(), QStringList{messages::backupDone});
        QCOMPARE(form->sourcePath(), database);

        // Exactly one file, named as typed: no extension is added to "copie du mardi".
        QCOMPARE(filesIn(folder), QStringList{QStringLiteral("copie du mardi")});
        const QString tested = unzip({QStringLiteral("-t"), destination});
        QVERIFY2(tested.contains(QStringLiteral("testing: Dupont.vtdb")) &&
                     tested.contains(QStringLiteral("OK")),
                 qPrintable(tested));
        // With -Z -1, unzip prints only the entry names, one per line.
        const QString listing = unzip({QStringLiteral("-Z"), QStringLiteral("-1"), destination});
        QCOMPARE(listing.trimmed(), QStringLiteral("Dupont.vtdb"));
        QString name;
        // The connection is closed while the archive's entry is compared with the database file,
        // then reopened because expectDatabaseUsable requires it open.
        dqd->close();
        QCOMPARE(onlyEntry(destination, &name), testing::fileBytes(database));
        QCOMPARE(name, QStringLiteral("Dupont.vtdb"));
        dqd->open(database);
        expectDatabaseUsable();
    }

    // While the archive is written the database is closed, the pointer busy and both
    // buttons off; afterwards all three are back.
    void databaseClosedWhileWriting() {
        bool closed = false, busy = false, buttonsOff = false;
        // The hook receives the written archive's path before that archive is tested. It samples
        // the database, the cursor and the buttons at that moment.
        form->setBeforeArchiveTest([&](const QString&) {
            closed = !dqd->isOpen();
            busy = QApplication::overrideCursor() &&
                   QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            buttonsOff = !form->BackupButton()->isEnabled() && !form->CloseButton()->isEnabled();
        });
        test->prompts.expect(PromptKind::Information);
        QVERIFY(backUp(dir->filePath(QStringLiteral("copie.vtbk"))));
        QVERIFY(closed);
        QVERIFY(busy);
        QVERIFY(buttonsOff);
        // The wait cursor is gone once the backup has finished.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(form->BackupButton()->isEnabled());
        expectDatabaseUsable();
    }

    // The second backup to the same path asks first; "&Oui" replaces the archive with
    // one holding only the current data, "&Non" leaves it as it was.
    void backingUpTwiceAsksBeforeReplacing() {
        const QString destination = dir->filePath(QStringLiteral("Sauvegarde Dupont.vtbk"));
        test->prompts.expect(PromptKind::Information);
        QVERIFY(backUp(destination));
        const QByteArray first = testing::fileBytes(destination);

        // Changes the data, so the second archive must differ from the first.
        dqd->exec(QStringLiteral("INSERT INTO Customers15 VALUES ('CL003','Bernard');"));
        test->prompts.expect(PromptKind::WarningQuestion, platform::Answer::Yes)
            .expect(PromptKind::Information);
        QVERIFY(backUp(destination));
        // Prompts accumulate over the test: index 0 is the first backup's Information, index 1 the
        // replace question, index 2 the second Information.
        QCOMPARE(test->prompts.shown.at(1).text,
                 QStringLiteral(
                     "Attention, le fichier de destination \"Sauvegarde Dupont.vtbk\" existe déjà. "
                     "Voulez-vous le remplacer ?"));
        const QByteArray second = testing::fileBytes(destination);
        QVERIFY(second != first);
        dqd->close();
        // The replaced archive holds the current database, including the 'Bernard' row.
        QCOMPARE(onlyEntry(destination), testing::fileBytes(database));
        dqd->open(database);

        // Removes the added row again, so expectDatabaseUsable finds the original two customers.
        dqd->exec(QStringLiteral("DELETE FROM Customers15 WHERE Account='CL003';"));
        test->prompts.expect(PromptKind::WarningQuestion, platform::Answer::No);
        bool leftOpen = false;
        QVERIFY(!backUp(destination, &leftOpen));
        QVERIFY(leftOpen);
        QCOMPARE(testing::fileBytes(destination), second);
        // Refusing leaves only the archive in the folder, with no temporary file beside it.
        QCOMPARE(filesIn(dir->path()), QStringList{QStringLiteral("Sauvegarde Dupont.vtbk")});
        expectDatabaseUsable();
    }

    // Every failure leaves the dialog open with its buttons back, the previous archive
    // as it was, no temporary file, and the database open and working.
    void failuresKeepArchiveAndDatabase_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("replaceQuestion");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message"); // empty: the system's or the library's text
        QTest::newRow("empty") << QString() << false << int(PromptKind::Warning)
                               << messages::noDestination;
        QTest::newRow("blank") << QStringLiteral("   ") << false << int(PromptKind::Warning)
                               << messages::noDestination;
        // A relative name with no folder is refused with the folder-creation error.
        QTest::newRow("bare file name") << QStringLiteral("copie.vtbk") << false
                                        << int(PromptKind::Error) << messages::cannotCreateFolder;
        // The path passes through ancienne.vtbk, which the test creates as a file, so the folders
        // cannot be made.
        QTest::newRow("folder under a file")
            << QStringLiteral("%1/ancienne.vtbk/sous/copie.vtbk") << false << int(PromptKind::Error)
            << messages::cannotCreateFolder;
        // The ".." path resolves to the database that is open.
        QTest::newRow("the open database")
            << QStringLiteral("%1/Compta/../Compta/Dupont.vtdb") << false
            << int(PromptKind::Warning) << messages::destinationIsDatabase;
        // The destination is the existing folder "dossier": the replace question comes and is
        // answered Yes, then an error follows whose text is not checked.
        QTest::newRow("a folder in the way")
            << QStringLiteral("%1/dossier") << true << int(PromptKind::Error) << QString();
    }

    void failuresKeepArchiveAndDatabase() {
        QFETCH(QString, destination);
        QFETCH(bool, replaceQuestion);
        QFETCH(int, kind);
        QFETCH(QString, message);
        // The previous archive and the "dossier" folder are made before every row, so each row
        // checks that they survive.
        const QString previous = dir->filePath(QStringLiteral("ancienne.vtbk"));
        QFile file(previous);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("la sauvegarde d'hier");
        file.close();
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("dossier")));
        const QByteArray databaseBefore = testing::fileBytes(database);
        // "%1" is replaced with the temporary folder's path, so rows can name paths inside it;
        // rows without it are used as given.
        if (destination.contains(QLatin1String("%1")))
            destination = destination.arg(dir->path());

        if (replaceQuestion)
            test->prompts.expect(PromptKind::WarningQuestion, platform::Answer::Yes);
        // The prompt kind is stored as an int in the data column and cast back here.
        test->prompts.expect(PromptKind(kind));
        bool leftOpen = false;
        QVERIFY(!backUp(destination, &leftOpen));
        QVERIFY(leftOpen);
        if (!message.isEmpty())
            QCOMPARE(test->prompts.shown.last().text, message);
        QVERIFY(!test->prompts.texts().contains(messages::backupDone));
        QVERIFY(!QApplication::overrideCursor());

        QCOMPARE(testing::fileBytes(previous), QByteArray("la sauvegarde d'hier"));
        // Only the previous archive remains: no new archive and no temporary file.
        QCOMPARE(filesIn(dir->path()), QStringList{QStringLiteral("ancienne.vtbk")});
        QCOMPARE(filesIn(dir->filePath(QStringLiteral("Compta"))),
                 QStringList{QStringLiteral("Dupont.vtdb")});
        QVERIFY(QFileInfo(dir->filePath(QStringLiteral("dossier"))).isDir());
        QCOMPARE(testing::fileBytes(database), databaseBefore);
        expectDatabaseUsable();
    }

    // An archive that does not read back well is reported and never takes the place of
    // the previous one; the dialog closes without the success message.
    void failedTestKeepsPreviousArchive() {
        const QString destination = dir->filePath(QStringLiteral("Dupont.vtbk"));
        test->prompts.expect(PromptKind::Information);
        QVERIFY(backUp(destination));
        const QByteArray previous = testing::fileBytes(destination);

        // Flips bytes 60 to 199 of the written archive (fewer if it is shorter) by XOR with 0xA5
        // before it is tested, so the archive test fails.
        form->setBeforeArchiveTest([](const QString& written) {
            QFile file(written);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            for (qsizetype i = 60; i < 200 && i < bytes.size(); ++i)
                bytes[i] = char(bytes[i] ^ 0xA5);
            file.seek(0);
            file.write(bytes);
        });
        dqd->exec(QStringLiteral("INSERT INTO Customers15 VALUES ('CL003','Bernard');"));
        test->prompts.expect(PromptKind::WarningQuestion, platform::Answer::Yes)
            .expect(PromptKind::Error);
        // Unlike the failures above, a failed archive test closes the dialog, so backUp returns
        // true.
        QVERIFY(backUp(destination));
        QCOMPARE(test->prompts.shown.last().text, messages::archiveTestFailed);
        // The damaged archive never replaced the earlier one, byte for byte.
        QCOMPARE(testing::fileBytes(destination), previous);
        QCOMPARE(filesIn(dir->path()), QStringList{QStringLiteral("Dupont.vtbk")});
        QVERIFY(form->BackupButton()->isEnabled());
        QVERIFY(dqd->isOpen());
        // The connection stays open and still has the row inserted before the backup, three rows
        // in all.
        QCOMPARE(dqd->scalar(QStringLiteral("SELECT count(*) FROM Customers15;")),
                 QStringLiteral("3"));
    }

    // A backup killed while it wrote left its temporary archive (or the zip library's)
    // beside the destination: the next backup there removes it, and nothing else.
    void staleTemporaryIsRemoved_data() {
        QTest::addColumn<QString>("neighbour");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("removed");
        // Destination name followed by ".~" and eight hex digits.
        QTest::newRow("ours") << "Dupont.vtbk.~1234abcd" << false << true;
        // The same name with a further suffix.
        QTest::newRow("the zip library's") << "Dupont.vtbk.~1234abcd.cmh1zc" << false << true;
        QTest::newRow("another archive's") << "Autre.vtbk.~1234abcd" << false << false;
        QTest::newRow("not eight hex digits") << "Dupont.vtbk.~1234abcz" << false << false;
        // An extra suffix that is not the library's keeps the file.
        QTest::newRow("a user's copy") << "Dupont.vtbk.~1234abcd.sauvegarde" << false << false;
        // A folder with a matching name is left in place.
        QTest::newRow("a folder of that name") << "Dupont.vtbk.~1234abcd" << true << false;
    }
    void staleTemporaryIsRemoved() {
        QFETCH(QString, neighbour);
        QFETCH(bool, folder);
        QFETCH(bool, removed);
        const QString path = dir->filePath(neighbour);
        if (folder) {
            QVERIFY(QDir(dir->path()).mkdir(neighbour));
        } else {
            QFile stale(path);
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write("PK\x03\x04 interrompu");
        }
        test->prompts.expect(PromptKind::Information);
        QVERIFY(backUp(dir->filePath(QStringLiteral("Dupont.vtbk"))));
        // The neighbour exists afterwards exactly when the row says it is kept.
        QCOMPARE(QFileInfo::exists(path), !removed);
        // Whatever was beside it, the new archive still passes unzip's test.
        QCOMPARE(unzip({QStringLiteral("-t"), dir->filePath(QStringLiteral("Dupont.vtbk"))})
                     .startsWith("FAILED"),
                 false);
    }

    // The destination comes back at the next opening only while "Se souvenir de ce
    // chemin" is ticked, also after a restart; the old reminder name is never read.
    void rememberedOptions() {
        // A value under the old name, set to false. showAtExit below still reads true, so it is
        // ignored.
        test->registry.write(platform::Store::User, group, QStringLiteral("ShowAtExit_Checked"),
                             QStringLiteral("false"));
        // A preset value the form leaves as it is; it is read back unchanged at the end.
        test->registry.write(platform::Store::User, group, QStringLiteral("onlineradio_Checked"),
                             QStringLiteral("true"));
        newForm();
        QVERIFY(form->showAtExit());
        QVERIFY(!form->RemindPathCheck()->isChecked());

        const QString destination = dir->filePath(QStringLiteral("copie.vtbk"));
        // First opening: a path is typed but not remembered, so the second opening starts with an
        // empty field.
        test->modal.once(formClass, [&](QDialog&) {
            form->dest()->setText(destination);
            QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
        });
        form->mnbackupClick();
        test->modal.once(formClass, [&](QDialog&) {
            QCOMPARE(form->dest()->text(), QString());
            form->dest()->setText(destination);
            // Ticks the remember box and unticks the reminder. Both are stored when the dialog
            // closes with Fermer, as the new form below shows.
            form->RemindPathCheck()->setChecked(true);
            form->ShowAtExit_NameChanged_v25()->setChecked(false);
            QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
        });
        form->mnbackupClick();

        // A new form reads the options back from the registry, as after a restart.
        newForm(); // the next run of the program
        QVERIFY(form->RemindPathCheck()->isChecked());
        QVERIFY(!form->showAtExit());
        test->modal.once(formClass, [&](QDialog&) {
            QCOMPARE(form->dest()->text(), destination);
            // The source's tooltip carries the open database's full path.
            QCOMPARE(form->source()->toolTip(), database);
            QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
        });
        form->mnbackupClick();
        // Raw stored strings; checked boxes are stored as the text "true" or "false".
        const auto stored = [&](const char* name) {
            return test->registry.readString(platform::Store::User, group,
                                             QString::fromLatin1(name));
        };
        QCOMPARE(stored("RemindPathCheck_Checked"), QStringLiteral("true"));
        QCOMPARE(stored("ShowAtExit_NameChanged_v25_Checked"), QStringLiteral("false"));
        QCOMPARE(stored("dest_FileName"), destination);
        QCOMPARE(stored("onlineradio_Checked"), QStringLiteral("true"));
        QCOMPARE(stored("DiscRadio_Checked"), QStringLiteral("true"));
    }

    // The note comes when the mouse ticks the box, not when it unticks it nor when the
    // keyboard toggles it.
    void rememberNoteOnMouseTickOnly() {
        test->modal.once(formClass, [&](QDialog&) {
            QCheckBox* box = form->RemindPathCheck();
            test->prompts.expect(PromptKind::Warning);
            // Clicks a point near the left edge at mid-height, inside the checkbox, so the box
            // toggles. The warning is expected before the click because it appears during it.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            QVERIFY(box->isChecked());
            QCOMPARE(test->prompts.texts(), QStringList{messages::rememberNote});
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            QVERIFY(!box->isChecked());
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            QVERIFY(box->isChecked());
            // Unticking with the mouse and ticking with Space added no further prompt.
            QCOMPARE(test->prompts.shown.size(), 1);
            QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
        });
        form->mnbackupClick();
    }

    // The browse button offers the save dialog for ".vtbk" files and keeps its choice.
    void browseForDestination() {
        test->modal.once(formClass, [&](QDialog&) {
            test->prompts.expectFile(PromptKind::SaveFile,
                                     dir->filePath(QStringLiteral("choisi.vtbk")));
            QTest::mouseClick(form->browseButton(), Qt::LeftButton);
            QCOMPARE(form->dest()->text(), dir->filePath(QStringLiteral("choisi.vtbk")));
            // The second save dialog is answered with no file; the field keeps the earlier choice.
            test->prompts.expectFile(PromptKind::SaveFile, std::nullopt);
            QTest::mouseClick(form->browseButton(), Qt::LeftButton);
            QCOMPARE(form->dest()->text(), dir->filePath(QStringLiteral("choisi.vtbk")));
            QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
        });
        form->mnbackupClick();
        // The first save dialog's request carries the title, filter and default extension it was
        // opened with.
        const platform::FileDialogRequest& request = test->prompts.shown.at(0).request;
        QCOMPARE(request.title, QStringLiteral("Sauvegarder sous"));
        QCOMPARE(request.filter, QStringLiteral("Sauvegarde Vantrel (*.vtbk)|*.vtbk"));
        QCOMPARE(request.defaultExtension, QStringLiteral("vtbk"));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets and the override cursor need.
QTEST_MAIN(BackupTest)
#include "test_backup.moc"
