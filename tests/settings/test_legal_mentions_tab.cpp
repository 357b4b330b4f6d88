// The legal mentions tab of "Informations / Paramètres" through the main window: what
// it shows for a company without legal data, the save with the other settings, and the
// identifiers refused where they are typed.
#include "app/main_form.h"
#include "app/settings_commands.h"
#include "app/window_fixture.h"
#include "core/messages.h"
#include "platform/number_box.h"
#include "settings/legal_tab.h"
#include "settings/messages.h"
#include "settings/settings_form.h"
#include "support/company_file.h"
#include "support/test_files.h"
#include "support/test_platform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using settings::LegalTab;
using settings::TsettingsForm;
using testing::PromptKind;
using testing::sqlite3Cli;

namespace {

// The class name test->modal.once matches, so each handler runs when the settings dialog opens.
const QString formClass = QStringLiteral("vantrel::settings::TsettingsForm");

// A company with its Siret and a two-line address, and no legal data yet.
QString fixtureSql() {
    // The Siret 41235687500010 makes the default SIREN its first nine digits, 412356875. The
    // address's second line, "69400 Villefranche-sur-Saône", gives the default postcode and city.
    return testing::companyTablesSql() +
           QStringLiteral("INSERT INTO Settings15 VALUES ('Garnier Rénovation','12 rue des "
                          "Lilas'||char(13,10)||"
                          "'69400 Villefranche-sur-Saône','','','','','€','20,00','','2','5,50');"
                          "INSERT INTO Informations20 VALUES ('True','41235687500010','','','');");
}

TsettingsForm& settingsForm(QDialog& dialog) {
    // The cast holds because every handler in this file is registered for formClass.
    return static_cast<TsettingsForm&>(dialog);
}

QLineEdit* lineField(TsettingsForm& form, const QString& name) {
    // Finds the field by object name and returns null when no child has that name, which the
    // caller checks.
    return form.findChild<QLineEdit*>(name);
}

} // namespace

class LegalMentionsTabTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    void openWindow() {
        // The settings commands are installed on the window before the database is opened through
        // okbtnClick, which must report Opened.
        window = std::make_unique<app::TMainForm>(test->platform(), dir.path());
        app::installSettingsCommands(*window);
        QCOMPARE(window->okbtnClick(database), app::TMainForm::OpenResult::Opened);
    }

    // Runs SQL in a separate sqlite3 process and trims the trailing newline. It is also used to
    // run statements, such as the UPDATE below.
    QString stored(const QString& sql) { return sqlite3Cli(database, sql).trimmed(); }

