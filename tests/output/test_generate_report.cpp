// The filled report model: which element gets which text, where the rows and rules
// go, the totals, and how a template or a document that cannot be filled is reported.
#include "core/error.h"
#include "document_file.h"
#include "output/generate_report.h"
#include "platform/report/messages.h"
#include "platform/report/report.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

using namespace vantrel;
using output::DocumentKind;
using report::Element;
using report::Kind;
using report::Report;

// Lets the data tables carry the document kind.
Q_DECLARE_METATYPE(DocumentKind)

namespace {

// The shipped template is taken from the folder of the test binary.
QString shippedTemplate() {
    return QDir(testing::binDir()).filePath(QStringLiteral("facture.rav"));
}

// The template as it was before it had a VAT table, legal blocks and mentions: a
// customised template of that kind must print as it always did.
QString plainTemplate() {
    // This template is read from the source tree named by an environment variable, not from the
    // build folder.
    return QDir(qEnvironmentVariable("VANTREL_SOURCE_DIR"))
        .filePath(QStringLiteral("tests/output/fixtures/facture-without-legal-blocks.rav"));
}

// Positions come from floating-point sums such as 0.2 * n + 0.5, so they are compared within 1e-9
// rather than exactly.
bool near(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

// Looks on every page with the given name and returns the first match. On a miss it records a
// failure and returns a default element, so the caller's checks still have an object to read.
const Element& on(const Report& report, const QString& page, const QString& name) {
    static const Element none;
    for (const report::Page& p : report.pages)
        if (p.name == page)
            if (const Element* e = p.find(name))
                return *e;
    QTest::qFail(qPrintable(QStringLiteral("no %1 on %2").arg(name, page)), __FILE__, __LINE__);
    return none;
}

// Page1 holds the header blocks, the totals and the first rows.
const Element& first(const Report& report, const QString& name) {
    return on(report, QStringLiteral("Page1"), name);
}

// The name the engine gives to the k-th element requested as `requested`.
QString numbered(const QString& requested, int k) {
    return k == 0 ? requested : requested + QString::number(k);
}

// The names of the filled row cells, one per column in this order. modelNames are the template
// elements, in the same column order, whose place, size, font and justification those cells copy.
const QStringList rowNames = {"itemcodex", "itemdescx", "itemquantx",
                              "itemunitx", "itemnetx",  "itemtvax"};
const QStringList modelNames = {"itemcode", "itemdesc", "itemquant",
                                "itemunit", "itemnet",  "itemtva"};

} // namespace

class GenerateReportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DocumentFile> file;
    // Lives as long as the test object, so every template written into it stays until the run
    // ends, and each write of changed.rav replaces the previous one.
    QTemporaryDir scratch;
    Report shipped; // the template as stored, for the model positions

    // Every request starts as invoice 7 with the shipped template; each test changes only what it
    // checks.
    output::ReportRequest request(DocumentKind kind = DocumentKind::Invoice,
                                  const QString& number = QStringLiteral("7")) {
        output::ReportRequest r;
        r.kind = kind;
        r.number = number;
        r.templatePath = shippedTemplate();
        return r;
    }

    // Failures come back as exceptions, which cannotFill and unusableTemplate catch.
    Report fill(const output::ReportRequest& r) { return output::GenerateReport(file->dqd, r); }
    Report fill() { return fill(request()); }

    // A copy of the shipped template changed by `change`, written in the scratch folder.
    QString templateWith(const std::function<void(Report&)>& change) {
        // Only the report named Report1 is taken, changed and written back as JSON. The path is
        // always changed.rav, which cannotFill_data relies on for its messages.
        Report changed =
            report::ReportProject::load(shippedTemplate()).select(QStringLiteral("Report1"));
        change(changed);
        QString path = scratch.filePath(QStringLiteral("changed.rav"));
        QFile out(path);
        // qFatal ends the whole run: without this file, no later check on the changed template
        // would mean anything.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the changed template");
        out.write(report::reportToJson(changed));
        return path;
    }

private Q_SLOTS:
    // Reads the template once, before all tests, for the reference positions.
    void initTestCase() {
        shipped = report::ReportProject::load(shippedTemplate()).select(QStringLiteral("Report1"));
    }

