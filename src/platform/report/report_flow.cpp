#include "platform/report/report_flow.h"

#include "platform/report/report_output.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace vantrel::report {

namespace {

// Texts are measured at the resolution the PDF is painted at, where a font's advances
// scale with its size and the wrap falls where the painting puts it.
constexpr double measureDpi = 1200;
constexpr double eps = 1e-6;

const QImage& measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(measureDpi / 0.0254));
        image.setDotsPerMeterY(qRound(measureDpi / 0.0254));
        return image;
    }();
    return device;
}

QRectF wrapArea(const Element& memo) {
    return QRectF(0, 0, memo.width * measureDpi, 1e9);
}

int wrapFlags(const Element& memo) {
    const Qt::Alignment h = memo.justify == Justify::Center  ? Qt::AlignHCenter
                            : memo.justify == Justify::Right ? Qt::AlignRight
                                                             : Qt::AlignLeft;
    return int(h | Qt::AlignTop | Qt::TextWordWrap);
}

double bottomOf(const Element& e) {
    return e.top + std::max(0.0, e.height);
}

// The memo's lines laid out as the painting lays out a wrapped text (one layout, line
// breaks as line separators, the font's leading between lines), only as far as the
// first line that ends below `limit` inches. A text many pages long is cut page after
// page: laying out the whole rest each time would take time in the square of its length.
struct LinesUpTo {
    bool over = false;       // a line ends below the limit
    bool anyFits = false;    // at least one line ends above it
    qsizetype overStart = 0; // where that line starts; the text's length when none
    double reach = 0.0;      // the height down to the end of that line, in inches
};

LinesUpTo layOutLinesUpTo(const Element& memo, double limit) {
    QString text = memoLines(memo.text);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont font(qtFont(memo.font), &measuringDevice());
    const double leading = QFontMetricsF(font, &measuringDevice()).leading();
    QTextLayout layout(text, font, &measuringDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    LinesUpTo result;
    result.overStart = text.size();
    double used = -leading;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(memo.width * measureDpi);
        const double next = used + leading + line.height();
        if (next / measureDpi > limit + eps) {
            result.over = true;
            result.overStart = line.textStart();
            result.reach = next / measureDpi;
            break;
        }
        used = next;
        result.anyFits = true;
    }
    layout.endLayout();
    return result;
}

// Where the memo's text must be cut so that what comes before fits in `room` inches:
// the start of its first line that does not fit, the text's length when all of it fits,
// or -1 when not even one line fits.
qsizetype cutFor(const Element& memo, double room) {
    const LinesUpTo lines = layOutLinesUpTo(memo, room);
    return lines.over && !lines.anyFits ? -1 : lines.overStart;
}

// The memo's text height when it is at most `cap` inches; otherwise a height above `cap`.
double textHeightUpTo(const Element& memo, double cap) {
    const LinesUpTo lines = layOutLinesUpTo(memo, cap);
    return lines.over ? lines.reach : memoTextHeight(memo);
}

// Elements of the lower part, cut into bands that overlap vertically, top to bottom.
struct Band {
    double top;
    double bottom;
    std::vector<Element*> elements;
};

std::vector<Band> bandsOf(Page& page, const Stretch& stretch) {
    std::vector<Element*> lower;
    for (Element& e : page.elements)
        if (stretch.holds(e))
            lower.push_back(&e);
    std::stable_sort(lower.begin(), lower.end(),
                     [](const Element* a, const Element* b) { return a->top < b->top; });
    std::vector<Band> bands;
    for (Element* e : lower) {
        if (bands.empty() || e->top >= bands.back().bottom - eps) {
            bands.push_back({e->top, bottomOf(*e), {e}});
        } else {
            bands.back().bottom = std::max(bands.back().bottom, bottomOf(*e));
            bands.back().elements.push_back(e);
        }
    }
    return bands;
}

