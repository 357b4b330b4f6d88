// The readers of money texts and decimal-comma numbers on any text, and the money text of
// any number: what must hold between the reading and the writing of an amount.

#include "fuzz_support.h"

#include "core/error.h"
#include "core/money.h"
#include "core/numbers.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>

using namespace vantrel;

namespace {

template <typename Read> auto readOrNothing(Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

const MoneyFormat formats[] = {
    MoneyFormat(),
    MoneyFormat::fromSettings(QStringLiteral("2"), QStringLiteral("€")),
    MoneyFormat::fromSettings(QStringLiteral("3"), QString()),
    MoneyFormat::fromSettings(QStringLiteral("2"), QStringLiteral("F CFA")),
};

// Amounts up to this size are written exactly to the cent and read back unchanged.
constexpr long double largestAmount = 1e15L;

void checkWriting(long double value) {
    for (const MoneyFormat& format : formats) {
        const QString text = getcurstring(value, format);
        // The quick writer of usual amounts and the general one write the same text.
        FUZZ_REQUIRE(text == formatFixed(value, format.decimals) + QLatin1Char(' ') + format.symbol,
                     "getcurstring writes what formatFixed writes", text);
        if (!std::isfinite(value) || std::fabs(value) >= largestAmount)
            continue;
        // A money text reads back as its number, and that number writes the same text.
        const std::optional<long double> read = readOrNothing([&] { return moneyValue(text); });
        FUZZ_REQUIRE(read.has_value(), "a money text of an amount reads back", text);
        const long double halfUnit = format.decimals == 3 ? 0.0005L : 0.005L;
        FUZZ_REQUIRE(std::fabs(*read - value) <=
                         halfUnit + 4 * LDBL_EPSILON * (std::fabs(value) + 1.0L),
                     "the amount read back is the amount to the last decimal", text);
        FUZZ_REQUIRE(getcurstring(*read, format) == text, "a money text read back writes itself",
                     text + QStringLiteral(" / ") + getcurstring(*read, format));
    }
}

void checkReading(const QString& text) {
    const std::optional<long double> number = readOrNothing([&] { return toFloat(text); });
    if (number)
        FUZZ_REQUIRE(std::isfinite(*number), "toFloat gives finite numbers", text);

    // A whole number is a decimal number of the same value.
    if (const std::optional<int> whole = readOrNothing([&] { return toInteger(text); })) {
        FUZZ_REQUIRE(number.has_value() && *number == *whole,
                     "a whole number reads as the same decimal number", text);
        FUZZ_REQUIRE(toInteger(QString::number(*whole)) == *whole,
                     "a whole number written reads back", text);
    }

    // The number part of a money text is what stands before the first blank.
    const QString part = getcurvalue(text);
    FUZZ_REQUIRE(!part.contains(QLatin1Char(' ')) && text.startsWith(part),
                 "the number part is the text before its first blank", text);
    const std::optional<long double> money = readOrNothing([&] { return moneyValue(text); });
    const std::optional<long double> partNumber = readOrNothing([&] { return toFloat(part); });
    FUZZ_REQUIRE(money.has_value() == partNumber.has_value() && (!money || *money == *partNumber),
                 "a money text reads as its number part", text);

    if (number)
        checkWriting(*number);
    if (money)
        checkWriting(*money);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkReading(fuzz::utf8Text(data, size));
    // The first ten bytes taken as an extended-precision number: every value a
    // computation may hand to the writer, infinities and NaNs included.
    if (size >= 10) {
        long double value = 0.0L;
        std::memcpy(&value, data, 10);
        // Bit patterns no computation gives (unnormals) become what arithmetic makes of them.
        volatile long double one = 1.0L;
        value *= one;
        checkWriting(value);
    }
    return 0;
}
