/*
 * Checks the Factur-X writer from both ends. It covers the mapping of currency signs to codes, the
 * refusals for currencies and for missing data, and the routing and VAT categories the XML
 * carries. It also checks one invoice saved in a company file, whose XML is compared with its
 * stored rows. Most tests start from testing::completeInvoice and apply the Change from their data
 * row, so each row differs from a complete invoice by that change alone. The output is parsed by
 * XmlValues and queried by element path with one() and all().
 */
#include "catalogue/customer_identity.h"
#include "catalogue/customers.h"
#include "core/line_items.h"
#include "einvoicing/currency_code.h"
#include "einvoicing/facturx_xml.h"
#include "einvoicing/invoices.h"
#include "einvoicing/messages.h"
#include "einvoicing/xml_values.h"
#include "output/document_file.h"

#include <QTest>
#include <functional>

using namespace vantrel;
using einvoicing::FacturxInvoice;
using testing::crlf;
using testing::item;
using testing::XmlValues;
namespace m = einvoicing::messages;

using Change = std::function<void(FacturxInvoice&)>;
// Registers the std::function type so that QTest data rows can carry a change to apply.
Q_DECLARE_METATYPE(Change)

namespace {

// "1,03 €" as the XML writes it: "1.03".
QString xmlAmount(const QString& moneyText) {
    return getcurvalue(moneyText).replace(',', '.');
}

// "05/03/2021" as the XML writes it: "20210305".
QString xmlDate(const QString& dateText) {
    // Needs dd/MM/yyyy with a two-digit day and month, since it cuts the text at fixed positions.
    return dateText.mid(6, 4) + dateText.mid(3, 2) + dateText.mid(0, 2);
}

// Overloads testing::item by argument count: two strings give the line expected from missingData,
// and the longer calls below still build a LineItem.
QString item(const QString& what, const QString& where) {
    return m::missingItem.arg(what, where);
}

} // namespace

