// The printed invoice of a French business: the VAT table, the rounding line, the due
// date, the parties' identifiers and the legal mentions, laid out so that no text is
// lost; and a template without these elements, which prints as it always did.
#include "catalogue/customer_identity.h"
#include "core/line_items.h"
#include "core/vat_breakdown.h"
#include "document_file.h"
#include "documents/invoice_legal.h"
#include "output/document_output.h"
#include "output/generate_report.h"
#include "output/legal_blocks.h"
#include "platform/report/report.h"
#include "settings/legal_settings.h"
#include "support/test_files.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace vantrel;
using output::DocumentKind;
using report::Element;
using report::Report;

Q_DECLARE_METATYPE(DocumentKind)
Q_DECLARE_METATYPE(OperationNature)

namespace {

QString shippedTemplate() {
    return QDir(testing::binDir()).filePath(QStringLiteral("facture.rav"));
}

QString plainTemplate() {
    return QDir(qEnvironmentVariable("VANTREL_SOURCE_DIR"))
        .filePath(QStringLiteral("tests/output/fixtures/facture-without-legal-blocks.rav"));
}

const MoneyFormat euros = MoneyFormat::fromSettings(QStringLiteral("2"), QStringLiteral("€"));

LineItem line(const QString& code, const QString& quantity, long double unit, const QString& rate) {
    return makeLineItem(code, QStringLiteral("Fourniture ") + code, quantity, unit, rate, euros);
}

// n lines cycling through 20, 10 and 5,5 %.
QList<LineItem> threeRates(int n) {
    const QStringList rates = {QStringLiteral("20,00"), QStringLiteral("10,00"),
                               QStringLiteral("5,50")};
    QList<LineItem> items;
    for (int i = 1; i <= n; ++i)
        items << line(QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("3"),
                      i + 0.37L, rates[(i - 1) % 3]);
    return items;
}

// Unique words, so that a lost or repeated piece shows.
QString numberedWords(const QString& stem, int count) {
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words << stem + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    return words.join(QLatin1Char(' '));
}

// The texts of the elements created as `requested`, `requested`1, ... in their order.
QStringList created(const Report& report, const QString& requested) {
    QStringList texts;
    for (const report::Page& page : report.pages)
        for (const Element& e : page.elements)
            if (e.name == requested || QRegularExpression(QStringLiteral("^%1\\d+$").arg(requested))
                                           .match(e.name)
                                           .hasMatch())
                texts << e.text;
    return texts;
}

const Element* find(const Report& report, const QString& name) {
    for (const report::Page& page : report.pages)
        if (const Element* e = page.find(name))
            return e;
    return nullptr;
}

QString text(const Report& report, const char* name) {
    const Element* e = find(report, QLatin1String(name));
    return e ? e->text : QStringLiteral("(absent)");
}

bool near(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

QString pdfText(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace

class PrintedLegalTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DocumentFile> file;
    Report shipped;

    Report fill(const QString& number = QStringLiteral("7"),
                DocumentKind kind = DocumentKind::Invoice,
                const QString& templatePath = shippedTemplate()) {
        output::ReportRequest r;
        r.kind = kind;
        r.number = number;
        r.templatePath = templatePath;
        r.money = euros;
        return output::GenerateReport(file->dqd, r);
    }

    void customer(const QString& account, const QString& name,
                  const catalogue::CustomerIdentity& identity) {
        file->insert(QStringLiteral("Customers15"),
                     {"Account", "Customer", "Address", "Tel", "Fax", "Email", "Notes"},
                     {account, name, QStringLiteral("1, place Bellecour\r\n69002 Lyon"), QString(),
                      QString(), QString(), QString()});
        catalogue::writeCustomerIdentity(file->dqd, account, identity);
    }

    settings::CompanyLegal building() {
        settings::CompanyLegal legal = settings::readCompanyLegal(file->dqd);
        legal.siren = QStringLiteral("812749356");
        legal.legalForm = QStringLiteral("SARL");
        legal.capital = QStringLiteral("15 000");
        legal.registerMention = QStringLiteral("RCS Villefranche-Tarare");
        legal.insuranceText =
            QStringLiteral("Assurance décennale : Mutuelle du Bâtiment, contrat 2026-DEC-4471, "
                           "couverture France métropolitaine.");
        return legal;
    }

private Q_SLOTS:
    void initTestCase() {
        shipped = report::ReportProject::load(shippedTemplate()).select(QStringLiteral("Report1"));
    }

    void init() {
        file = std::make_unique<testing::DocumentFile>();
        file->fullCompany();
    }

    void vatTable_data() {
        QTest::addColumn<QList<LineItem>>("items");
        QTest::addColumn<QStringList>("rows");   // rate, base, VAT of each row
        QTest::addColumn<QStringList>("totals"); // soustotal, tva, roundingcase, rounding, total
        QTest::newRow("one rate") << QList<LineItem>{line("A", "2", 100, "20,00"),
                                                     line("B", "1", 12.5L, "20")}
                                  << QStringList{"20,00 %", "212,50 €", "42,50 €"}
                                  << QStringList{"212,50 €", "42,50 €", "", "", "255,00 €"};
        QTest::newRow("three rates, listed by rate")
            << QList<LineItem>{line("A", "1", 100, "20,00"), line("B", "1", 50, "5,5"),
                               line("C", "2", 10, "10,00"), line("D", "1", 30, "20,00")}
            << QStringList{"5,50 %", "50,00 €", "2,75 €",   "10,00 %", "20,00 €",
                           "2,00 €", "20,00 %", "130,00 €", "26,00 €"}
            << QStringList{"200,00 €", "30,75 €", "", "", "230,75 €"};
        // Each line's tax rounds up (0,0165 € to 0,02 €), the rate's tax once (0,0495 € to
        // 0,05 €): the cent between them is the rounding line, and the amount due stays
        // the stored total.
        QTest::newRow("roundings that add up")
            << QList<LineItem>{line("V", "1", 0.30L, "5,50"), line("V", "1", 0.30L, "5,50"),
                               line("V", "1", 0.30L, "5,50")}
            << QStringList{"5,50 %", "0,90 €", "0,05 €"}
            << QStringList{"0,90 €", "0,05 €", "Arrondi :", "0,01 €", "0,96 €"};
        QTest::newRow("no items") << QList<LineItem>{} << QStringList{}
                                  << QStringList{"0,00 €", "0,00 €", "", "", "0,00 €"};
    }
    // One row per rate present, and totals that add up to the amount due.
    void vatTable() {
        QFETCH(QList<LineItem>, items);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, totals);
        file->invoice(QStringLiteral("7"), QStringLiteral("Dupont"), QString(),
                      writeLineItems(items));
        const Report r = fill();
        QStringList printed;
        const QStringList rates = created(r, QStringLiteral("vatratex"));
        const QStringList bases = created(r, QStringLiteral("vatbasex"));
        const QStringList vats = created(r, QStringLiteral("vatamountx"));
        QCOMPARE(bases.size(), rates.size());
        QCOMPARE(vats.size(), rates.size());
        for (qsizetype i = 0; i < rates.size(); ++i)
            printed << rates[i] << bases[i] << vats[i];
        QCOMPARE(printed, rows);
        QCOMPARE((QStringList{text(r, "soustotal"), text(r, "tva"), text(r, "roundingcase"),
                              text(r, "rounding"), text(r, "total")}),
                 totals);

        // Without a rounding line, its place closes up; each row after the first pushes
        // what is under the table down by one row.
        const report::Page& model = shipped.pages.front();
        const double closed = totals[2].isEmpty()
                                  ? model.find(QStringLiteral("totalband"))->top -
                                        model.find(QStringLiteral("roundingcase"))->top
                                  : 0;
        QVERIFY(near(find(r, QStringLiteral("total"))->top,
                     model.find(QStringLiteral("total"))->top - closed));
        const double pitch = model.find(QStringLiteral("vatrate"))->height;
        const double extraRows = double(std::max<qsizetype>(0, rates.size() - 1));
        QVERIFY(near(find(r, QStringLiteral("bottomline"))->top,
                     model.find(QStringLiteral("bottomline"))->top - closed + pitch * extraRows));
    }

    void blocks_data() {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("franchise");
        QTest::addColumn<QStringList>("expected"); // hduedate, duedate, fsellerlegal, custids
        QTest::addColumn<QStringList>("mentions");
        const QString seller =
            QStringLiteral("SARL au capital de 15 000 € – RCS Villefranche-Tarare 812 749 356");
        const QString insurance =
            QStringLiteral("Assurance décennale : Mutuelle du Bâtiment, contrat "
                           "2026-DEC-4471, couverture France métropolitaine.");
        const settings::CompanyLegal defaults = settings::defaultCompanyLegal(QString(), QString());
        const QStringList payment = {defaults.penaltyText, defaults.indemnityText,
                                     defaults.discountText};
        // An invoice saved before its legal row existed: due 30 days after its date,
        // its customer's identifiers taken from the catalogue.
        QTest::newRow("business invoice")
            << DocumentKind::Invoice << "7" << false
            << QStringList{"Échéance :", "04/04/2021", seller,
                           "SIREN : 732 829 320 – N° TVA : FR44732829320"}
            << payment + QStringList{insurance};
        QTest::newRow("private customer") << DocumentKind::Invoice << "8" << false
                                          << QStringList{"Échéance :", "04/04/2021", seller, ""}
                                          << payment + QStringList{insurance};
        QTest::newRow("franchise")
            << DocumentKind::Invoice << "7" << true
            << QStringList{"Échéance :", "04/04/2021", seller,
                           "SIREN : 732 829 320 – N° TVA : FR44732829320"}
            << payment + QStringList{"TVA non applicable, art. 293 B du CGI", insurance};
        // A quote has no due date and no payment terms; the regime and the insurance
        // hold for it as well.
        QTest::newRow("quote") << DocumentKind::Quote << "3" << true
                               << QStringList{"", "", seller,
                                              "SIREN : 732 829 320 – N° TVA : FR44732829320"}
                               << QStringList{"TVA non applicable, art. 293 B du CGI", insurance};
        // An invoice saved with its row keeps its due date and the buyer's identifiers
        // as they were then, though the customer's record has changed since.
        QTest::newRow("saved invoice")
            << DocumentKind::Invoice << "9" << false
            << QStringList{"Échéance :", "15/04/2021", seller,
                           "SIREN : 732 829 320 – N° TVA : FR44732829320"}
            << payment + QStringList{insurance};
        // A file of the previous version, without the legal tables: the defaults.
        QTest::newRow("file without the legal tables")
            << DocumentKind::Invoice << "7" << false
            << QStringList{"Échéance :", "04/04/2021", "", ""} << payment;
    }
    void blocks() {
        QFETCH(DocumentKind, kind);
        QFETCH(QString, number);
        QFETCH(bool, franchise);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, mentions);
        settings::CompanyLegal legal = building();
        legal.vatRegime = franchise ? VatRegime::Franchise : VatRegime::Normal;
        settings::writeCompanyLegal(file->dqd, legal);
        catalogue::CustomerIdentity hotel;
        hotel.siren = QStringLiteral("732829320");
        hotel.vatNumber = QStringLiteral("FR44732829320");
        customer(QStringLiteral("CL001"), QStringLiteral("Hôtel Bellecour"), hotel);
        catalogue::CustomerIdentity person;
        person.kind = PartyKind::Private;
        person.siren = QStringLiteral("111111118"); // never printed for a private person
        customer(QStringLiteral("CL002"), QStringLiteral("Mme Léa Martin"), person);
        const QString items = writeLineItems({line("A", "1", 100, "20,00")});
        file->invoice(QStringLiteral("7"), QStringLiteral("Hôtel Bellecour"), QString(), items);
        file->invoice(QStringLiteral("8"), QStringLiteral("Mme Léa Martin"), QString(), items);
        file->quote(QStringLiteral("3"), QStringLiteral("Hôtel Bellecour"), QString(), items);
        file->invoice(QStringLiteral("9"), QStringLiteral("Hôtel Bellecour"), QString(), items);
        documents::InvoiceTerms terms;
        terms.dueDate = QStringLiteral("15/04/2021");
        documents::saveInvoiceLegal(file->dqd,
                                    {QStringLiteral("9"), QString(), QStringLiteral("05/03/2021"),
                                     QStringLiteral("Hôtel Bellecour"), QStringLiteral("CL001"),
                                     terms},
                                    legal);
        if (number == QLatin1String("9")) {
            hotel.siren = QStringLiteral("449615301");
            hotel.vatNumber = QStringLiteral("FR96449615301");
            catalogue::writeCustomerIdentity(file->dqd, QStringLiteral("CL001"), hotel);
        }
        if (QString(QTest::currentDataTag()).contains(QLatin1String("without the legal tables")))
            file->dqd.exec(QStringLiteral("DROP TABLE CompanyLegal30; DROP TABLE CustomersLegal30; "
                                          "DROP TABLE InvoicesLegal30;"));

        const Report r = fill(number, kind);
        QCOMPARE((QStringList{text(r, "hduedate"), text(r, "duedate"), text(r, "fsellerlegal"),
                              text(r, "custids")}),
                 expected);
        QCOMPARE(text(r, "mentions").split(QStringLiteral("\r\n")), mentions);
    }

