// "Informations / Paramètres" through the main window: the dialog shows what is stored,
// "&OK" saves and brings the window up to date, "&Annuler" leaves everything as it was.
#include "app/main_form.h"
#include "app/messages.h"
#include "app/settings_commands.h"
#include "app/window_fixture.h"
#include "app/work_area.h"
#include "platform/number_box.h"
#include "settings/settings_form.h"
#include "support/company_file.h"
#include "support/test_files.h"
#include "support/test_platform.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using settings::TsettingsForm;
using testing::PromptKind;
using testing::sqlite3Cli;

namespace {

// The key for test->modal.once: a handler registered under it runs on the dialog when the window
// opens a TsettingsForm modally.
const QString formClass = QStringLiteral("vantrel::settings::TsettingsForm");

// The company tables plus a settings row with 2 decimals and rates 20,00 and 5,50, and one invoice
// whose lines are joined by char(13,10) and whose total is "120,00 €". The list then shows an
// amount whose format depends on the currency and the decimals.
QString fixtureSql() {
    return testing::companyTablesSql() +
           QStringLiteral("INSERT INTO Settings15 VALUES ('Plomberie "
                          "Garnier','','','','','','€','20,00','','2','5,50');"
                          "INSERT INTO Invoices15 VALUES "
                          "('1','Dupont','','02/12/2026','','','','Oui','Non','Oui','','',"
                          "  'A'||char(13,10)||'Pose'||char(13,10)||'1'||char(13,10)||'100,00 "
                          "€'||char(13,10)||'100,00 "
                          "€'||char(13,10)"
                          "  ||'120,00 €'||char(13,10)||'20,00'||char(13,10),'120,00 €');");
}

// The modal hook hands over a plain QDialog; the cast is valid only in handlers registered under
// formClass.
TsettingsForm& settingsForm(QDialog& dialog) {
    return static_cast<TsettingsForm&>(dialog);
}

} // namespace

class SettingsCommandTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    // The invoices folder, so that the list shows amounts.
    void openWindow() {
        // Opens on the invoices folder and installs the settings commands, so that mnsettings
        // opens the dialog.
        WindowFixture::openWindow(lists::Folder::Invoices,
                                  [](app::TMainForm& w) { app::installSettingsCommands(w); });
        window->show();
        window->activateWindow();
        // Waits for activation, since the cases check which widget holds focus after the dialog
        // closes.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Reads straight from the database file with sqlite3Cli, trimming the trailing newline.
    QString stored(const QString& sql) { return sqlite3Cli(database, sql).trimmed(); }

    // The last column of the first list row: the invoice total as the window formats it.
    QString listTotal() { return window->listModel().rowAt(0).last(); }

private Q_SLOTS:
    void init() {
        // A new file name for each case, so no case opens a file left by the one before.
        static int n = 0;
        freshDatabase(QStringLiteral("garnier%1.vtdb").arg(++n), fixtureSql());
    }

    void cleanup() { finish(); }

    // Decimals 3 and currency CHF must reach both the stored row and the live window: the pattern
    // becomes "0.000 CHF", and the same 120,00 € total is shown again as "120,000 CHF".
    void okSavesAndTheWindowFollows() {
        openWindow();
        QCOMPARE(listTotal(), QStringLiteral("120,00 €"));
        test->modal.once(formClass, [](QDialog& dialog) {
            TsettingsForm& form = settingsForm(dialog);
            QCOMPARE(form.vbusinessname()->text(), QStringLiteral("Plomberie Garnier"));
            QCOMPARE(form.vvat2()->text(), QStringLiteral("5,50"));
            form.vbusinessname()->setText(QStringLiteral("Plomberie Garnier & Fils"));
            form.vcur()->setText(QStringLiteral("CHF"));
            form.vdecnum()->setText(QStringLiteral("3"));
            // Tab 3 is chosen so that the next opening can show it is remembered.
            form.tabs()->setCurrentIndex(3);
            QTest::mouseClick(form.okButton(), Qt::LeftButton);
        });
        // The handler above runs while the dialog is open; the checks below run after it has
        // closed.
        window->mnsettings()->trigger();

        QCOMPARE(stored(QStringLiteral("SELECT Nom, Monnaie, Decimals, Taux FROM Settings15;")),
                 QStringLiteral("Plomberie Garnier & Fils|CHF|3|20,00"));
        // The fixture has no Informations20 row, yet OK writes a full one from the unchecked box
        // and the empty fields: False and four empty values.
        QCOMPARE(stored(QStringLiteral("SELECT * FROM Informations20;")),
                 QStringLiteral("False||||"));
        QCOMPARE(window->workArea()->companyName(), QStringLiteral("Plomberie Garnier & Fils"));
        QCOMPARE(window->currentSettings.currency, QStringLiteral("CHF"));
        QCOMPARE(window->money.pattern(), QStringLiteral("0.000 CHF"));
        QCOMPARE(listTotal(), QStringLiteral("120,000 CHF"));
        // After the dialog closes, focus returns to the list.
        QCOMPARE(QApplication::focusWidget(), window->listview());

        // The next opening shows the tab last shown and what was saved.
        test->modal.once(formClass, [](QDialog& dialog) {
            TsettingsForm& form = settingsForm(dialog);
            QCOMPARE(form.tabs()->currentIndex(), 3);
            QCOMPARE(form.vdecnum()->text(), QStringLiteral("3"));
            form.vdecnum()->setText(QStringLiteral("2"));
            QTest::mouseClick(form.okButton(), Qt::LeftButton);
        });
        window->mnsettings()->trigger();
        // Setting the decimals back to 2 reformats the same total again, still in CHF.
        QCOMPARE(listTotal(), QStringLiteral("120,00 CHF"));
    }

    void cancelLeavesEverythingAsItWas() {
        openWindow();
        // A real 40 x 20 PNG for the scripted open-file prompt to return.
        const QString logoPath = dir.filePath(QStringLiteral("logo.png"));
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(logoPath));
        const QString before = stored(QStringLiteral("SELECT * FROM Settings15;"));
        // The scripted prompts answer the next open-file dialog with this path.
        test->prompts.expectFile(PromptKind::OpenFile, logoPath);
        test->modal.once(formClass, [](QDialog& dialog) {
            TsettingsForm& form = settingsForm(dialog);
            form.vbusinessname()->setText(QStringLiteral("Autre nom"));
            form.vvat()->setText(QStringLiteral("10,00"));
            form.vcur()->setText(QStringLiteral("$"));
            QTest::mouseClick(form.loadLogoButton(), Qt::LeftButton);
            QCOMPARE(form.vlogo2()->picture().size(), QSize(40, 20));
            // Cancelling after the logo is shown proves the picture was held only by the form.
            QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
        });
        window->mnsettings()->trigger();

        QCOMPARE(stored(QStringLiteral("SELECT * FROM Settings15;")), before);
        // Cancel writes no Informations20 row at all.
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Informations20;")),
                 QStringLiteral("0"));
        QCOMPARE(window->currentSettings.rate1, QStringLiteral("20,00"));
        QCOMPARE(window->currentSettings.businessName, QStringLiteral("Plomberie Garnier"));
        QVERIFY(window->currentSettings.logo.isNull());
        QCOMPARE(window->money.pattern(), QStringLiteral("0.00 €"));
        QCOMPARE(window->workArea()->companyName(), QStringLiteral("Plomberie Garnier"));
        QCOMPARE(listTotal(), QStringLiteral("120,00 €"));

        // The dropped logo does not come back at the next opening.
        test->modal.once(formClass, [](QDialog& dialog) {
            TsettingsForm& form = settingsForm(dialog);
            QVERIFY(form.vlogo2()->picture().isNull());
            QCOMPARE(form.vbusinessname()->text(), QStringLiteral("Plomberie Garnier"));
            QCOMPARE(form.vvat()->text(), QStringLiteral("20,00"));
            // reject closes the dialog as Cancel does, without a click.
            dialog.reject();
        });
        window->mnsettings()->trigger();
    }

    void aFailedSaveShowsTheErrorAndKeepsTheSettings() {
        openWindow();
        // The trigger makes the save fail on the Footer25 insert; the error prompt is expected,
        // and the dialog must stay open with the typed name.
        sqlite3Cli(database, QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON Footer25 "
                                            "BEGIN SELECT RAISE(ABORT,'disque plein'); END;"));
        test->prompts.expect(PromptKind::Error);
        test->modal.once(formClass, [](QDialog& dialog) {
            TsettingsForm& form = settingsForm(dialog);
            form.vbusinessname()->setText(QStringLiteral("Perdu"));
            QTest::mouseClick(form.okButton(), Qt::LeftButton);
            // The dialog stays with what was typed; cancelling drops it.
            QVERIFY(form.isVisible());
            QCOMPARE(form.vbusinessname()->text(), QStringLiteral("Perdu"));
            QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
        });
        window->mnsettings()->trigger();
        // The message joins the fixed text and the database's own text with a CR.
        QCOMPARE(test->prompts.shown.constLast().text,
                 QStringLiteral("La base de données a refusé l'opération.\rdisque plein"));
        QCOMPARE(stored(QStringLiteral("SELECT Nom FROM Settings15;")),
                 QStringLiteral("Plomberie Garnier"));
        QCOMPARE(window->workArea()->companyName(), QStringLiteral("Plomberie Garnier"));
    }

    void theDialogFollowsTheCreateCommand() {
        // The window is built without a database; the create command then asks for a save path,
        // shows two information prompts and opens the settings dialog.
        window = std::make_unique<app::TMainForm>(test->platform(), dir.path());
        app::installSettingsCommands(*window);
        const QString path = dir.filePath(QStringLiteral("nouvelle.vtdb"));
        test->prompts.expectFile(PromptKind::SaveFile, path)
            .expect(PromptKind::Information)
            .expect(PromptKind::Information);
        test->modal.once(formClass, [](QDialog& dialog) {
            TsettingsForm& form = settingsForm(dialog);
            QCOMPARE(form.vcur()->text(), QStringLiteral("€"));
            QCOMPARE(form.vvat()->text(), QStringLiteral("20,00"));
            form.vbusinessname()->setText(QStringLiteral("L'Atelier Roux"));
            QTest::mouseClick(form.okButton(), Qt::LeftButton);
        });
        window->Crer1Click();
        QCOMPARE(test->prompts.shown.constLast().text, app::messages::fillInSettings);
        // The settings form is the only dialog the create command opened modally.
        QCOMPARE(test->modal.shownClasses, QStringList{formClass});
        QCOMPARE(window->workArea()->companyName(), QStringLiteral("L'Atelier Roux"));
        // The new file holds the typed name and the defaults the dialog showed: 20,00 and 5,00,
        // not the fixture's 5,50.
        QCOMPARE(sqlite3Cli(path, QStringLiteral("SELECT Nom, Taux, Taux2 FROM Settings15;")),
                 QStringLiteral("L'Atelier Roux|20,00|5,00\n"));
    }
};

// The full QTEST_MAIN, since these cases show a real window and check focus.
QTEST_MAIN(SettingsCommandTest)
#include "test_settings_command.moc"
