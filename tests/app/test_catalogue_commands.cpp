// Customers and articles created, edited and deleted from the main window, through the
// real dialogs, down to the database and back into the list.
#include "app/catalogue_commands.h"
#include "app/folder_tree.h"
#include "app/main_form.h"
#include "app/work_area.h"
#include "catalogue/art_form.h"
#include "catalogue/cust_form.h"
#include "catalogue/pick_window.h"
#include "platform/money_field.h"
#include "platform/number_box.h"
#include "support/company_file.h"
#include "support/test_files.h"
#include "support/test_platform.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace vantrel;
using lists::Folder;
using testing::PromptKind;

namespace {
// test->modal.once takes one of these class names to choose which modal dialog its handler
// answers, so each must match the class name of the dialog the command opens.
const QString custClass = QStringLiteral("vantrel::catalogue::Tcustform");
const QString artClass = QStringLiteral("vantrel::catalogue::TArtForm");
const QString vatClass = QStringLiteral("vantrel::catalogue::TVatHintForm");

// The company tables with one row each. The settings carry the currency '€' and 2 decimals, which
// the article forms show. Customer CL007 and article ART003 are the highest keys, so the next
// numbers proposed are 8 and 4. The article's price is stored with '$', a currency other than the
// company's. The invoice names Dupont SA and its items refer to ART003, with each field ended by
// CR LF.
QString fixtureSql() {
    return testing::companyTablesSql() +
           QStringLiteral(
               "INSERT INTO Settings15 VALUES ('Garnier','','','','','','€','20','','2','5,50');"
               "INSERT INTO Customers15 VALUES ('CL007','Dupont SA','12 rue "
               "Haute','0102','','','');"
               "INSERT INTO Articles15 VALUES ('ART003','Pose de carrelage','35,00 $','1','20,00');"
               "INSERT INTO Invoices15 VALUES ('1','Dupont SA','12 rue "
               "Haute','01/12/2026','','','','Non','Non','Non','','',"
               "  'ART003'||char(13,10)||'Pose'||char(13,10)||'1'||char(13,10)||'35,00 "
               "€'||char(13,10)||'35,00 €'"
               "  ||char(13,10)||'42,00 €'||char(13,10)||'20,00'||char(13,10),'42,00 €');");
}
} // namespace

// WindowFixture supplies what the tests use: window, test with its modal and prompt hooks, sql,
// freshDatabase, openWindow and finish.
class CatalogueCommandsTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    void show(Folder folder) {
        // Opens the main window on the given folder with the catalogue commands installed, so
        // Tbnew, tbmodify and tbdelete act on that folder.
        openWindow(folder, [](app::TMainForm& w) { app::installCatalogueCommands(w); });
    }

