/*
 * Rewrites a stored block of line items from six lines per item to seven. The seventh line is a
 * rate: the percentage by which each item's sixth line exceeds its fifth.
 */
#include "db/line_item_upgrade.h"

#include "core/error.h"
#include "core/line_items.h"
#include "core/money.h"
#include "core/numbers.h"
#include "core/rounding.h"

namespace vantrel::db {
namespace {
constexpr int oldItemLines = 6;
}

QString rateFromAmounts(const QString& net, const QString& gross) {
    try {
        const long double n = moneyValue(net);
        const long double t = moneyValue(gross);
        if (n == 0.0L)
            return QStringLiteral("0,00");
        // For example, net 100 and gross 120 give (120/100 − 1) × 100 = 20, formatted with two
        // decimals.
        return formatFixed(round2((t / n - 1.0L) * 100.0L), 2);
    } catch (const ConversionError&) {
        return QStringLiteral("0,00");
    }
}

QString upgradeLineItems(const QString& oldBlock) {
    const QStringList lines = splitStoredLines(oldBlock);
    // Never a null string: the upgraded row stores an empty text, as every other row
    // does, and not SQL NULL.
    QString block = QStringLiteral("");
    // Only whole groups of six are read, so 14 lines give two items and the last two lines are
    // dropped.
    for (qsizetype start = 0; start + oldItemLines <= lines.size(); start += oldItemLines) {
        for (qsizetype i = start; i < start + oldItemLines; ++i)
            block += lines[i] + QStringLiteral("\r\n");
        block += rateFromAmounts(lines[start + 4], lines[start + 5]) + QStringLiteral("\r\n");
    }
    return block;
}

} // namespace vantrel::db
