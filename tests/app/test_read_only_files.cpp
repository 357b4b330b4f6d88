// Company files that can only be read: a file or folder that refuses writing, and a
// file another program holds. The window says so, refuses every command that writes
// before anything opens, and still reads, prints, exports and backs up. The lock of a
// file goes with it.
#include "app/command_routes.h"
#include "app/commands.h"
#include "app/messages.h"
#include "app/registry_keys.h"
#include "backup/backup_form.h"
#include "db/file_lock.h"
#include "db/open_database_form.h"
#include "support/company_file.h"
#include "support/other_programs.h"
#include "window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QSysInfo>
#include <QTableView>

using namespace vantrel;
using app::Command;
using app::TMainForm;
using lists::Folder;
using testing::PromptKind;

Q_DECLARE_METATYPE(lists::Folder)
Q_DECLARE_METATYPE(platform::Answer)

namespace {

const QString backupClass = QStringLiteral("vantrel::backup::TBackupForm");
const QString openFormClass = QStringLiteral("vantrel::db::TOpendatabaseFrm");
const char* const commandNames[] = {"new",      "modify", "delete", "print",   "export",
                                    "transfer", "e-mail", "paid",   "facturx", "send"};
constexpr int settingsCommand = -1; // the settings dialog of the tools menu, not a routed command

qint64 lockPid(const QString& databasePath) {
    qint64 pid = 0;
    QString host;
    QString application;
    QLockFile(db::FileLock::lockPathFor(databasePath)).getLockInfo(&pid, &host, &application);
    return pid;
}

// A file of the previous format: making the tables and the upgrade would write to it.
const QString previousFormatSql = QStringLiteral(
    "CREATE TABLE VerInfo (VerNum Text); INSERT INTO VerInfo VALUES ('vantr10');"
    "CREATE TABLE Settings (Nom TEXT,Adresse TEXT,Email TEXT,Telephone TEXT,Fax TEXT,Siteweb TEXT,"
    "Monnaie TEXT,Taux TEXT,Logo TEXT);"
    "INSERT INTO Settings VALUES ('Ancienne','','','','','','€','19,6','');");

} // namespace

class ReadOnlyFilesTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    QString previousFolder;

    // The window with every command, on the folder given, with the report template
    // shipped beside the program; the open sequence's result.
    // On screen first when `shown`, as at start-up.
    TMainForm::OpenResult open(Folder folder, bool shown = false) {
        test->registry.writeInt(platform::Store::User, app::keys::mainGroup, app::keys::selectedY,
                                int(folder) * 60 + 1);
        window = std::make_unique<TMainForm>(test->platform(), testing::binDir());
        app::installCommands(*window);
        if (shown) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                qWarning("the window was not shown");
        }
        return window->okbtnClick(database);
    }

    void verifyReadOnlyWindow() {
        QVERIFY(window->isReadOnly());
        QVERIFY(window->dqd.isReadOnly());
        QCOMPARE(window->windowTitle(), QStringLiteral("Vantrel - societe (lecture seule)"));
        QCOMPARE(window->statusText(), app::messages::statusPrefix + database);
        QVERIFY(window->statusReadOnlyLabel()->isVisibleTo(window.get()));
        QCOMPARE(window->statusReadOnlyLabel()->text(), QStringLiteral("Lecture seule"));
    }

    void verifyNoDatabase() {
        QVERIFY(!window->hasDatabase());
        QCOMPARE(window->windowTitle(), QStringLiteral("Vantrel 3"));
        QCOMPARE(window->statusText(), QString());
        QVERIFY(!window->statusReadOnlyLabel()->isVisibleTo(window.get()));
        QVERIFY(!window->workAreaShown());
    }

