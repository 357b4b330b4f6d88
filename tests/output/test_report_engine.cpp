// The report engine on its own: names kept unique, pages in print order, the page file
// keeping every property, and templates it refuses.
#include "platform/report/messages.h"
#include "platform/report/report.h"
#include "platform/report/report_output.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel::report;

namespace {

const QByteArray smallTemplate = R"({
  "format": "vantrel-report 1",
  "reports": [
    {"name": "Report1", "font": {"family": "Liberation Serif", "size": 11},
     "pages": [{"name": "Page1", "elements": [
        {"name": "title", "kind": "text", "left": 1, "top": 1, "width": 3, "height": 0.3, "font": {"bold": true}, "justify": "right", "text": "Bonjour"},
        {"name": "rowx1", "kind": "text", "left": 1, "top": 2, "width": 1, "height": 0.2},
        {"name": "rule", "kind": "line", "left": 0.5, "top": 3, "width": 7, "height": 0, "color": "#1f4e79", "lineWidth": 1.5}
     ]},
     {"name": "Last", "elements": []}]}
  ]
})";

// Writes `bytes` to `name` in `dir` and returns the path even when the file cannot be opened, so a
// failed write shows up later as a load error. Truncate matters because the tests share one folder
// and rewrite `t.rav`, so a shorter template must not keep the tail of a longer one.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

// Templates of one report "Report1" made for the limits: the raw texts stay out of the
// test class, where the meta-object compiler reads.
const QByteArray head = R"({"format": "vantrel-report 1", "reports": [)";

// Wraps a comma-separated element list in a template holding one report "Report1" with one page
// "Page1". The closing text "]}]}]}" ends, in order, the elements, the page, the pages, the
// report, the reports and the root object.
QByteArray withElements(const QByteArray& elements) {
    return head + R"({"name": "Report1", "pages": [{"name": "Page1", "elements": [)" + elements +
           "]}]}]}";
}

// Splices raw properties into a text element named "title". For example, `"height": 1e300` gives
// {"name": "title", "kind": "text", "height": 1e300}.
QByteArray withTitle(const QByteArray& properties) {
    return withElements(R"({"name": "title", "kind": "text", )" + properties + "}");
}

// The picture bytes go in as base64 text in the bitmap element's "image" property.
QByteArray withPicture(const QByteArray& png) {
    return withElements(R"({"name": "bmp", "kind": "bitmap", "image": ")" + png.toBase64() + "\"}");
}

// One "{}" plus 999,999 copies of ",{}" make exactly one million elements, written in 2 + 999,999
// × 3 = 2,999,999 bytes, which is why 3,000,000 are reserved. The expected reason is the element
// count even though these objects carry no name or kind.
QByteArray millionElements() {
    QByteArray elements = "{}";
    elements.reserve(3000000);
    for (int i = 1; i < 1000000; ++i)
        elements.append(",{}");
    return withElements(elements);
}

// Every page here has the same name "P", yet the expected reason for the data row is the page
// count alone.
QByteArray withPages(int count) {
    QByteArrayList pages;
    for (int i = 0; i < count; ++i)
        pages << R"({"name": "P"})";
    return head + R"({"name": "Report1", "pages": [)" + pages.join(',') + "]}]}";
}

// Reports are named R0 to R(count-1), each with a single empty page object.
QByteArray withReports(int count) {
    QByteArrayList reports;
    for (int i = 0; i < count; ++i)
        reports << R"({"name": "R)" + QByteArray::number(i) + R"(", "pages": [{}]})";
    return head + reports.join(',') + "]}";
}

// The height is spliced in as raw JSON text, so values such as "0" or "63360" reach the loader
// unchanged; the width stays 8.27.
QByteArray withPaperHeight(const QByteArray& height) {
    return head + R"({"name": "Report1", "paper": {"width": 8.27, "height": )" + height +
           R"(}, "pages": [{}]}]})";
}

// An empty report of one page, for the cases that place elements themselves.
Report onePageReport() {
    Report report;
    report.name = QStringLiteral("Report1");
    // emplace_back returns the new page, so its name is set in place.
    report.pages.emplace_back().name = QStringLiteral("Page1");
    return report;
}