    void invoiceTerms_data() {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<bool>("saved"); // the invoice has its own row
        QTest::addColumn<OperationNature>("nature");
        QTest::addColumn<QString>("delivery");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QStringList>("expected"); // hdeliverydate, deliverydate, nature, buyerref
        const QString deliveryCaption = QStringLiteral("Date de livraison / d'exécution :");
        QTest::newRow("goods delivered before the invoice, with a reference")
            << DocumentKind::Invoice << true << OperationNature::Goods << "26/02/2021"
            << " BC-2021/044 "
            << QStringList{deliveryCaption, "26/02/2021",
                           "Nature de l'opération : livraison de biens",
                           "Votre référence : BC-2021/044"};
        QTest::newRow("services on the invoice date, without a reference")
            << DocumentKind::Invoice << true << OperationNature::Services << "05/03/2021"
            << "" << QStringList{"", "", "Nature de l'opération : prestation de services", ""};
        QTest::newRow("both, delivery date left blank")
            << DocumentKind::Invoice << true << OperationNature::Both << ""
            << "Commande 17"
            << QStringList{"", "",
                           "Nature de l'opération : livraison de biens et prestation de services",
                           "Votre référence : Commande 17"};
        // A row written by another tool may hold the invoice date in another form.
        QTest::newRow("stored delivery date that is the invoice date")
            << DocumentKind::Invoice << true << OperationNature::Goods << "5/3/2021"
            << "" << QStringList{"", "", "Nature de l'opération : livraison de biens", ""};
        // An invoice of the previous version: the company's nature, nothing else.
        QTest::newRow("invoice without its row")
            << DocumentKind::Invoice << false << OperationNature::Goods << ""
            << "" << QStringList{"", "", "Nature de l'opération : livraison de biens", ""};
        QTest::newRow("quote") << DocumentKind::Quote << false << OperationNature::Goods
                               << "26/02/2021"
                               << "BC-2021/044" << QStringList{"", "", "", ""};
    }
    // The nature of the operation, the date of delivery or service when it is not the
    // invoice date, and the buyer's reference, as filled and as printed.
    void invoiceTerms() {
        QFETCH(DocumentKind, kind);
        QFETCH(bool, saved);
        QFETCH(OperationNature, nature);
        QFETCH(QString, delivery);
        QFETCH(QString, reference);
        QFETCH(QStringList, expected);
        settings::CompanyLegal legal = building();
        legal.nature = saved ? OperationNature::Services : nature;
        settings::writeCompanyLegal(file->dqd, legal);
        const QString items = writeLineItems({line("A", "1", 100, "20,00")});
        file->invoice(QStringLiteral("7"), QStringLiteral("Hôtel Bellecour"), QString(), items);
        file->quote(QStringLiteral("7"), QStringLiteral("Hôtel Bellecour"), QString(), items);
        if (saved) {
            documents::InvoiceTerms terms;
            terms.nature = nature;
            terms.deliveryDate = delivery;
            terms.buyerReference = reference;
            documents::saveInvoiceLegal(file->dqd,
                                        {QStringLiteral("7"), QString(),
                                         QStringLiteral("05/03/2021"),
                                         QStringLiteral("Hôtel Bellecour"), QString(), terms},
                                        legal);
            // Saving leaves out a delivery date that is the invoice date; another tool
            // may not.
            file->dqd.exec(
                QStringLiteral("UPDATE InvoicesLegal30 SET DeliveryDate = '%1';").arg(delivery));
        }

        const Report r = fill(QStringLiteral("7"), kind);
        QCOMPARE((QStringList{text(r, "hdeliverydate"), text(r, "deliverydate"), text(r, "nature"),
                              text(r, "buyerref")}),
                 expected);

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        output::ReportRequest request;
        request.kind = kind;
        request.number = QStringLiteral("7");
        request.templatePath = shippedTemplate();
        request.money = euros;
        const QString pdf = file->dir.filePath(QStringLiteral("terms.pdf"));
        output::exportDocument(file->dqd, request, pdf,
                               file->dir.filePath(QStringLiteral("page.ndr")));
        const QString printed = pdfText(pdf);
        for (const QString& part : expected)
            if (!part.isEmpty())
                QVERIFY2(printed.contains(part), qPrintable(part + QLatin1Char('\n') + printed));
        // A caption is printed with its value or not at all.
        const std::pair<QString, QString> captions[] = {
            {QStringLiteral("Date de livraison"), expected[0]},
            {QStringLiteral("Nature de l'opération"), expected[2]},
            {QStringLiteral("Votre référence"), expected[3]}};
        for (const auto& [caption, shown] : captions)
            QVERIFY2(printed.contains(caption) == !shown.isEmpty(), qPrintable(caption));
    }

