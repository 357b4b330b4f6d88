// The customer dialog's identification through the main window: the identifiers typed
// are saved with the customer, the place follows the address until one is typed, the
// electronic address follows the SIREN or the e-mail, and wrong identifiers are refused
// with everything typed kept.
#include "app/catalogue_commands.h"
#include "app/main_form.h"
#include "catalogue/cust_form.h"
#include "catalogue/identity_fields.h"
#include "core/messages.h"
#include "platform/number_box.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantrel;
using catalogue::IdentityFields;
using catalogue::Tcustform;
using lists::Folder;
using testing::PromptKind;

namespace {

// Class name of the customer dialog. Each test passes it to test->modal.once with a script for the
// dialog, and registers that before the button click that opens the dialog, so the script runs
// while the click is in progress and the checks after the click see what it stored.
const QString custClass = QStringLiteral("vantrel::catalogue::Tcustform");

// One customer, CL007, with a two-line address joined by char(13,10) (CR LF) and its
// CustomersLegal30 row, which has an empty EAddress. There is a settings row and there are empty
// article and invoice tables. Every new customer made by these tests is therefore expected as
// CL008, the account after CL007.
const QString fixtureSql = QStringLiteral(
    "CREATE TABLE VerInfo (VerNum Text); INSERT INTO VerInfo VALUES ('vantr15');"
    "CREATE TABLE Settings15 (Nom TEXT,Adresse TEXT,Email TEXT,Telephone TEXT,Fax TEXT,Siteweb "
    "TEXT,"
    "Monnaie TEXT,Taux TEXT,Logo TEXT,Decimals TEXT,Taux2 TEXT);"
    "INSERT INTO Settings15 VALUES ('Garnier','','','','','','€','20,00','','2','5,50');"
    "CREATE TABLE Customers15 (Account TEXT,Customer TEXT,Address TEXT,Tel TEXT,Fax TEXT,Email "
    "TEXT,Notes TEXT);"
    "INSERT INTO Customers15 VALUES ('CL007','Dupont SA','12 rue Haute'||char(13,10)||'75001 "
    "Paris','0102','',"
    "  'compta@dupont.fr','');"
    "CREATE TABLE CustomersLegal30 (Account TEXT,Kind TEXT,Siren TEXT,Siret TEXT,Tvaintra "
    "TEXT,Postcode TEXT,"
    "  City TEXT,Country TEXT,EAddress TEXT,EScheme TEXT );"
    "INSERT INTO CustomersLegal30 VALUES "
    "('CL007','Entreprise','412356875','41235687500010','FR52412356875',"
    "  '75001','Paris','FR','','');"
    "CREATE TABLE Articles15 (Code TEXT,Description TEXT,Price TEXT,Quantity TEXT,Vat TEXT);"
    "CREATE TABLE Invoices15 (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax TEXT,Email "
    "TEXT,"
    "Printed TEXT,Sent TEXT,Paid TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,Total TEXT);");

// Ends with a space so that each test can append its own WHERE clause. As the expected strings
// show, sql returns the columns joined by '|' and ends each row with '\n'.
const QString legalColumns = QStringLiteral("SELECT Kind, Siren, Siret, Tvaintra, Postcode, City, "
                                            "Country, EAddress, EScheme FROM CustomersLegal30 ");

// Valid only because the dialog handed to the script was matched on custClass.
Tcustform& custForm(QDialog& d) {
    return static_cast<Tcustform&>(d);
}

} // namespace

// Each private slot is a Qt Test function, and init and cleanup run around every one of them, so
// each test gets its own database and window.
class CustomerIdentificationTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    void show() {
        // Opens the main window on the customer list, with the catalogue commands installed by the
        // lambda; only then do Tbnew and tbmodify open the customer dialog in these tests.
        openWindow(Folder::Customers, [](app::TMainForm& w) { app::installCatalogueCommands(w); });
    }

