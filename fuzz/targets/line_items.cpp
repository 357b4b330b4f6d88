// The line-item block of a document, read three ways that must agree on every block:
// the fast total the lists compute from the database's UTF-8 bytes, the same total from
// the decoded text, and the total recomputed item by item from the plain block reader.
// Agreeing means the same value, both NaN, or the same conversion error.

#include "fuzz_support.h"

#include "core/document_total.h"
#include "core/error.h"
#include "core/line_items.h"
#include "core/money.h"
#include "core/numbers.h"
#include "core/rounding.h"

#include <cmath>

using namespace vantrel;

namespace {

struct Outcome {
    bool refused = false;
    long double value = 0.0L;
    QString message;
};

template <typename Read> Outcome outcomeOf(Read read) {
    try {
        return {false, read(), {}};
    } catch (const ConversionError& error) {
        return {true, 0.0L, error.message()};
    }
}

bool agree(const Outcome& a, const Outcome& b) {
    if (a.refused || b.refused)
        return a.refused == b.refused && a.message == b.message;
    if (std::isnan(a.value) || std::isnan(b.value))
        return std::isnan(a.value) && std::isnan(b.value);
    return a.value == b.value;
}

QString shown(const Outcome& o) {
    if (o.refused)
        return QStringLiteral("refused: ") + o.message;
    return formatFixed(o.value, 6);
}

// The list total by its definition, on the items of the plain reader: round2 of the sum
// of net x (rate / 100 + 1), each net read before its rate.
long double itemwiseTotal(const QList<LineItem>& items) {
    long double sum = 0.0L;
    for (const LineItem& item : items) {
        const long double net = moneyValue(item.net);
        sum += net * (toFloat(item.rate) / 100.0L + 1.0L);
    }
    return round2(sum);
}

void checkText(const QString& block, const Outcome* fromBytes) {
    const QList<LineItem> items = readLineItems(block);
    const Outcome plain = outcomeOf([&] { return itemwiseTotal(items); });
    const Outcome fast = outcomeOf([&] { return gettotal(block); });
    FUZZ_REQUIRE(agree(plain, fast), "gettotal agrees with the item-by-item total",
                 shown(plain) + QStringLiteral(" / ") + shown(fast));
    if (fromBytes)
        FUZZ_REQUIRE(agree(fast, *fromBytes), "gettotalUtf8 agrees with gettotal",
                     shown(fast) + QStringLiteral(" / ") + shown(*fromBytes));

    // The list writes the total as money text whatever its value.
    if (!fast.refused)
        getcurstring(fast.value, MoneyFormat());
    outcomeOf([&] { return storedTotal(items); });

    // Items read hold no line break, so writing them and reading again gives them back.
    FUZZ_REQUIRE(readLineItems(writeLineItems(items)) == items, "written items read back the same",
                 QString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    const Outcome fromBytes = outcomeOf([&] { return gettotalUtf8(bytes, qsizetype(size)); });
    checkText(fuzz::utf8Text(data, size), &fromBytes);
    checkText(fuzz::utf16Text(data, size), nullptr);
    return 0;
}
