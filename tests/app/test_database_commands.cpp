// The database file commands of the main window, each driven whole: menu, dialogs,
// files, and the state the window is left in.
#include "app/main_form.h"
#include "app/messages.h"
#include "app/registry_keys.h"
#include "app/window_fixture.h"
#include "app/work_area.h"
#include "db/messages.h"
#include "db/open_database_form.h"
#include "db/registry_keys.h"
#include "db/schema.h"
#include "db/table_names.h"
#include "support/progress_script.h"
#include "support/test_files.h"
#include "support/test_platform.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace vantrel;
using testing::PromptKind;

namespace {
// Class names of the open dialog and of the current-path dialog, matched by test->modal to run
// each test's dialog script.
const QString openFormClass = QStringLiteral("vantrel::db::TOpendatabaseFrm");
const QString pathFormClass = QStringLiteral("vantrel::db::Tcurrentdbfrm");

// Read from the machine store under the remembered-paths group. The tests compare it with
// QString() for a number that holds no path.
QString remembered(testing::TestPlatform& test, int number) {
    return test.registry.readString(platform::Store::Machine, db::keys::pathsGroup,
                                    db::keys::pathName(number));
}

// Written straight to the test registry, so a test can seed the remembered list before the Open
// command reads it.
void remember(testing::TestPlatform& test, int number, const QString& path) {
    test.registry.write(platform::Store::Machine, db::keys::pathsGroup, db::keys::pathName(number),
                        path);
}

// The row of the remembered-paths dialog for a file name.
QTreeWidgetItem* pathRowOf(QDialog& dialog, const QString& fileName) {
    // Column 0 holds the file name and column 1 its folder, as the checks in
    // openFromRememberedList use them.
    auto* list = dialog.findChild<QTreeWidget*>();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == fileName)
            return list->topLevelItem(i);
    // nullptr when no row has that name; callers check the result with QVERIFY before using it.
    return nullptr;
}
} // namespace

class DatabaseCommandsTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    QString path(const QString& name) const { return dir.filePath(name); }

    // A database of the current format, made the way the Create command makes one.
    QString currentDatabase(const QString& name) {
        // Only the version table with db::currentVersion, which is enough for okbtnClick to report
        // Opened in the tests below.
        testing::sqlite3Cli(path(name), db::tables::createVersionTable +
                                            QStringLiteral("INSERT INTO VerInfo VALUES ('") +
                                            db::currentVersion + QStringLiteral("');"));
        return path(name);
    }

    // The state that every failed or cancelled command must leave. The check on the override
    // cursor catches a busy pointer that was set during an opening and never restored.
    void verifyNoDatabase() {
        QVERIFY(!window->hasDatabase());
        QCOMPARE(window->dqd.path(), QString());
        QCOMPARE(window->windowTitle(), QStringLiteral("Vantrel 3"));
        QCOMPARE(window->statusText(), QString());
        QVERIFY(!window->workAreaShown());
        QVERIFY(!window->Tbnew()->isEnabled());
        QVERIFY(!window->tbmodify()->isEnabled());
        QVERIFY(!window->tbdelete()->isEnabled());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

private Q_SLOTS:
    // The window starts with no database and with dir as its folder. Each test opens or creates
    // its own file.
    void init() {
        test = std::make_unique<testing::TestPlatform>();
        window = std::make_unique<app::TMainForm>(test->platform(), dir.path());
    }

    void cleanup() {
        // Files left in dir by a test are removed, so names such as "ancienne.vtdb" can be reused
        // by the next test.
        finish();
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(path(name));
    }

    void windowTitle_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // Only the last suffix is dropped: "a.b.vtdb" gives "a.b", and a name without a dot stays
        // whole.
        QTest::newRow("accents") << QStringLiteral("/home/a/Factures/Ma société.vtdb")
                                 << QStringLiteral("Vantrel - Ma société");
        QTest::newRow("two dots") << QStringLiteral("/tmp/a.b.vtdb")
                                  << QStringLiteral("Vantrel - a.b");
        QTest::newRow("no dot") << QStringLiteral("/tmp/Compta")
                                << QStringLiteral("Vantrel - Compta");
    }

    void windowTitle() {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(app::windowTitleFor(file), title);
    }

    // The list shows every remembered path up to the first gap, the open one in bold
    // and missing files in grey; "&Ouvrir" refuses no selection and a missing file.
    void openFromRememberedList() {
        const QString first = currentDatabase(QStringLiteral("Première.vtdb"));
        const QString second = currentDatabase(QStringLiteral("L'Atelier.vtdb"));
        remember(*test, 1, first);
        remember(*test, 2, path(QStringLiteral("disparue.vtdb")));
        remember(*test, 3, second);
        // Number 4 is left empty, so number 5 lies after the gap. The list then has three rows,
        // the missing file included.
        remember(*test, 5, path(QStringLiteral("après le trou.vtdb")));
        // Opening the first file makes it the current one, which the dialog shows in bold.
        QCOMPARE(window->okbtnClick(first), app::TMainForm::OpenResult::Opened);

        test->modal.once(openFormClass, [&](QDialog& dialog) {
            auto& form = static_cast<db::TOpendatabaseFrm&>(dialog);
            QCOMPARE(form.list()->topLevelItemCount(), 3);
            QTreeWidgetItem* open = pathRowOf(dialog, QStringLiteral("Première.vtdb"));
            QTreeWidgetItem* gone = pathRowOf(dialog, QStringLiteral("disparue.vtdb"));
            QTreeWidgetItem* other = pathRowOf(dialog, QStringLiteral("L'Atelier.vtdb"));
            QVERIFY(open && gone && other);
            QVERIFY(open->font(0).bold());
            QVERIFY(!other->font(0).bold());
            QCOMPARE(gone->foreground(0).color(), QColor(128, 128, 128));
            QVERIFY(!other->foreground(0).color().isValid() ||
                    other->foreground(0).color() != QColor(128, 128, 128));
            // The folder is shown with native separators and a trailing separator.
            QCOMPARE(open->text(1), QDir::toNativeSeparators(dir.path() + QLatin1Char('/')));

            // No row is selected yet, so the click brings the information prompt and the dialog
            // stays open.
            form.openButton()->click();
            QVERIFY(dialog.isVisible());
            form.list()->setCurrentItem(gone);
            // The missing file brings the warning and the dialog still stays open. Only the third
            // click, on an existing file, opens it.
            form.openButton()->click();
            QVERIFY(dialog.isVisible());
            form.list()->setCurrentItem(other);
            form.openButton()->click();
        });
        // Prompts are expected in the order they appear, and the texts below are compared in that
        // same order.
        test->prompts.expect(PromptKind::Information)
            .expect(PromptKind::Warning)
            .expect(PromptKind::Information);
        window->mnOpen()->trigger();

        QCOMPARE(
            test->prompts.texts(),
            (QList<QString>{
                QStringLiteral("Veuillez sélectionner un fichier de base de données"),
                QStringLiteral("Ce fichier n'existe pas dans cet emplacement."),
                QStringLiteral("La base de données que vous avez sélectionnée a été ouverte.")}));
        QCOMPARE(window->dqd.path(), second);
        QCOMPARE(window->windowTitle(), QStringLiteral("Vantrel - L'Atelier"));
        QVERIFY(window->Tbnew()->isEnabled());
        // The second file was already remembered as number 3, so nothing is added at number 4.
        QCOMPARE(remembered(*test, 4), QString()); // already remembered: not added again
    }

    void openingTheOpenDatabaseOnlyWarns() {
        const QString file = currentDatabase(QStringLiteral("courante.vtdb"));
        QCOMPARE(window->okbtnClick(file), app::TMainForm::OpenResult::Opened);
        test->modal.once(openFormClass,
                         [](QDialog& dialog) { dialog.done(db::TOpendatabaseFrm::OpenOther); });
        test->prompts.expectFile(PromptKind::OpenFile, file);
        test->prompts.expect(PromptKind::Warning);
        window->mnOpen()->trigger();
        // The first entry shown is the file request: its filter is written as
        // "description|pattern".
        QCOMPARE(test->prompts.shown.first().request.title,
                 QStringLiteral("Ouvrir une base de données"));
        QCOMPARE(test->prompts.shown.first().request.filter,
                 QStringLiteral("Base de données Vantrel (*.vtdb)|*.vtdb"));
        QCOMPARE(test->prompts.shown.first().request.defaultExtension, QStringLiteral("vtdb"));
        QCOMPARE(test->prompts.shown.last().text,
                 QStringLiteral("Le fichier est déjà ouvert, c'est la base de données en cours."));
        QCOMPARE(window->dqd.path(), file);
    }

    // A name that does not exist is not created, and the failed path does not stay
    // set: choosing it again tries the opening again instead of calling it open.
    void openingAMissingNameFailsAndCanBeRetried() {
        const QString missing = path(QStringLiteral("inexistante.vtdb"));
        // Two rounds, so that the second proves the failed path was not kept as the open database.
        // Each round must give the same warning, the no-database state, and no file created.
        for (int attempt = 0; attempt < 2; ++attempt) {
            test->modal.once(openFormClass,
                             [](QDialog& dialog) { dialog.done(db::TOpendatabaseFrm::OpenOther); });
            test->prompts.expectFile(PromptKind::OpenFile, missing);
            test->prompts.expect(PromptKind::Warning);
            window->mnOpen()->trigger();
            QCOMPARE(test->prompts.shown.last().text,
                     QStringLiteral("Erreur lors de l'ouverture."));
            verifyNoDatabase();
            QVERIFY(!QFile::exists(missing));
        }
    }

    void cancellingTheOpenCommandChangesNothing() {
        const QString file = currentDatabase(QStringLiteral("reste.vtdb"));
        QCOMPARE(window->okbtnClick(file), app::TMainForm::OpenResult::Opened);
        test->modal.once(openFormClass, [](QDialog& dialog) {
            // The first Open is dismissed with Cancel and shows no prompt. The second reaches the
            // file prompt, which is answered with std::nullopt as a cancelled file dialog; the
            // open file must survive both.
            static_cast<db::TOpendatabaseFrm&>(dialog).cancelButton()->click();
        });
        window->mnOpen()->trigger();
        test->modal.once(openFormClass,
                         [](QDialog& dialog) { dialog.done(db::TOpendatabaseFrm::OpenOther); });
        test->prompts.expectFile(PromptKind::OpenFile, std::nullopt);
        window->mnOpen()->trigger();
        QCOMPARE(window->dqd.path(), file);
    }

    // Files the engine cannot work with end in the no-database state with the
    // engine's own message, never half-open and never with the busy pointer.
    void unusableFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // Plain text that SQLite refuses. The message is the application's sentence, then '\r',
        // then the engine's own text.
        QTest::newRow("not a database")
            << QByteArray("Ceci n'est pas une base.\n").repeated(200)
            << QStringLiteral("Ce fichier n'est pas une base de données.\r"
                              "file is not a database");
        // An empty file opens as an empty SQLite database, so it fails only later, on the missing
        // Settings table.
        QTest::newRow("zero length") << QByteArray()
                                     << QStringLiteral("Une table manque dans la base de données.\r"
                                                       "no such table: Settings");
    }

    void unusableFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString file = path(QStringLiteral("abîmée.vtdb"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();

        test->modal.once(openFormClass,
                         [](QDialog& dialog) { dialog.done(db::TOpendatabaseFrm::OpenOther); });
        test->prompts.expectFile(PromptKind::OpenFile, file);
        if (content.isEmpty())
            test->prompts.expect(PromptKind::Information); // the upgrade is announced, then fails
        test->prompts.expect(PromptKind::Error);
        window->mnOpen()->trigger();
        QCOMPARE(test->prompts.shown.last().text, message);
        verifyNoDatabase();
        // The file keeps its bytes, empty or not: a failed opening writes nothing to it.
        QCOMPARE(testing::fileBytes(file), content);
    }

    void laterVersionIsRefused() {
        const QString file = path(QStringLiteral("future.vtdb"));
        // The version value 'vantr99' stands for a format that this build refuses as later than
        // its own.
        testing::sqlite3Cli(
            file,
            QStringLiteral(
                "CREATE TABLE VerInfo (VerNum Text); INSERT INTO VerInfo VALUES ('vantr99');"));
        test->modal.once(openFormClass,
                         [](QDialog& dialog) { dialog.done(db::TOpendatabaseFrm::OpenOther); });
        test->prompts.expectFile(PromptKind::OpenFile, file);
        test->prompts.expect(PromptKind::Warning);
        window->mnOpen()->trigger();
        QCOMPARE(test->prompts.shown.last().text,
                 QStringLiteral("Cette base de données a été créée avec une version ultérieure.\r\r"
                                "Veuillez utiliser une version plus récente pour l'ouvrir."));
        verifyNoDatabase();
        // The refused file is still remembered as number 1.
        QCOMPARE(remembered(*test, 1), file);
        // The refusal leaves the version row as it was.
        QCOMPARE(testing::sqlite3Cli(file, QStringLiteral("SELECT VerNum FROM VerInfo;")),
                 QStringLiteral("vantr99\n"));
    }

    // A file of the previous generation, without documents unless asked.
    QString oldDatabase(const QString& name, const QString& documents = {}) {
        // Previous-generation tables, named without the 15 suffix and with no VerInfo table. The
        // SQL in `documents` is appended to seed rows.
        QString file = path(name);
        testing::sqlite3Cli(
            file,
            QStringLiteral(
                "CREATE TABLE Settings (Nom TEXT,Adresse TEXT,Email TEXT,Telephone TEXT,Fax "
                "TEXT,Siteweb TEXT,"
                "Monnaie TEXT,Taux TEXT,Logo TEXT);"
                "INSERT INTO Settings VALUES ('Menuiserie d''Antan','','','','','','€','19,60','');"
                "CREATE TABLE Invoices (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax "
                "TEXT,Email TEXT,"
                "Printed TEXT,Sent TEXT,Paid TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,Total TEXT);"
                "CREATE TABLE Quotes (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax "
                "TEXT,Email TEXT,"
                "Printed TEXT,Invoiced TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,Total TEXT);"
                "CREATE TABLE Customers (Account TEXT,Customer TEXT,Address TEXT,Tel TEXT,Fax "
                "TEXT,Email TEXT,Notes TEXT);"
                "CREATE TABLE Articles (Code TEXT,Description TEXT,Price TEXT,Quantity TEXT);") +
                documents);
        return file;
    }

    void openingAnOldDatabaseUpgradesIt() {
        const QString file = oldDatabase(QStringLiteral("ancienne.vtdb"));
        test->modal.once(openFormClass,
                         [](QDialog& dialog) { dialog.done(db::TOpendatabaseFrm::OpenOther); });
        test->prompts.expectFile(PromptKind::OpenFile, file);
        // Two information prompts: the upgrade announcement, then the opened message. shown[0] is
        // the file request, so these are entries 1 and 2.
        test->prompts.expect(PromptKind::Information).expect(PromptKind::Information);
        window->mnOpen()->trigger();
        QVERIFY(test->prompts.shown[1].text.startsWith(
            QStringLiteral("Vantrel va procéder à la mise à jour")));
        QCOMPARE(test->prompts.shown[2].text, app::messages::opened);
        QVERIFY(window->hasDatabase());
        // The doubled quote in the old Settings row is stored as a single apostrophe, and the work
        // area shows it after the upgrade.
        QCOMPARE(window->workArea()->findChild<QLabel*>(QStringLiteral("companyName"))->text(),
                 QStringLiteral("Menuiserie d'Antan"));
        QCOMPARE(testing::sqlite3Cli(file, QStringLiteral("SELECT VerNum FROM VerInfo;")),
                 QStringLiteral("vantr15\n"));
    }

    // "Annuler" in the upgrade's progress dialog: the opening stops with its message, the
    // window has no database, and the file is as it was and not remembered. The next
    // opening upgrades it.
    void cancellingTheUpgradeStopsTheOpening() {
        // Three invoices, one with article lines separated by CR LF and two with NULL articles, so
        // the upgrade has rows to report progress on.
        const QString file = oldDatabase(
            QStringLiteral("ancienne.vtdb"),
            QStringLiteral("INSERT INTO Invoices (Num, Articles) VALUES ('1', 'P1\r\nPose\r\n1\r\n"
                           "10,00 €\r\n10,00 €\r\n12,00 €\r\n'), ('2', NULL), ('3', NULL);"));
        const QByteArray before = testing::fileBytes(file);
        // A zero delay lets the progress dialog appear, and the script registered on test->modal
        // then handles it; the check below expects it to have seen two steps.
        test->progress.setDelay(std::chrono::milliseconds(0));
        testing::ProgressSeen seen;
        testing::runProgressDialog(test->modal, seen, 2);
        test->prompts.expect(PromptKind::Information).expect(PromptKind::Information);
        // okbtnClick opens without the Open dialog, so no file prompt is expected, only the
        // announcement and the cancellation message.
        QCOMPARE(window->okbtnClick(file), app::TMainForm::OpenResult::Cancelled);
        QCOMPARE(test->prompts.texts().last(), db::messages::upgradeCancelled);
        QCOMPARE(seen.steps.size(), 2);
        verifyNoDatabase();
        QCOMPARE(remembered(*test, 1), QString());
        // Byte for byte as before the cancel: the upgrade left no partial write.
        QCOMPARE(testing::fileBytes(file), before);

        // A delay of a day keeps the progress dialog from appearing during the second opening,
        // which has no dialog script.
        test->progress.setDelay(std::chrono::hours(24));
        test->prompts.expect(PromptKind::Information);
        QCOMPARE(window->okbtnClick(file), app::TMainForm::OpenResult::Opened);
        QVERIFY(window->hasDatabase());
        QCOMPARE(testing::sqlite3Cli(file, QStringLiteral("SELECT VerNum FROM VerInfo;")),
                 QStringLiteral("vantr15\n"));
        // All three invoices, including those with NULL articles, reach Invoices15.
        QCOMPARE(testing::sqlite3Cli(file, QStringLiteral("SELECT count(*) FROM Invoices15;")),
                 QStringLiteral("3\n"));
    }

    void createRefusesAnExistingFileAndCancelLeavesNoDatabase() {
        const QString file = currentDatabase(QStringLiteral("ouverte.vtdb"));
        QCOMPARE(window->okbtnClick(file), app::TMainForm::OpenResult::Opened);
        // Cancelling the save prompt still leaves the window with no database, so Create closes
        // the open file before asking for a new one.
        test->prompts.expectFile(PromptKind::SaveFile, std::nullopt);
        window->mnCreate()->trigger();
        verifyNoDatabase();

        const QString existing = currentDatabase(QStringLiteral("existe.vtdb"));
        const QByteArray before = testing::fileBytes(existing);
        test->prompts.expectFile(PromptKind::SaveFile, existing);
        // An existing file is refused with a warning and left byte for byte as it was.
        test->prompts.expect(PromptKind::Warning);
        window->mnCreate()->trigger();
        QCOMPARE(test->prompts.shown.last().text, QStringLiteral("Le fichier existe dèja."));
        verifyNoDatabase();
        QCOMPARE(testing::fileBytes(existing), before);
    }

    void createMakesACurrentDatabase() {
        const QString file = path(QStringLiteral("Société Nouvelle.vtdb"));
        test->prompts.expectFile(PromptKind::SaveFile, file);
        test->prompts.expect(PromptKind::Information);
        window->mnCreate()->trigger();
        const auto& dialog = test->prompts.shown.first().request;
        QCOMPARE(dialog.title, QStringLiteral("Créer une base de données"));
        QCOMPARE(dialog.filter, QStringLiteral("Base de données Vantrel (*.vtdb)|*.vtdb"));
        QCOMPARE(dialog.defaultExtension, QStringLiteral("vtdb"));
        // The prompt does not ask about overwriting; the command refuses an existing file itself,
        // as the previous test shows.
        QVERIFY(!dialog.confirmOverwrite);
        QCOMPARE(test->prompts.shown.last().text, app::messages::createdAndOpened);
        QVERIFY(test->prompts.shown.last().text.contains(
            QStringLiteral("ouverte.\r\rNote: veuillez garder")));

        QVERIFY(window->hasDatabase());
        QCOMPARE(window->windowTitle(), QStringLiteral("Vantrel - Société Nouvelle"));
        QCOMPARE(remembered(*test, 1), file);
        // The new file holds every table of the current format, listed in name order, and its
        // version row reads vantr15.
        QCOMPARE(
            testing::sqlite3Cli(file,
                                QStringLiteral("SELECT name FROM sqlite_master ORDER BY name;")),
            QStringLiteral(
                "Articles15\nCompanyLegal30\nCustomers15\nCustomersLegal30\nFooter25\n"
                "Informations20\nInvoices15\nInvoicesLegal30\nQuotes15\nSettings15\nVerInfo\n"));
        QCOMPARE(testing::sqlite3Cli(file, QStringLiteral("SELECT VerNum FROM VerInfo;")),
                 QStringLiteral("vantr15\n"));
    }

    void closeStepAndPathDialog() {
        const QString file = currentDatabase(QStringLiteral("chemin.vtdb"));
        QCOMPARE(window->okbtnClick(file), app::TMainForm::OpenResult::Opened);
        QString shown;
        // always, not once, because the path dialog is opened twice. The script copies the shown
        // path and clicks the dialog's first push button to close it.
        test->modal.always(pathFormClass, [&](QDialog& dialog) {
            shown = dialog.findChild<QPlainTextEdit*>()->toPlainText();
            dialog.findChild<QPushButton*>()->click();
        });
        window->mnPath()->trigger();
        QCOMPARE(shown, file);

        window->mnClose()->trigger();
        verifyNoDatabase();
        window->mnClose()->trigger(); // harmless without a database
        verifyNoDatabase();
        window->mnPath()->trigger();
        // With no database open the dialog shows an empty path.
        QCOMPARE(shown, QString());

        window->close();
        QCOMPARE(test->registry.readString(platform::Store::User, app::keys::mainGroup,
                                           app::keys::databaseName, QStringLiteral("<none>")),
                 QString());
    }
};

QTEST_MAIN(DatabaseCommandsTest)
#include "test_database_commands.moc"
