// Blocks that grow with their text and move to a page of their own when the paper ends:
// the geometry the flow gives, and every word read back from the painted PDF.
#include "platform/report/messages.h"
#include "platform/report/report.h"
#include "platform/report/report_flow.h"
#include "platform/report/report_output.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel::report;

namespace {

// "mot0001 mot0002 ...": a text whose every word is unique, so that a lost or repeated
// piece shows.
QString numberedWords(int count) {
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words << QStringLiteral("mot%1").arg(i, 4, 10, QLatin1Char('0'));
    return words.join(QLatin1Char(' '));
}

bool near(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

// A first page as an invoice's lower part: a table row, a growing memo, a line of text
// under it, and a footer that keeps its place at the bottom.
struct Sheet {
    Report report;
    Page* page = nullptr;
    Element* row = nullptr;
    Element* memo = nullptr;
    Element* under = nullptr;
    Element* footer = nullptr;

    explicit Sheet(const QString& memoText, bool grow = true) {
        report.name = QStringLiteral("Report1");
        page = &report.pages.emplace_back();
        page->name = QStringLiteral("Page1");
        report.create(*page, Kind::Text, QStringLiteral("head"), 0.5, 0.5, 4, 0.3).text =
            QStringLiteral("En-tête");
        row = &report.create(*page, Kind::Text, QStringLiteral("row"), 0.5, 8.0, 3, 0.2);
        row->text = QStringLiteral("Total HT");
        Element& band =
            report.create(*page, Kind::Rect, QStringLiteral("band"), 0.4, 7.98, 7, 0.24);
        band.fill = QColor(0xee, 0xee, 0xee);
        memo = &report.create(*page, Kind::Memo, QStringLiteral("mentions"), 0.5, 8.4, 7, 0.3);
        memo->text = memoText;
        memo->grow = grow;
        memo->font.size = 8;
        under = &report.create(*page, Kind::Text, QStringLiteral("under"), 0.5, 8.8, 7, 0.2);
        under->text = QStringLiteral("Merci de votre confiance.");
        footer = &report.create(*page, Kind::Text, QStringLiteral("foot"), 0.5, 10.8, 7, 0.2);
        footer->text = QStringLiteral("Pied de page");
    }
    // Taken before anything moves, as the layout takes it.
    Stretch stretch() const { return Stretch::of(*page, 7.9, 10.7); }
};

QString pdfText(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace

class ReportFlowTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void growth_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("grow");
        QTest::addColumn<bool>("grows");
        QTest::newRow("short text keeps the template's height") << 3 << true << false;
        QTest::newRow("long text grows") << 150 << true << true;
        QTest::newRow("a memo not marked keeps its height") << 150 << false << false;
    }
    // A memo marked to grow takes its text's height and pushes what is under it down,
    // by the same distance; what is above it and the footer stay.
    void growth() {
        QFETCH(int, words);
        QFETCH(bool, grow);
        QFETCH(bool, grows);
        Sheet sheet(numberedWords(words), grow);
        const double needed = memoTextHeight(*sheet.memo);
        QVERIFY(needed > 0);
        growMemos(*sheet.page, sheet.stretch());
        if (grows) {
            QVERIFY(needed > 0.3);
            QVERIFY(near(sheet.memo->height, needed));
        } else {
            QVERIFY(near(sheet.memo->height, 0.3));
        }
        QVERIFY(near(sheet.under->top, 8.8 + sheet.memo->height - 0.3));
        QVERIFY(near(sheet.row->top, 8.0));
        QVERIFY(near(sheet.footer->top, 10.8));
    }

    // More lines make a taller memo: the measure follows the text and the width.
    void measure() {
        Element memo;
        memo.kind = Kind::Memo;
        memo.width = 7;
        memo.text = numberedWords(20);
        const double oneLine = memoTextHeight(memo);
        memo.text = numberedWords(20) + QStringLiteral("\r\n\r\n") + numberedWords(20);
        QVERIFY(memoTextHeight(memo) > 2.5 * oneLine);
        memo.width = 1;
        QVERIFY(memoTextHeight(memo) > 10 * oneLine);
        memo.text.clear();
        QCOMPARE(memoTextHeight(memo), 0.0);
    }

    // What passes the end of the stretch goes, band by band, to a new last page, from
    // its top margin down; a label and the shading behind it travel together.
    void spill() {
        Sheet sheet(numberedWords(500));
        Page& extra = sheet.report.addPageAfter(*sheet.page, QStringLiteral("mysecondpage"));
        extra.elements.push_back(Element{});
        const Stretch lower = sheet.stretch();
        growMemos(*sheet.page, lower);
        QVERIFY(sheet.under->top > 10.7);     // pushed past the footer, still part of the flow
        const double gap = 8.8 - (8.4 + 0.3); // between the memo and the line under it
        QCOMPARE(spillOver(sheet.report, *sheet.page, lower, 0.5, 0.5, QStringLiteral("suite")), 1);
        QStringList pages;
        for (const Page& p : sheet.report.pages)
            pages << p.name;
        QCOMPARE(pages, (QStringList{"Page1", "mysecondpage", "suite"}));
        const Page& first = sheet.report.pages.front();
        const Page& last = sheet.report.pages.back();
        for (const char* name : {"head", "row", "band", "foot"})
            QVERIFY2(first.find(QLatin1String(name)), name);
        QVERIFY(!first.find(QStringLiteral("mentions")) && !first.find(QStringLiteral("under")));
        const Element* memo = last.find(QStringLiteral("mentions"));
        const Element* under = last.find(QStringLiteral("under"));
        QVERIFY(memo && under);
        QVERIFY(near(memo->top, 0.5));
        QVERIFY(near(under->top, memo->top + memo->height + gap));
        QVERIFY(under->top + under->height < sheet.report.paperHeight - 0.5);
    }

    // Nothing to move: the report stays as it is.
    void nothingToSpill() {
        Sheet sheet(numberedWords(10));
        const Stretch lower = sheet.stretch();
        growMemos(*sheet.page, lower);
        const QByteArray before = reportToJson(sheet.report);
        QCOMPARE(spillOver(sheet.report, *sheet.page, lower, 0.5, 0.5, QStringLiteral("suite")), 0);
        QCOMPARE(reportToJson(sheet.report), before);
    }

    // A text that would take more pages than a report may have stops the layout with
    // the limit's message instead of adding pages without end.
    void pagesHaveALimit() {
        Sheet sheet(QStringLiteral("ligne\n").repeated(limits::pages + 20));
        sheet.memo->font.size = 600; // one line a page
        const Stretch lower = sheet.stretch();
        growMemos(*sheet.page, lower);
        try {
            spillOver(sheet.report, *sheet.page, lower, 0.5, 0.5, QStringLiteral("suite"));
            QFAIL("laid out");
        } catch (const ReportError& e) {
            QCOMPARE(e.message(), messages::tooManyPages.arg(limits::pages));
        }
        QCOMPARE(qsizetype(sheet.report.pages.size()), qsizetype(limits::pages));
    }

    // A text longer than any page is cut between two lines, page after page, and every
    // word is printed once, in order, inside the paper's margins.
    void longerThanAPage_data() {
        QTest::addColumn<int>("words");
        QTest::newRow("about two pages") << 2500;
        QTest::newRow("about five pages") << 6000;
    }
    void longerThanAPage() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QFETCH(int, words);
        Sheet sheet(numberedWords(words));
        const Stretch lower = sheet.stretch();
        growMemos(*sheet.page, lower);
        const int added =
            spillOver(sheet.report, *sheet.page, lower, 0.5, 0.5, QStringLiteral("suite"));
        QVERIFY(added >= 2);
        for (const Page& p : sheet.report.pages)
            for (const Element& e : p.elements)
                QVERIFY2(e.top + e.height <= sheet.report.paperHeight - 0.5 + 1e-6 ||
                             e.name == QLatin1String("foot"),
                         qPrintable(e.name));
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        writePdf(sheet.report, pdf);
        const QStringList printed = pdfText(pdf)
                                        .split(QRegularExpression(QStringLiteral("\\s+")))
                                        .filter(QRegularExpression(QStringLiteral("^mot\\d{4}$")));
        QCOMPARE(printed, numberedWords(words).split(QLatin1Char(' ')));
        QVERIFY(pdfText(pdf).contains(QStringLiteral("Merci de votre confiance.")));
    }
};

QTEST_MAIN(ReportFlowTest)
#include "test_report_flow.moc"
