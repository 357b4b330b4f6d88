// The readers of date texts, typed or stored, on any text: they agree with each other, a
// date they read writes a text that reads back as the same date, and nothing but the
// conversion error ever leaves them.

#include "fuzz_support.h"

#include "core/date_text.h"
#include "core/error.h"
#include "core/identifiers.h"

#include <optional>

using namespace vantrel;

namespace {

struct Reading {
    bool refused = false;
    std::optional<QDate> date;
};

Reading readingOf(const QString& text) {
    try {
        return {false, readDateText(text)};
    } catch (const ConversionError&) {
        return {true, std::nullopt};
    }
}

std::optional<QDate> required(const QString& text) {
    try {
        return requireDateText(text);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

void checkDates(const QString& text) {
    const Reading reading = readingOf(text);
    FUZZ_REQUIRE(!reading.date || reading.date->isValid(), "a date read is a valid date", text);
    FUZZ_REQUIRE(!reading.refused || !text.trimmed().isEmpty(), "a blank text is no error", text);

    // The three other readers say what the stored reader says.
    FUZZ_REQUIRE(readableDate(text) == reading.date, "readableDate agrees with readDateText", text);
    FUZZ_REQUIRE(required(text) == reading.date, "requireDateText agrees with readDateText", text);
    const QString canonical = canonicalDateText(text);
    FUZZ_REQUIRE(canonical == (reading.date ? dateText(*reading.date) : QString()),
                 "canonicalDateText writes the date read", text);

    if (reading.date) {
        // The stored form reads back as the same date, and is its own stored form.
        FUZZ_REQUIRE(readingOf(canonical).date == reading.date,
                     "a stored date reads back as the same date",
                     text + QStringLiteral(" / ") + canonical);
        FUZZ_REQUIRE(canonicalDateText(canonical) == canonical, "the stored form is stable",
                     canonical);
    }

    // A typed date: accepted values are the stored form of the date read, and are accepted
    // again unchanged; a refusal keeps the text as typed.
    const CheckedValue typed = checkDate(text, QStringLiteral("La date"));
    if (typed.ok()) {
        FUZZ_REQUIRE(typed.value.isEmpty() == text.trimmed().isEmpty(),
                     "only a blank typed date is accepted as empty", text);
        if (!typed.value.isEmpty()) {
            FUZZ_REQUIRE(typed.value == canonical, "a typed date is accepted in its stored form",
                         text + QStringLiteral(" / ") + typed.value);
            const CheckedValue again = checkDate(typed.value, QStringLiteral("La date"));
            FUZZ_REQUIRE(again.ok() && again.value == typed.value,
                         "an accepted typed date is accepted again unchanged", typed.value);
        }
    } else {
        FUZZ_REQUIRE(typed.value == text && typed.error.startsWith(QStringLiteral("La date")),
                     "a refused date keeps the text and names the field", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkDates(fuzz::utf8Text(data, size));
    checkDates(fuzz::utf16Text(data, size));
    return 0;
}
