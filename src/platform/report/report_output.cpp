/*
 * Paints a Report onto a paged paint device, one device page per report page, drawing each page's
 * elements in their stored order so that later ones lie on top. qtFont and memoLines are shared
 * with the flow code, which measures memos the way this painting wraps them. PagePainter turns
 * inches and points into device units through the device's logical DPI, resolves each distinct
 * Font once and dispatches on the element's kind. writePdf and pdfData both go through paintPdf,
 * which sets up a PDF/A-1b writer at 1200 dpi on the report's paper with no margins and then calls
 * paintReport.
 */
#include "platform/report/report_output.h"

#include "platform/report/messages.h"
#include "platform/report/replacing_file.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <vector>

namespace vantrel::report {

QFont qtFont(const Font& font) {
    QFont f(font.family);
    // A size of zero or less falls back to 10 points, so an unset size still paints readable text.
    f.setPointSizeF(font.size > 0 ? font.size : 10);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    // Outline fonts only: they embed in the PDF and print sharp.
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

// "a\r\nb\rc" becomes "a\nb\nc"; the \r\n pairs are replaced first, or each would turn into two
// line breaks.
QString memoLines(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

namespace {

// A text element holds one line: each break, a \r\n pair counting as one, becomes a single space,
// so "a\r\nb" shows as "a b".
QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

Qt::Alignment horizontal(Justify justify) {
    switch (justify) {
    case Justify::Center:
        return Qt::AlignHCenter;
    case Justify::Right:
        return Qt::AlignRight;
    case Justify::Left:
        break;
    }
    return Qt::AlignLeft;
}

class PagePainter {
public:
    // The logical DPI is read once here; every conversion from inches and points goes through it.
    PagePainter(QPainter& painter, QPagedPaintDevice& device)
        : painter_(painter), device_(device), dpiX_(device.logicalDpiX()),
          dpiY_(device.logicalDpiY()) {}

    void paint(const Element& e) {
        switch (e.kind) {
        case Kind::Text:
            text(e);
            break;
        case Kind::Memo:
            memo(e);
            break;
        case Kind::Line:
            line(e);
            break;
        case Kind::Rect:
            rect(e);
            break;
        case Kind::Bitmap:
            bitmap(e);
            break;
        }
    }

private:
    double x(double inches) const { return inches * dpiX_; }
    double y(double inches) const { return inches * dpiY_; }
    // 72 points to the inch, taken on the vertical DPI for any direction: 0.75 pt at 1200 dpi is
    // 12.5 device units.
    double pen(double points) const { return points / 72.0 * dpiY_; }
    QRectF box(const Element& e) const {
        return QRectF(x(e.left), y(e.top), x(e.width), y(e.height));
    }

    // A report uses a handful of fonts over hundreds of elements: each is resolved and
    // measured once, and handed to the painter only when it changes (the painter
    // resolves every font it is given for the device anew).
    struct Resolved {
        Font font;
        QFont qt;
        QFontMetricsF metrics;
        // Rows repeat their quantities, rates and amounts: each text is measured once.
        QHash<QString, double> advances;

        double advance(const QString& text) {
            const auto known = advances.constFind(text);
            if (known != advances.cend())
                return *known;
            const double measured = metrics.horizontalAdvance(text);
            advances.insert(text, measured);
            return measured;
        }
    };

    // Fonts are compared by value with a linear search over those resolved so far; a new one gets
    // its metrics for this device, and the painter's font changes only when the index differs from
    // current_.
    Resolved& setFont(const Element& e) {
        auto found = std::find_if(fonts_.begin(), fonts_.end(),
                                  [&](const Resolved& r) { return r.font == e.font; });
        if (found == fonts_.end()) {
            const QFont qt = qtFont(e.font);
            fonts_.push_back({e.font, qt, QFontMetricsF(qt, &device_), {}});
            found = fonts_.end() - 1;
        }
        const std::size_t index = std::size_t(found - fonts_.begin());
        if (index != current_) {
            painter_.setFont(found->qt);
            current_ = index;
        }
        // The pen is set on every call, not only on a font change, because line and rect set their
        // own pens between texts.
        painter_.setPen(e.font.color.isValid() ? e.font.color : QColor(Qt::black));
        return *found;
    }

    void text(const Element& e) {
        QString shown = oneLine(e.text);
        if (shown.isEmpty())
            return;
        Resolved& font = setFont(e);
        const QFontMetricsF& metrics = font.metrics;
        const double room = x(e.width);
        double advance = font.advance(shown);
        // A width of zero or less means no limit: the text is neither elided nor justified and
        // starts at the element's left.
        if (room > 0 && advance > room) {
            shown = metrics.elidedText(shown, Qt::ElideRight, room);
            advance = metrics.horizontalAdvance(shown);
        }
        double left = x(e.left);
        // Justification uses the advance after eliding: a room of 1200 units and an advance of 800
        // move a right-justified text 400 units and a centred one 200.
        if (room > 0 && e.justify == Justify::Right)
            left += room - advance;
        else if (room > 0 && e.justify == Justify::Center)
            left += (room - advance) / 2;
        // The line sits in the middle of the element's height, clear of rules drawn
        // along the element's top or bottom edge.
        const double lineHeight = metrics.ascent() + metrics.descent();
        // With a height of 0.25 in at 1200 dpi (300 units) and a line of 200 units, the slack is
        // 100 and the baseline falls at top + 50 + ascent; a line taller than the box starts at
        // its top.
        const double slack = std::max(0.0, y(e.height) - lineHeight);
        painter_.drawText(QPointF(left, y(e.top) + slack / 2 + metrics.ascent()), shown);
    }

    void memo(const Element& e) {
        const QString shown = memoLines(e.text);
        if (shown.trimmed().isEmpty())
            return;
        setFont(e);
        // A memo grows downwards with its text, as long as the page goes.
        QRectF area = box(e);
        // The bottom is set 1000 inches down, so the element's own height never clips the text;
        // the same alignment and wrap flags are used by memoTextHeight.
        area.setBottom(y(1000));
        painter_.drawText(area, int(horizontal(e.justify) | Qt::AlignTop | Qt::TextWordWrap),
                          shown);
    }

    void line(const Element& e) {
        if (e.lineWidth <= 0)
            return;
        // An invalid colour draws black; flat caps end the rule exactly at its length.
        QPen p(e.color.isValid() ? e.color : QColor(Qt::black), pen(e.lineWidth));
        p.setCapStyle(Qt::FlatCap);
        painter_.setPen(p);
        // A width makes the rule horizontal, otherwise a height makes it vertical; with neither
        // nothing is drawn.
        if (e.width > 0)
            painter_.drawLine(QPointF(x(e.left), y(e.top)), QPointF(x(e.left + e.width), y(e.top)));
        else if (e.height > 0)
            painter_.drawLine(QPointF(x(e.left), y(e.top)),
                              QPointF(x(e.left), y(e.top + e.height)));
    }

    void rect(const Element& e) {
        if (e.width <= 0 || e.height <= 0)
            return;
        // The fill is painted before the frame so the frame stays visible over it; the frame needs
        // both a valid colour and a positive line width.
        if (e.fill.isValid())
            painter_.fillRect(box(e), e.fill);
        if (e.lineWidth > 0 && e.color.isValid()) {
            QPen p(e.color, pen(e.lineWidth));
            p.setJoinStyle(Qt::MiterJoin);
            painter_.setPen(p);
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(box(e));
        }
    }

    void bitmap(const Element& e) {
        if (e.image.isNull() || e.width <= 0 || e.height <= 0)
            return;
        // The picture is stretched to the box without keeping its aspect ratio.
        painter_.drawImage(box(e), e.image);
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    double dpiX_;
    double dpiY_;
    std::vector<Resolved> fonts_;
    std::size_t current_ = std::size_t(-1); // the font the painter has, by its index
};

QPageLayout paperLayout(const Report& report) {
    // The margins are zero so that element positions count from the paper's edge.
    const QPageSize size(QSizeF(report.paperWidth, report.paperHeight), QPageSize::Inch, QString(),
                         QPageSize::FuzzyMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void paintOn(const Report& report, QPagedPaintDevice& device, const QString& deviceName) {
    QPainter painter;
    // A device that cannot be painted on throws ReportError naming the device.
    if (!painter.begin(&device))
        throw ReportError(messages::printerUnusable.arg(deviceName));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PagePainter pages(painter, device);
    bool first = true;
    for (const Page& page : report.pages) {
        // The device already holds a first page, so a new one is started only between report
        // pages.
        if (!first)
            device.newPage();
        first = false;
        for (const Element& e : page.elements)
            pages.paint(e);
    }
    painter.end();
}

} // namespace

void paintReport(const Report& report, QPagedPaintDevice& device, const QString& deviceName) {
    // An empty device name falls back to the report's name in the error message.
    paintOn(report, device, deviceName.isEmpty() ? report.name : deviceName);
}

namespace {

void paintPdf(const Report& report, QIODevice& device) {
    QPdfWriter writer(&device);
    // PDF/A-1b: fonts embedded and metadata present, so that the file can be turned
    // into an archivable electronic invoice without redrawing the pages.
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    // The same resolution the flow code measures texts at, so memo wraps and heights agree with
    // the painting.
    writer.setResolution(1200);
    writer.setTitle(report.title);
    writer.setCreator(report.creator);
    writer.setPageLayout(paperLayout(report));
    paintReport(report, writer);
}

} // namespace

void writePdf(const Report& report, const QString& pdfPath) {
    const QString shown = QDir::toNativeSeparators(pdfPath);
    ReplacingFile file(pdfPath);
    // Failing to open or to commit both throw ReportError with the native path and the file's
    // error string.
    if (!file.open())
        throw ReportError(messages::pdfUnwritable.arg(shown, file.errorString()));
    paintPdf(report, file.device());
    if (!file.commit())
        throw ReportError(messages::pdfUnwritable.arg(shown, file.errorString()));
}

QByteArray pdfData(const Report& report) {
    QBuffer buffer;
    // The same PDF as writePdf produces, returned from memory.
    buffer.open(QIODevice::WriteOnly);
    paintPdf(report, buffer);
    return buffer.data();
}

} // namespace vantrel::report