class TestFacturxXml : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void currencyCodes_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("code"); // empty: refused
        QTest::newRow("euro sign") << "€"
                                   << "EUR";
        // Surrounding blanks and lower case are accepted.
        QTest::newRow("code with blanks, lower case") << " eur "
                                                      << "EUR";
        QTest::newRow("dollar") << "$"
                                << "USD";
        QTest::newRow("USD") << "USD"
                             << "USD";
        QTest::newRow("pound") << "£"
                               << "GBP";
        QTest::newRow("GBP") << "gbp"
                             << "GBP";
        QTest::newRow("Swiss franc") << "Fr."
                                     << "CHF";
        QTest::newRow("CHF") << "CHF"
                             << "CHF";
        // A sign with no mapping gives no code.
        QTest::newRow("yen sign") << "¥"
                                  << "";
        QTest::newRow("old French franc") << "F"
                                          << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void currencyCodes() {
        QFETCH(QString, currency);
        QFETCH(QString, code);
        // value_or turns an absent code into an empty string, matching the empty expected code.
        QCOMPARE(einvoicing::currencyCode(currency).value_or(QString()), code);
    }

    // A currency the XML cannot name, or one the French platforms refuse without an
    // exchange rate, stops the export with a message that names it.
    void currencyRefusals_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("message");
        // An unknown currency is named as typed; a known currency other than the euro is named by
        // its code.
        QTest::newRow("unknown") << "¥" << m::unknownCurrency.arg("¥");
        QTest::newRow("dollar") << "$" << m::notInEuros.arg("USD");
        QTest::newRow("Swiss franc") << "Fr." << m::notInEuros.arg("CHF");
    }
    void currencyRefusals() {
        QFETCH(QString, currency);
        QFETCH(QString, message);
        // Only the currency differs from a complete invoice, so the refusal can only come from it.
        FacturxInvoice invoice = testing::completeInvoice();
        invoice.company.currency = currency;
        try {
            einvoicing::facturxXml(invoice);
            QFAIL("no refusal");
        } catch (const einvoicing::FacturxRefusal& refusal) {
            QCOMPARE(refusal.message, message);
        }
    }

    // The lists are compared in order, so each expected list follows the order in which
    // missingData reports its items, for example the seller postcode before the seller SIREN.
    void missingData_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("complete") << Change([](FacturxInvoice&) {}) << QStringList{};
        QTest::newRow("company without SIREN nor postcode")
            << Change([](FacturxInvoice& i) {
                   i.legal.siren.clear();
                   // A postcode made only of blanks counts as missing.
                   i.legal.postcode = "  ";
               })
            << QStringList{item(m::sellerPostcode, m::inSettingsLegal),
                           item(m::sellerSiren, m::inSettingsLegal)};
        QTest::newRow("company without name, street, city, country, e-address")
            << Change([](FacturxInvoice& i) {
                   i.company.businessName.clear();
                   // A one-line address gives no street, because the single line is not taken as
                   // one.
                   i.company.address = "69400 Villefranche-sur-Saône";
                   i.legal.city.clear();
                   i.legal.country.clear();
                   i.legal.electronicAddress.clear();
               })
            << QStringList{item(m::sellerName, m::inSettingsContact),
                           item(m::sellerStreet, m::inSettingsContact),
                           item(m::sellerCity, m::inSettingsLegal),
                           item(m::sellerCountry, m::inSettingsLegal),
                           item(m::sellerAddress, m::inSettingsLegal)};
        QTest::newRow("normal VAT without VAT number")
            << Change([](FacturxInvoice& i) { i.company.tvaIntra.clear(); })
            << QStringList{item(m::sellerVat, m::inSettingsInfos)};
        // Under the franchise the VAT number is not required, provided each line is at 0 %.
        QTest::newRow("franchise needs no VAT number") << Change([](FacturxInvoice& i) {
            i.legal.vatRegime = VatRegime::Franchise;
            i.company.tvaIntra.clear();
            i.document.items = {item("A", "Étagère", "1", 10, "0,00")};
        }) << QStringList{};
        QTest::newRow("franchise with a line at 20 %")
            << Change([](FacturxInvoice& i) { i.legal.vatRegime = VatRegime::Franchise; })
            << QStringList{item(m::franchiseRate, m::inInvoice)};
        QTest::newRow("invoice without date nor line") << Change([](FacturxInvoice& i) {
            // The empty date mask counts as no date.
            i.document.date = "  /  /    ";
            i.document.items.clear();
        }) << QStringList{item(m::invoiceDate, m::inInvoice), item(m::oneLine, m::inInvoice)};
        QTest::newRow("business in France without SIREN")
            << Change([](FacturxInvoice& i) { i.invoiceLegal.buyer->siren.clear(); })
            << QStringList{item(m::buyerSiren, m::inCustomer)};
        // For a buyer abroad, the SIREN is no longer required.
        QTest::newRow("business abroad without SIREN") << Change([](FacturxInvoice& i) {
            i.invoiceLegal.buyer->siren.clear();
            i.invoiceLegal.buyer->country = "BE";
        }) << QStringList{};
        // For a private person, only the missing electronic address is reported, not the missing
        // SIREN.
        QTest::newRow("private person without SIREN nor e-mail") << Change([](FacturxInvoice& i) {
            i.invoiceLegal.buyer->kind = PartyKind::Private;
            i.invoiceLegal.buyer->siren.clear();
            i.invoiceLegal.buyer->electronicAddress.clear();
        }) << QStringList{item(m::buyerAddress, m::inCustomer)};
        QTest::newRow("customer typed on the invoice, one-line address")
            << Change([](FacturxInvoice& i) {
                   // Without a stored buyer, the buyer's data comes from the invoice itself: a
                   // blank name and the one-line address "Paris" leave the postcode, city and
                   // country missing as well.
                   i.invoiceLegal.buyer.reset();
                   i.document.customer = " ";
                   i.document.address = "Paris";
               })
            << QStringList{
                   item(m::buyerName, m::inInvoice),   item(m::buyerPostcode, m::inCustomer),
                   item(m::buyerCity, m::inCustomer),  item(m::buyerCountry, m::inCustomer),
                   item(m::buyerSiren, m::inCustomer), item(m::buyerAddress, m::inCustomer)};
        // The complete invoice's two-line French address supplies the postcode, city and country,
        // so only the SIREN and the electronic address remain missing.
        QTest::newRow("customer typed on the invoice, French address")
            << Change([](FacturxInvoice& i) { i.invoiceLegal.buyer.reset(); })
            << QStringList{item(m::buyerSiren, m::inCustomer),
                           item(m::buyerAddress, m::inCustomer)};
    }
    void missingData() {
        QFETCH(Change, change);
        QFETCH(QStringList, missing);
        FacturxInvoice invoice = testing::completeInvoice();
        change(invoice);
        // The list is checked first, and the writer must then agree with it.
        QCOMPARE(einvoicing::missingData(invoice), missing);
        // Nothing is written then: the refusal names every missing item at once.
        try {
            const QByteArray xml = einvoicing::facturxXml(invoice);
            QVERIFY2(missing.isEmpty(), "written with data missing");
            // When the XML is written, it must parse without error.
            QVERIFY(XmlValues(xml).error.isEmpty());
        } catch (const einvoicing::FacturxRefusal& refusal) {
            QVERIFY(!missing.isEmpty());
            // The refusal names the invoice number and lists every missing item, one per line.
            QCOMPARE(refusal.message,
                     m::missingData.arg(invoice.document.num, missing.join(QLatin1Char('\n'))));
        }
    }

    // How the French platforms route the invoice, and the VAT category of its lines.
    void treatmentAndCategories_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("treatment");
        QTest::addColumn<QString>("billingMode");
        QTest::addColumn<QStringList>("categories"); // per line, then per rate
        // The added 0 % line makes two lines and two rate groups; the expected list gives the two
        // lines' categories first, then the groups' categories, with 0 % before 20 %.
        QTest::newRow("business in France, both natures, 20 % and 0 %")
            << Change(
                   [](FacturxInvoice& i) { i.document.items << item("Z", "Livre", "1", 5, "0"); })
            << "B2B"
            << "M1" << QStringList{"S", "Z", "Z", "S"};
        QTest::newRow("business abroad, goods") << Change([](FacturxInvoice& i) {
            i.invoiceLegal.buyer->siren.clear();
            i.invoiceLegal.buyer->country = "BE";
            i.invoiceLegal.terms.nature = OperationNature::Goods;
        }) << "B2BINT"
                                                << "B1" << QStringList{"S", "S"};
        // A single line at 0 % gives one line category and one rate category, both exempt.
        QTest::newRow("private person under the franchise, services")
            << Change([](FacturxInvoice& i) {
                   i.invoiceLegal.buyer->kind = PartyKind::Private;
                   i.invoiceLegal.terms.nature = OperationNature::Services;
                   i.legal.vatRegime = VatRegime::Franchise;
                   i.document.items = {item("A", "Cours", "2", 30, "0,00")};
               })
            << "B2C"
            << "S1" << QStringList{"E", "E"};
    }
    void treatmentAndCategories() {
        QFETCH(Change, change);
        QFETCH(QString, treatment);
        QFETCH(QString, billingMode);
        QFETCH(QStringList, categories);
        FacturxInvoice invoice = testing::completeInvoice();
        change(invoice);
        const XmlValues xml(einvoicing::facturxXml(invoice));
        const QStringList subjects = xml.all("IncludedNote/SubjectCode");
        // The treatment is the Content of the note whose subject code is "BAR"; if there is no
        // such note, value(-1) returns an empty string and the comparison fails.
        QCOMPARE(xml.all("IncludedNote/Content").value(subjects.indexOf("BAR")), treatment);
        QCOMPARE(xml.one("BusinessProcessSpecifiedDocumentContextParameter/ID"), billingMode);
        QCOMPARE(xml.all("ApplicableTradeTax/CategoryCode"), categories);
        const bool exempt = categories.contains("E");
        // One exemption reason, the franchise one, is expected whenever any category is exempt,
        // and none otherwise.
        QCOMPARE(xml.all("ApplicableTradeTax/ExemptionReason"),
                 exempt ? QStringList{m::franchiseReason} : QStringList{});
    }

    // The XML of a stored invoice, element by element against its stored rows: three
    // lines whose roundings add up, so that the amount due is the stored total only
    // through the rounding amount.
    void storedInvoice() {
        // The seller data checked at the end comes from this company.
        testing::DocumentFile file;
        file.fullCompany();
        settings::CompanyLegal legal = settings::readCompanyLegal(file.dqd);
        // The IBAN and the 45 days are written to the legal settings before the invoice is saved,
        // so the XML's IBAN and payment terms come from the stored settings.
        legal.iban = "FR7630006000011234567890189";
        legal.paymentDays = 45;
        settings::writeCompanyLegal(file.dqd, legal);
        // The name's <, > and & must come back from the parsed XML equal to the stored name.
        catalogue::insertCustomer(file.dqd, {"CL001", "Café <Le Zinc> & Fils",
                                             "8 quai d'Arve" + crlf + "74000 Annecy", "", "",
                                             "zinc@example.fr", ""});
        // The identity row exists once the customer is inserted; the SIREN and VAT number are
        // added to it here.
        catalogue::CustomerIdentity buyer = *catalogue::readCustomerIdentity(file.dqd, "CL001");
        buyer.siren = "404483030";
        buyer.vatNumber = "FR54404483030";
        catalogue::writeCustomerIdentity(file.dqd, "CL001", buyer);

        documents::Document document;
        document.num = "007";
        document.customer = "Café <Le Zinc> & Fils";
        document.address = "8 quai d'Arve" + crlf + "74000 Annecy";
        document.date = "10/12/2026";
        // Links the invoice to CL001 by account, instead of leaving the name to pick it.
        document.customerAccount = "CL001";
        // Three equal lines at 1,03 and 20 %, whose rounded amounts differ when summed per line or
        // per rate; the quotes and ø in the description must also survive.
        for (int i = 0; i < 3; ++i)
            document.items << item("V", "Vis \"ø6\"", "1", 1.03L, "20,00");
        // 2,5 × 4,10 gives a net of 10,25 at 5,5 %.
        document.items << item("L", "Livre", "2,5", 4.1L, "5,50");
        const MoneyFormat euro = MoneyFormat::fromSettings("2", "€");
        documents::insertDocument(file.dqd, documents::DocumentKind::Invoice, document, euro);

        // Reads the invoice back from the file, so the XML comes from the stored rows and
        // settings, not from the document built above.
        const std::optional<FacturxInvoice> invoice =
            einvoicing::readFacturxInvoice(file.dqd, "007");
        QVERIFY(invoice);
        const XmlValues xml(einvoicing::facturxXml(*invoice));
        QVERIFY2(xml.error.isEmpty(), qPrintable(xml.error));

        // The invoice row as stored; [0] is its only row.
        const QStringList row = file.dqd.query(
            "SELECT Num, Dat, Customer, Articles, Total FROM Invoices15 WHERE Num='007';")[0];
        QCOMPARE(xml.one("ExchangedDocument/ID"), row[0]);
        QCOMPARE(xml.one("ExchangedDocument/TypeCode"), "380");
        QCOMPARE(xml.one("IssueDateTime/DateTimeString"), xmlDate(row[1]));
        QCOMPARE(xml.one("BuyerTradeParty/Name"), row[2]);
        // The lines as stored in the Articles column, in order.
        const QList<LineItem> items = readLineItems(row[3]);
        QCOMPARE(xml.all("SpecifiedTradeProduct/Name").size(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(xml.all("SpecifiedTradeProduct/SellerAssignedID")[i], items[i].code);
            QCOMPARE(xml.all("SpecifiedTradeProduct/Name")[i], items[i].description);
            // Quantities use a decimal point in the XML, so 2,5 becomes 2.5.
            QCOMPARE(xml.all("BilledQuantity")[i], QString(items[i].quantity).replace(',', '.'));
            QCOMPARE(xml.all("NetPriceProductTradePrice/ChargeAmount")[i],
                     xmlAmount(items[i].unitPrice));
            QCOMPARE(xml.all("SpecifiedTradeSettlementLineMonetarySummation/LineTotalAmount")[i],
                     xmlAmount(items[i].net));
            QCOMPARE(xml.all("SpecifiedLineTradeSettlement/ApplicableTradeTax/"
                             "RateApplicablePercent")[i],
                     QString(items[i].rate).replace(',', '.'));
        }
        // The amount due is the stored total, 14,53.
        QCOMPARE(xml.one("DuePayableAmount"), xmlAmount(row[4]));
        // 3 × 1,03 at 20 % and 10,25 at 5,5 %: VAT 0,62 + 0,56, lines 3,72 + 10,81.
        QCOMPARE(xml.one("TaxBasisTotalAmount"), "13.34");
        QCOMPARE(xml.one("TaxTotalAmount"), "1.18");
        QCOMPARE(xml.one("GrandTotalAmount"), "14.52");
        // Bases of 3,09 + 10,25 = 13,34 plus VAT of 1,18 give 14,52, while the stored total adds
        // the rounded lines, 3,72 + 10,81 = 14,53; the 0,01 between them is the rounding amount.
        QCOMPARE(xml.one("RoundingAmount"), "0.01");
        // EUR comes from the € sign of the company's currency.
        QCOMPARE(xml.one("TaxTotalAmount@currencyID"), "EUR");

        // The buyer data is checked against the invoice's legal row, not against the customer's
        // current identity.
        const QStringList legalRow = file.dqd.query(
            "SELECT DueDate, BuyerSiren, BuyerTvaintra, BuyerPostcode, BuyerCity, BuyerEAddress, "
            "BuyerEScheme FROM InvoicesLegal30 WHERE Num='007';")[0];
        QCOMPARE(xml.one("DueDateDateTime/DateTimeString"), xmlDate(legalRow[0]));
        QCOMPARE(xml.one("BuyerTradeParty/SpecifiedLegalOrganization/ID"), legalRow[1]);
        QCOMPARE(xml.one("BuyerTradeParty/SpecifiedLegalOrganization/ID@schemeID"), "0002");
        QCOMPARE(xml.one("BuyerTradeParty/SpecifiedTaxRegistration/ID"), legalRow[2]);
        QCOMPARE(xml.one("BuyerTradeParty/PostalTradeAddress/PostcodeCode"), legalRow[3]);
        QCOMPARE(xml.one("BuyerTradeParty/PostalTradeAddress/CityName"), legalRow[4]);
        // The first line of the invoice's address.
        QCOMPARE(xml.one("BuyerTradeParty/PostalTradeAddress/LineOne"), "8 quai d'Arve");
        QCOMPARE(xml.one("BuyerTradeParty/URIUniversalCommunication/URIID"), legalRow[5]);
        QCOMPARE(xml.one("BuyerTradeParty/URIUniversalCommunication/URIID@schemeID"), legalRow[6]);

        QCOMPARE(xml.one("SellerTradeParty/Name"), "Menuiserie Lefèvre & Fils");
        QCOMPARE(xml.one("SellerTradeParty/SpecifiedLegalOrganization/ID"), "512345678");
        QCOMPARE(xml.one("SellerTradeParty/SpecifiedTaxRegistration/ID"), "FR41512345678");
        QCOMPARE(xml.one("SellerTradeParty/PostalTradeAddress/LineTwo"),
                 "Zone artisanale du Bois-Joli");
        QCOMPARE(xml.one("SellerTradeParty/PostalTradeAddress/CityName"), "Villefranche-sur-Saône");
        QCOMPARE(xml.one("SellerTradeParty/PostalTradeAddress/CountryID"), "FR");
        QCOMPARE(xml.one("IBANID"), "FR7630006000011234567890189");
        // The terms text carries the 45 days written above.
        QCOMPARE(xml.one("SpecifiedTradePaymentTerms/Description"), m::paymentTerms.arg(45));
    }
};

QTEST_GUILESS_MAIN(TestFacturxXml)
#include "test_facturx_xml.moc"
