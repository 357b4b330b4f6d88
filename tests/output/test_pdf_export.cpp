// Real exports read back by poppler's and qpdf's tools: the texts a customer sees, the
// pages, the fonts and the document information, and what a failed export leaves.
#include "core/error.h"
#include "document_file.h"
#include "output/document_output.h"
#include "platform/report/report.h"
#include "platform/report/report_output.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace vantrel;
using output::DocumentKind;

// Registering DocumentKind as a metatype lets QTest::addColumn and QFETCH carry it as a data
// column in the data-driven tests below.
Q_DECLARE_METATYPE(DocumentKind)

namespace {

// The result of one external tool run: its exit code, or -1 when it timed out or crashed, and
// everything it printed.
struct Tool {
    int exitCode;
    QString output;
};

Tool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    // Merging stderr into stdout means a tool's error message ends up in output, which the checks
    // print when they fail.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Waits at most 60000 ms; a tool that hangs yields -1 and a message naming it, rather than
    // blocking the test.
    if (!process.waitForFinished(60000))
        return {-1, QStringLiteral("%1 did not finish").arg(program)};
    // A crash counts as -1, so only a normal exit with code 0 passes the checks that compare
    // exitCode with 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Extracts the text with pdftotext, keeping the layout and UTF-8 so accented letters and the euro
// sign come through, and writing to stdout ("-").
QString pdfText(const QString& pdf) {
    const Tool t =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // On failure this returns an empty string, so every later contains() check fails instead of
    // matching an error message.
    return t.exitCode == 0 ? t.output : QString();
}

// "Title:  Facture 007" and the like, from pdfinfo.
QString info(const QString& pdf, const QString& field) {
    // A colon is appended before matching, so "Pages" does not also match "Page size". The text
    // after the colon is trimmed of its alignment blanks. An absent field, or a pdfinfo failure,
    // gives an empty string.
    for (const QString& line :
         run(QStringLiteral("pdfinfo"), {pdf}).output.split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

// What a reader gets from a PDF, its dates aside: the document information (PDF/A
// version and metadata included), the fonts, the text as laid out, and every page as
// poppler draws it.
struct Reading {
    // Lines from pdfinfo -meta, minus the lines that carry dates or the file size, so two exports
    // written at different moments can be compared.
    QStringList information;
    // Lines from pdffonts with their object numbers removed, sorted so that writing order does not
    // matter.
    QStringList fonts;
    QString text;
    // One image per page, rendered by pdftoppm; a page that could not be rendered is a null image.
    QList<QImage> pages;
};

Reading reading(const QString& pdf) {
    Reading r;
    const QStringList lines = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf})
                                  .output.split(QLatin1Char('\n'));
    // The dates of writing, and the file's size, whose figures hold them.
    static const QRegularExpression dated(QStringLiteral(
        "^(CreationDate|ModDate|File size):|xmp:(CreateDate|ModifyDate)|\\d{4}-\\d\\d-\\d\\dT"));
    // Each line is dropped if the pattern matches it anywhere, for example an XMP line with a
    // 2021-03-05T timestamp.
    for (const QString& line : lines)
        if (!dated.match(line).hasMatch())
            r.information << line;
    // The font table without its object numbers, which follow the order of writing.
    static const QRegularExpression objectNumber(QStringLiteral("\\s+\\d+\\s+\\d+\\s*$"));
    for (QString line : run(QStringLiteral("pdffonts"), {pdf}).output.split(QLatin1Char('\n')))
        r.fonts << line.remove(objectNumber);
    // Sorting after the numbers are stripped makes two font tables equal when they list the same
    // fonts in a different order.
    r.fonts.sort();
    r.text = pdfText(pdf);
    // If pdfinfo fails, toInt() gives 0, no pages are rendered, and the caller's check for a
    // non-empty page list fails.
    const int pages = info(pdf, QStringLiteral("Pages")).toInt();
    for (int page = 1; page <= pages; ++page) {
        // Because of -singlefile, pdftoppm writes exactly stem.ppm with no page suffix added. The
        // page number in the stem keeps the files of different pages apart.
        const QString stem = pdf + QStringLiteral("-%1").arg(page);
        const QString number = QString::number(page);
        // Renders only the one page (-f and -l equal) at 50 dpi, which is enough for a pixel
        // comparison and keeps it quick.
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), number,
             QStringLiteral("-l"), number, QStringLiteral("-singlefile"), pdf, stem});
        r.pages << QImage(stem + QStringLiteral(".ppm"));
    }
    return r;
}

} // namespace