    // Each test gets a new file with every company block filled; tests that need other blocks
    // overwrite them.
    void init() {
        file = std::make_unique<testing::DocumentFile>();
        file->fullCompany();
    }

    void headings_data() {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<QStringList>(
            "expected"); // smallhead, head, soustotalcase, totalcase, title
        QTest::newRow("invoice") << DocumentKind::Invoice
                                 << QStringList{"Facture n°", "Facture",
                                                "Total HT :", "Total TTC à payer :", "Facture 007"};
        QTest::newRow("quote") << DocumentKind::Quote
                               << QStringList{"Devis n°", "Devis",
                                              "Total HT :", "Total TTC :", "Devis 007"};
    }
    void headings() {
        QFETCH(DocumentKind, kind);
        QFETCH(QStringList, expected);
        // Both tables hold a document numbered 7 with different customers, so the customer name
        // shows which table was read. The title adds the number padded to three digits.
        file->invoice(QStringLiteral("7"), QStringLiteral("Facturé"), QString(), QString());
        file->quote(QStringLiteral("7"), QStringLiteral("Devisé"), QString(), QString());
        const Report r = fill(request(kind));
        QCOMPARE((QStringList{first(r, "smallhead").text, first(r, "head").text,
                              first(r, "soustotalcase").text, first(r, "totalcase").text, r.title}),
                 expected);
        // Each kind reads its own table.
        QCOMPARE(first(r, "CustName").text, kind == DocumentKind::Invoice
                                                ? QStringLiteral("Facturé")
                                                : QStringLiteral("Devisé"));
        QCOMPARE(r.creator, QStringLiteral("Vantrel 3"));
    }