// The report's PDF written into `dir` under `name` and its first page drawn in grey at
// `dpi` by pdftoppm; a null image when either step fails.
QImage firstPageInGray(const Report& report, const QTemporaryDir& dir, const QString& name,
                       int dpi) {
    // The PDF and the pgm image from pdftoppm share the prefix `name` in `dir`.
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    writePdf(report, pdf);
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi),
                                            QStringLiteral("-gray"), pdf, dir.filePath(name)});
    // waitForFinished waits at most 60 seconds and also returns false when pdftoppm could not
    // start, so a missing or hanging tool gives a null image.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    // pdftoppm adds the page number to the prefix, so the first page of "long" is read from
    // "long-1.pgm". If that file is missing, the image is null.
    return QImage(dir.filePath(name + QStringLiteral("-1.pgm")));
}

} // namespace

// A single temporary folder serves every test function for the life of the object, so files such
// as `t.rav` and `vantr-temp.ndr` are overwritten from one test to the next.
class ReportEngineTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void findsAndDefaults() {
        ReportProject project = ReportProject::load(write(dir, "t.rav", smallTemplate));
        // Pages are found by the dotted "report.page" name.
        Page& page = project.findPage(QStringLiteral("Report1.Page1"));
        // The lookup checks the element's kind as well as its name.
        const Element& title = project.element(page, QStringLiteral("title"), Kind::Text);
        // Fields a template leaves out come from its report's font.
        QCOMPARE(title.font.family, QStringLiteral("Liberation Serif"));
        // The title sets only bold and justify, so size 11 and the family can only come from the
        // report's font.
        QCOMPARE(title.font.size, 11.0);
        QVERIFY(title.font.bold);
        QCOMPARE(title.justify, Justify::Right);
        // The hex text "#1f4e79" reads as red 0x1f, green 0x4e, blue 0x79.
        QCOMPARE(project.element(page, QStringLiteral("rule"), Kind::Line).color,
                 QColor(0x1f, 0x4e, 0x79));

