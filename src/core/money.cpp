/*
 * Builds the money format from the company settings and converts between amounts and money texts.
 * getcurstring writes the digits, a decimal comma, a blank and the symbol. getcurvalue and
 * moneyValue read such a text back from what precedes its first blank.
 */
#include "core/money.h"

#include "core/numbers.h"

#include <cmath>

namespace vantrel {

MoneyFormat MoneyFormat::fromSettings(const QString& decimalsSetting, const QString& symbol) {
    MoneyFormat format;
    // Any other setting, such as empty, "2" or "4", gives two decimals.
    format.decimals = decimalsSetting == QLatin1String("3") ? 3 : 2;
    format.symbol = symbol;
    // With initial false, pattern drops its ";-" negative section.
    format.initial = false;
    return format;
}

QString MoneyFormat::pattern() const {
    QString section = (decimals == 3 ? QStringLiteral("0.000 ") : QStringLiteral("0.00 ")) + symbol;
    if (initial)
        return section + QStringLiteral(";-") + section;
    return section;
}

QString getcurstring(long double value, const MoneyFormat& format) {
    // Every row of a document list shows one of these, so the usual amounts are written
    // straight into one text, digit by digit, rounded exactly as formatFixed rounds;
    // anything else goes through formatFixed.
    const int decimals = format.decimals;
    if (decimals == 2 || decimals == 3) {
        const long double scaled =
            std::rintl(std::fabs(value) * (decimals == 3 ? 1000.0L : 100.0L));
        // Below 1e15 the scaled amount fits an unsigned 64-bit integer, and its at most 15 digits
        // fit the 24-character buffer.
        if (scaled < 1e15L) {
            char16_t digits[24];
            int count = 0;
            // The loop keeps at least decimals+1 digits, so a leading zero appears: 0.05 gives
            // "0,05".
            for (auto rest = static_cast<unsigned long long>(scaled);
                 rest != 0 || count <= decimals; rest /= 10)
                digits[count++] = char16_t(u'0' + rest % 10);
            // A value that rounds to zero, such as -0.001, is written without a minus sign.
            const bool negative = value < 0 && scaled != 0.0L;
            // The text length is the sign, the digits, the comma, the blank and the symbol. For
            // -1234.5 it is "-1234,50 €".
            QString text(qsizetype(negative) + count + 2 + format.symbol.size(), Qt::Uninitialized);
            QChar* out = text.data();
            if (negative)
                *out++ = QLatin1Char('-');
            for (int i = count - 1; i >= 0; --i) {
                *out++ = QChar(digits[i]);
                if (i == decimals)
                    *out++ = QLatin1Char(',');
            }
            *out++ = QLatin1Char(' ');
            std::copy(format.symbol.cbegin(), format.symbol.cend(), out);
            return text;
        }
    }
    return formatFixed(value, decimals) + QLatin1Char(' ') + format.symbol;
}

QString getcurvalue(const QString& moneyText) {
    const qsizetype blank = moneyText.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : moneyText.left(blank);
}

long double moneyValue(const QString& moneyText) {
    return toFloat(getcurvalue(moneyText));
}

} // namespace vantrel