// Cuts the one growing memo of a band too tall for any page at the bottom limit; the
// rest of its text goes into a memo of its own starting at the limit (it joins the
// stretch), and what lay under the memo follows the rest's bottom. Returns the rest.
Element* cutTallMemo(Report& report, Page& page, Stretch& stretch, const Band& band, double limit,
                     double pageRoom) {
    Element* memo = nullptr;
    for (Element* e : band.elements)
        if (e->kind == Kind::Memo && e->grow)
            memo = e;
    if (!memo || memo->top >= limit - eps)
        return nullptr;
    const qsizetype cut = cutFor(*memo, limit - memo->top);
    const QString text = memoLines(memo->text);
    if (cut <= 0 || cut >= text.size())
        return nullptr;
    const Element model = *memo;
    const double oldBottom = bottomOf(*memo);
    memo->text = text.left(cut);
    while (memo->text.endsWith(QLatin1Char('\n')))
        memo->text.chop(1);
    memo->height = limit - memo->top;
    Element& rest =
        report.create(page, Kind::Memo, model.name, model.left, limit, model.width, model.height);
    rest.copyPropertiesFrom(model);
    rest.top = limit;
    rest.text = text.mid(cut);
    // A rest taller than a page is cut again on the next page, where its height is
    // measured anew: only what one page can hold is measured here.
    rest.height = textHeightUpTo(rest, pageRoom);
    const double distance = bottomOf(rest) - oldBottom;
    for (Element& e : page.elements)
        if (&e != memo && &e != &rest && stretch.holds(e) && e.top >= oldBottom - eps)
            e.top += distance;
    stretch.members.insert(rest.name);
    return &rest;
}

} // namespace

double memoTextHeight(const Element& memo) {
    const QString text = memoLines(memo.text);
    if (text.trimmed().isEmpty() || memo.width <= 0)
        return 0;
    const QFontMetricsF metrics(qtFont(memo.font), &measuringDevice());
    return metrics.boundingRect(wrapArea(memo), wrapFlags(memo), text).height() / measureDpi;
}

Stretch Stretch::of(const Page& page, double from, double until) {
    Stretch stretch;
    stretch.from = from;
    stretch.until = until;
    for (const Element& e : page.elements)
        if (e.top >= from - eps && e.top < until - eps)
            stretch.members.insert(e.name);
    return stretch;
}

void pushDown(Page& page, const Stretch& stretch, double from, double distance) {
    for (Element& e : page.elements)
        if (stretch.holds(e) && e.top >= from - eps)
            e.top += distance;
}

void growMemos(Page& page, const Stretch& stretch) {
    std::vector<Element*> memos;
    for (Element& e : page.elements)
        if (e.kind == Kind::Memo && e.grow && stretch.holds(e))
            memos.push_back(&e);
    std::stable_sort(memos.begin(), memos.end(),
                     [](const Element* a, const Element* b) { return a->top < b->top; });
    for (Element* memo : memos) {
        const double needed = memoTextHeight(*memo);
        if (needed <= memo->height + eps)
            continue;
        const double bottom = bottomOf(*memo);
        const double distance = needed - memo->height;
        memo->height = needed;
        for (Element& e : page.elements)
            if (&e != memo && stretch.holds(e) && e.top >= bottom - eps)
                e.top += distance;
    }
}

int spillOver(Report& report, Page& page, Stretch stretch, double newTop, double bottomMargin,
              const QString& pageName) {
    int added = 0;
    Page* current = &page;
    Stretch& lower = stretch;
    for (;;) {
        const double limit = lower.until;
        std::vector<Band> bands = bandsOf(*current, lower);
        auto over = std::find_if(bands.begin(), bands.end(),
                                 [&](const Band& b) { return b.bottom > limit + eps; });
        if (over == bands.end())
            return added;
        const double pageRoom = report.paperHeight - bottomMargin - newTop;
        const bool tooTall = over->bottom - over->top > pageRoom + eps;
        // A band that no page could hold is cut at this page's end, and the rest of its
        // text starts the next page.
        Element* rest =
            tooTall ? cutTallMemo(report, *current, lower, *over, limit, pageRoom) : nullptr;
        // A band that cannot be cut and fits on no page stays where it is rather than
        // adding pages forever.
        if (tooTall && !rest && current != &page && over == bands.begin())
            return added;
        if (rest) {
            bands = bandsOf(*current, lower);
            over = std::find_if(bands.begin(), bands.end(), [&](const Band& b) {
                return std::find(b.elements.begin(), b.elements.end(), rest) != b.elements.end();
            });
        }
        const double shift = newTop - over->top;
        std::vector<const Element*> moving;
        for (auto band = over; band != bands.end(); ++band)
            moving.insert(moving.end(), band->elements.begin(), band->elements.end());

        ++added;
        Page& next = report.addPageAfter(report.pages.back(),
                                         added == 1 ? pageName : pageName + QString::number(added));
        // The elements keep their order, so that what the template paints first stays
        // underneath.
        std::deque<Element> kept;
        for (const Element& e : current->elements) {
            if (std::find(moving.begin(), moving.end(), &e) == moving.end()) {
                kept.push_back(e);
            } else {
                Element moved = e;
                moved.top += shift;
                next.elements.push_back(std::move(moved));
            }
        }
        current->elements = std::move(kept);
        current = &next;
        lower = Stretch::of(next, 0, 1e9);
        lower.until = report.paperHeight - bottomMargin;
    }
}

} // namespace vantrel::report
