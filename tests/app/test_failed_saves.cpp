// A save that fails while another program holds the company file, or while the file
// cannot be written, loses nothing: the editing dialog stays open with what was typed,
// the French message says why, and "&OK" pressed again once the file is free saves.
#include "app/catalogue_commands.h"
#include "app/document_commands.h"
#include "app/main_form.h"
#include "app/settings_commands.h"
#include "catalogue/art_form.h"
#include "catalogue/cust_form.h"
#include "documents/add_article_form.h"
#include "documents/document_form.h"
#include "platform/money_field.h"
#include "platform/number_box.h"
#include "settings/settings_form.h"
#include "support/company_file.h"
#include "window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <sqlite3.h>

using namespace vantrel;
using lists::Folder;
using testing::PromptKind;

namespace {

// What a dialog under test is: where its command lives, what the user types into it,
// and where the typed value is found again, on screen and in the file.
struct DialogCase {
    // Qualified class name that test->modal.once matches against the dialog that opens, so the
    // handler runs while that dialog is shown modally.
    QString className;
    // Folder the window opens on; for the settings case it is Invoices, because settings are
    // reached from the menu and not from the list.
    Folder folder;
    // Types newName into the one field each case edits, through the dialog's own accessor after a
    // static_cast to the concrete form.
    std::function<void(QDialog&)> type;
    // Reads the same field back, so the test can prove the text is still there after the failed
    // save.
    std::function<QString(QDialog&)> typed;
    // Query whose single-column output is compared before, during and after the save; for the
    // invoice case it expects the new invoice to be stored as Num '4'.
    QString storedSql;
    QString value;
    // Only the invoice case sets this; it makes the second "&OK" expect a Question prompt,
    // answered No, before the dialog may close.
    bool offersCustomer = false;
};

// Carries an accented letter, so the comparisons also cover non-ASCII text surviving the round
// trip to the file.
const QString newName = QStringLiteral("Atelier Léa Roux");

// Any name other than invoice, customer or article falls through to the settings case.
DialogCase dialogCase(const QString& which) {
    if (which == QLatin1String("invoice"))
        return {
            // Aggregate order follows the fields of DialogCase; the trailing true is
            // offersCustomer.
            QStringLiteral("vantrel::documents::TInvForm"),
            Folder::Invoices,
            [](QDialog& d) { static_cast<documents::TInvForm&>(d).edcustomer()->setText(newName); },
            [](QDialog& d) { return static_cast<documents::TInvForm&>(d).edcustomer()->text(); },
            QStringLiteral("SELECT Customer FROM Invoices15 WHERE Num='4';"),
            newName,
            true};
    if (which == QLatin1String("customer"))
        return {
            QStringLiteral("vantrel::catalogue::Tcustform"),
            Folder::Customers,
            [](QDialog& d) {
                static_cast<catalogue::Tcustform&>(d).edcustomer()->setText(newName);
            },
            [](QDialog& d) { return static_cast<catalogue::Tcustform&>(d).edcustomer()->text(); },
            QStringLiteral("SELECT Customer FROM Customers15 WHERE Account='CL003';"),
            newName};
    if (which == QLatin1String("article"))
        return {
            QStringLiteral("vantrel::catalogue::TArtForm"),
            Folder::Articles,
            [](QDialog& d) {
                static_cast<catalogue::TArtForm&>(d).eddescription()->setText(newName);
            },
            [](QDialog& d) { return static_cast<catalogue::TArtForm&>(d).eddescription()->text(); },
            QStringLiteral("SELECT Description FROM Articles15 WHERE Code='ART002';"),
            newName};
    return {
        QStringLiteral("vantrel::settings::TsettingsForm"),
        Folder::Invoices,
        [](QDialog& d) {
            static_cast<settings::TsettingsForm&>(d).vbusinessname()->setText(newName);
        },
        [](QDialog& d) { return static_cast<settings::TsettingsForm&>(d).vbusinessname()->text(); },
        QStringLiteral("SELECT Nom FROM Settings15;"),
        newName};
}

} // namespace