    // A template of the kind made before these elements existed prints exactly as it
    // did, whatever legal data the file holds: no VAT rows, no legal text, no page of
    // its own for the mentions, every element where the template and the rows put it,
    // and the totals added up from the unrounded line amounts.
    void plainTemplatePrintsAsBefore() {
        settings::CompanyLegal legal = building();
        legal.vatRegime = VatRegime::Franchise;
        legal.penaltyText = numberedWords(QStringLiteral("retard"), 250);
        settings::writeCompanyLegal(file->dqd, legal);
        catalogue::CustomerIdentity hotel;
        hotel.siren = QStringLiteral("732829320");
        customer(QStringLiteral("CL001"), QStringLiteral("Hôtel Bellecour"), hotel);
        file->invoice(
            QStringLiteral("7"), QStringLiteral("Hôtel Bellecour"), QString(),
            writeLineItems({line("V", "1", 0.30L, "5,50"), line("V", "1", 0.30L, "5,50"),
                            line("V", "1", 0.30L, "5,50"), line("P", "1", 100, "20,00")}));
        const Report plain =
            report::ReportProject::load(plainTemplate()).select(QStringLiteral("Report1"));
        const Report r = fill(QStringLiteral("7"), DocumentKind::Invoice, plainTemplate());

        QCOMPARE(r.pages.size(), std::size_t(1));
        QStringList names;
        for (const Element& e : r.pages.front().elements)
            names << e.name;
        QStringList expectedNames;
        for (const Element& e : plain.pages.front().elements)
            expectedNames << e.name;
        for (int row = 0; row < 4; ++row)
            for (const char* column :
                 {"itemcodex", "itemdescx", "itemquantx", "itemunitx", "itemnetx", "itemtvax"})
                expectedNames << (row == 0 ? QLatin1String(column)
                                           : QLatin1String(column) + QString::number(row));
        QCOMPARE(names, expectedNames);
        for (const Element& e : plain.pages.front().elements) {
            if (e.name == QLatin1String("bl") || e.name == QLatin1String("bmp"))
                continue; // moved under the rows, placed for the logo
            const Element* now = r.pages.front().find(e.name);
            QVERIFY2(near(now->top, e.top) && near(now->left, e.left) &&
                         near(now->height, e.height),
                     qPrintable(e.name));
        }
        // 0,90 € at 5,5 % and 100,00 € at 20 %: 120,9495 € before display rounding.
        QCOMPARE((QStringList{text(r, "soustotal"), text(r, "tva"), text(r, "total")}),
                 (QStringList{"100,90 €", "20,05 €", "120,95 €"}));
        // The legal data leave no trace: the same file without them fills the same.
        file->dqd.exec(QStringLiteral(
            "DROP TABLE CompanyLegal30; DROP TABLE CustomersLegal30; DROP TABLE InvoicesLegal30;"));
        QCOMPARE(
            report::reportToJson(fill(QStringLiteral("7"), DocumentKind::Invoice, plainTemplate())),
            report::reportToJson(r));
    }

