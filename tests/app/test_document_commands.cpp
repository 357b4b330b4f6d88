// Invoices and quotes written from the main window through the real dialogs: new,
// modified, transferred, marked paid, down to the stored rows and back to the list.
#include "app/catalogue_commands.h"
#include "app/document_commands.h"
#include "app/main_form.h"
#include "app/work_area.h"
#include "catalogue/pick_window.h"
#include "documents/add_article_form.h"
#include "documents/document_form.h"
#include "platform/money_field.h"
#include "platform/number_box.h"
#include "support/company_file.h"
#include "support/test_files.h"
#include "support/test_platform.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace vantrel;
using lists::Folder;
using testing::PromptKind;

namespace {
// Class names that decide which registered handler receives a shown dialog.
const QString invClass = QStringLiteral("vantrel::documents::TInvForm");
const QString quoteClass = QStringLiteral("vantrel::documents::Tquoteform");
const QString lineClass = QStringLiteral("vantrel::documents::TAddArticleform");
const QString articlePickClass = QStringLiteral("vantrel::documents::THintform");
const QString customerPickClass = QStringLiteral("vantrel::catalogue::Tcusthintform");

// Articles 'A7' and 'a7' differ only in case. Quote 5 stores one line as seven CR LF-terminated
// values: code, description, quantity 2, unit price 4,99 €, amount 9,98 € (2 × 4,99), amount with
// rate 11,98 € and rate 20,00.
QString fixtureSql() {
    return testing::companyTablesSql() +
           QStringLiteral(
               "INSERT INTO Settings15 VALUES ('Garnier','','','','','','€','20,00','','2','5,50');"
               "INSERT INTO Customers15 VALUES ('CL001','Dupont SA','12 rue "
               "Haute'||char(13,10)||'75001 "
               "Paris','0102','0103',"
               "  'dupont@exemple.fr','bon client');"
               "INSERT INTO Articles15 VALUES ('A7','Câble 2 m','4,99 €','40','20,00');"
               "INSERT INTO Articles15 VALUES ('a7','Autre câble','9,99 €','1','5,50');"
               "INSERT INTO Invoices15 VALUES "
               "('3','Martin','','01/12/2026','','','','Non','Non','Non','','','','0,00 €');"
               "INSERT INTO Invoices15 VALUES "
               "('10','Durand','','02/12/2026','','','','Oui','Non','Non','','','','0,00 €');"
               "INSERT INTO Quotes15 VALUES ('5','Bernard','1 allée "
               "Verte','20/11/2026','06','','b@exemple.fr','Oui','Non',"
               "  'Ce devis a une durée de 30 jours','',"
               "  'A7'||char(13,10)||'Câble 2 m'||char(13,10)||'2'||char(13,10)||'4,99 "
               "€'||char(13,10)||'9,98 €'||char(13,10)"
               "  ||'11,98 €'||char(13,10)||'20,00'||char(13,10),'11,98 €');"
               "INSERT INTO Quotes15 VALUES "
               "('6','Roux','','21/11/2026','','','','Non','Oui','','','','0,00 €');");
}

// Fills the line-item dialog with a code (looked up), a quantity and, when given, a
// price and a rate, then confirms it.
auto line(const QString& code, const QString& quantity, const QString& price = {},
          const QString& rate = {}, const QString& description = {}) {
    // Returns a handler for one shown line-item dialog. The code is set first so its lookup runs
    // before the values given afterwards are written.
    return [=](QDialog& d) {
        auto& form = static_cast<documents::TAddArticleform&>(d);
        form.edcode()->setText(code);
        if (!description.isEmpty())
            form.eddescription()->setText(description);
        form.edquantity()->setText(quantity);
        if (!price.isEmpty())
            form.edunitprice()->setAmountText(price);
        if (!rate.isEmpty())
            form.edvat()->setText(rate);
        form.okButton()->click();
    };
}
} // namespace

class DocumentCommandsTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    void show(Folder folder, int period = 0) {
        // Catalogue commands are installed first because the document install takes their result.
        openWindow(
            folder,
            [](app::TMainForm& w) {
                app::installDocumentCommands(w, app::installCatalogueCommands(w));
            },
            period);
    }