    // Rows on the first page at the models' tops 0.2 apart, then on continuation pages
    // from 0.5 down, each page between its two rules; bl under the last first-page row.
    // A template may hold pages of its own after Page1 (terms of sale, say): they print
    // after the continuation pages and keep what they hold.
    void rows_data() {
        // Trace of the page split: 21 rows fit on Page1 and 52 on each continuation page. So 22
        // items put one row on mysecondpage, 73 items fill it (21 + 52), and 80 items put 7 rows
        // on mypage3.
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("extraPages");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("none") << 0 << 0 << QStringList{"Page1"};
        QTest::newRow("one") << 1 << 0 << QStringList{"Page1"};
        QTest::newRow("first page full") << 21 << 0 << QStringList{"Page1"};
        QTest::newRow("one row over") << 22 << 0 << QStringList{"Page1", "mysecondpage"};
        QTest::newRow("forty") << 40 << 0 << QStringList{"Page1", "mysecondpage"};
        QTest::newRow("second page full") << 73 << 0 << QStringList{"Page1", "mysecondpage"};
        QTest::newRow("eighty") << 80 << 0 << QStringList{"Page1", "mysecondpage", "mypage3"};
        QTest::newRow("ten, three-page template")
            << 10 << 2 << QStringList{"Page1", "Page2", "Page3"};
        QTest::newRow("thirty, three-page template")
            << 30 << 2 << QStringList{"Page1", "mysecondpage", "Page2", "Page3"};
        QTest::newRow("thirty, two-page template")
            << 30 << 1 << QStringList{"Page1", "mysecondpage", "Page2"};
        QTest::newRow("thirty, four-page template")
            << 30 << 3 << QStringList{"Page1", "mysecondpage", "Page2", "Page3", "Page4"};
        QTest::newRow("eighty, four-page template")
            << 80 << 3
            << QStringList{"Page1", "mysecondpage", "mypage3", "Page2", "Page3", "Page4"};
    }
    void rows() {
        QFETCH(int, items);
        QFETCH(int, extraPages);
        QFETCH(QStringList, pages);
        file->invoice(QStringLiteral("7"), QStringLiteral("Dupont"), QString(),
                      testing::numberedItems(items));
        output::ReportRequest withPages = request();
        // Extra pages are named Page2, Page3 and so on, each holding one text element, and are
        // appended after the template's own Page1.
        if (extraPages > 0)
            withPages.templatePath = templateWith([extraPages](Report& t) {
                for (int k = 2; k < 2 + extraPages; ++k) {
                    report::Page page;
                    page.name = QStringLiteral("Page%1").arg(k);
                    Element terms;
                    terms.name = QStringLiteral("conditions%1").arg(k);
                    terms.text = QStringLiteral("Conditions générales, page %1").arg(k);
                    page.elements.push_back(terms);
                    t.pages.push_back(page);
                }
            });
        const Report r = fill(withPages);

        QStringList names;
        for (const report::Page& p : r.pages)
            names << p.name;
        QCOMPARE(names, pages);
        const int perPage = output::continuationRows(r);
        QCOMPARE(perPage, 52);

        const Element& bl = first(r, "bl");
        const Element& templateBl = *shipped.pages.front().find(QStringLiteral("bl"));
        for (int i = 0; i < items; ++i) {
            const bool onFirst = i < 21;
            // Trace: item 73 is past the first 21. (73 - 21) / 52 = 1 gives page index 2, mypage3,
            // and (73 - 21) % 52 = 0 gives its first slot.
            const int page = onFirst ? 0 : 1 + (i - 21) / perPage;
            const int onPage = onFirst ? i : (i - 21) % perPage;
            for (int column = 0; column < 6; ++column) {
                const Element& model = *shipped.pages.front().find(modelNames[column]);
                // pages lists continuation pages before extra ones, as checked just above, so
                // pages[page] names the page that holds this row.
                const Element& cell = on(r, pages[page], numbered(rowNames[column], i));
                QCOMPARE(cell.kind, Kind::Text);
                // Row slots are 0.2 apart. On continuation pages they start at 0.5, so slot 51
                // sits at 10.7.
                const double top = onFirst ? model.top + 0.2 * onPage : 0.2 * onPage + 0.5;
                if (!near(cell.top, top))
                    QFAIL(qPrintable(QStringLiteral("item %1 %2 at %3, not %4")
                                         .arg(i)
                                         .arg(rowNames[column])
                                         .arg(cell.top)
                                         .arg(top)));
                QVERIFY(near(cell.left, model.left) && near(cell.width, model.width) &&
                        near(cell.height, model.height));
                QCOMPARE(cell.font, model.font);
                QCOMPARE(cell.justify, model.justify);
                // Every cell must end more than 0.75 above the paper's bottom edge.
                QVERIFY(cell.top + cell.height < r.paperHeight - 0.75);
            }
            QCOMPARE(on(r, pages[page], numbered("itemcodex", i)).text,
                     QStringLiteral("R%1").arg(i + 1));
            QCOMPARE(on(r, pages[page], numbered("itemnetx", i)).text,
                     QStringLiteral("%1,00 €").arg(i + 1));
            QCOMPARE(on(r, pages[page], numbered("itemtvax", i)).text, QStringLiteral("20,00"));
        }
        // The template's models stay as they are.
        for (const QString& model : modelNames)
            QCOMPARE(first(r, model).top, shipped.pages.front().find(model)->top);

        const int onFirstPage = std::min(items, 21);
        // Trace for 21 items: itemcode's top, plus 0.2 × 20 = 4.0, plus its height, plus 0.03.
        // With no item, bl keeps its template top.
        const double blTop = onFirstPage == 0
                                 ? templateBl.top
                                 : shipped.pages.front().find("itemcode")->top +
                                       0.2 * (onFirstPage - 1) +
                                       shipped.pages.front().find("itemcode")->height + 0.03;
        QVERIFY2(near(bl.top, blTop), qPrintable(QString::number(bl.top)));
        // Filling adds nothing to the template's own pages: each still holds only its one element.
        for (int k = 2; k < 2 + extraPages; ++k) {
            const QString name = QStringLiteral("Page%1").arg(k);
            QCOMPARE(on(r, name, QStringLiteral("conditions%1").arg(k)).text,
                     QStringLiteral("Conditions générales, page %1").arg(k));
            QCOMPARE(std::next(r.pages.begin(), pages.indexOf(name))->elements.size(), size_t(1));
        }
        // Walks only the continuation pages, which lie between Page1 and the extra pages.
        for (int page = 1; page < pages.size() - extraPages; ++page) {
            // Trace: for 80 items, page index 2 holds min(52, 80 - 21 - 52) = 7 rows.
            const int rowsHere = std::min(perPage, items - 21 - (page - 1) * perPage);
            // Rule names carry the page's number, counting Page1 as 1: mysecondpage has page2bl1
            // and page2bl2.
            const QString prefix = QStringLiteral("page%1").arg(page + 1);
            const Element& top = on(r, pages[page], prefix + "bl1");
            const Element& bottom = on(r, pages[page], prefix + "bl2");
            QCOMPARE(top.kind, Kind::Line);
            QVERIFY(near(top.top, 0.5) && near(top.left, templateBl.left) &&
                    near(top.width, templateBl.width));
            // The bottom rule sits at 0.2 × rows + 0.53, so 22 items leave one row there and put
            // the rule at 0.73, as checked below.
            QVERIFY2(near(bottom.top, 0.2 * rowsHere + 0.53),
                     qPrintable(QString::number(bottom.top)));
            QCOMPARE(bottom.color, templateBl.color);
            QCOMPARE(bottom.lineWidth, templateBl.lineWidth);
            QVERIFY(bottom.top < r.paperHeight - 0.7);
        }
        if (items == 22)
            QVERIFY(near(on(r, "mysecondpage", "page2bl2").top, 0.73));

        // Every element has a name of its own.
        QSet<QString> seen;
        // Names must be unique across the whole report, over all pages.
        for (const report::Page& p : r.pages)
            for (const Element& e : p.elements) {
                QVERIFY2(!seen.contains(e.name), qPrintable(e.name));
                seen.insert(e.name);
            }
    }

