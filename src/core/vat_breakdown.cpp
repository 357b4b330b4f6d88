#include "core/vat_breakdown.h"

#include "core/money.h"
#include "core/numbers.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

// The amounts are reckoned in whole cents, and rates in ten-thousandths of a percent,
// so that a VAT falling exactly on a half cent goes to the even cent as round2 means
// it, instead of wherever the binary remainder of a product would send it.

qint64 halfEvenDivide(qint64 numerator, qint64 divisor) {
    qint64 quotient = numerator / divisor;
    qint64 remainder = numerator % divisor;
    if (remainder < 0) {
        remainder += divisor;
        --quotient;
    }
    if (2 * remainder > divisor || (2 * remainder == divisor && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// base x rate / 100 in cents. The product stays exact up to bases of ten thousand
// million euros at 100 %; beyond, extended precision is close enough.
qint64 vatCents(qint64 baseCents, qint64 rateUnits) {
    qint64 product;
    if (!__builtin_mul_overflow(baseCents, rateUnits, &product))
        return halfEvenDivide(product, 1000000);
    return std::llroundl(static_cast<long double>(baseCents) * rateUnits / 1000000.0L);
}

// Stored amounts have two or three decimals: their thousandths are exact.
qint64 centsOf(long double amount) {
    return halfEvenDivide(std::llroundl(amount * 1000.0L), 10);
}

long double fromCents(qint64 cents) {
    return static_cast<long double>(cents) / 100.0L;
}

struct RateSum {
    qint64 rateUnits; // rate x 10 000
    long double rate;
    qint64 baseCents;
};

} // namespace

long double lineNet2(const LineItem& item) {
    return fromCents(centsOf(moneyValue(item.net)));
}

QString vatRateText(long double rate) {
    return formatFixed(rate, 2);
}

VatBreakdown vatBreakdown(const QList<LineItem>& items) {
    QList<RateSum> sums;
    for (const LineItem& item : items) {
        const long double rate = toFloat(item.rate);
        const qint64 units = std::llroundl(rate * 10000.0L);
        const qint64 net = centsOf(moneyValue(item.net));
        auto found = std::find_if(sums.begin(), sums.end(),
                                  [units](const RateSum& s) { return s.rateUnits == units; });
        if (found == sums.end())
            sums.append({units, rate, net});
        else
            found->baseCents += net;
    }
    std::sort(sums.begin(), sums.end(),
              [](const RateSum& a, const RateSum& b) { return a.rateUnits < b.rateUnits; });

    VatBreakdown result;
    qint64 totalBase = 0;
    qint64 totalVat = 0;
    for (const RateSum& s : sums) {
        const qint64 vat = vatCents(s.baseCents, s.rateUnits);
        result.rates.append({s.rate, fromCents(s.baseCents), fromCents(vat)});
        totalBase += s.baseCents;
        totalVat += vat;
    }
    const qint64 described = centsOf(storedTotal(items));
    result.totalBase = fromCents(totalBase);
    result.totalVat = fromCents(totalVat);
    result.grandTotal = fromCents(totalBase + totalVat);
    result.describedTotal = fromCents(described);
    result.rounding = fromCents(described - totalBase - totalVat);
    return result;
}

} // namespace vantrel