private Q_SLOTS:
    // A fresh file from fixtureSql for every test, so the account numbers and row counts checked
    // at the end depend on no earlier test.
    void init() { freshDatabase(QStringLiteral("identification.vtdb"), fixtureSql); }

    void cleanup() { finish(); }

    // A new business: the place read from the address as it is typed, identifiers
    // typed with blanks stored without them, the electronic address at the SIREN.
    void newBusinessCustomer() {
        show();
        test->modal.once(custClass, [](QDialog& d) {
            Tcustform& form = custForm(d);
            IdentityFields& id = *form.identityFields();
            QCOMPARE(id.title(), QStringLiteral("Identification"));
            QCOMPARE(id.edkind()->currentText(), QStringLiteral("Entreprise"));
            QVERIFY(id.edpostcode()->text().isEmpty());
            form.edcustomer()->setText(QStringLiteral("Atelier Roux"));
            form.edaddress()->setFocus();
            // Typed line by line (keyClicks knows no accents).
            form.edaddress()->insertPlainText(QStringLiteral("3 place du Marché\n"));
            // With only the first line typed there is nothing in the postcode yet: the place is
            // read from a later line of the address.
            QVERIFY(id.edpostcode()->text().isEmpty());
            form.edaddress()->insertPlainText(QStringLiteral("69400 Villefranche-sur-Saône"));
            // Typing the second line fills the postcode, the city and the country together, from
            // the text of the address.
            QCOMPARE(id.edpostcode()->text(), QStringLiteral("69400"));
            QCOMPARE(id.edcity()->text(), QStringLiteral("Villefranche-sur-Saône"));
            QCOMPARE(id.edcountry()->text(), QStringLiteral("FR"));
            // Blanks inside the numbers and a lowercase "fr" in the VAT number, to check how they
            // are stored.
            id.edsiren()->setText(QStringLiteral("520 147 935"));
            id.edsiret()->setText(QStringLiteral("520 147 935 00016"));
            id.edvat()->setText(QStringLiteral("fr64 520 147 935"));
            form.okButton()->click();
        });
        window->Tbnew()->click();
        // CL008 proves the dialog numbered the new customer after the only existing account,
        // CL007.
        QCOMPARE(sql(QStringLiteral("SELECT Customer FROM Customers15 WHERE Account='CL008';")),
                 QStringLiteral("Atelier Roux\n"));
        // Stored without blanks and with the VAT number in upper case. For a business the
        // electronic address is the SIREN, with scheme 0225.
        QCOMPARE(
            sql(legalColumns + QStringLiteral("WHERE Account='CL008';")),
            QStringLiteral(
                "Entreprise|520147935|52014793500016|FR64520147935|69400|Villefranche-sur-Saône|FR|"
                "520147935|0225\n"));
    }

    // A private person abroad: the place typed stops following the address; the
    // electronic address is the e-mail address.
    void newPrivateCustomerAbroad() {
        show();
        test->modal.once(custClass, [](QDialog& d) {
            Tcustform& form = custForm(d);
            IdentityFields& id = *form.identityFields();
            form.edcustomer()->setText(QStringLiteral("Anne Lefèvre"));
            form.edemail()->setText(QStringLiteral("anne@exemple.be"));
            // Index 1 is the kind stored as "Particulier" in the check below.
            id.edkind()->setCurrentIndex(1);
            id.edpostcode()->setFocus();
            // Keys are typed into the place fields, as a user would type them, before the address
            // is set.
            QTest::keyClicks(id.edpostcode(), QStringLiteral("1000"));
            QTest::keyClicks(id.edcity(), QStringLiteral("Bruxelles"));
            QTest::keyClicks(id.edcountry(), QStringLiteral("be"));
            // An address with a French postcode typed afterwards leaves them alone.
            form.edaddress()->setPlainText(QStringLiteral("Rue Haute 5\n75001 Paris"));
            // The postcode typed by hand is kept although the new address has a readable postcode.
            QCOMPARE(id.edpostcode()->text(), QStringLiteral("1000"));
            form.okButton()->click();
        });
        window->Tbnew()->click();
        // A private person has no SIREN, SIRET or VAT number. The country is stored in upper case
        // ("be" becomes BE), and the electronic address is the e-mail with scheme EM.
        QCOMPARE(sql(legalColumns + QStringLiteral("WHERE Account='CL008';")),
                 QStringLiteral("Particulier||||1000|Bruxelles|BE|anne@exemple.be|EM\n"));
    }

    // An address of one line has no postcode to read: the place stays empty.
    void oneLineAddressLeavesThePlaceEmpty() {
        show();
        test->modal.once(custClass, [](QDialog& d) {
            Tcustform& form = custForm(d);
            form.edcustomer()->setText(QStringLiteral("Sans ville"));
            form.edaddress()->setPlainText(QStringLiteral("Lieu-dit Les Granges"));
            QVERIFY(form.identityFields()->edpostcode()->text().isEmpty());
            QVERIFY(form.identityFields()->edcountry()->text().isEmpty());
            form.okButton()->click();
        });
        window->Tbnew()->click();
        // Postcode, city and country all stored empty.
        QCOMPARE(
            sql(QStringLiteral(
                "SELECT Postcode, City, Country FROM CustomersLegal30 WHERE Account='CL008';")),
            QStringLiteral("||\n"));
    }

    // The stored identifiers are shown; a change of SIRET and of account number is
    // saved on the one row of the customer.
    void modifiedCustomer() {
        show();
        // rowOf finds the list row of CL007, so the Modify button opens that customer.
        window->listview()->selectRow(rowOf(QStringLiteral("CL007")));
        test->modal.once(custClass, [](QDialog& d) {
            Tcustform& form = custForm(d);
            IdentityFields& id = *form.identityFields();
            QCOMPARE(id.edsiren()->text(), QStringLiteral("412356875"));
            QCOMPARE(id.edsiret()->text(), QStringLiteral("41235687500010"));
            QCOMPARE(id.edvat()->text(), QStringLiteral("FR52412356875"));
            QCOMPARE(id.edcity()->text(), QStringLiteral("Paris"));
            // Shown as the SIREN even though the stored EAddress is empty: the dialog derives it
            // when loading.
            QCOMPARE(id.edelectronic()->text(), QStringLiteral("412356875"));
            id.edsiret()->setText(QStringLiteral("41235687500028"));
            // Typing "9" gives the account CL009, as the query below shows.
            form.edaccount()->setText(QStringLiteral("9"));
            form.okButton()->click();
        });
        window->tbmodify()->click();
        // Exactly one row comes back, so the legal row was updated in place and its account
        // followed the change, rather than a second row being added.
        QCOMPARE(sql(QStringLiteral("SELECT Account, Siret FROM CustomersLegal30;")),
                 QStringLiteral("CL009|41235687500028\n"));
    }

    // Each wrong identifier is refused on OK with the checker's message; the dialog
    // stays open with every field as typed and nothing is stored.
    void wrongIdentifiersAreRefused_data() {
        // One row per refused case. Each fills a single faulty field (or a SIREN plus one other),
        // and its expected message is built from messages with `who` as the customer wording.
        QTest::addColumn<QString>("siren");
        QTest::addColumn<QString>("siret");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("message");
        const QString who = vantrel::messages::ofCustomer;
        QTest::newRow("SIREN key") << "520 147 936"
                                   << ""
                                   << ""
                                   << "" << vantrel::messages::sirenKey.arg(who);
        // Ten digits instead of nine: refused for its length, before any key check.
        QTest::newRow("SIREN of 10 digits") << "5201479350"
                                            << ""
                                            << ""
                                            << "" << vantrel::messages::sirenLength.arg(who);
        // The SIRET of the fixture customer put with a different SIREN; the message quotes the
        // SIREN typed.
        QTest::newRow("SIRET of another SIREN")
            << "520147935"
            << "41235687500010"
            << ""
            << "" << vantrel::messages::siretSiren.arg(who, QStringLiteral("520147935"));
        QTest::newRow("SIRET key") << ""
                                   << "52014793500017"
                                   << ""
                                   << "" << vantrel::messages::siretKey.arg(who);
        QTest::newRow("VAT key") << ""
                                 << ""
                                 << "FR00520147935"
                                 << "" << vantrel::messages::vatFrenchKey.arg(who);
        QTest::newRow("VAT of no SIREN") << ""
                                         << ""
                                         << "FR00123456789"
                                         << "" << vantrel::messages::vatFrenchSiren.arg(who);
        // A valid VAT number belonging to the fixture SIREN, next to another SIREN typed in the
        // same dialog.
        QTest::newRow("VAT of another SIREN")
            << "520147935"
            << ""
            << "FR52412356875"
            << "" << vantrel::messages::vatSiren.arg(who, QStringLiteral("520147935"));
        // A country written as a name rather than a code.
        QTest::newRow("country by name") << ""
                                         << ""
                                         << ""
                                         << "France" << vantrel::messages::countryCode.arg(who);
    }

    void wrongIdentifiersAreRefused() {
        QFETCH(QString, siren);
        QFETCH(QString, siret);
        QFETCH(QString, vat);
        QFETCH(QString, country);
        QFETCH(QString, message);
        show();
        // Captures by reference because the fetched values are read inside the script, which runs
        // during the click at the end of the test.
        test->modal.once(custClass, [&](QDialog& d) {
            Tcustform& form = custForm(d);
            IdentityFields& id = *form.identityFields();
            form.edcustomer()->setText(QStringLiteral("Client refusé"));
            form.edaddress()->setPlainText(QStringLiteral("1 rue Basse\n13001 Marseille"));
            id.edsiren()->setText(siren);
            id.edsiret()->setText(siret);
            id.edvat()->setText(vat);
            // When the row gives no country, the field keeps what the Marseille address filled in.
            if (!country.isEmpty())
                id.edcountry()->setText(country);
            test->prompts.expect(PromptKind::Warning);
            form.okButton()->click();
            // The warning recorded last by the prompt harness must carry the exact message of this
            // row.
            QCOMPARE(test->prompts.shown.constLast().text, message);
            // A refusal leaves the dialog open, and the fields below prove that nothing typed was
            // cleared.
            QVERIFY(form.isVisible());
            QCOMPARE(form.edcustomer()->text(), QStringLiteral("Client refusé"));
            QCOMPARE(id.edsiret()->text(), siret);
            QCOMPARE(id.edvat()->text(), vat);
            QCOMPARE(id.edcity()->text(), QStringLiteral("Marseille"));
            // Cancel closes the dialog; the counts below then show that nothing was written by the
            // refused OK or by the cancel.
            form.cancelButton()->click();
        });
        window->Tbnew()->click();
        // Still only CL007 in both tables.
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Customers15;")), QStringLiteral("1\n"));
        QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM CustomersLegal30;")),
                 QStringLiteral("1\n"));
    }
};

QTEST_MAIN(CustomerIdentificationTest)
#include "test_customer_identification.moc"