private Q_SLOTS:
    void initTestCase() { previousFolder = QDir::currentPath(); }

    void init() {
        freshDatabase(QStringLiteral("societe.vtdb"), testing::sampleCompanySql());
        QDir::setCurrent(dir.path()); // where the report's page file goes
    }

    void cleanup() {
        finish();
        QDir::setCurrent(previousFolder);
    }

    void unwritableFileOrFolder_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file") << false;
        QTest::newRow("folder") << true;
    }

    void unwritableFileOrFolder() {
        QFETCH(bool, folder);
        const QByteArray before = testing::fileBytes(database);
        testing::UnwritablePath guard(folder ? dir.path() : database);
        if (!guard.unwritable())
            QSKIP("this machine lets every file and folder be written");
        test->prompts.expect(PromptKind::Information);
        QCOMPARE(open(Folder::Invoices, true), TMainForm::OpenResult::Opened);
        QCOMPARE(test->prompts.shown.last().text, app::messages::readOnlyNotice);
        verifyReadOnlyWindow();
        // On screen the path and the mark stand side by side, the path in full.
        QLabel* path = window->statusPathLabel();
        QTRY_VERIFY(path->width() >= path->sizeHint().width());
        QVERIFY(!path->visibleRegion().isEmpty());
        QVERIFY(!window->statusReadOnlyLabel()->visibleRegion().isEmpty());
        QCOMPARE(window->listModel().rowCount(), 3);
        // Reading only, the program leaves the lock to whoever can write.
        QVERIFY(!QFile::exists(db::FileLock::lockPathFor(database)));
        test->prompts.expect(PromptKind::Warning);
        window->runCommand(Command::New);
        QCOMPARE(test->prompts.shown.last().text, app::messages::readOnlyRefusal);
        QVERIFY(test->modal.shownClasses.isEmpty());
        window.reset();
        QCOMPARE(testing::fileBytes(database), before);
    }

    // Every command that writes is refused before its dialog or question shows. The file
    // is held by a lock this test takes, and the window opens it for reading only: a
    // connection opened that way cannot write, also when the tests run as root.
    void writingCommandsAreRefused_data() {
        QTest::addColumn<Folder>("folder");
        QTest::addColumn<int>("command");
        const QList<std::pair<Folder, QList<Command>>> rows = {
            {Folder::Quotes, {Command::New, Command::Modify, Command::Delete, Command::Transfer}},
            {Folder::Invoices, {Command::New, Command::Modify, Command::Delete, Command::MarkPaid}},
            {Folder::Customers, {Command::New, Command::Modify, Command::Delete}},
            {Folder::Articles, {Command::New, Command::Modify, Command::Delete}},
        };
        for (const auto& [folder, commands] : rows)
            for (Command command : commands)
                QTest::addRow("%s %s", qPrintable(lists::folderName(folder)),
                              commandNames[int(command)])
                    << folder << int(command);
        QTest::newRow("settings") << Folder::Invoices << settingsCommand;
    }

    void writingCommandsAreRefused() {
        QFETCH(Folder, folder);
        QFETCH(int, command);
        QLockFile other(db::FileLock::lockPathFor(database));
        QVERIFY(other.tryLock(0));
        const QByteArray before = testing::fileBytes(database);
        test->prompts.expect(PromptKind::WarningQuestion, platform::Answer::ReadOnly);
        QCOMPARE(open(folder), TMainForm::OpenResult::Opened);
        verifyReadOnlyWindow();
        window->listview()->selectRow(0);
        QVERIFY(window->selectedRow() >= 0);

        test->prompts.expect(PromptKind::Warning);
        if (command == settingsCommand) {
            window->outilsClick();
            window->mnsettings()->trigger();
        } else {
            window->runCommand(Command(command));
        }
        QCOMPARE(test->prompts.shown.last().text, app::messages::readOnlyRefusal);
        QVERIFY(test->modal.shownClasses.isEmpty());
        window.reset();
        QCOMPARE(testing::fileBytes(database), before);
    }

    // Printing, export and backup read the file only; printing leaves out its mark, and
    // the backup's reconnect stays a reading one.
    void readingCommandsStillWork() {
        QLockFile other(db::FileLock::lockPathFor(database));
        QVERIFY(other.tryLock(0));
        test->printers.names = {QStringLiteral("Bureau")};
        test->printers.outputFile = dir.filePath(QStringLiteral("imprimante.pdf"));
        test->prompts.expect(PromptKind::WarningQuestion, platform::Answer::ReadOnly);
        QCOMPARE(open(Folder::Invoices), TMainForm::OpenResult::Opened);
        const int row = rowOf(QStringLiteral("2"));
        QVERIFY(row >= 0);
        window->listview()->selectRow(row);

        test->prompts.expectPrint(PromptKind::Print, true);
        window->runCommand(Command::Print);
        QVERIFY(QFileInfo(test->printers.outputFile).size() > 0);
        QCOMPARE(sql(QStringLiteral("SELECT Printed FROM Invoices15 WHERE Num='2';")).trimmed(),
                 QStringLiteral("Non"));
        QCOMPARE(window->listModel().rowAt(row).value(3), QStringLiteral("Non"));

        const QString pdf = dir.filePath(QStringLiteral("facture 2.pdf"));
        test->prompts.expectFile(PromptKind::SaveFile, pdf);
        window->runCommand(Command::Export);
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(test->shell.opened, QStringList{pdf});

        const QString archive = dir.filePath(QStringLiteral("societe.vtbk"));
        test->modal.once(backupClass, [&](QDialog& dialog) {
            auto& form = static_cast<backup::TBackupForm&>(dialog);
            form.dest()->setText(archive);
            QTest::mouseClick(form.BackupButton(), Qt::LeftButton);
        });
        test->prompts.expect(PromptKind::Information);
        window->outilsClick();
        window->mnbackup()->trigger();
        QVERIFY(QFileInfo(archive).size() > 0);
        verifyReadOnlyWindow();
        QCOMPARE(window->dqd.access(), db::Connection::Access::ReadOnly);
    }

    // Another program holds the file: the question says who, where and since when, and
    // offers reading only or nothing.
    void fileHeldByAnotherProgram_data() {
        QTest::addColumn<platform::Answer>("answer");
        QTest::newRow("read only") << platform::Answer::ReadOnly;
        QTest::newRow("cancel") << platform::Answer::Cancel;
    }

    void fileHeldByAnotherProgram() {
        QFETCH(platform::Answer, answer);
        testing::LockHolderProcess other(database);
        QVERIFY(other.holds());
        const QByteArray before = testing::fileBytes(database);
        test->prompts.expect(PromptKind::WarningQuestion, answer);
        const bool readOnly = answer == platform::Answer::ReadOnly;
        QCOMPARE(open(Folder::Invoices),
                 readOnly ? TMainForm::OpenResult::Opened : TMainForm::OpenResult::Cancelled);

        const testing::ScriptedPrompts::Shown question = test->prompts.shown.first();
        QCOMPARE(question.buttons, platform::QuestionButtons::ReadOnlyCancel);
        const QString owner = QFileInfo(db::FileLock::lockPathFor(database)).owner();
        QVERIFY2(question.text.contains(QStringLiteral("par l'utilisateur \"%1\"").arg(owner)),
                 qPrintable(question.text));
        QVERIFY(question.text.contains(
            QStringLiteral("sur l'ordinateur \"%1\"").arg(QSysInfo::machineHostName())));
        QVERIFY(question.text.contains(
            QStringLiteral("depuis le %1")
                .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))));
        QVERIFY(question.text.contains(QStringLiteral("\"societe.vtdb.lock\"")));

        if (readOnly) {
            verifyReadOnlyWindow();
            QCOMPARE(window->listModel().rowCount(), 3);
        } else {
            verifyNoDatabase();
        }
        QCOMPARE(lockPid(database), other.pid());
        window.reset();
        QCOMPARE(lockPid(database), other.pid());
        QCOMPARE(testing::fileBytes(database), before);
    }

    // The lock of a program that crashed is taken over without a word.
    void crashedHolderIsTakenOver() {
        testing::LockHolderProcess other(database);
        QVERIFY(other.holds());
        other.crash();
        QVERIFY(QFile::exists(db::FileLock::lockPathFor(database)));
        QCOMPARE(open(Folder::Invoices), TMainForm::OpenResult::Opened);
        QVERIFY(!window->isReadOnly());
        QCOMPARE(window->windowTitle(), QStringLiteral("Vantrel - societe"));
        QVERIFY(!window->statusReadOnlyLabel()->isVisibleTo(window.get()));
        QCOMPARE(lockPid(database), QCoreApplication::applicationPid());
    }

    // The lock goes with the file: the close step, another file opened, the program's end.
    void lockGoesWithTheFile_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close step") << QStringLiteral("close");
        QTest::newRow("another file") << QStringLiteral("other");
        QTest::newRow("program ends") << QStringLiteral("quit");
    }

    void lockGoesWithTheFile() {
        QFETCH(QString, how);
        const QString lockPath = db::FileLock::lockPathFor(database);
        QCOMPARE(open(Folder::Invoices), TMainForm::OpenResult::Opened);
        QCOMPARE(lockPid(database), QCoreApplication::applicationPid());
        const QString second = dir.filePath(QStringLiteral("seconde.vtdb"));
        if (how == QLatin1String("close")) {
            window->mnClose()->trigger();
        } else if (how == QLatin1String("other")) {
            testing::sqlite3Cli(second, testing::sampleCompanySql());
            test->modal.once(openFormClass,
                             [](QDialog& d) { d.done(db::TOpendatabaseFrm::OpenOther); });
            test->prompts.expectFile(PromptKind::OpenFile, second).expect(PromptKind::Information);
            window->mnOpen()->trigger();
            QCOMPARE(window->dqd.path(), second);
            QCOMPARE(lockPid(second), QCoreApplication::applicationPid());
        } else {
            window.reset();
        }
        QVERIFY(!QFile::exists(lockPath));
    }

    // A file that needs the upgrade cannot have it while it is only read: it is not
    // opened, and nothing of it changes.
    void previousFormatIsNotOpenedReadOnly_data() {
        QTest::addColumn<bool>("heldElsewhere");
        QTest::newRow("unwritable file") << false;
        QTest::newRow("held by another program") << true;
    }

    void previousFormatIsNotOpenedReadOnly() {
        QFETCH(bool, heldElsewhere);
        freshDatabase(QStringLiteral("societe.vtdb"), previousFormatSql);
        const QByteArray before = testing::fileBytes(database);
        QLockFile other(db::FileLock::lockPathFor(database));
        std::optional<testing::UnwritablePath> guard;
        if (heldElsewhere) {
            QVERIFY(other.tryLock(0));
            test->prompts.expect(PromptKind::WarningQuestion, platform::Answer::ReadOnly);
        } else {
            guard.emplace(database);
            if (!guard->unwritable())
                QSKIP("this machine lets every file be written");
        }
        test->prompts.expect(PromptKind::Warning);
        QCOMPARE(open(Folder::Invoices), TMainForm::OpenResult::SchemaFailed);
        QCOMPARE(test->prompts.shown.last().text, app::messages::readOnlyCannotUpgrade);
        verifyNoDatabase();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        window.reset();
        QCOMPARE(testing::fileBytes(database), before);
    }
};

QTEST_MAIN(ReadOnlyFilesTest)
#include "test_read_only_files.moc"