private Q_SLOTS:
    // Each test starts from a new database filled by fixtureSql.
    void init() { freshDatabase(QStringLiteral("documents.vtdb"), fixtureSql()); }

    void cleanup() { finish(); }

    // The worked example: an article from the catalogue and a free line, a customer
    // who is not in the catalogue yet and joins it on request.
    void newInvoice() {
        show(Folder::Invoices);
        // First line dialog: before any code, the defaults are quantity 1, rate 20,00 and a zero
        // price; then A7 is entered at quantity 3.
        test->modal.once(lineClass, [](QDialog& d) {
            auto& form = static_cast<documents::TAddArticleform&>(d);
            QCOMPARE(form.edquantity()->text(), QStringLiteral("1"));
            QCOMPARE(form.edvat()->text(), QStringLiteral("20,00"));
            QCOMPARE(form.edunitprice()->moneyText(), QStringLiteral("0,00 €"));
            line(QStringLiteral("A7"), QStringLiteral("3"))(d);
        });
        // Second line dialog: a free line with no code, description Pose, one unit at 35 with rate
        // 10,00.
        test->modal.once(lineClass, line(QString(), QStringLiteral("1"), QStringLiteral("35"),
                                         QStringLiteral("10,00"), QStringLiteral("Pose")));
        test->modal.once(invClass, [this](QDialog& d) {
            auto& form = static_cast<documents::TInvForm&>(d);
            // The next number is 11, one above the highest stored invoice, 10.
            QCOMPARE(form.ednum()->text(), QStringLiteral("11"));
            QCOMPARE(form.eddate()->date(), test->clock.date);
            QCOMPARE(form.ItemsView()->topLevelItemCount(), 0);
            QVERIFY(!form.convertlab()->isVisible());
            form.edcustomer()->setText(QStringLiteral("Atelier l'Œil Nord"));
            // The blank lines around the address are dropped when stored, leaving '5 quai Est'.
            form.edaddress()->setPlainText(QStringLiteral("\n5 quai Est\n"));
            form.addButton()->click();
            form.addButton()->click();
            QCOMPARE(form.ItemsView()->topLevelItem(0)->text(2), QStringLiteral("3"));
            // 3 × 4,99 = 14,97 before the rate.
            QCOMPARE(form.ItemsView()->topLevelItem(0)->text(4), QStringLiteral("14,97 €"));
            form.okButton()->click();
        });
        // The customer is unknown, so saving asks whether to add them; answering Yes creates the
        // contact.
        test->prompts.expect(PromptKind::Question, platform::Answer::Yes);
        window->Tbnew()->click();

        QCOMPARE(test->prompts.shown.last().text,
                 QStringLiteral(
                     "Voulez-vous ajouter automatiquement ce contact\rà votre liste de clients ?"));
        // Rated amounts: 14,97 at 20,00 gives 17,96, and 35,00 at 10,00 gives 38,50. The total is
        // 17,96 + 38,50 = 56,46. The trailing 1 is the comparison of the stored lines.
        QCOMPARE(
            sql(QStringLiteral(
                "SELECT Num, Customer, Address, Dat, Printed, Sent, Paid, Total, "
                "Articles = 'A7'||char(13,10)||'Câble 2 m'||char(13,10)||'3'||char(13,10)||'4,99 €'"
                "||char(13,10)||'14,97 €'||char(13,10)||'17,96 "
                "€'||char(13,10)||'20,00'||char(13,10)"
                "||''||char(13,10)||'Pose'||char(13,10)||'1'||char(13,10)||'35,00 €'||char(13,10)"
                "||'35,00 €'||char(13,10)||'38,50 €'||char(13,10)||'10,00'||char(13,10) "
                "FROM Invoices15 WHERE Num='11';")),
            QStringLiteral("11|Atelier l'Œil Nord|5 quai Est|11/12/2026|Non|Non|Non|56,46 €|1\n"));
        // The new contact takes the account after CL001, with the trimmed address and empty notes.
        QCOMPARE(sql(QStringLiteral("SELECT Account, Customer, Address, Notes FROM Customers15 "
                                    "WHERE Account='CL002';")),
                 QStringLiteral("CL002|Atelier l'Œil Nord|5 quai Est|\n"));
        // The list shows the new row without being reopened.
        QCOMPARE(
            window->listModel().rowAt(rowOf(QStringLiteral("11"))),
            (lists::ListRow{"11", "11/12/2026", "Atelier l'Œil Nord", "Non", "Non", "56,46 €"}));
    }

    // The customer pick copies the contact (not the notes); a known name is not offered.
    void customerPickAndKnownCustomer() {
        show(Folder::Invoices);
        // The pick takes row 0, the only customer.
        test->modal.once(customerPickClass,
                         [](QDialog& d) { static_cast<catalogue::PickWindow&>(d).chooseRow(0); });
        test->modal.once(invClass, [](QDialog& d) {
            auto& form = static_cast<documents::TInvForm&>(d);
            form.customerButton()->click();
            QCOMPARE(form.edcustomer()->text(), QStringLiteral("Dupont SA"));
            QCOMPARE(form.edaddress()->toPlainText(), QStringLiteral("12 rue Haute\n75001 Paris"));
            QCOMPARE(form.edemail()->text(), QStringLiteral("dupont@exemple.fr"));
            QVERIFY(form.ednotes()->toPlainText().isEmpty());
            form.okButton()->click();
        });
        window->Tbnew()->click();
        // The count stays at 1: no contact was added for the known name.
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Customers15;")), QStringLiteral("1\n"));
    }

    void modifyInvoiceNumber() {
        show(Folder::Invoices);
        window->listview()->selectRow(rowOf(QStringLiteral("10")));
        test->modal.once(invClass, [this](QDialog& d) {
            auto& form = static_cast<documents::TInvForm&>(d);
            QCOMPARE(form.edcustomer()->text(), QStringLiteral("Durand"));
            QVERIFY(form.ecprinted()->isChecked());
            // Renumbering to 3 collides with the other invoice; the warning leaves the dialog
            // open.
            form.ednum()->setText(QStringLiteral("3"));
            test->prompts.expect(PromptKind::Warning);
            form.okButton()->click();
            QVERIFY(form.isVisible());
            QCOMPARE(test->prompts.shown.last().text,
                     QStringLiteral("Le numéro de facture spécifié est dèjà utilisé pour une autre "
                                    "facture. Veuillez le changer."));
            // 12 is free, and this save also marks the invoice paid.
            form.ednum()->setText(QStringLiteral("12"));
            form.ecpaid()->setChecked(true);
            form.okButton()->click();
        });
        window->tbmodify()->click();
        QCOMPARE(sql(QStringLiteral("SELECT Num, Paid FROM Invoices15 WHERE Customer='Durand';")),
                 QStringLiteral("12|Oui\n"));
        // Still two rows; the renumbered invoice sits second, and only its first five columns are
        // compared.
        QCOMPARE(window->listModel().rowCount(), 2);
        QCOMPARE(window->listModel().rowAt(1).mid(0, 5),
                 (lists::ListRow{"12", "02/12/2026", "Durand", "Oui", "Oui"}));

        // Ticking "Payée" while the list shows the unpaid invoices takes the row away.
        window->workArea()->Filterbox()->setCurrentIndex(2);
        window->listview()->selectRow(rowOf(QStringLiteral("3")));
        test->modal.once(invClass, [](QDialog& d) {
            static_cast<documents::TInvForm&>(d).ecpaid()->setChecked(true);
            static_cast<documents::TInvForm&>(d).okButton()->click();
        });
        window->tbmodify()->click();
        // Invoice 12 was paid above and invoice 3 is now paid, so the filtered list is empty.
        QCOMPARE(window->listModel().rowCount(), 0);
    }

    void newInvoiceWithATakenNumber() {
        show(Folder::Invoices);
        test->modal.once(invClass, [this](QDialog& d) {
            auto& form = static_cast<documents::TInvForm&>(d);
            // '003' counts as the taken number 3.
            form.ednum()->setText(QStringLiteral("003"));
            test->prompts.expect(PromptKind::Warning);
            form.okButton()->click();
            QCOMPARE(test->prompts.shown.last().text,
                     QStringLiteral("Le numéro de facture spécifié est dèjà utilisée pour une "
                                    "autre facture. Veuillez le changer."));
            // An eleven-digit number gets an error instead of the taken-number warning, and the
            // dialog stays open.
            form.ednum()->setText(QStringLiteral("99999999999"));
            test->prompts.expect(PromptKind::Error);
            form.okButton()->click();
            QVERIFY(form.isVisible());
            form.cancelButton()->click();
        });
        window->Tbnew()->click();
        // Cancel stored nothing: only the two fixture invoices remain.
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Invoices15;")), QStringLiteral("2\n"));
    }

    // A quote made while the list shows "Hier" is stored, not listed, and its customer
    // is not offered; under the whole period it is.
    void newQuoteAndThePeriod_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("listedAndOffered");
        // Period index 1 is 'Hier' and 0 is the whole period.
        QTest::newRow("Hier") << 1 << false;
        QTest::newRow("Toute la période") << 0 << true;
    }

    void newQuoteAndThePeriod() {
        QFETCH(int, period);
        QFETCH(bool, listedAndOffered);
        show(Folder::Quotes, period);
        // The count is taken first, so the check holds whatever the period lists.
        const int before = window->listModel().rowCount();
        test->modal.once(quoteClass, [](QDialog& d) {
            auto& form = static_cast<documents::Tquoteform&>(d);
            // The next quote number is 7, after quotes 5 and 6.
            QCOMPARE(form.ednum()->text(), QStringLiteral("7"));
            // The first closing-text choice holds X where stored quote 5 has 30.
            QCOMPARE(form.edbottom()->itemText(0),
                     QStringLiteral("Ce devis a une durée de X jours"));
            form.edcustomer()->setText(QStringLiteral("Nouvelle cliente"));
            form.okButton()->click();
        });
        // The add-contact question is expected only under the whole period; under 'Hier' no prompt
        // is expected.
        if (listedAndOffered)
            test->prompts.expect(PromptKind::Question, platform::Answer::No);
        window->Tbnew()->click();
        // The quote is stored in both cases, not invoiced, with a zero total because it has no
        // lines.
        QCOMPARE(sql(QStringLiteral("SELECT Num, Invoiced, Total FROM Quotes15 WHERE Num='7';")),
                 QStringLiteral("7|Non|0,00 €\n"));
        QCOMPARE(window->listModel().rowCount(), before + (listedAndOffered ? 1 : 0));
    }

    void transferQuote() {
        show(Folder::Quotes);
        // Cancelled: nothing stored, the quote stays to transfer.
        window->listview()->selectRow(rowOf(QStringLiteral("5")));
        // The invoice dialog opened by the transfer shows the conversion label.
        test->modal.once(invClass, [](QDialog& d) {
            auto& form = static_cast<documents::TInvForm&>(d);
            QVERIFY(form.convertlab()->isVisible());
            form.cancelButton()->click();
        });
        window->workArea()->BUCONVERT()->click();
        // Cancelling stored no invoice and left quote 5 at 'Non' in list column 4.
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Invoices15;")), QStringLiteral("2\n"));
        QCOMPARE(window->listModel().rowAt(rowOf(QStringLiteral("5"))).value(4),
                 QStringLiteral("Non"));

        test->modal.once(invClass, [this](QDialog& d) {
            auto& form = static_cast<documents::TInvForm&>(d);
            // The transfer numbers the invoice as a new one (11), dates it by the test clock,
            // copies the customer and the one line, and starts it unprinted.
            QCOMPARE(form.ednum()->text(), QStringLiteral("11"));
            QCOMPARE(form.eddate()->date(), test->clock.date);
            QCOMPARE(form.edcustomer()->text(), QStringLiteral("Bernard"));
            QVERIFY(!form.ecprinted()->isChecked());
            QCOMPARE(form.ItemsView()->topLevelItemCount(), 1);
            form.okButton()->click();
        });
        window->workArea()->BUCONVERT()->click();
        // The quote's closing text and its total of 11,98 € move to the invoice.
        QCOMPARE(sql(QStringLiteral("SELECT Num, Customer, Dat, Printed, Paid, Bottom, Total FROM "
                                    "Invoices15 WHERE Num='11';")),
                 QStringLiteral(
                     "11|Bernard|11/12/2026|Non|Non|Ce devis a une durée de 30 jours|11,98 €\n"));
        QCOMPARE(sql(QStringLiteral("SELECT Invoiced FROM Quotes15 WHERE Num='5';")),
                 QStringLiteral("Oui\n"));
        QCOMPARE(window->listModel().rowAt(rowOf(QStringLiteral("5"))).value(4),
                 QStringLiteral("Oui"));
        // The invoice dialog left on the window no longer shows the conversion label.
        QVERIFY(!static_cast<documents::TInvForm*>(window->findChild<documents::TInvForm*>())
                     ->convertlab()
                     ->isVisible());

        // A second transfer is refused before any dialog opens.
        test->prompts.expect(PromptKind::Warning);
        window->workArea()->BUCONVERT()->click();
        QCOMPARE(test->prompts.shown.last().text,
                 QStringLiteral("Le devis sélectionné a la mention \"Facturé\"."));
        // Only the two invoice dialogs above were ever shown.
        QCOMPARE(test->modal.shownClasses.size(), 2);
    }

    void markPaidTwice() {
        show(Folder::Invoices);
        window->listview()->selectRow(rowOf(QStringLiteral("3")));
        QAction* mark = nullptr;
        // The action is found by its text among the list's popup menu actions.
        for (QAction* a : window->Lvpop()->actions())
            if (a->text() == QStringLiteral("Marquer comme payée"))
                mark = a;
        // The prompts are expected in order: information on the first trigger, a warning on the
        // second.
        test->prompts.expect(PromptKind::Information).expect(PromptKind::Warning);
        mark->trigger();
        mark->trigger();
        QCOMPARE(test->prompts.texts(),
                 (QList<QString>{QStringLiteral("La facture a été marquée comme payée."),
                                 QStringLiteral("Cette facture est déjà marquée comme payée.")}));
        // The second trigger changed nothing; the invoice stays paid.
        QCOMPARE(sql(QStringLiteral("SELECT Paid FROM Invoices15 WHERE Num='3';")),
                 QStringLiteral("Oui\n"));
        QCOMPARE(window->listModel().rowAt(rowOf(QStringLiteral("3"))).value(4),
                 QStringLiteral("Oui"));
    }

    // The line-item dialog: exact, case-sensitive lookup; the article pick; changing a
    // line shows its own values; "Supprimer" removes the selected line.
    // The article's price taken out with the keyboard leaves a line at 0, not an
    // empty price that the line could not be computed from.
    void emptiedUnitPriceIsZero() {
        show(Folder::Invoices);
        test->modal.once(lineClass, [](QDialog& d) {
            auto& form = static_cast<documents::TAddArticleform&>(d);
            form.edcode()->setText(QStringLiteral("A7"));
            platform::MoneyField* price = form.edunitprice();
            // The code lookup filled in A7's price.
            QCOMPARE(price->moneyText(), QStringLiteral("4,99 €"));
            // The dialog must be the active window for the key presses to reach the field.
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            price->setFocus(Qt::TabFocusReason);
            price->selectAll();
            QTest::keyClick(price, Qt::Key_Backspace);
            // Leaving the field with Tab turns the empty text into a zero amount.
            QTest::keyClick(price, Qt::Key_Tab);
            QCOMPARE(price->text(), QStringLiteral("0,00 €"));
            form.okButton()->click();
        });
        test->modal.once(invClass, [](QDialog& d) {
            auto& form = static_cast<documents::TInvForm&>(d);
            form.addButton()->click();
            QCOMPARE(form.ItemsView()->topLevelItemCount(), 1);
            // Column 3, the unit price, and column 5, the amount with rate, are both zero.
            QCOMPARE(form.ItemsView()->topLevelItem(0)->text(3), QStringLiteral("0,00 €"));
            QCOMPARE(form.ItemsView()->topLevelItem(0)->text(5), QStringLiteral("0,00 €"));
            form.cancelButton()->click();
        });
        window->Tbnew()->click();
    }

    void lineItems() {
        show(Folder::Quotes);
        // Quote 5 is opened for change; it holds one A7 line at quantity 2.
        window->listview()->selectRow(rowOf(QStringLiteral("5")));
        // This first line dialog answers the Change button and shows the stored line.
        test->modal.once(lineClass, [](QDialog& d) {
            auto& form = static_cast<documents::TAddArticleform&>(d);
            QCOMPARE(form.edcode()->text(), QStringLiteral("A7"));
            QCOMPARE(form.edquantity()->text(), QStringLiteral("2"));
            // The lookup is exact and case-sensitive: 'a7' finds the other article with its rate
            // of 5,50.
            form.edcode()->setText(QStringLiteral("a7"));
            QCOMPARE(form.eddescription()->text(), QStringLiteral("Autre câble"));
            QCOMPARE(form.edvat()->text(), QStringLiteral("5,50"));
            form.edcode()->setText(QStringLiteral("a7x")); // no match: the values stay
            QCOMPARE(form.eddescription()->text(), QStringLiteral("Autre câble"));
            form.cancelButton()->click();
        });
        // The pick list opened by the second line dialog's code button.
        test->modal.once(articlePickClass, [](QDialog& d) {
            auto& pick = static_cast<catalogue::PickWindow&>(d);
            pick.searchField()->setText(QStringLiteral("CÂBLE"));
            QCOMPARE(pick.PicksView()->rowCount(), 0); // Â is not folded
            pick.searchField()->setText(QStringLiteral("câble"));
            // The lowercase search matches both 'Câble 2 m' and 'Autre câble', so plain C and c do
            // match.
            QCOMPARE(pick.PicksView()->rowCount(), 2);
            // Row 0 is A7, as the next handler checks.
            pick.chooseRow(0);
        });
        test->modal.once(lineClass, [](QDialog& d) {
            auto& form = static_cast<documents::TAddArticleform&>(d);
            form.codeButton()->click();
            QCOMPARE(form.edcode()->text(), QStringLiteral("A7"));
            QCOMPARE(form.eddescription()->text(), QStringLiteral("Câble 2 m"));
            // A negative price is accepted: quantity 1 × -5 at 20,00 gives -6,00.
            form.edunitprice()->setAmountText(QStringLiteral("-5"));
            form.okButton()->click();
        });
        test->modal.once(quoteClass, [](QDialog& d) {
            auto& form = static_cast<documents::Tquoteform&>(d);
            form.ItemsView()->setCurrentItem(form.ItemsView()->topLevelItem(0));
            form.changeButton()->click(); // cancelled: unchanged
            // Add opens the second line dialog, which fills itself through the pick.
            form.addButton()->click();
            QCOMPARE(form.ItemsView()->topLevelItemCount(), 2);
            QCOMPARE(form.ItemsView()->topLevelItem(1)->text(5), QStringLiteral("-6,00 €"));
            form.ItemsView()->setCurrentItem(form.ItemsView()->topLevelItem(0));
            // Removing the original line leaves only the negative one, so the stored total is
            // -6,00 €.
            form.removeButton()->click();
            form.okButton()->click();
        });
        window->tbmodify()->click();
        QCOMPARE(sql(QStringLiteral("SELECT Total FROM Quotes15 WHERE Num='5';")),
                 QStringLiteral("-6,00 €\n"));
        QCOMPARE(window->listModel().rowAt(rowOf(QStringLiteral("5"))).value(5),
                 QStringLiteral("-6,00 €"));
    }
};

QTEST_MAIN(DocumentCommandsTest)
#include "test_document_commands.moc"