// QObject supplies the QtTest slots; the fixture supplies window, database, test, sql, openWindow,
// freshDatabase and finish, which every test here uses unqualified.
class FailedSavesTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    // A second program's write lock on the company file, as long as it is held.
    struct WriteLock {
        // Separate connection to the same file; null whenever no lock is held, which release
        // relies on.
        sqlite3* other = nullptr;
        // BEGIN IMMEDIATE takes the write lock at once, so the window's own writes fail with
        // "database is locked" until release commits.
        void take(const QString& path) {
            QCOMPARE(
                sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // Safe to call twice: the null check makes the second call, and the destructor after an
        // explicit release, do nothing.
        void release() {
            if (!other)
                return;
            sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            other = nullptr;
        }
        // Frees the lock if a failed check ends the handler early, so cleanup can still use the
        // file.
        ~WriteLock() { release(); }
    };

    // "locked" blocks writes from a second connection; any other fault sets query_only on the
    // window's own connection dqd, which gives "attempt to write a readonly database".
    void holdFault(const QString& fault, WriteLock& lock) {
        if (fault == QLatin1String("locked"))
            lock.take(database);
        else // the connection refuses every write, as it does on a read-only file
            window->dqd.exec(QStringLiteral("PRAGMA query_only = 1;"));
    }

    // Undoes exactly what holdFault did for the same fault name, so the second "&OK" meets a
    // writable file.
    void releaseFault(const QString& fault, WriteLock& lock) {
        if (fault == QLatin1String("locked"))
            lock.release();
        else
            window->dqd.exec(QStringLiteral("PRAGMA query_only = 0;"));
    }

    // Matches the label with its mnemonic ampersand; returns null when no button has it, and the
    // callers dereference the result directly.
    static QPushButton* okOf(QDialog& dialog) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("&OK"))
                return button;
        return nullptr;
    }

