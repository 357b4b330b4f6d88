#pragma once

#include "platform/report/report.h"

#include <QSet>

namespace vantrel::report {

// The height, in inches, that a memo's text takes once wrapped at the memo's width in
// its font, as the painting wraps it.
double memoTextHeight(const Element& memo);

// The part of a page that flows: the elements whose top lay in [from, until) when it
// was taken, known by their names (unique in a report), so that an element a growing
// memo pushes past `until` still belongs to it. Its content must end above `until`.
// The blocks under a document's totals flow in such a stretch, above the page's footer.
struct Stretch {
    double from = 0;
    double until = 1e9;
    QSet<QString> members;

    static Stretch of(const Page& page, double from, double until);
    bool holds(const Element& e) const { return members.contains(e.name); }
};

// Every element of the stretch whose top is at or below `from` moves by `distance`
// (down when positive, up when negative).
void pushDown(Page& page, const Stretch& stretch, double from, double distance);

// Each memo of the stretch marked to grow takes the height its text needs, never less
// than the template gives it, and what lies under it in the stretch moves down by the
// difference, so that a long text pushes the blocks below it instead of running over
// them.
void growMemos(Page& page, const Stretch& stretch);

// Keeps the stretch of `page` above its end: the stretch is cut into bands of elements
// that overlap vertically (a label, its value and the shading behind them stay
// together); the first band that passes the stretch's end and every band after it go
// on a new page, printed after the last one, from `newTop` down to `bottomMargin` above
// the paper's edge, and so on for as many pages as it takes. A memo too tall for a
// whole page is cut between two of its lines. Returns the number of pages added.
int spillOver(Report& report, Page& page, Stretch stretch, double newTop, double bottomMargin,
              const QString& pageName);

} // namespace vantrel::report