// Each test fills a fresh DocumentFile, exports it through output::exportDocument from within the
// file's folder, and checks the result with the command-line tools.
class PdfExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DocumentFile> file;
    // The working folder from before the tests, restored after each test because init moves into
    // the test file's folder.
    QString previousFolder;

    // Builds an export request with the shared template from the binary folder and the sample
    // logo. Callers clear the logo or replace the template as needed.
    output::ReportRequest request(const QString& number,
                                  DocumentKind kind = DocumentKind::Invoice) {
        output::ReportRequest r;
        r.kind = kind;
        r.number = number;
        r.templatePath = QDir(testing::binDir()).filePath(QStringLiteral("facture.rav"));
        r.logo = testing::sampleLogo();
        return r;
    }
    QString inFolder(const QString& name) const { return file->dir.filePath(name); }

    // The page file name is relative, so it is written to the current folder that init set. Tests
    // read it back under the same name.
    void exportTo(const output::ReportRequest& r, const QString& pdf) {
        output::exportDocument(file->dqd, r, pdf, QStringLiteral("vantr-temp.ndr"));
    }

private Q_SLOTS:
    void initTestCase() {
        // If any of the four tools is missing, QSKIP in initTestCase skips every test rather than
        // failing them.
        for (const char* tool : {"pdftotext", "pdfinfo", "pdffonts", "qpdf"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
        previousFolder = QDir::currentPath();
    }

    void init() {
        // Each test starts from a new file, so invoices and quotes from earlier tests do not carry
        // over. fullCompany fills in the company details that invoiceReadsBack expects to find.
        file = std::make_unique<testing::DocumentFile>();
        file->fullCompany();
        // The page file goes to the current folder.
        QDir::setCurrent(file->dir.path());
    }

    void cleanup() { QDir::setCurrent(previousFolder); }

    // The expected totals follow from the stored rows: 100 + 2×25 = 150,00 € before tax; VAT is
    // 20% of 100 plus 5.5% of 50, that is 20 + 2,75 = 22,75 €; 150 + 22,75 = 172,75 € in all.
    void invoiceReadsBack() {
        file->invoice(
            QStringLiteral("7"), QStringLiteral("Société Dupont-Aignan SARL"),
            QStringLiteral("27, avenue Général-Leclerc\r\n75014 Paris"),
            testing::storedItem(QStringLiteral("ART012"), QStringLiteral("Porte chêne massif"),
                                QStringLiteral("1"), QStringLiteral("100,00 €"),
                                QStringLiteral("100,00 €"), QStringLiteral("20,00")) +
                testing::storedItem(QString(), QStringLiteral("Joint d'étanchéité"),
                                    QStringLiteral("2"), QStringLiteral("25,00 €"),
                                    QStringLiteral("50,00 €"), QStringLiteral("5,50")),
            QStringLiteral(
                "Àâäçéèêëîïôöùûüÿœæ ÉÈÊËÎÏÔÖÙÛÜŸŒÆ — règlement à réception, 0 € d'escompte."));
        const QString pdf = inFolder(QStringLiteral("Facture_05-03-2021_Dupont.pdf"));
        exportTo(request(QStringLiteral("7")), pdf);

        // Runs of blanks read back as one.
        const QString text = pdfText(pdf).simplified();
        for (const QString& expected :
             {QStringLiteral("Facture"),
              QStringLiteral("007"),
              QStringLiteral("05/03/2021"),
              QStringLiteral("Société Dupont-Aignan SARL"),
              QStringLiteral("27, avenue Général-Leclerc"),
              QStringLiteral("Menuiserie Lefèvre & Fils"),
              QStringLiteral("69400 Villefranche-sur-Saône"),
              QStringLiteral("Fax :"),
              QStringLiteral("04 74 65 32 11"),
              QStringLiteral("ART012"),
              QStringLiteral("Porte chêne massif"),
              QStringLiteral("Joint d'étanchéité"),
              QStringLiteral("25,00 €"),
              QStringLiteral("5,50"),
              QStringLiteral("Total HT :"),
              QStringLiteral("150,00 €"),
              QStringLiteral("22,75 €"),
              QStringLiteral("Total TTC à payer :"),
              QStringLiteral("172,75 €"),
              QStringLiteral("SIRET : 512 345 678 00021  -  NAF : 1623Z"),
              QStringLiteral("Pénalités de retard"),
              QStringLiteral(
                  "Àâäçéèêëîïôöùûüÿœæ ÉÈÊËÎÏÔÖÙÛÜŸŒÆ — règlement à réception, 0 € d'escompte.")})
            QVERIFY2(text.contains(expected.simplified()),
                     qPrintable(expected + QStringLiteral(" not in: ") + text));

        // qpdf --check exits with a non-zero code on a structural error; its output becomes the
        // failure message.
        const Tool check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
        QCOMPARE(info(pdf, QStringLiteral("Title")), QStringLiteral("Facture 007"));
        QCOMPARE(info(pdf, QStringLiteral("Creator")), QStringLiteral("Vantrel 3"));
        QCOMPARE(info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
        QVERIFY(info(pdf, QStringLiteral("Page size")).endsWith(QLatin1String("(A4)")));

        // Every font is embedded: the document looks the same on the customer's machine.
        const QStringList fonts = run(QStringLiteral("pdffonts"), {pdf})
                                      .output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                      .mid(2);
        // Without this check, a failed pdffonts run would leave no lines and the loop below would
        // pass vacuously.
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts)
            QVERIFY2(font.contains(QLatin1String(" yes ")), qPrintable(font));
        // The export leaves its intermediate page file behind in the current folder.
        QVERIFY(QFile::exists(QStringLiteral("vantr-temp.ndr")));
    }

    // Long documents continue on further pages; every page passes qpdf's check and the
    // last row is printed.
    void pages_data() {
        // Row counts set the page breaks: up to 21 rows fit on one page, the 22nd starts a second
        // page, and 80 need three.
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("21") << 21 << 1;
        QTest::newRow("22") << 22 << 2;
        QTest::newRow("45") << 45 << 2;
        QTest::newRow("80") << 80 << 3;
    }
    void pages() {
        QFETCH(int, items);
        QFETCH(int, pages);
        file->quote(QStringLiteral("12"), QStringLiteral("Durand"), QStringLiteral("1 rue X"),
                    testing::numberedItems(items));
        const QString pdf = inFolder(QStringLiteral("devis.pdf"));
        exportTo(request(QStringLiteral("12"), DocumentKind::Quote), pdf);
        QCOMPARE(info(pdf, QStringLiteral("Pages")), QString::number(pages));
        QCOMPARE(info(pdf, QStringLiteral("Title")), QStringLiteral("Devis 012"));
        const Tool check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Total TTC :")));
        if (items > 0) {
            // The trailing blank stops "R2 " from matching inside "R21 ". The amount "<items>,00
            // €" must also appear, so the last row is checked by both its code and its amount.
            const QString last = QStringLiteral("R%1 ").arg(items);
            QVERIFY2(text.contains(last) && text.contains(QStringLiteral("%1,00 €").arg(items)),
                     qPrintable(text));
        }
    }

    // The PDF is drawn from the pages in memory: it reads and looks the same as the one
    // drawn from the page file read back, wherever the two could part: with and
    // without a logo, at a page break, over further pages, with texts cut at their
    // width or wrapped over lines, for a quote, and in a template of the older layout.
    void sameAsFromPageFile_data() {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("logo");
        QTest::addColumn<bool>("longTexts");
        QTest::addColumn<bool>("plainTemplate");
        const DocumentKind invoice = DocumentKind::Invoice;
        QTest::newRow("no logo") << invoice << 1 << false << false << false;
        QTest::newRow("logo") << invoice << 3 << true << false << false;
        QTest::newRow("page break") << invoice << 22 << true << false << false;
        QTest::newRow("three pages") << invoice << 80 << true << false << false;
        QTest::newRow("long texts") << invoice << 2 << true << true << false;
        QTest::newRow("quote") << DocumentKind::Quote << 45 << true << true << false;
        QTest::newRow("older template") << invoice << 30 << true << true << true;
    }
    void sameAsFromPageFile() {
        QFETCH(DocumentKind, kind);
        QFETCH(int, items);
        QFETCH(bool, logo);
        QFETCH(bool, longTexts);
        QFETCH(bool, plainTemplate);
        const QString word = QStringLiteral("menuiserie ");
        // With longTexts on, the customer name is twelve repeats of the word, the closing text
        // forty, and one article sixty, so they must be cut or wrapped.
        const QString customer =
            longTexts ? QStringLiteral("Société ") + word.repeated(12) : QStringLiteral("Dupont");
        QString articles = testing::numberedItems(items);
        if (longTexts)
            articles += testing::storedItem(QStringLiteral("LONG"), word.repeated(30),
                                            QStringLiteral("1"), QStringLiteral("1,00 €"),
                                            QStringLiteral("1,00 €"), QStringLiteral("20,00"));
        const QString closing = longTexts ? word.repeated(40) : QStringLiteral("Merci.");
        // The footer has two lines, joined by CRLF: sixty repeats, then twenty.
        if (longTexts)
            file->footer(QStringLiteral("True"),
                         word.repeated(60) + QStringLiteral("\r\n") + word.repeated(20));
        if (kind == DocumentKind::Quote)
            file->quote(QStringLiteral("9"), customer, QStringLiteral("1 rue X"), articles,
                        closing);
        else
            file->invoice(QStringLiteral("9"), customer, QStringLiteral("1 rue X"), articles,
                          closing);
        output::ReportRequest r = request(QStringLiteral("9"), kind);
        if (!logo)
            r.logo = QImage();
        // The older template comes from the source tree, found through VANTREL_SOURCE_DIR, rather
        // than from the binary folder.
        if (plainTemplate)
            r.templatePath = QDir(qEnvironmentVariable("VANTREL_SOURCE_DIR"))
                                 .filePath(QStringLiteral(
                                     "tests/output/fixtures/facture-without-legal-blocks.rav"));

        const QString drawn = inFolder(QStringLiteral("memoire.pdf"));
        exportTo(r, drawn);
        const QString fromFile = inFolder(QStringLiteral("fichier.pdf"));
        // This must follow the export, which rewrites vantr-temp.ndr. The PDF built from that file
        // is the reference the in-memory one is compared against.
        report::writePdf(report::readPageFile(QStringLiteral("vantr-temp.ndr")), fromFile);

        const Reading expected = reading(fromFile);
        const Reading actual = reading(drawn);
        // Guards against both readings being empty, where every comparison below would pass
        // trivially.
        QVERIFY(!expected.pages.isEmpty());
        QCOMPARE(actual.information, expected.information);
        QCOMPARE(actual.fonts, expected.fonts);
        QCOMPARE(actual.text, expected.text);
        QCOMPARE(actual.pages.size(), expected.pages.size());
        for (qsizetype page = 0; page < expected.pages.size(); ++page) {
            QVERIFY(!expected.pages[page].isNull());
            // Pixel-exact equality of the 50 dpi renderings; the message names the first page that
            // differs, counted from 1.
            QVERIFY2(actual.pages[page] == expected.pages[page],
                     qPrintable(QStringLiteral("page %1 differs").arg(page + 1)));
        }
        // An ellipsis in the text shows that at least one long text was actually cut, so this row
        // really exercises cutting.
        if (longTexts)
            QVERIFY(expected.text.contains(QStringLiteral("…")));
    }

    // Each export writes the page file anew.
    void pageFileIsOverwritten() {
        file->invoice(QStringLiteral("1"), QStringLiteral("Premier client"), QString(), QString());
        file->invoice(QStringLiteral("2"), QStringLiteral("Second client"), QString(), QString());
        exportTo(request(QStringLiteral("1")), inFolder(QStringLiteral("a.pdf")));
        // The first export's page file contains the first customer's name.
        QVERIFY(testing::fileBytes(QStringLiteral("vantr-temp.ndr")).contains("Premier client"));
        exportTo(request(QStringLiteral("2")), inFolder(QStringLiteral("b.pdf")));
        const QByteArray page = testing::fileBytes(QStringLiteral("vantr-temp.ndr"));
        // After the second export, only the second customer remains, so the file was rewritten
        // rather than appended to.
        QVERIFY(page.contains("Second client") && !page.contains("Premier client"));
        // The page file is a report the engine reads back whole, logo included.
        const report::Report back = report::readPageFile(QStringLiteral("vantr-temp.ndr"));
        // front() requires at least one page. The "bmp" element holds the logo image, expected at
        // 240×96 pixels.
        QCOMPARE(back.pages.front().find(QStringLiteral("bmp"))->image.size(), QSize(240, 96));
    }

    // A PDF that cannot be written names its file; an export that fails leaves the file
    // that was there untouched.
    void failedExports() {
        file->invoice(QStringLiteral("7"), QStringLiteral("Dupont"), QString(),
                      testing::numberedItems(1));
        // The folder "pas de dossier" does not exist, so writing the PDF there must fail with a
        // ReportError.
        const QString nowhere = inFolder(QStringLiteral("pas de dossier/facture.pdf"));
        try {
            exportTo(request(QStringLiteral("7")), nowhere);
            // Reached only if no exception was thrown.
            QFAIL("exported");
        } catch (const report::ReportError& e) {
            QVERIFY2(
                e.message().startsWith(
                    QStringLiteral("Le fichier PDF « %1 » ne peut pas être écrit").arg(nowhere)),
                qPrintable(e.message()));
        }
        // A failed write must not leave a partial PDF behind.
        QVERIFY(!QFile::exists(nowhere));

        const QString existing = inFolder(QStringLiteral("ancienne.pdf"));
        exportTo(request(QStringLiteral("7")), existing);
        const QByteArray before = testing::fileBytes(existing);
        // The price "cent €" is not a number, so the export must throw a ConversionError before
        // anything is written.
        file->invoice(QStringLiteral("8"), QStringLiteral("Dupont"), QString(),
                      testing::storedItem("A", "Porte", "1", "x", "cent €", "20,00"));
        QVERIFY_THROWS_EXCEPTION(ConversionError, exportTo(request(QStringLiteral("8")), existing));
        // The earlier PDF at the same path must be byte-for-byte unchanged after the failed
        // export.
        QCOMPARE(testing::fileBytes(existing), before);
    }
};

// QTEST_MAIN creates the application and runs every private slot in declaration order, with init
// and cleanup around each test.
QTEST_MAIN(PdfExportTest)
#include "test_pdf_export.moc"