    void incompleteItemIsIgnored() {
        const QString twoItems = testing::numberedItems(2);
        // R3 with a single field is an incomplete line and is dropped, leaving two rows.
        file->invoice(QStringLiteral("7"), QStringLiteral("Dupont"), QString(),
                      twoItems + QStringLiteral("R3\r\n"));
        output::ReportRequest plain = request();
        plain.templatePath = plainTemplate();
        const Report r = fill(plain);
        int rows = 0;
        for (const Element& e : r.pages.front().elements)
            rows += e.name.startsWith(QLatin1String("itemcodex"));
        QCOMPARE(rows, 2);
        // 1,00 € + 2,00 € = 3,00 € net, which at 20 % gives 3,60 €.
        QCOMPARE(first(r, "total").text, QStringLiteral("3,60 €"));
    }

    // A template without a VAT table adds up the unrounded line amounts.
    void totals_data() {
        QTest::addColumn<QString>("articles");
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("expected"); // soustotal, tva, total
        // Trace: 100,00 at 20 % gives 20,00 and 50,00 at 5,5 % gives 2,75. That makes 150,00 net,
        // 22,75 tax and 172,75 in all; the rate reads alike with one or two decimals.
        const QString example =
            testing::storedItem("A", "Porte", "1", "100,00 €", "100,00 €", "20,00") +
            testing::storedItem("B", "Joint", "2", "25,00 €", "50,00 €", "5,5");
        QTest::newRow("worked example") << example << "2"
                                        << "€" << QStringList{"150,00 €", "22,75 €", "172,75 €"};
        // The decimals come from the settings text: "3" gives three places on every amount.
        QTest::newRow("three decimals") << example << "3"
                                        << "€" << QStringList{"150,000 €", "22,750 €", "172,750 €"};
        QTest::newRow("no items") << QString() << "2"
                                  << "€" << QStringList{"0,00 €", "0,00 €", "0,00 €"};
        // With no currency, each amount still ends with the blank that would precede it.
        QTest::newRow("no currency") << example << "2"
                                     << "" << QStringList{"150,00 ", "22,75 ", "172,75 "};
        // Unrounded sums: three lines of 0,30 € at 5,5 % make 0,9495 € with tax, where
        // rounding each line first would give 0,96 €.
        const QString screw = testing::storedItem("C", "Vis", "1", "0,30 €", "0,30 €", "5,50");
        QTest::newRow("sums rounded once") << screw + screw + screw << "2"
                                           << "€" << QStringList{"0,90 €", "0,05 €", "0,95 €"};
        // A negative net is summed like any other: 100 - 10 = 90,00 net, and 18,00 tax at 20 %.
        QTest::newRow("discount line")
            << testing::storedItem("A", "Porte", "1", "100,00 €", "100,00 €", "20,00") +
                   testing::storedItem("", "Remise", "1", "-10,00 €", "-10,00 €", "20,00")
            << "2"
            << "€" << QStringList{"90,00 €", "18,00 €", "108,00 €"};
    }
    void totals() {
        QFETCH(QString, articles);
        QFETCH(QString, decimals);
        QFETCH(QString, currency);
        QFETCH(QStringList, expected);
        file->invoice(QStringLiteral("7"), QStringLiteral("Dupont"), QString(), articles);
        output::ReportRequest r = request();
        r.templatePath = plainTemplate();
        // Built from the settings texts as they are stored in the company file.
        r.money = MoneyFormat::fromSettings(decimals, currency);
        const Report filled = fill(r);
        QCOMPARE((QStringList{first(filled, "soustotal").text, first(filled, "tva").text,
                              first(filled, "total").text}),
                 expected);
    }

