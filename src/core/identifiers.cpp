/*
 * Validates and normalises the identifiers typed for a company or a customer. Each check first
 * strips blanks with compact, then tests shape before key, so the first rule that fails picks the
 * message. A refusal carries the text as typed and an acceptance the compacted value. The helpers
 * in the anonymous namespace supply the character tests, the Luhn and mod-97 arithmetic, and the
 * fixed tables of VAT prefixes and IBAN lengths; the country tests use isCountryCode.
 */
#include "core/identifiers.h"

#include "core/country_codes.h"
#include "core/date_text.h"
#include "core/messages.h"

#include <QDate>
#include <QRegularExpression>

#include <array>
#include <string_view>

namespace vantrel {
namespace {

QString ownerText(IdentifierOwner owner) {
    return owner == IdentifierOwner::Company ? messages::ofCompany : messages::ofCustomer;
}

CheckedValue refused(const QString& typed, const QString& message) {
    return {typed, message};
}

CheckedValue accepted(const QString& value) {
    return {value, {}};
}

bool isBlank(QChar c) {
    // Besides space and tab, the no-break space U+00A0 and the narrow no-break space U+202F count
    // as blanks, so groups separated by them are compacted too.
    return c == u' ' || c == u'\t' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// The text without the blanks typed between groups; letters in capitals when asked.
QString compact(const QString& text, bool capitals) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (!isBlank(c))
            result.append(capitals ? c.toUpper() : c);
    }
    return result;
}

bool allDigits(const QString& text) {
    for (QChar c : text) {
        // An empty text passes as all digits; callers test emptiness or length separately.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool isAsciiLetter(QChar c) {
    // Only capitals count. Every caller that may see lowercase letters runs compact with capitals
    // set first.
    return c >= u'A' && c <= u'Z';
}
bool isAsciiAlnum(QChar c) {
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

bool allAlnum(QStringView text) {
    for (QChar c : text) {
        if (!isAsciiAlnum(c))
            return false;
    }
    return true;
}

int digitSum(const QString& digits) {
    int sum = 0;
    for (QChar c : digits)
        sum += c.unicode() - u'0';
    return sum;
}

// The remainder by 97 of a long decimal number, digit by digit.
int mod97(const QString& digits) {
    int rest = 0;
    for (QChar c : digits)
        rest = (rest * 10 + (c.unicode() - u'0')) % 97;
    return rest;
}

// Prefixes of the member states' VAT numbers (Greece writes EL, Northern Ireland XI).
constexpr std::array<std::string_view, 28> vatPrefixes = {
    "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "EL", "ES", "FI", "FR", "HR", "HU",
    "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "XI",
};

bool isVatPrefix(QStringView prefix) {
    for (std::string_view p : vatPrefixes) {
        // Checked against this list rather than isCountryCode, because the prefixes "EL" and "XI"
        // are accepted here while "GR" is not.
        if (prefix == QLatin1String(p.data(), qsizetype(p.size())))
            return true;
    }
    return false;
}

struct IbanLength {
    std::string_view country;
    int length;
};

// Lengths of the IBANs of the countries that issue them.
constexpr IbanLength ibanLengths[] = {
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22},
    {"BH", 22}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22},
    {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FO", 18}, {"FR", 27},
    {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HR", 21}, {"HU", 28},
    {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20},
    {"LB", 28}, {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"MC", 27}, {"MD", 24},
    {"ME", 22}, {"MK", 19}, {"MR", 27}, {"MT", 31}, {"MU", 30}, {"NL", 18}, {"NO", 15}, {"PK", 24},
    {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"SA", 24}, {"SC", 31},
    {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"ST", 25}, {"SV", 28}, {"TL", 23}, {"TN", 24},
    {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20},
};

int ibanLength(QStringView country) {
    for (const IbanLength& entry : ibanLengths) {
        if (country == QLatin1String(entry.country.data(), qsizetype(entry.country.size())))
            return entry.length;
    }
    // A return of 0 means no known length, and checkIban then skips the length test.
    return 0;
}

// The Luhn check, with the rule of La Poste's establishments for its SIRETs.
bool siretKeyValid(const QString& siret) {
    if (luhnValid(siret))
        return true;
    // A SIRET that starts with 356000000 and fails Luhn is still accepted when the sum of its
    // digits is a multiple of 5.
    return siret.startsWith(QLatin1String("356000000")) && digitSum(siret) % 5 == 0;
}

} // namespace

bool luhnValid(const QString& digits) {
    if (digits.isEmpty() || !allDigits(digits))
        return false;
    int sum = 0;
    bool doubled = false;
    // Walks from the rightmost digit and doubles every second one. A doubled digit above 9 loses 9
    // (7 gives 14, then 5), and the total must be a multiple of 10.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int d = digits[i].unicode() - u'0';
        if (doubled) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

CheckedValue checkSiren(const QString& text, IdentifierOwner owner) {
    const QString value = compact(text, false);
    const QString who = ownerText(owner);
    if (value.isEmpty())
        return accepted(value);
    // Digits are tested before length, so "12A" gets the digits message rather than the length
    // message.
    if (!allDigits(value))
        return refused(text, messages::sirenDigits.arg(who));
    if (value.size() != 9)
        return refused(text, messages::sirenLength.arg(who));
    if (!luhnValid(value))
        return refused(text, messages::sirenKey.arg(who));
    return accepted(value);
}

CheckedValue checkSiret(const QString& text, IdentifierOwner owner, const QString& siren) {
    const QString value = compact(text, false);
    const QString who = ownerText(owner);
    if (value.isEmpty())
        return accepted(value);
    if (!allDigits(value))
        return refused(text, messages::siretDigits.arg(who));
    if (value.size() != 14)
        return refused(text, messages::siretLength.arg(who));
    if (!siretKeyValid(value))
        return refused(text, messages::siretKey.arg(who));
    const QString ownSiren = compact(siren, false);
    // The SIREN is compacted the same way, so "123 456 789" matches a SIRET typed without blanks.
    // An empty SIREN skips this test.
    if (!ownSiren.isEmpty() && !value.startsWith(ownSiren))
        return refused(text, messages::siretSiren.arg(who, ownSiren));
    return accepted(value);
}

CheckedValue checkVatNumber(const QString& text, IdentifierOwner owner, const QString& siren) {
    const QString value = compact(text, true);
    const QString who = ownerText(owner);
    if (value.isEmpty())
        return accepted(value);
    const QStringView prefix = QStringView(value).left(2);
    if (value.size() < 4 || value.size() > 15 || !isVatPrefix(prefix) ||
        !allAlnum(QStringView(value).mid(2)))
        return refused(text, messages::vatShape.arg(who));
    // Other member states get only the shape test; their keys are not checked.
    if (prefix != u"FR")
        return accepted(value);

    // France: the key is two digits here; numbers with a letter key, given to some
    // businesses without a SIREN, are not issued to those who invoice with one.
    const QString key = value.mid(2, 2);
    const QString number = value.mid(4);
    // 13 characters is "FR", the two-digit key and a nine-digit SIREN.
    if (value.size() != 13 || !allDigits(key) || !allDigits(number))
        return refused(text, messages::vatFrenchShape.arg(who));
    if (!luhnValid(number))
        return refused(text, messages::vatFrenchSiren.arg(who));
    // For a number whose remainder by 97 is 81, the key must be (12 + 243) mod 97 = 61. toInt
    // reads a key such as "05" as 5.
    if (key.toInt() != (12 + 3 * mod97(number)) % 97)
        return refused(text, messages::vatFrenchKey.arg(who));
    const QString ownSiren = compact(siren, false);
    // A French number must carry exactly the given SIREN after compacting. The Luhn test comes
    // first, so a mistyped SIREN gets its own message.
    if (!ownSiren.isEmpty() && number != ownSiren)
        return refused(text, messages::vatSiren.arg(who, ownSiren));
    return accepted(value);
}

CheckedValue checkCountry(const QString& text, IdentifierOwner owner) {
    const QString value = compact(text, true);
    // Upper-casing comes first, so "fr" is accepted and stored as "FR".
    if (value.isEmpty() || isCountryCode(value))
        return accepted(value);
    return refused(text, messages::countryCode.arg(ownerText(owner)));
}

CheckedValue checkIban(const QString& text, IdentifierOwner owner) {
    const QString value = compact(text, true);
    const QString who = ownerText(owner);
    if (value.isEmpty())
        return accepted(value);
    const QStringView country = QStringView(value).left(2);
    // The text must have 15 to 34 characters. The first two must be letters forming an assigned
    // country code and the next two must be digits; value is already upper-cased.
    if (value.size() < 15 || value.size() > 34 || !isAsciiLetter(value[0]) ||
        !isAsciiLetter(value[1]) || !allDigits(value.mid(2, 2)) || !allAlnum(value) ||
        !isCountryCode(country.toString()))
        return refused(text, messages::ibanShape.arg(who));
    const int length = ibanLength(country);
    if (length != 0 && value.size() != length)
        return refused(text, messages::ibanLength.arg(who).arg(length));
    // The first four characters move to the end and every letter becomes 10 to 35.
    QString digits;
    // For "FR76…" the text is rotated to "…FR76", and F and R become 15 and 27, so the digits end
    // in "152776". A valid IBAN leaves remainder 1.
    for (QChar c : value.mid(4) + value.left(4))
        digits += isAsciiLetter(c) ? QString::number(c.unicode() - u'A' + 10) : QString(c);
    if (mod97(digits) != 1)
        return refused(text, messages::ibanKey.arg(who));
    return accepted(value);
}

CheckedValue checkBic(const QString& text, IdentifierOwner owner) {
    const QString value = compact(text, true);
    if (value.isEmpty())
        return accepted(value);
    // Because of the && order, mid(4, 2) is reached only for texts of 8 or 11 characters.
    bool valid = (value.size() == 8 || value.size() == 11) && allAlnum(value) &&
                 isCountryCode(value.mid(4, 2));
    for (int i = 0; valid && i < 4; ++i)
        valid = isAsciiLetter(value[i]);
    if (!valid)
        return refused(text, messages::bicShape.arg(ownerText(owner)));
    return accepted(value);
}

CheckedValue checkDate(const QString& text, const QString& field) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return accepted({});
    // A typed date names its year in full; stored dates may also carry two digits.
    static const QRegularExpression fullYear(QStringLiteral("/\\d{4}$"));
    // Only four-digit years are accepted here. readableDate then rejects impossible days, and
    // dateText rewrites the result, so "5/3/2024" becomes "05/03/2024".
    if (fullYear.match(trimmed).hasMatch()) {
        if (const std::optional<QDate> date = readableDate(trimmed))
            return accepted(dateText(*date));
    }
    return refused(text, messages::dateShape.arg(field));
}

} // namespace vantrel
