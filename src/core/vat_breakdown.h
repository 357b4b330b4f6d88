#pragma once

#include "core/line_items.h"

#include <QList>

namespace vantrel {

// The amounts of one VAT rate present in a document.
struct VatRateAmounts {
    long double rate = 0; // percent, as read from the items' rate texts
    long double base = 0; // sum of the two-decimal line nets at this rate
    long double vat = 0;  // round2(base x rate / 100)
};

// A document's amounts per VAT rate, the one computation behind the VAT table of the
// document dialogs, the printed document and the structured invoice, so that all three
// agree to the cent.
//
// Every amount has two decimals, whatever the company's decimals setting: a structured
// invoice only carries two. With two decimals the stored nets already have two; with
// three, each line net is first rounded to two decimals (lineNet2), so that the line
// amounts of a structured invoice add up to its bases. The printed document formats
// these same amounts with the company's money format: with three decimals they read
// "12,340 €", their third decimal always 0, and add up exactly as the structured
// invoice's do.
//
// The described total is the total the document was saved with: round2 of the sum of
// the rounded line gross amounts (storedTotal), which the stored `Total` holds. The
// per-rate grand total rounds each rate's VAT once instead of each line's, so on
// documents with several lines the two may differ by a few cents; `rounding` carries
// that difference ("Arrondi") so that the amount due is always the described total.
struct VatBreakdown {
    QList<VatRateAmounts> rates; // one per rate present, rate ascending
    long double totalBase = 0;   // sum of the bases
    long double totalVat = 0;    // sum of the VATs
    long double grandTotal = 0;  // totalBase + totalVat
    long double describedTotal = 0;
    long double rounding = 0; // describedTotal - grandTotal

    long double amountDue() const { return describedTotal; }
};

// The breakdown of a document's items. Rates are grouped by value ("20,00" and "20"
// are one rate) and listed in ascending order, so the table does not depend on the
// order of the lines. A rate of 0 is a rate like any other (its VAT is 0). No items
// give no rates and zero totals. Throws the conversion error when a net, a gross or a
// rate of an item cannot be read, as every other reader of the items does.
VatBreakdown vatBreakdown(const QList<LineItem>& items);

// The net of one line at two decimals: the stored net, rounded half to even.
long double lineNet2(const LineItem& item);

// A rate as it is shown in a VAT table: two decimals, decimal comma ("5,50").
QString vatRateText(long double rate);

} // namespace vantrel