private Q_SLOTS:
    // Each test starts from a new copy of the fixture database, so an edit or deletion in one test
    // cannot change what the next test reads.
    void init() { freshDatabase(QStringLiteral("catalogue.vtdb"), fixtureSql()); }

    // Closes the window and its database before the next init replaces the file.
    void cleanup() { finish(); }

    void newCustomer() {
        show(Folder::Customers);
        // The handler is registered before the click because the dialog is modal and the click
        // does not return until the dialog closes.
        test->modal.once(custClass, [](QDialog& d) {
            auto& form = static_cast<catalogue::Tcustform&>(d);
            // The proposed number is one past the highest stored key: CL007 gives 8, which is
            // stored as CL008.
            QCOMPARE(form.edaccount()->text(), QStringLiteral("8"));
            QVERIFY(form.edcustomer()->text().isEmpty());
            form.edcustomer()->setText(QStringLiteral("L'Atelier d'Élodie"));
            // An address with a line of spaces before it and blank lines after it.
            form.edaddress()->setPlainText(
                QStringLiteral("  \n3 place du Marché\n69400 Villefranche\n\n"));
            form.edtel()->setText(QStringLiteral("04 74 00 00 00"));
            form.okButton()->click();
        });
        window->Tbnew()->click();
        // quote(Address) shows the stored text as an SQL literal. The expected text is written
        // with char(13,10) and then turned into a real CR LF, so the check is that exactly the two
        // non-blank lines are kept, joined by CR LF, and nothing is stored around them.
        QCOMPARE(sql(QStringLiteral("SELECT Account, Customer, quote(Address), Tel FROM "
                                    "Customers15 WHERE Account='CL008';")),
                 QStringLiteral("CL008|L'Atelier d'Élodie|'3 place du Marché'||char(13,10)||'69400 "
                                "Villefranche'|04 74 00 00 00\n")
                     .replace(QStringLiteral("'||char(13,10)||'"), QStringLiteral("\r\n")));
        // The new customer is appended as the last row, and the list shows only the first line of
        // the address.
        const int last = window->listModel().rowCount() - 1;
        QCOMPARE(
            window->listModel().rowAt(last),
            (lists::ListRow{"CL008", "L'Atelier d'Élodie", "3 place du Marché", "04 74 00 00 00"}));
    }

    // The number check: a number in use is refused with the dialog kept open; an
    // emptied field confirmed at once gives the conversion message.
    void customerNumberChecks() {
        show(Folder::Customers);
        test->modal.once(custClass, [this](QDialog& d) {
            auto& form = static_cast<catalogue::Tcustform&>(d);
            form.edcustomer()->setText(QStringLiteral("Nouveau"));
            form.edaccount()->setText(QStringLiteral("7"));
            // Each prompt is announced with its kind before the click that raises it, so a prompt
            // of another kind, or an extra prompt, fails the test.
            test->prompts.expect(PromptKind::Warning);
            form.okButton()->click();
            QVERIFY(form.isVisible());
            QCOMPARE(test->prompts.shown.last().text,
                     QStringLiteral("Le numéro de client spécifié est dèjà utilisé pour un autre "
                                    "client. Veuillez le changer."));
            // After the refusal the name typed earlier is still in its field.
            QCOMPARE(form.edcustomer()->text(), QStringLiteral("Nouveau"));
            // An empty number is refused with a conversion message that quotes the empty value
            // between doubled quotes, which gives four quote marks in a row.
            form.edaccount()->setText(QString());
            test->prompts.expect(PromptKind::Error);
            form.okButton()->click();
            QCOMPARE(test->prompts.shown.last().text,
                     QStringLiteral("'''' n'est pas une valeur entière valide"));
            // 2147483648 is one more than the largest 32-bit int, so it is refused as not an
            // integer rather than accepted with a wrapped value.
            form.edaccount()->setText(QStringLiteral("2147483648"));
            test->prompts.expect(PromptKind::Error);
            form.okButton()->click();
            QCOMPARE(test->prompts.shown.last().text,
                     QStringLiteral("''2147483648'' n'est pas une valeur entière valide"));
            QVERIFY(form.isVisible());
            form.cancelButton()->click();
        });
        window->Tbnew()->click();
        // None of the attempts, nor the cancel, wrote a row; only CL007 remains.
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Customers15;")), QStringLiteral("1\n"));
    }

    // Renumbering CL007 to 9 rewrites the row in place; the invoice naming the
    // customer keeps its own copy.
    void renumberCustomer() {
        show(Folder::Customers);
        // tbmodify acts on the selected row, so row 0 (CL007) is selected first.
        window->listview()->selectRow(0);
        test->modal.once(custClass, [](QDialog& d) {
            auto& form = static_cast<catalogue::Tcustform&>(d);
            // The number field shows the key without its CL prefix.
            QCOMPARE(form.edaccount()->text(), QStringLiteral("7"));
            QCOMPARE(form.edcustomer()->text(), QStringLiteral("Dupont SA"));
            form.edaccount()->setText(QStringLiteral("9"));
            form.edcustomer()->setText(QStringLiteral("Dupont et Fils"));
            form.okButton()->click();
        });
        window->tbmodify()->click();
        QCOMPARE(sql(QStringLiteral("SELECT Account, Customer FROM Customers15;")),
                 QStringLiteral("CL009|Dupont et Fils\n"));
        QCOMPARE(window->listModel().rowAt(0),
                 (lists::ListRow{"CL009", "Dupont et Fils", "12 rue Haute", "0102"}));
        // The invoice stores the customer's name as text of its own, so renaming the customer
        // leaves the invoice showing Dupont SA.
        QCOMPARE(sql(QStringLiteral("SELECT Customer FROM Invoices15;")),
                 QStringLiteral("Dupont SA\n"));

        // Keeping the own number, typed with leading zeros, passes the check.
        window->listview()->selectRow(0);
        test->modal.once(custClass, [](QDialog& d) {
            auto& form = static_cast<catalogue::Tcustform&>(d);
            // "009" reads as 9, which is the customer's own number, so the in-use check lets it
            // pass. It is stored as CL009, not as CL0009.
            form.edaccount()->setText(QStringLiteral("009"));
            form.okButton()->click();
        });
        window->tbmodify()->click();
        QCOMPARE(sql(QStringLiteral("SELECT Account FROM Customers15;")),
                 QStringLiteral("CL009\n"));
    }

    // A new article: the next code, price 0 in the company's currency, stock 1 and
    // the first rate; the VAT pick list sets the rate.
    void newArticleWithVatPick() {
        show(Folder::Articles);
        // Answers the VAT pick list that the article dialog opens when its VAT button is clicked.
        test->modal.once(vatClass, [](QDialog& d) {
            auto& pick = static_cast<catalogue::PickWindow&>(d);
            // Row index 2 is the third entry, whose rate is 0,00.
            pick.chooseRow(2); // "Exonéré"
        });
        test->modal.once(artClass, [](QDialog& d) {
            auto& form = static_cast<catalogue::TArtForm&>(d);
            QCOMPARE(form.edcode()->text(), QStringLiteral("4"));
            // The empty price is shown as zero in the settings' format: 2 decimals and '€'.
            QCOMPARE(form.edprice()->text(), QStringLiteral("0,00 €"));
            QCOMPARE(form.edstock()->text(), QStringLiteral("1"));
            // The first rate from the settings, '20', is shown with two decimals.
            QCOMPARE(form.edvat()->text(), QStringLiteral("20,00"));
            form.eddescription()->setText(QStringLiteral("Câble 2 m"));
            // setAmountText sets only the number; the currency is added when the form formats it.
            form.edprice()->setAmountText(QStringLiteral("4,99"));
            form.edstock()->setText(QStringLiteral("0"));
            form.vatButton()->click();
            QCOMPARE(form.edvat()->text(), QStringLiteral("0,00"));
            form.okButton()->click();
        });
        window->Tbnew()->click();
        // The price typed as "4,99" is stored as "4,99 €".
        QCOMPARE(sql(QStringLiteral("SELECT * FROM Articles15 WHERE Code='ART004';")),
                 QStringLiteral("ART004|Câble 2 m|4,99 €|1|0,00\n"));
        QCOMPARE(window->listModel().rowAt(window->listModel().rowCount() - 1),
                 (lists::ListRow{"ART004", "Câble 2 m", "4,99 €", "1"}));
    }

    // Editing shows the number part of a price stored under another currency and
    // stores it again with the company's.
    void modifyArticle() {
        show(Folder::Articles);
        window->listview()->selectRow(0);
        test->modal.once(artClass, [this](QDialog& d) {
            auto& form = static_cast<catalogue::TArtForm&>(d);
            // ART003 is shown as its number, 3.
            QCOMPARE(form.edcode()->text(), QStringLiteral("3"));
            // The stored "35,00 $" is shown as its amount alone, without the '$'.
            QCOMPARE(form.edprice()->amountText(), QStringLiteral("35,00"));
            form.edcode()->setText(QStringLiteral("4"));
            form.edprice()->setAmountText(QStringLiteral("38"));
            form.okButton()->click();
        });
        window->tbmodify()->click();
        // The row is rewritten in place under ART004. The amount 38 is stored with two decimals
        // and the company's '€', so the '$' is dropped.
        QCOMPARE(sql(QStringLiteral("SELECT * FROM Articles15;")),
                 QStringLiteral("ART004|Pose de carrelage|38,00 €|1|20,00\n"));
        QCOMPARE(window->listModel().rowAt(0).value(0), QStringLiteral("ART004"));
        // The invoice's items still name ART003; renumbering the article does not rewrite them.
        QCOMPARE(
            sql(QStringLiteral("SELECT count(*) FROM Invoices15 WHERE Articles LIKE 'ART003%';")),
            QStringLiteral("1\n"));
    }

    // Taking the whole price out with the keyboard leaves an amount of zero in the
    // format in force, never an empty price that every later line item would refuse.
    void emptiedPriceHoldsZero_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<bool>("modifying");
        QTest::addColumn<QString>("shown");
        // Each row gives the settings to write, whether an existing article is edited, and the
        // zero the emptied field must show.
        QTest::newRow("new article, two decimals") << "€"
                                                   << "2" << false << "0,00 €";
        QTest::newRow("stored article, three decimals") << "CHF"
                                                        << "3" << true << "0,000 CHF";
    }

    void emptiedPriceHoldsZero() {
        QFETCH(QString, currency);
        QFETCH(QString, decimals);
        QFETCH(bool, modifying);
        QFETCH(QString, shown);
        // The settings are changed before the window opens so the article dialog reads the new
        // currency and decimals.
        sql(QStringLiteral("UPDATE Settings15 SET Monnaie='%1', Decimals='%2';")
                .arg(currency, decimals));
        show(Folder::Articles);
        test->modal.once(artClass, [&](QDialog& d) {
            auto& form = static_cast<catalogue::TArtForm&>(d);
            platform::MoneyField* price = form.edprice();
            // The keys are sent to the focus widget, so the test waits until the dialog is active
            // and then gives the price field focus.
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            price->setFocus(Qt::TabFocusReason);
            price->selectAll();
            // Select-all followed by Backspace clears every character, including the currency.
            QTest::keyClick(price, Qt::Key_Backspace);
            QVERIFY(price->text().isEmpty());
            // Leaving the field is what turns the empty text into zero; with 3 decimals and CHF
            // that gives "0,000 CHF".
            QTest::keyClick(price, Qt::Key_Tab);
            QCOMPARE(price->text(), shown);
            form.okButton()->click();
        });
        if (modifying) {
            window->listview()->selectRow(0);
            window->tbmodify()->click();
        } else {
            window->Tbnew()->click();
        }
        // A new article gets the next code, ART004; editing changes the stored ART003.
        const QString code = modifying ? QStringLiteral("ART003") : QStringLiteral("ART004");
        QCOMPARE(sql(QStringLiteral("SELECT Price FROM Articles15 WHERE Code='%1';").arg(code)),
                 shown + '\n');
    }

    void deletion_data() {
        QTest::addColumn<int>("folder");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("table");
        // Each folder holds one fixture row, so a single deletion empties the list.
        QTest::newRow("invoice") << int(Folder::Invoices)
                                 << "Êtes-vous sûr de vouloir supprimer la facture sélectionnée ?"
                                 << "Invoices15";
        QTest::newRow("customer") << int(Folder::Customers)
                                  << "Êtes-vous sûr de vouloir supprimer le client sélectionné ?"
                                  << "Customers15";
        QTest::newRow("article") << int(Folder::Articles)
                                 << "Êtes-vous sûr de vouloir supprimer l'article sélectionné ?"
                                 << "Articles15";
    }

    void deletion() {
        QFETCH(int, folder);
        QFETCH(QString, question);
        QFETCH(QString, table);
        show(Folder(folder));
        // With no row selected the click raises no prompt, and nothing has been announced that it
        // could answer.
        window->tbdelete()->click(); // nothing without a selected row
        window->listview()->selectRow(0);
        // Answering No keeps both the row and the list unchanged.
        test->prompts.expect(PromptKind::WarningQuestion, platform::Answer::No);
        window->tbdelete()->click();
        QCOMPARE(test->prompts.shown.last().text, question);
        QCOMPARE(window->listModel().rowCount(), 1);
        test->prompts.expect(PromptKind::WarningQuestion, platform::Answer::Yes);
        window->tbdelete()->click();
        QCOMPARE(window->listModel().rowCount(), 0);
        // Once the list is empty there is no row to edit, so the edit button is disabled.
        QVERIFY(!window->tbmodify()->isEnabled());
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM %1;").arg(table)), QStringLiteral("0\n"));
        // Deleting the customer leaves the invoice's own copy of the name.
        if (folder == int(Folder::Customers))
            QCOMPARE(sql(QStringLiteral("SELECT Customer FROM Invoices15;")),
                     QStringLiteral("Dupont SA\n"));
    }

    // A damaged key between two good ones: renumbering the last one onto the first's
    // number gives the damaged key's conversion message, not "already in use", and the
    // dialog stays open with nothing written.
    void damagedKeyBehindAMatch_data() {
        QTest::addColumn<int>("folder");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("message");
        // The table column holds the table name, then its key column in parentheses; it is used
        // whole as the INSERT target.
        QTest::newRow("customers") << int(Folder::Customers) << "Customers15 (Account)"
                                   << QStringList{"CL001", "CLabc", "CL002"}
                                   << "''abc'' n'est pas une valeur entière valide";
        QTest::newRow("articles") << int(Folder::Articles) << "Articles15 (Code)"
                                  << QStringList{"ART001", "ART1b", "ART002"}
                                  << "''1b'' n'est pas une valeur entière valide";
    }
    void damagedKeyBehindAMatch() {
        QFETCH(int, folder);
        QFETCH(QString, table);
        QFETCH(QStringList, keys);
        QFETCH(QString, message);
        // The text before the first space is the bare table name: "Customers15 (Account)" gives
        // Customers15.
        const QString name = table.section(QLatin1Char(' '), 0, 0);
        // The fixture rows are removed so the table holds only the three keys, in the order
        // listed.
        sql(QStringLiteral("DELETE FROM %1;").arg(name));
        for (const QString& key : keys)
            sql(QStringLiteral("INSERT INTO %1 VALUES ('%2');").arg(table, key));
        show(Folder(folder));
        // The row of the last key is looked up rather than assumed, since the test does not rely
        // on the list's order.
        int last = -1;
        for (int row = 0; row < window->listModel().rowCount(); ++row)
            if (window->listModel().key(row) == keys.last())
                last = row;
        QVERIFY(last >= 0);
        window->listview()->selectRow(last);
        // One body drives both dialogs; only the widgets passed in differ.
        const auto renumber = [&](platform::NumberBox* number, QPushButton* ok, QPushButton* cancel,
                                  QDialog& form) {
            // Number 1 is taken by CL001 or ART001. The check reaches the damaged key before it
            // can report the number as in use, so the conversion error names the part after the
            // prefix: "abc" or "1b".
            number->setText(QStringLiteral("1"));
            test->prompts.expect(PromptKind::Error);
            ok->click();
            QCOMPARE(test->prompts.shown.last().text, message);
            QVERIFY(form.isVisible());
            cancel->click();
        };
        if (folder == int(Folder::Customers))
            test->modal.once(custClass, [&](QDialog& d) {
                auto& form = static_cast<catalogue::Tcustform&>(d);
                renumber(form.edaccount(), form.okButton(), form.cancelButton(), form);
            });
        else
            test->modal.once(artClass, [&](QDialog& d) {
                auto& form = static_cast<catalogue::TArtForm&>(d);
                renumber(form.edcode(), form.okButton(), form.cancelButton(), form);
            });
        window->tbmodify()->click();
        // The key column is the text between the parentheses: section from '(' gives "Account)"
        // and chopped(1) drops the ')'. The keys read back unchanged, joined by spaces.
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(%1, ' ') FROM %2;")
                         .arg(table.section(QLatin1Char('('), 1).chopped(1), name)),
                 keys.join(QLatin1Char(' ')) + QLatin1Char('\n'));
    }

    void damagedKeyStopsNewBeforeTheDialog() {
        // A key whose number part, "5x", is not an integer.
        sql(QStringLiteral("INSERT INTO Customers15 (Account) VALUES ('CL5x');"));
        show(Folder::Customers);
        test->prompts.expect(PromptKind::Error);
        // The next number is computed from the stored keys before any dialog opens, so the damaged
        // key raises the error on the click itself.
        window->Tbnew()->click();
        QCOMPARE(test->prompts.shown.last().text,
                 QStringLiteral("''5x'' n'est pas une valeur entière valide"));
        // No modal dialog of any class was shown.
        QVERIFY(test->modal.shownClasses.isEmpty());
    }
};

// QTEST_MAIN supplies the application object that the windows and dialogs need.
QTEST_MAIN(CatalogueCommandsTest)
#include "test_catalogue_commands.moc"