    // Addresses give three lines, padded with single blanks; the number is filled out
    // to three digits.
    void blocks_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("fnum");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one line, one digit") << "7"
                                             << "12 rue Haute"
                                             << "007" << QStringList{"12 rue Haute", " ", " "};
        // Only the first three address lines are kept; lines four and five are dropped.
        QTest::newRow("five lines, two digits") << "42"
                                                << "a\r\nb\r\nc\r\nd\r\ne"
                                                << "042" << QStringList{"a", "b", "c"};
        // A lone CR or a lone LF splits lines just as CR LF does.
        QTest::newRow("lone breaks, three digits") << "123"
                                                   << "a\rb\nc"
                                                   << "123" << QStringList{"a", "b", "c"};
        // A four-digit number is kept whole, not cut to three digits.
        QTest::newRow("empty, four digits") << "1234"
                                            << ""
                                            << "1234" << QStringList{" ", " ", " "};
        QTest::newRow("every accent")
            << "5"
            << "àâäçéèêëîïôöùûüÿœæ\r\nÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸŒÆ — 100 €"
            << "005" << QStringList{"àâäçéèêëîïôöùûüÿœæ", "ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸŒÆ — 100 €", " "};
    }
    void blocks() {
        QFETCH(QString, number);
        QFETCH(QString, address);
        QFETCH(QString, fnum);
        QFETCH(QStringList, lines);
        // Customer and company get the same address, so both address blocks follow one set of
        // expectations.
        file->invoice(number, QStringLiteral("L'Atelier"), address, QString(),
                      QStringLiteral("Merci !"), QStringLiteral("31/12/2026"));
        file->company(QStringLiteral("Garnier"), address, QStringLiteral("01 02"),
                      QStringLiteral("   "), QStringLiteral("a@b.fr"));
        const Report r = fill(request(DocumentKind::Invoice, number));
        QCOMPARE(first(r, "fnum").text, fnum);
        QCOMPARE(first(r, "fdate").text, QStringLiteral("31/12/2026"));
        QCOMPARE(first(r, "CustName").text, QStringLiteral("L'Atelier"));
        QCOMPARE(first(r, "bottomline").text, QStringLiteral("Merci !"));
        QCOMPARE((QStringList{first(r, "CustAddress1").text, first(r, "CustAddress2").text,
                              first(r, "CustAddress3").text}),
                 lines);
        QCOMPARE((QStringList{first(r, "fAddress1").text, first(r, "fAddress2").text,
                              first(r, "fAddress3").text}),
                 lines);
        QCOMPARE(first(r, "fname").text, QStringLiteral("Garnier"));
        QCOMPARE(first(r, "ftel").text, QStringLiteral("01 02"));
        QCOMPARE(first(r, "femail").text, QStringLiteral("a@b.fr"));
        // A fax of blanks is no fax.
        QCOMPARE(first(r, "ffax").text, QStringLiteral("   "));
        QCOMPARE(first(r, "hfax").text, QString());
    }

    void faxCaption() {
        file->invoice(QStringLiteral("7"), QStringLiteral("Dupont"), QString(), QString());
        // The full company's fax is not blank, so its caption is filled.
        QCOMPARE(first(fill(), "hfax").text, QStringLiteral("Fax :"));
    }

    // The legal line only for "True"; without a footer its three elements go 0.6 lower.
    void legalAndFooter_data() {
        QTest::addColumn<QString>("infos");
        QTest::addColumn<QString>("footerFlag");
        QTest::addColumn<bool>("legal");
        QTest::addColumn<bool>("footer");
        QTest::newRow("both") << "True"
                              << "True" << true << true;
        // Only the exact text True turns a block on: true and 1 leave it off.
        QTest::newRow("lower case") << "true"
                                    << "true" << false << false;
        QTest::newRow("digit") << "1"
                               << "1" << false << false;
        QTest::newRow("legal only") << "True"
                                    << "False" << true << false;
        QTest::newRow("footer only") << "False"
                                     << "True" << false << true;
        // An empty infos value deletes the rows of both tables, so neither block has a row at all.
        QTest::newRow("no rows") << ""
                                 << "" << false << false;
    }
    void legalAndFooter() {
        QFETCH(QString, infos);
        QFETCH(QString, footerFlag);
        QFETCH(bool, legal);
        QFETCH(bool, footer);
        if (infos.isEmpty()) {
            file->dqd.exec(QStringLiteral("DELETE FROM Informations20; DELETE FROM Footer25;"));
        } else {
            file->legal(infos, QStringLiteral("512"), QString(), QStringLiteral("Lyon B"),
                        QStringLiteral("FR41"));
            file->footer(footerFlag, QStringLiteral("Paiement à 30 jours.\r\nMerci."));
        }
        file->invoice(QStringLiteral("7"), QStringLiteral("Dupont"), QString(), QString());
        // A template whose legal line is styled, and whose memo says something, shows
        // what the filling changes.
        const QString changed = templateWith([](Report& t) {
            // Every style flag of the template's legal line is set, so the check below can see
            // that the filled line clears them.
            t.pages.front().find(QStringLiteral("foot"))->setFontStyle(true, true, true, true);
            t.pages.front().find(QStringLiteral("foot"))->text = QStringLiteral("(mentions)");
            t.pages.front().find(QStringLiteral("footermemo"))->text = QStringLiteral("(pied)");
        });
        output::ReportRequest req = request();
        req.templatePath = changed;
        const Report r = fill(req);
        const report::Page& model = shipped.pages.front();
        const Element& foot = first(r, "foot");
        if (legal) {
            // An empty value still prints its label.
            QCOMPARE(foot.text,
                     QStringLiteral("SIRET : 512  -  NAF :   -  RCS : Lyon B  -  N° TVA : FR41"));
            QVERIFY(!foot.font.bold && !foot.font.italic && !foot.font.underline &&
                    !foot.font.strikeOut);
        } else {
            // When the legal line is off, the template's text and style stay as they were.
            QCOMPARE(foot.text, QStringLiteral("(mentions)"));
            QVERIFY(foot.font.bold && foot.font.italic);
        }
        QCOMPARE(first(r, "footermemo").text, footer
                                                  ? QStringLiteral("Paiement à 30 jours.\r\nMerci.")
                                                  : QStringLiteral("(pied)"));
        // Without a footer, the three elements move 0.6 down; with one, they keep their template
        // tops.
        const double shift = footer ? 0 : 0.6;
        for (const char* name : {"foot", "footermemo", "footline"})
            QVERIFY2(near(first(r, name).top, model.find(QLatin1String(name))->top + shift), name);
        // The shifted elements still fit on the paper.
        QVERIFY(foot.top + foot.height < r.paperHeight - 0.4);
    }

    void logo_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QRectF>("box");
        // Trace: 240 × 96 px at 96 dpi is 2.5 × 1.0. Centred on 4.25 it starts at 4.25 - 1.25 =
        // 3.0, with the top fixed at 0.2.
        QTest::newRow("at 96 dpi") << QSize(240, 96) << 96.0 << QRectF(3.0, 0.2, 2.5, 1.0);
        // At 120 dpi the size is pixels / 120, and the left edge is 4.25 minus half the width,
        // which is 266 / 240.
        QTest::newRow("largest, at 120 dpi")
            << QSize(266, 116) << 120.0
            << QRectF(4.25 - 266 / 240.0, 0.2, 266 / 120.0, 116 / 120.0);
        QTest::newRow("no logo") << QSize() << 96.0 << QRectF(4.25, 0.2, 0, 0);
    }
    void logo() {
        QFETCH(QSize, size);
        QFETCH(double, dpi);
        QFETCH(QRectF, box);
        file->invoice(QStringLiteral("7"), QStringLiteral("Dupont"), QString(), QString());
        output::ReportRequest r = request();
        r.logo = size.isValid() ? testing::sampleLogo(size.width(), size.height()) : QImage();
        r.screenDpi = dpi;
        const Report filled = fill(r);
        const Element& bmp = first(filled, "bmp");
        QVERIFY2(near(bmp.left, box.left()) && near(bmp.top, box.top()) &&
                     near(bmp.width, box.width()) && near(bmp.height, box.height()),
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(bmp.left)
                                .arg(bmp.top)
                                .arg(bmp.width)
                                .arg(bmp.height)));
        // The image keeps its pixel size; only its box is scaled.
        QCOMPARE(bmp.image.isNull(), !size.isValid());
        if (size.isValid())
            QCOMPARE(bmp.image.size(), size);
    }

    void missingDocumentFillsEmpty() {
        // Number 99 is in neither table. The texts stay empty, the address pads to a blank, the
        // total still formats as 0,00 €, and no continuation page is made.
        const Report r = fill(request(DocumentKind::Invoice, QStringLiteral("99")));
        QCOMPARE(first(r, "CustName").text, QString());
        QCOMPARE(first(r, "CustAddress1").text, QStringLiteral(" "));
        QCOMPARE(first(r, "fnum").text, QString());
        QCOMPARE(first(r, "total").text, QStringLiteral("0,00 €"));
        QCOMPARE(r.pages.size(), size_t(1));
    }

    // A template that cannot be filled names the file or the element; a line whose
    // net or rate is not a number gives the conversion message.
    void cannotFill_data() {
        QTest::addColumn<QString>("articles");
        QTest::addColumn<QString>("templateChange"); // element removed, or made a text
        QTest::addColumn<QString>("message");
        // Uses the same file name that templateWith writes, in native separators as the message
        // shows it.
        const QString path =
            QDir::toNativeSeparators(scratch.filePath(QStringLiteral("changed.rav")));
        // A leading "-" removes the element; any other prefix, "~" here, turns it into a text.
        QTest::newRow("no logo element")
            << QString() << "-bmp"
            << QStringLiteral("Le modèle d'impression « %1 » ne contient pas l'élément « bmp ».")
                   .arg(path);
        QTest::newRow("no rule")
            << QString() << "-bl"
            << QStringLiteral("Le modèle d'impression « %1 » ne contient pas l'élément « bl ».")
                   .arg(path);
        QTest::newRow("rule of the wrong kind")
            << QString() << "~bl"
            << QStringLiteral("Dans le modèle d'impression « %1 », l'élément « bl » n'est pas du "
                              "type attendu (line).")
                   .arg(path);
        // The net is read up to its blank: "douze €" yields douze, and 12,00 with no blank yields
        // an empty text. The unit x raises nothing.
        QTest::newRow("net not a number")
            << testing::storedItem("A", "Porte", "1", "x", "douze €", "20,00") << QString()
            << QStringLiteral("'douze' n'est pas une valeur en virgule flottante correcte");
        QTest::newRow("net without a blank")
            << testing::storedItem("A", "Porte", "1", "x", "12,00", "20,00") << QString()
            << QStringLiteral("'' n'est pas une valeur en virgule flottante correcte");
        QTest::newRow("rate not a number")
            << testing::storedItem("A", "Porte", "1", "x", "12,00 €", "20 %") << QString()
            << QStringLiteral("'20 %' n'est pas une valeur en virgule flottante correcte");
    }
    void cannotFill() {
        QFETCH(QString, articles);
        QFETCH(QString, templateChange);
        QFETCH(QString, message);
        file->invoice(QStringLiteral("7"), QStringLiteral("Dupont"), QString(), articles);
        output::ReportRequest r = request();
        if (!templateChange.isEmpty()) {
            const QString name = templateChange.mid(1);
            const bool remove = templateChange.startsWith(QLatin1Char('-'));
            r.templatePath = templateWith([&](Report& t) {
                auto& elements = t.pages.front().elements;
                // The loop stops at the first match. The break is needed after erase, which
                // invalidates the iterator.
                for (auto it = elements.begin(); it != elements.end(); ++it)
                    if (it->name == name) {
                        if (remove)
                            elements.erase(it);
                        else
                            it->kind = Kind::Text;
                        break;
                    }
            });
        }
        // Any std::exception counts, and its what() text is compared as UTF-8.
        try {
            fill(r);
            // Reached only if filling succeeded, which is a failure for every row of this table.
            QFAIL("filled");
        } catch (const std::exception& e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
    }

    // The template is read for every document: a change made to it between two
    // documents shows in the second, a damaged one is refused and its repair is taken,
    // and what one filling adds (rows, further pages) is not found in the next.
    void everyFillingReadsTheTemplate() {
        const QString path = scratch.filePath(QStringLiteral("suivi.rav"));
        const QByteArray original = testing::fileBytes(shippedTemplate());
        const auto store = [&path](const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(bytes), bytes.size());
        };
        // Confirms the label is in the bytes, so the replace below really changes the template.
        QVERIFY(original.contains("\"Tél. :\""));
        file->invoice(QStringLiteral("7"), QStringLiteral("Dupont"), QString(),
                      testing::numberedItems(80));
        file->invoice(QStringLiteral("8"), QStringLiteral("Durand"), QString(),
                      testing::numberedItems(1));
        output::ReportRequest many = request(DocumentKind::Invoice, QStringLiteral("7"));
        output::ReportRequest one = request(DocumentKind::Invoice, QStringLiteral("8"));
        many.templatePath = one.templatePath = path;

        store(original);
        // 80 items need two continuation pages, so the first filling grows beyond the template by
        // more than one page.
        QVERIFY(fill(many).pages.size() > shipped.pages.size() + 1);
        const Report single = fill(one);
        // The next filling from the same file starts from the template again: same page count, one
        // row only, and no itemcodex1.
        QCOMPARE(single.pages.size(), shipped.pages.size());
        QCOMPARE(first(single, "CustName").text, QStringLiteral("Durand"));
        QCOMPARE(first(single, "itemcodex").text, QStringLiteral("R1"));
        QVERIFY(!single.nameTaken(QStringLiteral("itemcodex1")));

        QByteArray relabelled = original;
        relabelled.replace("\"Tél. :\"", "\"Téléphone :\"");
        store(relabelled);
        QCOMPARE(first(fill(one), "htel").text, QStringLiteral("Téléphone :"));
        // Half the bytes make a damaged template, refused with ReportError. Writing the original
        // back makes it usable again.
        store(original.left(original.size() / 2));
        QVERIFY_THROWS_EXCEPTION(report::ReportError, fill(one));
        store(original);
        QCOMPARE(first(fill(one), "htel").text, QStringLiteral("Tél. :"));
    }

    void unusableTemplate_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("start");
        QTest::newRow("missing") << QByteArray()
                                 << "Le modèle d'impression « %1 » est introuvable.";
        QTest::newRow("not JSON") << QByteArray("RAVE\x01\x02")
                                  << "Le modèle d'impression « %1 » n'est pas un modèle valide : ";
        QTest::newRow("other JSON")
            << QByteArray("{\"reports\": []}")
            << "Le modèle d'impression « %1 » n'est pas un modèle valide : format inconnu";
    }
    void unusableTemplate() {
        QFETCH(QByteArray, content);
        QFETCH(QString, start);
        const QString path = scratch.filePath(QStringLiteral("facture.rav"));
        // Removing first clears any file a previous data row left in the scratch folder, which
        // outlives each test.
        QFile::remove(path);
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        file->invoice(QStringLiteral("7"), QStringLiteral("Dupont"), QString(), QString());
        output::ReportRequest r = request();
        r.templatePath = path;
        try {
            fill(r);
            QFAIL("filled");
        } catch (const report::ReportError& e) {
            // Only the start is compared, since the not-JSON message goes on with the parser's own
            // detail.
            QVERIFY2(e.message().startsWith(start.arg(QDir::toNativeSeparators(path))),
                     qPrintable(e.message()));
        }
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(GenerateReportTest)
#include "test_generate_report.moc"