private Q_SLOTS:
    void init() {
        static int n = 0;
        // Each test function gets its own database (garnier1.vtdb, garnier2.vtdb, and so on),
        // filled from fixtureSql.
        freshDatabase(QStringLiteral("garnier%1.vtdb").arg(++n), fixtureSql());
    }

    void cleanup() { finish(); }

    // Defaults come from the older settings; everything typed is stored in the
    // company's row, its identifiers in their normal form (the older Siret and VAT number
    // fields keep the text typed, as the documents print it), texts with their line breaks.
    void okSavesTheLegalDataWithTheSettings() {
        openWindow();
        // 1000 + 1 + 999 = 2000 characters. The é is U+00E9, code 233, which unicode() reports
        // below.
        const QString longPenalty = QString(1000, QLatin1Char('x')) + QStringLiteral("\n") +
                                    QString(999, QChar(0xE9)); // 2 000 characters, accented
        // The handler is registered first and runs when the menu trigger below opens the dialog,
        // so its checks run while the dialog is modal.
        test->modal.once(formClass, [&](QDialog& dialog) {
            TsettingsForm& form = settingsForm(dialog);
            LegalTab& tab = *form.legalTab();
            QCOMPARE(form.tabs()->tabText(form.tabs()->indexOf(&tab)),
                     QStringLiteral("Mentions légales"));
            QCOMPARE(tab.vsiren()->text(), QStringLiteral("412356875"));
            QCOMPARE(tab.vpostcode()->text(), QStringLiteral("69400"));
            QCOMPARE(tab.vcity()->text(), QStringLiteral("Villefranche-sur-Saône"));
            QCOMPARE(tab.vcountry()->text(), QStringLiteral("FR"));
            QCOMPARE(tab.vpaymentdays()->text(), QStringLiteral("30"));
            QCOMPARE(tab.vpenalty()->toPlainText(), settings::messages::defaultPenaltyText);
            QCOMPARE(tab.vregime()->currentText(), QStringLiteral("Régime normal"));

            form.vbusinessname()->setText(QStringLiteral("Garnier Rénovation SARL"));
            // Blanks around and inside the SIREN are dropped on save, leaving 520147935.
            tab.vsiren()->setText(QStringLiteral(" 520 147 935 "));
            form.vsiret()->setText(QStringLiteral("520 147 935 00016"));
            // Only a modified Siret or VAT number is checked on OK, as
            // anUntouchedStoredSiretIsNotChecked shows.
            form.vsiret()->setModified(true); // as typed by the user
            form.vtvaintra()->setText(QStringLiteral("FR 64 520147935"));
            form.vtvaintra()->setModified(true);
            tab.vlegalform()->setText(QStringLiteral("SARL"));
            tab.vcapital()->setText(QStringLiteral("10 000 €"));
            tab.vregister()->setText(QStringLiteral("RCS Villefranche-Tarare"));
            tab.vregime()->setCurrentIndex(1);
            // Typed in lower case and stored as FR, like the IBAN and BIC below; the IBAN also
            // loses its blanks.
            tab.vcountry()->setText(QStringLiteral("fr"));
            tab.vnature()->setCurrentIndex(2);
            tab.vpaymentdays()->setText(QStringLiteral("45"));
            tab.vpenalty()->setPlainText(longPenalty);
            tab.viban()->setText(QStringLiteral("fr76 3000 6000 0112 3456 7890 189"));
            tab.vbic()->setText(QStringLiteral("bnpafrpp"));
            tab.vinsurance()->setPlainText(QStringLiteral("Décennale : MAAF, France entière"));
            QTest::mouseClick(form.okButton(), Qt::LeftButton);
        });
        // trigger returns after the dialog has closed, so the stored rows can be read straight
        // away.
        window->mnsettings()->trigger();

        QCOMPARE(stored(QStringLiteral("SELECT Nom FROM Settings15;")),
                 QStringLiteral("Garnier Rénovation SARL"));
        QCOMPARE(stored(QStringLiteral("SELECT Siret, Tvaintra FROM Informations20;")),
                 QStringLiteral("520 147 935 00016|FR 64 520147935"));
        // Regime index 1 is stored as Franchise and nature index 2 as Biens et services. EAddress
        // repeats the SIREN, and EScheme is set by the save. For the penalty, the newline becomes
        // CR LF, so 2000 characters are stored as 2001, the break starts at 1001, and character
        // 1003 is the first é.
        QCOMPARE(stored(QStringLiteral(
                     "SELECT Siren, LegalForm, Capital, Register, VatRegime, Postcode, City, "
                     "Country, EAddress, EScheme, Nature, PaymentDays, Iban, Bic, Insurance "
                     "FROM CompanyLegal30;")),
                 QStringLiteral(
                     "520147935|SARL|10 000 €|RCS Villefranche-Tarare|Franchise|69400|"
                     "Villefranche-sur-Saône|FR|520147935|0225|Biens et services|45|"
                     "FR7630006000011234567890189|BNPAFRPP|Décennale : MAAF, France entière"));
        // Every character kept, the line break stored as CR LF.
        QCOMPARE(stored(QStringLiteral("SELECT length(Penalty), instr(Penalty, char(13,10)), "
                                       "unicode(substr(Penalty, 1003, 1)) FROM CompanyLegal30;")),
                 QStringLiteral("2001|1001|233"));
        // The window also keeps the saved legal data in memory, with the payment days as the
        // number 45.
        QVERIFY(window->currentSettings.legal);
        QCOMPARE(window->currentSettings.legal->paymentDays, 45);

        // The next opening shows what was stored.
        test->modal.once(formClass, [&](QDialog& dialog) {
            // A second handler checks that reopening shows the stored values, then rejects the
            // dialog so nothing is saved again.
            LegalTab& tab = *settingsForm(dialog).legalTab();
            QCOMPARE(tab.vsiren()->text(), QStringLiteral("520147935"));
            QCOMPARE(tab.vregime()->currentIndex(), 1);
            QCOMPARE(tab.vnature()->currentIndex(), 2);
            QCOMPARE(tab.vpenalty()->toPlainText(), longPenalty);
            dialog.reject();
        });
        window->mnsettings()->trigger();
    }

    // Each wrong identifier is refused on OK with the checker's message, on the tab of
    // its field; the dialog stays open with everything typed, and nothing is stored.
    void wrongIdentifiersAreRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Each expected message is its template filled with the company wording.
        const QString company = vantrel::messages::ofCompany;
        QTest::newRow("SIREN key") << "vsiren"
                                   << "412 356 876" << vantrel::messages::sirenKey.arg(company);
        QTest::newRow("SIREN of 8 digits")
            << "vsiren"
            << "41235687" << vantrel::messages::sirenLength.arg(company);
        QTest::newRow("SIREN with a letter")
            << "vsiren"
            << "41235687A" << vantrel::messages::sirenDigits.arg(company);
        QTest::newRow("country by name") << "vcountry"
                                         << "France" << vantrel::messages::countryCode.arg(company);
        QTest::newRow("IBAN key") << "viban"
                                  << "FR7630006000011234567890188"
                                  << vantrel::messages::ibanKey.arg(company);
        QTest::newRow("BIC") << "vbic"
                             << "BNP" << vantrel::messages::bicShape.arg(company);
        // The typed Siret starts with 520147935 while the tab's SIREN keeps its default 412356875,
        // so the message names the SIREN the Siret should start with.
        QTest::newRow("Siret of another SIREN")
            << "vsiret"
            << "52014793500016"
            << vantrel::messages::siretSiren.arg(company, QStringLiteral("412356875"));
        // FR 00 followed by the fixture's SIREN, a key that does not match it.
        QTest::newRow("VAT number key")
            << "vtvaintra"
            << "FR00412356875" << vantrel::messages::vatFrenchKey.arg(company);
    }

    void wrongIdentifiersAreRefused() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        openWindow();
        const QString before = stored(QStringLiteral("SELECT * FROM Settings15;"));
        test->modal.once(formClass, [&](QDialog& dialog) {
            TsettingsForm& form = settingsForm(dialog);
            form.vbusinessname()->setText(QStringLiteral("Nom gardé"));
            form.legalTab()->vlegalform()->setText(QStringLiteral("SAS"));
            // Fields on the main form and on the legal tab are both found by object name.
            QLineEdit* edit = lineField(form, field);
            QVERIFY(edit);
            edit->setText(typed);
            edit->setModified(true);
            // Starting on the first tab lets the check below see that the refusal switched to the
            // field's own tab.
            form.tabs()->setCurrentIndex(0);
            // The warning is expected before the click because it is shown during the click.
            test->prompts.expect(PromptKind::Warning);
            QTest::mouseClick(form.okButton(), Qt::LeftButton);
            QCOMPARE(test->prompts.shown.constLast().text, message);
            QVERIFY(form.isVisible());
            QVERIFY(form.tabs()->currentWidget()->isAncestorOf(edit));
            QCOMPARE(edit->text(), typed);
            QCOMPARE(form.vbusinessname()->text(), QStringLiteral("Nom gardé"));
            QCOMPARE(form.legalTab()->vlegalform()->text(), QStringLiteral("SAS"));
            // Emptied, the field is accepted and the save goes through.
            edit->clear();
            QTest::mouseClick(form.okButton(), Qt::LeftButton);
            QVERIFY(!form.isVisible());
        });
        window->mnsettings()->trigger();
        QCOMPARE(stored(QStringLiteral("SELECT Nom FROM Settings15;")),
                 QStringLiteral("Nom gardé"));
        QCOMPARE(stored(QStringLiteral("SELECT LegalForm FROM CompanyLegal30;")),
                 QStringLiteral("SAS"));
        // The whole Settings15 row differs from before, so the save after clearing the field did
        // write it.
        QVERIFY(before != stored(QStringLiteral("SELECT * FROM Settings15;")));
    }

    // A Siret stored before the identifiers were checked, and left as it is, never stops
    // the other settings from being saved.
    void anUntouchedStoredSiretIsNotChecked() {
        // The UPDATE runs through sqlite3 before the window opens. This Siret differs from the
        // fixture's only in its last digit.
        stored(QStringLiteral("UPDATE Informations20 SET Siret='41235687500011';"));
        openWindow();
        test->modal.once(formClass, [](QDialog& dialog) {
            TsettingsForm& form = settingsForm(dialog);
            form.vbusinessname()->setText(QStringLiteral("Nom changé"));
            // Only the business name changes; the untouched Siret is not checked, so OK closes the
            // dialog.
            QTest::mouseClick(form.okButton(), Qt::LeftButton);
            QVERIFY(!form.isVisible());
        });
        window->mnsettings()->trigger();
        QCOMPARE(stored(QStringLiteral("SELECT Nom FROM Settings15;")),
                 QStringLiteral("Nom changé"));
        // The Siret is saved back exactly as it was.
        QCOMPARE(stored(QStringLiteral("SELECT Siret FROM Informations20;")),
                 QStringLiteral("41235687500011"));
    }

    // The legal row is written in the settings' transaction: when it fails, the other
    // settings keep their previous values.
    void aFailedLegalSaveKeepsEverySetting() {
        openWindow();
        // Creates CompanyLegal30 if the file lacks it, then adds a trigger that aborts every
        // insert into it with "disque plein".
        sqlite3Cli(
            database,
            QStringLiteral("CREATE TABLE IF NOT EXISTS CompanyLegal30 (Siren TEXT,LegalForm TEXT,"
                           "Capital TEXT,Register TEXT,VatRegime TEXT,Postcode TEXT,City TEXT,"
                           "Country TEXT,EAddress TEXT,EScheme TEXT,Nature TEXT,PaymentDays TEXT,"
                           "Penalty TEXT,Indemnity TEXT,Discount TEXT,Iban TEXT,Bic TEXT,"
                           "Insurance TEXT,FacturX TEXT);"
                           "CREATE TRIGGER full BEFORE INSERT ON CompanyLegal30 "
                           "BEGIN SELECT RAISE(ABORT,'disque plein'); END;"));
        // The error prompt is expected before the menu is triggered, since it appears while the
        // dialog is open.
        test->prompts.expect(PromptKind::Error);
        test->modal.once(formClass, [](QDialog& dialog) {
            TsettingsForm& form = settingsForm(dialog);
            form.vbusinessname()->setText(QStringLiteral("Perdu"));
            form.legalTab()->vlegalform()->setText(QStringLiteral("EI"));
            QTest::mouseClick(form.okButton(), Qt::LeftButton);
            // The dialog stays with what was typed, for another try or a cancel.
            QVERIFY(form.isVisible());
            QCOMPARE(form.legalTab()->vlegalform()->text(), QStringLiteral("EI"));
            // Cancel closes the dialog without another save.
            QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
        });
        window->mnsettings()->trigger();
        // The prompt's text ends with SQLite's message.
        QVERIFY(test->prompts.shown.constLast().text.endsWith(QStringLiteral("disque plein")));
        // Nom and Siret keep the fixture's values, so the writes to Settings15 and Informations20
        // were undone along with the failed legal row.
        QCOMPARE(stored(QStringLiteral("SELECT Nom FROM Settings15;")),
                 QStringLiteral("Garnier Rénovation"));
        QCOMPARE(stored(QStringLiteral("SELECT Siret FROM Informations20;")),
                 QStringLiteral("41235687500010"));
    }
};

// QTEST_MAIN provides a QApplication, which these tests need because they show windows and click
// buttons.
QTEST_MAIN(LegalMentionsTabTest)
#include "test_legal_mentions_tab.moc"