private Q_SLOTS:
    // Each test function starts on a freshly built partage.vtdb, so one test's saves never reach
    // the next.
    void init() { freshDatabase(QStringLiteral("partage.vtdb"), testing::sampleCompanySql()); }

    void cleanup() { finish(); }

    void typedValuesSurviveAFailedSave_data() {
        // Eight rows: each of the four dialogs crossed with both faults, named for instance
        // "invoice, locked".
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("sentence");
        // The engine's own English error, which the prompt shows after the French sentence,
        // separated by a carriage return.
        QTest::addColumn<QString>("engineText");
        for (const char* dialog : {"invoice", "customer", "article", "settings"}) {
            QTest::addRow("%s, locked", dialog)
                << dialog << "locked"
                << "Le fichier de base de données est verrouillé par un autre programme. Veuillez "
                   "réessayer dans "
                   "un instant."
                << "database is locked";
            QTest::addRow("%s, read-only", dialog) << dialog << "read-only"
                                                   << "Le fichier est en lecture seule : les "
                                                      "modifications ne peuvent pas y être écrites."
                                                   << "attempt to write a readonly database";
        }
    }

    void typedValuesSurviveAFailedSave() {
        QFETCH(QString, dialog);
        QFETCH(QString, fault);
        QFETCH(QString, sentence);
        QFETCH(QString, engineText);
        const DialogCase c = dialogCase(dialog);
        // Catalogue commands are installed first because installDocumentCommands takes what
        // installCatalogueCommands returns.
        openWindow(c.folder, [](app::TMainForm& w) {
            app::installSettingsCommands(w);
            app::installDocumentCommands(w, app::installCatalogueCommands(w));
        });
        // Stored value before any edit; the failed save must leave exactly this.
        const QString before = sql(c.storedSql);

        // Declared outside the handler so the lock outlives the lambda; its destructor releases it
        // if the handler ends early.
        WriteLock lock;
        bool savedWhileOpen = false;
        // The handler runs while the dialog is executing, so the dialog is still open and visible
        // to every check inside it.
        test->modal.once(c.className, [&](QDialog& d) {
            c.type(d);
            // The fault is taken after typing, so only the save meets it and not the loading of
            // the dialog.
            holdFault(fault, lock);
            test->prompts.expect(PromptKind::Error);
            okOf(d)->click();
            // Still visible means the failed save did not close the dialog.
            QVERIFY(d.isVisible());
            QCOMPARE(test->prompts.shown.constLast().text,
                     sentence + QLatin1Char('\r') + engineText);
            QCOMPARE(c.typed(d), c.value);
            QCOMPARE(sql(c.storedSql), before);

            // With the fault lifted, the same open dialog must save without being reopened.
            releaseFault(fault, lock);
            if (c.offersCustomer)
                test->prompts.expect(PromptKind::Question, platform::Answer::No);
            okOf(d)->click();
            QVERIFY(!d.isVisible());
            savedWhileOpen = true;
        });
        // Settings are opened from the menu action; every other dialog comes from the new button
        // of its folder.
        if (dialog == QLatin1String("settings"))
            window->mnsettings()->trigger();
        else
            window->Tbnew()->click();

        QVERIFY(savedWhileOpen);
        // sql ends each row with a newline, so one stored row reads value followed by '\n'.
        QCOMPARE(sql(c.storedSql), c.value + QLatin1Char('\n'));
        if (dialog == QLatin1String("settings")) {
            QCOMPARE(window->currentSettings.businessName, c.value);
        } else if (c.folder == window->lastLoadedFolder()) {
            // The list follows the saved row, as after any save.
            bool listed = false;
            // Scans every row of the list model for the new value, since the row's position in the
            // list is not fixed.
            for (int r = 0; r < window->listModel().rowCount(); ++r)
                listed = listed || window->listModel().rowAt(r).contains(c.value);
            QVERIFY(listed);
        }
    }

    // Cancelling after a failed save leaves the file as it was.
    void cancelAfterAFailedSave() {
        // Only catalogue commands are needed for the customer dialog.
        openWindow(Folder::Customers, [](app::TMainForm& w) { app::installCatalogueCommands(w); });
        WriteLock lock;
        test->modal.once(QStringLiteral("vantrel::catalogue::Tcustform"), [&](QDialog& d) {
            auto& form = static_cast<catalogue::Tcustform&>(d);
            form.edcustomer()->setText(newName);
            lock.take(database);
            test->prompts.expect(PromptKind::Error);
            // Uses the form's own okButton accessor, where the data-driven test searches by label
            // with okOf.
            form.okButton()->click();
            QVERIFY(form.isVisible());
            // The lock is dropped before Cancel, so the unchanged file below comes from cancelling
            // and not from a write that was still blocked.
            lock.release();
            form.cancelButton()->click();
        });
        window->Tbnew()->click();
        // The sample file holds two customers; still two means the cancelled customer was never
        // written.
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Customers15;")), QStringLiteral("2\n"));
        QCOMPARE(window->listModel().rowCount(), 2);
    }

    // A line whose stored unit price cannot be read (a damaged file): "&OK" in the
    // line-item dialog gives the conversion message and keeps the dialog open with the
    // line as it was; with a price typed, the line reaches the document.
    void unconvertibleLineAmountKeepsTheLine() {
        // Articles stores each field of a line followed by CR LF: code, description, quantity,
        // unit price, two amounts, rate; 'douze €' is the unit price that cannot be read.
        sql(QStringLiteral(
            "UPDATE Invoices15 SET Articles = 'B'||char(13,10)||'Robinet'||char(13,10)||'2'"
            "||char(13,10)||'douze €'||char(13,10)||'0,00 €'||char(13,10)||'0,00 €'||char(13,10)"
            "||'20,00'||char(13,10) WHERE Num='2';"));
        openWindow(Folder::Invoices, [](app::TMainForm& w) {
            app::installDocumentCommands(w, app::installCatalogueCommands(w));
        });
        // The line dialog opens from inside the invoice dialog's change button, so both handlers
        // are registered before tbmodify and this one runs nested within the other.
        test->modal.once(QStringLiteral("vantrel::documents::TAddArticleform"), [this](QDialog& d) {
            auto& form = static_cast<documents::TAddArticleform&>(d);
            // The field shows the amount without its currency sign, which is why "douze" and not
            // "douze €".
            QCOMPARE(form.edunitprice()->amountText(), QStringLiteral("douze"));
            test->prompts.expect(PromptKind::Error);
            form.okButton()->click();
            QVERIFY(form.isVisible());
            QCOMPARE(test->prompts.shown.constLast().text,
                     QStringLiteral("'douze' n'est pas une valeur en virgule flottante correcte"));
            QCOMPARE(form.eddescription()->text(), QStringLiteral("Robinet"));
            QCOMPARE(form.edquantity()->text(), QStringLiteral("2"));
            // Only the price is retyped; description and quantity are the ones kept from the
            // refused attempt.
            form.edunitprice()->setAmountText(QStringLiteral("45"));
            form.okButton()->click();
            QVERIFY(!form.isVisible());
        });
        test->modal.once(QStringLiteral("vantrel::documents::TInvForm"), [](QDialog& d) {
            auto& form = static_cast<documents::TInvForm&>(d);
            form.ItemsView()->setCurrentItem(form.ItemsView()->topLevelItem(0));
            form.changeButton()->click();
            // Still one line: the change replaced the line instead of appending a new one.
            QCOMPARE(form.ItemsView()->topLevelItemCount(), 1);
            // Column 4 holds the line amount: quantity 2 × 45 gives 90,00 €.
            QCOMPARE(form.ItemsView()->topLevelItem(0)->text(4), QStringLiteral("90,00 €"));
            form.okButton()->click();
        });
        window->listview()->selectRow(rowOf(QStringLiteral("2")));
        window->tbmodify()->click();
        // 90,00 € plus 20 % VAT of 18,00 € gives the stored total 108,00 €.
        QCOMPARE(sql(QStringLiteral("SELECT Total FROM Invoices15 WHERE Num='2';")),
                 QStringLiteral("108,00 €\n"));
    }
};

// Builds a main function that runs every private slot of FailedSavesTest in declaration order.
QTEST_MAIN(FailedSavesTest)
#include "test_failed_saves.moc"
