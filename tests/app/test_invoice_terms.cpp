// The invoice dialog's terms and the VAT per rate of both document dialogs, driven from
// the main window through the real dialogs down to the stored rows.
#include "app/catalogue_commands.h"
#include "app/document_commands.h"
#include "app/main_form.h"
#include "catalogue/pick_window.h"
#include "core/messages.h"
#include "documents/add_article_form.h"
#include "documents/document_form.h"
#include "documents/invoice_terms_box.h"
#include "documents/messages.h"
#include "documents/vat_table.h"
#include "platform/money_field.h"
#include "platform/number_box.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace vantrel;
using documents::TInvForm;
using lists::Folder;
using testing::PromptKind;

namespace {

// Qualified class names the modal hooks match, one per dialog class that these tests drive.
const QString invClass = QStringLiteral("vantrel::documents::TInvForm");
const QString quoteClass = QStringLiteral("vantrel::documents::Tquoteform");
const QString lineClass = QStringLiteral("vantrel::documents::TAddArticleform");
const QString customerPickClass = QStringLiteral("vantrel::catalogue::Tcusthintform");

// Builds a SQL string expression for one line of seven fields: code, "Ligne " plus the code,
// quantity 1, the net amount twice, gross and rate; each field, the last included, is followed by
// CR LF.
QString item(const QString& code, const QString& net, const QString& gross, const QString& rate) {
    // Closes the current literal, appends CR LF and opens the next one, so join yields
    // 'A'||char(13,10)||'Ligne A'||… within a single SQL expression.
    const QString sep = QStringLiteral("'||char(13,10)||'");
    return QStringLiteral("'") +
           QStringList{code, QStringLiteral("Ligne ") + code, QStringLiteral("1"), net, net, gross,
                       rate}
               .join(sep) +
           sep + QStringLiteral("'");
}

// Payment terms of 45 days, goods by default; two customers of the same name with
// different SIRENs; invoice 20 at three rates, with three small lines whose roundings
// add up to one cent more than the rates' VATs.
const QString fixtureSql =
    QStringLiteral(
        "CREATE TABLE VerInfo (VerNum Text); INSERT INTO VerInfo VALUES ('vantr15');"
        "CREATE TABLE Settings15 (Nom TEXT,Adresse TEXT,Email TEXT,Telephone TEXT,Fax TEXT,Siteweb "
        "TEXT,"
        "Monnaie TEXT,Taux TEXT,Logo TEXT,Decimals TEXT,Taux2 TEXT);"
        "INSERT INTO Settings15 VALUES ('Garnier','','','','','','€','20,00','','2','5,50');"
        "CREATE TABLE CompanyLegal30 (Siren TEXT,LegalForm TEXT,Capital TEXT,Register "
        "TEXT,VatRegime TEXT,"
        "Postcode TEXT,City TEXT,Country TEXT,EAddress TEXT,EScheme TEXT,Nature TEXT,PaymentDays "
        "TEXT,Penalty TEXT,"
        "Indemnity TEXT,Discount TEXT,Iban TEXT,Bic TEXT,Insurance TEXT,FacturX TEXT);"
        "INSERT INTO CompanyLegal30 (Nature, PaymentDays) VALUES ('Biens','45');"
        "CREATE TABLE Customers15 (Account TEXT,Customer TEXT,Address TEXT,Tel TEXT,Fax TEXT,Email "
        "TEXT,Notes TEXT);"
        "INSERT INTO Customers15 VALUES ('CL001','Dupont SA','1 rue Haute','','','','');"
        "INSERT INTO Customers15 VALUES ('CL002','Dupont SA','9 quai Bas','','','','');"
        "CREATE TABLE CustomersLegal30 (Account TEXT,Kind TEXT,Siren TEXT,Siret TEXT,Tvaintra "
        "TEXT,Postcode TEXT,"
        "  City TEXT,Country TEXT,EAddress TEXT,EScheme TEXT );"
        "INSERT INTO CustomersLegal30 VALUES "
        "('CL001','Entreprise','412356875','','','','','FR','','');"
        "INSERT INTO CustomersLegal30 VALUES "
        "('CL002','Entreprise','520147935','','','','','FR','','');"
        "CREATE TABLE Articles15 (Code TEXT,Description TEXT,Price TEXT,Quantity TEXT,Vat TEXT);"
        "CREATE TABLE Invoices15 (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax "
        "TEXT,Email TEXT,"
        "Printed TEXT,Sent TEXT,Paid TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,Total TEXT);"
        "CREATE TABLE Quotes15 (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax "
        "TEXT,Email TEXT,"
        "Printed TEXT,Invoiced TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,Total TEXT);"
        "INSERT INTO Quotes15 VALUES ('5','Bernard','','20/11/2026','','','','Non','Non','','',") +
    item("Q", "9,98 €", "11,98 €", "20,00") +
    QStringLiteral(",'11,98 €');"
                   "INSERT INTO Invoices15 VALUES "
                   "('20','Martin','','01/12/2026','','','','Non','Non','Non','','',") +
    QStringList{
        item("A", "100,00 €", "120,00 €", "20,00"), item("B", "50,00 €", "55,00 €", "10,00"),
        item("C", "10,00 €", "10,55 €", "5,50"),    item("D", "0,03 €", "0,04 €", "20,00"),
        item("E", "0,03 €", "0,04 €", "20,00"),     item("F", "0,03 €", "0,04 €", "20,00")}
        .join(QStringLiteral("||")) +
    QStringLiteral(",'185,67 €');");

// Flattens each top-level item into its cells joined by '|', so a VAT row reads "rate|base|VAT"
// and an empty cell leaves "||".
QStringList tableRows(const QTreeWidget& table) {
    QStringList rows;
    for (int r = 0; r < table.topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << table.topLevelItem(r)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Only valid for a dialog registered under invClass; the cast is unchecked.
TInvForm& invForm(QDialog& d) {
    return static_cast<TInvForm&>(d);
}

} // namespace

class InvoiceTermsTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    void show(Folder folder) {
        // Catalogue commands go first because the document commands take what
        // installCatalogueCommands returns.
        openWindow(folder, [](app::TMainForm& w) {
            app::installDocumentCommands(w, app::installCatalogueCommands(w));
        });
    }

    // sql joins columns with '|' and ends each row with a newline, so empty terms show as adjacent
    // bars.
    QString legalRow(const QString& num) {
        return sql(
            QStringLiteral(
                "SELECT DueDate, DeliveryDate, Nature, BuyerRef, BuyerSiren FROM InvoicesLegal30 "
                "WHERE Num='%1';")
                .arg(num));
    }

private Q_SLOTS:
    // Each test starts on the fixture file, where invoice 20 is the only invoice and quote 5 the
    // only quote.
    void init() { freshDatabase(QStringLiteral("terms.vtdb"), fixtureSql); }

    void cleanup() { finish(); }

    // A new invoice: the due date is the date + 45 days and follows the date; the
    // delivery date is typed short and stored in full; the customer picked (the second
    // of two of the same name) gives its own identifiers to the invoice's copy.
    void newInvoiceWithItsTerms() {
        show(Folder::Invoices);
        // Row 1 is the second of the two "Dupont SA" customers, CL002, whose address and SIREN the
        // later checks expect.
        test->modal.once(customerPickClass,
                         [](QDialog& d) { static_cast<catalogue::PickWindow&>(d).chooseRow(1); });
        test->modal.once(invClass, [](QDialog& d) {
            TInvForm& form = invForm(d);
            documents::InvoiceTermsBox& terms = *form.termsBox();
            QCOMPARE(terms.eddue()->text(), QStringLiteral("25/01/2027"));
            QVERIFY(terms.eddelivery()->text().isEmpty());
            QCOMPARE(terms.ednature()->currentText(), QStringLiteral("Biens"));
            // 1 December 2026 + 45 days: 30 days reach 31 December, 15 more give 15/01/2027,
            // checked on the next line.
            form.eddate()->setDate(QDate(2026, 12, 1));
            QCOMPARE(terms.eddue()->text(), QStringLiteral("15/01/2027"));
            terms.eddelivery()->setText(QStringLiteral("5/12/2026"));
            // Index 2 is the nature stored below as "Biens et services".
            terms.ednature()->setCurrentIndex(2);
            terms.edbuyerref()->setText(QStringLiteral("BC-2026-117"));
            form.customerButton()->click();
            // "9 quai Bas" is the address of CL002, so the pick really took the second namesake.
            QCOMPARE(form.edaddress()->toPlainText(), QStringLiteral("9 quai Bas"));
            form.okButton()->click();
            // After OK the short date is written out in full with a two-digit day.
            QCOMPARE(terms.eddelivery()->text(), QStringLiteral("05/12/2026"));
        });
        window->Tbnew()->click();
        // The new invoice follows 20, hence 21; 520147935 is the SIREN of CL002 and not of CL001.
        QCOMPARE(legalRow(QStringLiteral("21")),
                 QStringLiteral("15/01/2027|05/12/2026|Biens et services|BC-2026-117|520147935\n"));
    }

    // A due date typed by the user stays when the date changes; one before the date is
    // saved after a warning. A name typed over the picked customer drops its account.
    void typedDueDateStays() {
        show(Folder::Invoices);
        test->modal.once(customerPickClass,
                         [](QDialog& d) { static_cast<catalogue::PickWindow&>(d).chooseRow(1); });
        test->modal.once(invClass, [this](QDialog& d) {
            TInvForm& form = invForm(d);
            documents::InvoiceTermsBox& terms = *form.termsBox();
            terms.eddue()->selectAll();
            terms.eddue()->setFocus();
            // Typed through key events into the selected text, rather than with setText, so the
            // due date counts as the user's own entry.
            QTest::keyClicks(terms.eddue(), QStringLiteral("1/12/2026"));
            // Moving the date to 10 December would give 23/01/2027 by the 45-day rule; the typed
            // due date stays instead.
            form.eddate()->setDate(QDate(2026, 12, 10));
            QCOMPARE(terms.eddue()->text(), QStringLiteral("1/12/2026"));
            form.customerButton()->click();
            form.edcustomer()->setFocus();
            // Keys appended to the picked name change the customer, which then carries no account
            // and no SIREN.
            QTest::keyClicks(form.edcustomer(), QStringLiteral(" et Fils"));
            // First a Warning about the due date preceding the date, then a Question answered No;
            // both must be queued before OK.
            test->prompts.expect(PromptKind::Warning)
                .expect(PromptKind::Question, platform::Answer::No);
            form.okButton()->click();
            QCOMPARE(test->prompts.shown.at(0).text, documents::messages::dueBeforeDate);
        });
        window->Tbnew()->click();
        // The due date is stored in full, and BuyerSiren stays empty because the typed-over name
        // lost the picked account.
        QCOMPARE(legalRow(QStringLiteral("21")), QStringLiteral("01/12/2026||Biens||\n"));
    }

    // Wrong dates are refused with the message naming the field; the dialog keeps what
    // was typed and nothing is stored.
    void wrongDatesAreRefused_data() {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("message");
        // 31/02 has the right shape but is not a calendar date; it is refused with the same
        // message as text that is no date at all.
        QTest::newRow("due 31 February")
            << "31/02/2027"
            << "" << vantrel::messages::dateShape.arg(vantrel::messages::dueDateField);
        QTest::newRow("due in words")
            << "fin janvier"
            << "" << vantrel::messages::dateShape.arg(vantrel::messages::dueDateField);
        // A delivery date without its year is refused, and the message names the delivery field
        // instead of the due one.
        QTest::newRow("delivery without year")
            << ""
            << "05/12" << vantrel::messages::dateShape.arg(vantrel::messages::deliveryDateField);
    }

    void wrongDatesAreRefused() {
        QFETCH(QString, due);
        QFETCH(QString, delivery);
        QFETCH(QString, message);
        show(Folder::Invoices);
        test->modal.once(invClass, [&](QDialog& d) {
            TInvForm& form = invForm(d);
            documents::InvoiceTermsBox& terms = *form.termsBox();
            // A customer is filled in so that the only thing refused is the date.
            form.edcustomer()->setText(QStringLiteral("Gardé"));
            terms.eddue()->setText(due);
            terms.eddelivery()->setText(delivery);
            terms.edbuyerref()->setText(QStringLiteral("REF-1"));
            test->prompts.expect(PromptKind::Warning);
            form.okButton()->click();
            QCOMPARE(test->prompts.shown.constLast().text, message);
            QVERIFY(form.isVisible());
            QCOMPARE(terms.eddue()->text(), due);
            QCOMPARE(terms.eddelivery()->text(), delivery);
            QCOMPARE(terms.edbuyerref()->text(), QStringLiteral("REF-1"));
            QCOMPARE(form.edcustomer()->text(), QStringLiteral("Gardé"));
            form.cancelButton()->click();
        });
        window->Tbnew()->click();
        // Only invoice 20 from the fixture remains: the refusal and the Cancel stored nothing.
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Invoices15;")), QStringLiteral("1\n"));
    }

    // An invoice of the previous version (no row of its own) shows the defaults, and
    // its VAT per rate with the cent of rounding; the table follows the lines removed
    // and added. Saved, it gets its row with those defaults.
    void storedInvoiceShowsItsVatPerRate() {
        show(Folder::Invoices);
        // Invoice 20 has no InvoicesLegal30 row yet, so the dialog must build its terms from the
        // defaults.
        window->listview()->selectRow(rowOf(QStringLiteral("20")));
        // Used later by the add button: 2 × 10,00 € at 10 % adds 20,00 € to the 10 % base.
        test->modal.once(lineClass, [](QDialog& d) {
            auto& line = static_cast<documents::TAddArticleform&>(d);
            line.edcode()->setText(QStringLiteral("G"));
            line.eddescription()->setText(QStringLiteral("Dépose"));
            line.edquantity()->setText(QStringLiteral("2"));
            line.edunitprice()->setAmountText(QStringLiteral("10"));
            line.edvat()->setText(QStringLiteral("10,00"));
            line.okButton()->click();
        });
        test->modal.once(invClass, [](QDialog& d) {
            TInvForm& form = invForm(d);
            // The invoice date 01/12/2026 plus the 45 default days.
            QCOMPARE(form.termsBox()->eddue()->text(), QStringLiteral("15/01/2027"));
            // The 20 % base 100,09 € gives 20,018, so 20,02 €; VAT total 25,57 € plus net 160,09 €
            // is 185,66 €, and each 0,03 € line rounds to 0,04 € gross, so the lines sum to 185,67
            // € and one cent is shown as rounding.
            QCOMPARE(tableRows(*form.vatTable()),
                     (QStringList{"5,50 %|10,00 €|0,55 €", "10,00 %|50,00 €|5,00 €",
                                  "20,00 %|100,09 €|20,02 €", "Total|160,09 €|25,57 €",
                                  "Arrondi||0,01 €", "Total TTC||185,67 €"}));
            QTreeWidget* items = form.ItemsView();
            // Removes the last three lines, D, E and F, the ones whose roundings caused the extra
            // cent.
            for (int i = 0; i < 3; ++i) {
                items->setCurrentItem(items->topLevelItem(items->topLevelItemCount() - 1));
                form.removeButton()->click();
            }
            // Without the small lines the rates add up exactly, so no rounding row appears.
            QCOMPARE(tableRows(*form.vatTable()),
                     (QStringList{"5,50 %|10,00 €|0,55 €", "10,00 %|50,00 €|5,00 €",
                                  "20,00 %|100,00 €|20,00 €", "Total|160,00 €|25,55 €",
                                  "Total TTC||185,55 €"}));
            form.addButton()->click();
            // Row 1 is the 10 % rate: base 50,00 + 20,00 = 70,00 €, VAT 7,00 €.
            QCOMPARE(tableRows(*form.vatTable()).at(1), QStringLiteral("10,00 %|70,00 €|7,00 €"));
            form.okButton()->click();
        });
        window->tbmodify()->click();
        // Saving creates the invoice's terms row with the due date and nature it was shown with.
        QCOMPARE(legalRow(QStringLiteral("20")), QStringLiteral("15/01/2027||Biens||\n"));
    }

    // The quote dialog shows the VAT per rate too, and no invoice terms.
    void quoteShowsItsVatPerRate() {
        // Quote 5 has one line, 9,98 € net at 20 %.
        show(Folder::Quotes);
        window->listview()->selectRow(rowOf(QStringLiteral("5")));
        test->modal.once(quoteClass, [](QDialog& d) {
            auto& form = static_cast<documents::Tquoteform&>(d);
            // 9,98 × 20 % = 1,996, shown as 2,00 €; 9,98 + 2,00 = 11,98 € matches the stored
            // total, so no rounding row.
            QCOMPARE(tableRows(*form.vatTable()),
                     (QStringList{"20,00 %|9,98 €|2,00 €", "Total|9,98 €|2,00 €",
                                  "Total TTC||11,98 €"}));
            // The quote dialog holds no terms box among its children.
            QVERIFY(!form.findChild<documents::InvoiceTermsBox*>());
            form.cancelButton()->click();
        });
        window->tbmodify()->click();
    }
};

// Builds a main function that runs every private slot of InvoiceTermsTest in declaration order.
QTEST_MAIN(InvoiceTermsTest)
#include "test_invoice_terms.moc"