        // Error messages show the path with the platform's separators.
        const QString path = QDir::toNativeSeparators(project.path());
        // Returns the ReportError message, or an empty string when nothing is thrown, so a call
        // that wrongly succeeds fails the comparison with the expected text.
        auto message = [&](auto&& call) {
            try {
                call();
            } catch (const ReportError& e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(message([&] { project.findPage(QStringLiteral("Report1.Page9")); }),
                 messages::pageMissing.arg(path, QStringLiteral("Report1.Page9")));
        QCOMPARE(message([&] { project.element(page, QStringLiteral("logo"), Kind::Bitmap); }),
                 messages::elementMissing.arg(path, QStringLiteral("logo")));
        // "title" exists but is a text, so asking for a memo gives the wrong-kind message, which
        // names the kind in lower case.
        QCOMPARE(
            message([&] { project.element(page, QStringLiteral("title"), Kind::Memo); }),
            messages::elementWrongKind.arg(path, QStringLiteral("title"), QStringLiteral("memo")));
        QCOMPARE(message([&] { project.select(QStringLiteral("Report2")); }),
                 messages::reportMissing.arg(path, QStringLiteral("Report2")));
    }

    // A requested name is kept while it is free, then numbered past every name the
    // report already holds.
    void uniqueNames() {
        ReportProject project = ReportProject::load(write(dir, "t.rav", smallTemplate));
        Report& report = project.select(QStringLiteral("Report1"));
        Page& page = report.pages.front();
        QStringList given;
        // The template already holds "rowx1", so the first request keeps the free name "rowx" and
        // the next ones are numbered from 2: "rowx2", "rowx3", "rowx4".
        for (int i = 0; i < 4; ++i)
            given << report.create(page, Kind::Text, QStringLiteral("rowx"), 0, 0, 1, 1).name;
        QCOMPARE(given, (QStringList{"rowx", "rowx2", "rowx3", "rowx4"}));
        // "title" is taken and no numbered "title" exists, so numbering starts at 1; a Line is
        // made with height 0.
        QCOMPARE(report.create(page, Kind::Line, QStringLiteral("title"), 0, 0, 1, 0).name,
                 QStringLiteral("title1"));
        // References to earlier elements survive later creations.
        Element& early = report.create(page, Kind::Text, QStringLiteral("early"), 0, 0, 1, 1);
        // If the page's storage moved its elements as it grew, these 500 creations would leave
        // `early` dangling and the write below would not reach the stored element.
        for (int i = 0; i < 500; ++i)
            report.create(page, Kind::Text, QStringLiteral("rowx"), 0, 0, 1, 1);
        early.text = QStringLiteral("toujours là");
        QCOMPARE(page.find(QStringLiteral("early"))->text, QStringLiteral("toujours là"));
    }

    void pagesInPrintOrder() {
        ReportProject project = ReportProject::load(write(dir, "t.rav", smallTemplate));
        Report& report = project.select(QStringLiteral("Report1"));
        // addPageAfter inserts right after the page given and returns the new page, which then
        // anchors the next insertion; "Last" stays at the end.
        Page& second = report.addPageAfter(report.pages.front(), QStringLiteral("mysecondpage"));
        report.addPageAfter(second, QStringLiteral("mypage3"));
        QStringList names;
        for (const Page& p : report.pages)
            names << p.name;
        QCOMPARE(names, (QStringList{"Page1", "mysecondpage", "mypage3", "Last"}));
    }

    // The page file keeps every property, so that the painting reads back exactly the
    // report that was filled.
    void pageFileRoundTrip() {
        Report report;
        report.name = QStringLiteral("Report1");
        report.title = QStringLiteral("Devis 042");
        report.creator = QStringLiteral("Vantrel 3");
        Page& page = report.pages.emplace_back();
        page.name = QStringLiteral("Page1");
        Element& text =
            report.create(page, Kind::Memo, QStringLiteral("memo"), 0.5, 9.35, 7.17, 0.8);
        // All four flags are set to true and a non-default colour is given, so each field of the
        // font must survive the file.
        text.font = Font{QStringLiteral("DejaVu Sans"), 8.5, true, true, true, true,
                         QColor(0x44, 0x44, 0x44)};
        text.justify = Justify::Center;
        // CRLF, a non-ASCII dash, accents and the euro sign, quotes, a backslash and a tab: each
        // must come back byte for byte.
        text.text = QStringLiteral("Ligne 1\r\nLigne 2 — 40 € àéèçù, \"Le Clos\" C:\\dossier\tfin");
        Element& band =
            report.create(page, Kind::Rect, QStringLiteral("band"), 0.55, 3.05, 7.17, 0.27);
        band.fill = QColor(0x1f, 0x4e, 0x79);
        // An invalid colour stands for no outline; after reading it must still be invalid rather
        // than turning into black.
        band.color = QColor();
        band.lineWidth = 0;
        Element& logo = report.create(page, Kind::Bitmap, QStringLiteral("bmp"), 3, 0.2, 2.5, 1);
        // Alpha 200 checks that transparency survives the page file.
        logo.image = QImage(5, 3, QImage::Format_ARGB32);
        logo.image.fill(QColor(10, 20, 30, 200));

        const QString path = dir.filePath(QStringLiteral("vantr-temp.ndr"));
        writePageFile(report, path);
        const Report back = readPageFile(path);
        QCOMPARE(back.title, report.title);
        QCOMPARE(back.creator, report.creator);
        QCOMPARE(back.pages.size(), size_t(1));
        // Elements come back in creation order: 0 is the memo, 1 the band, 2 the logo.
        const Element& m = back.pages.front().elements.at(0);
        QCOMPARE(m.kind, Kind::Memo);
        QCOMPARE(m.font, text.font);
        QCOMPARE(m.justify, Justify::Center);
        QCOMPARE(m.text, text.text);
        // The positions are compared as exact doubles, so values such as 9.35 and 7.17, which
        // binary cannot hold exactly, must be written without rounding.
        QCOMPARE((QList<double>{m.left, m.top, m.width, m.height}),
                 (QList<double>{0.5, 9.35, 7.17, 0.8}));
        const Element& b = back.pages.front().elements.at(1);
        QCOMPARE(b.fill, band.fill);
        QVERIFY(!b.color.isValid());
        QCOMPARE(b.lineWidth, 0.0);
        const Element& l = back.pages.front().elements.at(2);
        // The read-back image is converted first, since only its pixels are required to match, not
        // its format.
        QCOMPARE(l.image.convertToFormat(QImage::Format_ARGB32), logo.image);
    }

    // The page file holds the picture the report has now: a logo changed in place, or
    // replaced by another of the same size, or taken away, is written as it is.
    void pageFileFollowsThePicture() {
        Report report;
        report.name = QStringLiteral("Report1");
        Page& page = report.pages.emplace_back();
        page.name = QStringLiteral("Page1");
        Element& logo = report.create(page, Kind::Bitmap, QStringLiteral("bmp"), 3, 0.2, 2.5, 1);
        const QString path = dir.filePath(QStringLiteral("vantr-temp.ndr"));
        // Writes the page file and reads back the "bmp" picture, so each step below checks the
        // file as it is now.
        const auto writtenPicture = [&] {
            writePageFile(report, path);
            return readPageFile(path).pages.front().find(QStringLiteral("bmp"))->image;
        };
        QImage first(6, 4, QImage::Format_ARGB32);
        first.fill(QColor(10, 20, 30));
        logo.image = first;
        QCOMPARE(writtenPicture().convertToFormat(QImage::Format_ARGB32), first);
        // QImage detaches on write, so this changes `logo.image` alone and `first` keeps its old
        // pixel; the next write must show the new pixel even though the size is unchanged.
        logo.image.setPixel(2, 1, qRgb(200, 100, 50));
        QVERIFY(logo.image != first);
        QCOMPARE(writtenPicture().convertToFormat(QImage::Format_ARGB32), logo.image);
        QImage second(6, 4, QImage::Format_ARGB32);
        second.fill(QColor(90, 80, 70));
        logo.image = second;
        QCOMPARE(writtenPicture().convertToFormat(QImage::Format_ARGB32), second);
        // Returning to the first picture checks that an earlier write is not reused.
        logo.image = first;
        QCOMPARE(writtenPicture().convertToFormat(QImage::Format_ARGB32), first);
        // A null picture must read back as null, not as the last picture written.
        logo.image = QImage();
        QVERIFY(writtenPicture().isNull());
    }

    void refusedTemplates_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // The template is cut mid-text; the parser's words are not fixed, so the reason is left
        // empty and only the start of the message is checked.
        QTest::newRow("cut short") << smallTemplate.left(120) << "";
        // Only the rule's kind is written "line" in quotes, so it alone becomes "arrow".
        QTest::newRow("unknown kind") << QByteArray(smallTemplate).replace("\"line\"", "\"arrow\"")
                                      << "type « arrow » inconnu pour l'élément « rule »";
        // Renaming "rowx1" puts a second "title" on the same page.
        QTest::newRow("same name twice")
            << QByteArray(smallTemplate).replace("\"rowx1\"", "\"title\"")
            << "l'élément « title » figure deux fois";
        QTest::newRow("no pages")
            << QByteArray(
                   R"({"format": "vantrel-report 1", "reports": [{"name": "Report1", "pages": []}]})")
            << "le rapport « Report1 » n'a aucune page";

        // Limits: what a template asks for is checked before it is built.
        QTest::newRow("a million elements")
            << millionElements() << messages::tooManyElementsInFile.arg(limits::elements);
        QTest::newRow("too many pages")
            << withPages(limits::pages + 1)
            << messages::tooManyPagesInFile.arg(QStringLiteral("Report1")).arg(limits::pages);
        QTest::newRow("too many reports") << withReports(limits::reports + 1)
                                          << messages::tooManyReportsInFile.arg(limits::reports);
        // 200,000 unclosed brackets of nesting must be refused with an error rather than by
        // exhausting the stack; the wording is left open.
        QTest::newRow("nested without end") << QByteArray(200000, '[') << "";
        const QString outOfRange = messages::valueOutOfRange;
        QTest::newRow("giant height") << withTitle(R"("height": 1e300)")
                                      << outOfRange.arg("height", "title", "-1000", "1000");
        // -1e999 is beyond any double, so its wording is left open.
        QTest::newRow("position beyond a double") << withTitle(R"("left": -1e999)") << "";
        // A string where a number is expected is reported as out of range, not as the wrong type.
        QTest::newRow("size as text") << withTitle(R"("width": "large")")
                                      << outOfRange.arg("width", "title", "-1000", "1000");
        QTest::newRow("huge font") << withTitle(R"("font": {"size": 1e12})")
                                   << outOfRange.arg("font.size", "title", "0", "1000");
        QTest::newRow("font as a list")
            << withTitle(R"("font": [1])") << messages::wrongType.arg("font", "title");
        QTest::newRow("flag as text") << withTitle(R"("font": {"bold": "yes"})")
                                      << messages::wrongType.arg("font.bold", "title");
        QTest::newRow("text as a number")
            << withTitle(R"("text": 12)") << messages::wrongType.arg("text", "title");
        QTest::newRow("text too long")
            << withTitle("\"text\": \"" + QByteArray(limits::text + 1, 'x') + "\"")
            << messages::textTooLong.arg("title").arg(limits::text);
        // 65536 × 32768 = 2^31 pixels, given by a header with no image data, so the size must be
        // judged from the header.
        QTest::newRow("picture of 2^31 pixels")
            << withPicture(vantrel::testing::pngHeaderOnly(65536, 32768))
            << messages::imageTooLarge.arg("bmp").arg(limits::imagePixels);
        // 63,360 inches make a mile, far above the allowed 1 to 200.
        QTest::newRow("paper of a mile")
            << withPaperHeight("63360")
            << messages::reportValueOutOfRange.arg("paper.height", "Report1", "1", "200");
        // Zero falls below the lower bound of 1.
        QTest::newRow("paper of no height")
            << withPaperHeight("0")
            << messages::reportValueOutOfRange.arg("paper.height", "Report1", "1", "200");
    }
    void refusedTemplates() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        // The same name "bad.rav" is rewritten for each data row.
        const QString path = write(dir, "bad.rav", content);
        try {
            ReportProject::load(path);
            QFAIL("loaded");
        } catch (const ReportError& e) {
            // Every refusal is wrapped in the damaged-template message built from the shown path
            // and the reason.
            const QString start =
                messages::templateDamaged.arg(QDir::toNativeSeparators(path), reason);
            // On failure, the actual message is printed.
            QVERIFY2(e.message().startsWith(start), qPrintable(e.message()));
            // The whole reason, not a part of it.
            if (!reason.isEmpty())
                QCOMPARE(e.message(), start);
        }
    }

    // Template and page file alike are refused from their size, before being read.
    void filesTooLargeAreNotRead() {
        const QString path = dir.filePath(QStringLiteral("grand.rav"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte past the limit is enough for a refusal based on size alone.
        QVERIFY(file.resize(limits::fileBytes + 1)); // sparse: no disk space taken
        file.close();
        const QString reason = messages::fileTooLarge.arg(limits::fileBytes);
        const QString shown = QDir::toNativeSeparators(path);
        try {
            ReportProject::load(path);
            QFAIL("loaded");
        } catch (const ReportError& e) {
            // Template and page file report the same reason, each inside its own message.
            QCOMPARE(e.message(), messages::templateUnreadable.arg(shown, reason));
        }
        try {
            readPageFile(path);
            QFAIL("loaded");
        } catch (const ReportError& e) {
            QCOMPARE(e.message(), messages::pageFileUnreadable.arg(shown, reason));
        }
        // A device that tells no size and never ends is read up to the limit, no further.
        const QString endless = dir.filePath(QStringLiteral("sans-fin.rav"));
        // /dev/zero reports size 0 and never ends, so the size check cannot refuse it; only a read
        // that stops at the limit gives the same reason.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), endless));
        try {
            ReportProject::load(endless);
            QFAIL("loaded");
        } catch (const ReportError& e) {
            QCOMPARE(e.message(),
                     messages::templateUnreadable.arg(QDir::toNativeSeparators(endless), reason));
        }
    }

    // A text too wide for its element stops at its edge instead of running into the
    // next column: seen on the page as poppler draws it.
    void longTextsStayInTheirBox() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm is not installed");
        Report report = onePageReport();
        Page& page = report.pages.front();
        // The cell spans 1 in to 2 in across and 1 in to 1.2 in down.
        Element& cell = report.create(page, Kind::Text, QStringLiteral("cell"), 1, 1, 1, 0.2);
        // 200 capital W's are far wider than the cell's one inch.
        cell.text = QString(200, QLatin1Char('W'));
        // At 50 dpi, one inch is 50 pixels.
        const QImage sheet = firstPageInGray(report, dir, QStringLiteral("long"), 50);
        QVERIFY(!sheet.isNull());
        auto inkBetween = [&](int fromX, int toX) {
            int ink = 0;
            // The cell covers pixel rows 50 to 60; the band from 48 to 61 adds a small margin.
            for (int y = 48; y < 62; ++y)
                for (int x = fromX; x < toX; ++x)
                    ink += qGray(sheet.pixel(x, y)) < 160;
            return ink;
        };
        // Pixels darker than grey 160 count as ink; x from 50 to 100 is the cell, 1 in to 2 in.
        QVERIFY(inkBetween(50, 100) > 50); // 1 in to 2 in: the text
        // From 2 pixels past the edge at x = 100 out to 8 in.
        QCOMPARE(inkBetween(102, 400), 0); // past 2 in: nothing
    }

    // One text in several fonts, each right-justified in its own row: every row ends at
    // the element's right edge and is drawn in its own font, whatever font the rows
    // before it had (each font measures the text for itself).
    void rightJustifiedTextsEndAtTheEdge() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm is not installed");
        Report report = onePageReport();
        Page& page = report.pages.front();
        // Rows 0 and 2 share a font, so a width measured with row 1's larger font would show as a
        // difference between them.
        const QList<Font> fonts = {
            Font{QStringLiteral("Liberation Sans"), 9},
            Font{QStringLiteral("Liberation Sans"), 24, true},
            Font{QStringLiteral("Liberation Sans"), 9},
            Font{QStringLiteral("Liberation Serif"), 24},
        };
        for (qsizetype row = 0; row < fonts.size(); ++row) {
            Element& cell =
                report.create(page, Kind::Text, QStringLiteral("cell"), 1, 1 + double(row), 5, 0.5);
            cell.font = fonts[row];
            cell.justify = Justify::Right;
            cell.text = QStringLiteral("8 888,88 €");
        }
        const QImage sheet = firstPageInGray(report, dir, QStringLiteral("right"), 100);
        QVERIFY(!sheet.isNull());
        // The inked box of each row, which spans 1 in from 1 + row in down.
        QList<QRect> inked;
        for (qsizetype row = 0; row < fonts.size(); ++row) {
            // A null QRect joined with a 1×1 rect becomes that rect, so the box grows to hold
            // every inked pixel of the row.
            QRect box;
            for (int y = 100 + int(row) * 100; y < 200 + int(row) * 100; ++y)
                for (int x = 0; x < sheet.width(); ++x)
                    if (qGray(sheet.pixel(x, y)) < 160)
                        box |= QRect(x, y, 1, 1);
            inked << box;
        }
        for (qsizetype row = 0; row < fonts.size(); ++row) {
            // Each row must end within 3 pixels of x = 600.
            QVERIFY2(
                std::abs(inked[row].right() - 600) <= 3,
                qPrintable(QStringLiteral("row %1 ends at %2").arg(row).arg(inked[row].right())));
            // Right-justified text must start inside the element, past its left edge at x = 100.
            QVERIFY(inked[row].left() > 100);
        }
        // 24 pt against 9 pt is a factor of about 2.7, so the larger row must be more than twice
        // as wide.
        QVERIFY(inked[1].width() > 2 * inked[0].width());
        QCOMPARE(inked[2].size(), inked[0].size());
        QVERIFY(inked[3].width() > 2 * inked[2].width());
    }
};

// QTEST_MAIN builds a main function that runs each private slot in turn.
QTEST_MAIN(ReportEngineTest)
#include "test_report_engine.moc"
