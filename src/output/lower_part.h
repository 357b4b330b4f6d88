#pragma once

#include "core/line_items.h"
#include "core/money.h"
#include "platform/report/report.h"
#include "platform/report/report_flow.h"

#include <QString>

namespace vantrel::output {

// Whether the template lays out the part under the totals itself: it has a VAT table
// (the models "vatrate", "vatbase", "vatamount") or a mentions block.
bool hasLowerPart(const report::Page& page);

// The footer keeps its bottom at its place: a footer memo marked to grow takes the
// height its text needs upwards, over the room the blocks above it had.
void growFooter(report::Page& page);

// The part of the first page from the totals down to the footer, which keeps its place
// at the bottom of the page (the footer memo when it has a text, else the rule and the
// legal line). Taken once the footer has its place, before anything moves.
report::Stretch lowerStretch(report::Page& page);

// The totals from the amounts per VAT rate, and the VAT table when the template has
// one: one row per rate present, the rows after the first pushing what lies under the
// table down (the rows join `stretch`). "soustotal" gets the sum of the bases, "tva"
// the sum of the VATs, "total" the amount due (the document's described total);
// "roundingcase" / "rounding" show the difference as "Arrondi" when there is one, and
// otherwise the line is closed up.
void fillVatTable(report::Report& report, report::Page& page, report::Stretch& stretch,
                  const QList<LineItem>& items, const MoneyFormat& money);

// The stretch kept on the paper: a growing memo (the mentions) takes the room its text
// needs, and what passes the footer goes on a page of its own after the last one.
void flowLowerPart(report::Report& report, report::Page& page, const report::Stretch& stretch);

} // namespace vantrel::output
