/*
 * Fills the part of the first page under the item rows and fits it to the paper. The caller runs
 * growFooter first, so lowerStretch can measure from "soustotalcase" down to where the footer now
 * begins. fillVatTable then writes the totals and the rounding line, and adds one row per VAT
 * rate. flowLowerPart runs last. All of them share one Stretch, and every cell created here joins
 * its members so later moves carry it along.
 */
#include "output/lower_part.h"

#include "core/vat_breakdown.h"
#include "output/generate_report.h"
#include "output/messages.h"
#include "platform/report/report_flow.h"

#include <array>
#include <cmath>

namespace vantrel::output {

namespace {

using report::Element;
using report::Kind;
using report::Page;

// Tolerance in inches for comparing tops, so an element level with a line is not taken as lying
// under it.
constexpr double eps = 1e-6;
// The room left between the lowest block and the footer under it.
constexpr double footerGap = 0.04;

void setText(Page& page, const char* name, const QString& text) {
    if (Element* e = page.find(QLatin1String(name)))
        e->text = text;
}

// An empty line of the stretch closed up: what lies under it moves up to its place.
void closeUp(Page& page, const report::Stretch& stretch, const Element& line) {
    // 1e9 means nothing lies under the line, and then nothing moves.
    double next = 1e9;
    for (const Element& e : page.elements)
        if (stretch.holds(e) && e.top > line.top + eps)
            next = std::min(next, e.top);
    // Moves by a negative amount: a line at 5.0 with the next top at 5.2 gives -0.2. The threshold
    // sits just under the line's own top.
    if (next < 1e9)
        report::pushDown(page, stretch, line.top + 2 * eps, line.top - next);
}

bool hasVatTable(const Page& page) {
    return page.find(QStringLiteral("vatrate")) && page.find(QStringLiteral("vatbase")) &&
           page.find(QStringLiteral("vatamount"));
}

} // namespace

void growFooter(Page& page) {
    Element* memo = page.find(QStringLiteral("footermemo"));
    // Only a Memo flagged to grow changes.
    if (!memo || memo->kind != Kind::Memo || !memo->grow)
        return;
    const double needed = report::memoTextHeight(*memo);
    if (needed <= memo->height + eps)
        return;
    // The bottom stays put: a memo 0.6 high whose text needs 0.9 rises by 0.3.
    memo->top -= needed - memo->height;
    memo->height = needed;
}

report::Stretch lowerStretch(Page& page) {
    // Without "soustotalcase" the stretch starts at the top of the page.
    double from = 0;
    if (const Element* totals = page.find(QStringLiteral("soustotalcase")))
        from = totals->top;
    double footer = 1e9;
    const Element* memo = page.find(QStringLiteral("footermemo"));
    // An empty footer memo does not bound the stretch, so the rule and the legal line do.
    if (memo && !memo->text.trimmed().isEmpty())
        footer = std::min(footer, memo->top);
    for (const char* name : {"footline", "foot"})
        if (const Element* e = page.find(QLatin1String(name)))
            footer = std::min(footer, e->top);
    // With no footer element at all, the 1e9 bound leaves the stretch open below.
    return report::Stretch::of(page, from, footer - footerGap);
}

bool hasLowerPart(const Page& page) {
    return hasVatTable(page) || page.find(QStringLiteral("mentions"));
}

void fillVatTable(report::Report& report, Page& page, report::Stretch& stretch,
                  const QList<LineItem>& items, const MoneyFormat& money) {
    if (!hasVatTable(page))
        return;
    const VatBreakdown amounts = vatBreakdown(items);
    setText(page, "soustotal", getcurstring(amounts.totalBase, money));
    setText(page, "tva", getcurstring(amounts.totalVat, money));
    setText(page, "total", getcurstring(amounts.amountDue(), money));

    Element* roundingCase = page.find(QStringLiteral("roundingcase"));
    Element* rounding = page.find(QStringLiteral("rounding"));
    // The amounts have two decimals: anything under half a cent is no difference.
    const bool rounded = std::fabs(double(amounts.rounding)) >= 0.005;
    if (roundingCase && rounding) {
        roundingCase->text = rounded ? messages::roundingCaption : QString();
        rounding->text = rounded ? getcurstring(amounts.rounding, money) : QString();
        // An empty rounding line is removed so the rows under it rise.
        if (!rounded)
            closeUp(page, stretch, *roundingCase);
    }

    const std::array<Element*, 3> models = {page.find(QStringLiteral("vatrate")),
                                            page.find(QStringLiteral("vatbase")),
                                            page.find(QStringLiteral("vatamount"))};
    const std::array<QString, 3> rowNames = {QStringLiteral("vatratex"), QStringLiteral("vatbasex"),
                                             QStringLiteral("vatamountx")};
    // Every row uses the height of the "vatrate" model as its pitch.
    const double pitch = models[0]->height;
    const qsizetype rows = amounts.rates.size();
    // One rate or none moves nothing. Three rates at pitch 0.2 push everything under the first row
    // down 0.4.
    if (rows > 1)
        report::pushDown(page, stretch, models[0]->top + pitch - 2 * eps, pitch * double(rows - 1));
    for (qsizetype i = 0; i < rows; ++i) {
        const VatRateAmounts& rate = amounts.rates[i];
        const std::array<QString, 3> texts = {vatRateText(rate.rate) + messages::percentSuffix,
                                              getcurstring(rate.base, money),
                                              getcurstring(rate.vat, money)};
        for (int column = 0; column < 3; ++column) {
            const Element& model = *models[column];
            // Every row of a column shares the same name and copies the model's font and
            // alignment.
            Element& cell = report.create(page, Kind::Text, rowNames[column], model.left,
                                          model.top + pitch * double(i), model.width, model.height);
            cell.font = model.font;
            cell.justify = model.justify;
            cell.text = texts[column];
            // Without this, spillOver would leave the new rows behind.
            stretch.members.insert(cell.name);
        }
    }
}

void flowLowerPart(report::Report& report, Page& page, const report::Stretch& stretch) {
    // Memos grow first so spillOver sees their real heights.
    report::growMemos(page, stretch);
    report::spillOver(report, page, stretch, continuationTop, continuationBottomMargin,
                      messages::continuedPage);
}

} // namespace vantrel::output