    // A penalty text of 2 000 characters and 60 lines at three rates: the rows go on
    // to a second page, the mentions grow, and what does not fit above the footer moves
    // to a page of its own; every word is printed, inside the paper.
    void longInvoiceLosesNothing() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        settings::CompanyLegal legal = building();
        legal.penaltyText =
            numberedWords(QStringLiteral("retard"), 200); // 10 + 1 characters a word
        QVERIFY(legal.penaltyText.size() >= 2000);
        settings::writeCompanyLegal(file->dqd, legal);
        const QList<LineItem> items = threeRates(60);
        file->invoice(QStringLiteral("7"), QStringLiteral("Hôtel Bellecour"), QString(),
                      writeLineItems(items));

        const Report r = fill();
        for (const report::Page& page : r.pages)
            for (const Element& e : page.elements)
                QVERIFY2(e.top + e.height <= r.paperHeight - 0.3,
                         qPrintable(page.name + QLatin1Char(' ') + e.name));
        QStringList pages;
        for (const report::Page& page : r.pages)
            pages << page.name;
        QCOMPARE(pages, (QStringList{"Page1", "mysecondpage", "suite"}));

        output::ReportRequest request;
        request.number = QStringLiteral("7");
        request.templatePath = shippedTemplate();
        request.money = euros;
        const QString pdf = file->dir.filePath(QStringLiteral("long.pdf"));
        output::exportDocument(file->dqd, request, pdf,
                               file->dir.filePath(QStringLiteral("page.ndr")));
        const QString printed = pdfText(pdf);
        const QStringList words = printed.split(QRegularExpression(QStringLiteral("\\s+")));
        QCOMPARE(words.filter(QRegularExpression(QStringLiteral("^retard\\d{4}$"))),
                 legal.penaltyText.split(QLatin1Char(' ')));
        QStringList codes = words.filter(QRegularExpression(QStringLiteral("^L\\d\\d$")));
        codes.removeDuplicates(); // each code is printed with its description too
        QCOMPARE(codes.size(), 60);
        const VatBreakdown amounts = vatBreakdown(items);
        QCOMPARE(amounts.rates.size(), 3);
        for (const VatRateAmounts& rate : amounts.rates)
            QVERIFY2(printed.contains(getcurstring(rate.base, euros)) &&
                         printed.contains(getcurstring(rate.vat, euros)),
                     qPrintable(vatRateText(rate.rate)));
        QVERIFY(printed.contains(getcurstring(amounts.amountDue(), euros)));
        QVERIFY(printed.contains(legal.insuranceText));
    }
};

QTEST_MAIN(PrintedLegalTest)
#include "test_printed_legal.moc"
