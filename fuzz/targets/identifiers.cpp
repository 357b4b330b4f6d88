// The checks of the identifiers a compliant invoice carries (SIREN, SIRET, VAT number,
// country, IBAN, BIC) on any text. The input is the typed text, then after a line feed
// the SIREN that a SIRET or a French VAT number must hold.
//
// What must hold: an accepted value is normalised (checked again, it is accepted
// unchanged) and has the shape of its identifier; a refusal keeps the text as typed and
// says why; the Luhn key and the country codes behave as their definitions say.

#include "fuzz_support.h"

#include "core/country_codes.h"
#include "core/identifiers.h"

using namespace vantrel;

namespace {

bool digitsOnly(const QString& text) {
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool capitalsOrDigits(const QString& text) {
    for (QChar c : text) {
        if (!(c >= u'A' && c <= u'Z') && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

using Check = CheckedValue (*)(const QString&, IdentifierOwner, const QString&);

// The shape every accepted value of an identifier has.
using Shape = bool (*)(const QString& value, const QString& siren);

struct Identifier {
    const char* name;
    Check check;
    Shape shape;
};

const Identifier identifiers[] = {
    {"SIREN", [](const QString& t, IdentifierOwner o, const QString&) { return checkSiren(t, o); },
     [](const QString& v, const QString&) {
         return v.size() == 9 && digitsOnly(v) && luhnValid(v);
     }},
    {"SIRET", checkSiret,
     [](const QString& v, const QString&) { return v.size() == 14 && digitsOnly(v); }},
    {"VAT", checkVatNumber,
     [](const QString& v, const QString&) {
         if (v.size() < 4 || v.size() > 15 || !capitalsOrDigits(v))
             return false;
         return !v.startsWith(u"FR") ||
                (v.size() == 13 && checkSiren(v.mid(4), IdentifierOwner::Company).ok());
     }},
    {"country",
     [](const QString& t, IdentifierOwner o, const QString&) { return checkCountry(t, o); },
     [](const QString& v, const QString&) { return isCountryCode(v); }},
    {"IBAN", [](const QString& t, IdentifierOwner o, const QString&) { return checkIban(t, o); },
     [](const QString& v, const QString&) {
         return v.size() >= 15 && v.size() <= 34 && capitalsOrDigits(v) && isCountryCode(v.left(2));
     }},
    {"BIC", [](const QString& t, IdentifierOwner o, const QString&) { return checkBic(t, o); },
     [](const QString& v, const QString&) {
         return (v.size() == 8 || v.size() == 11) && capitalsOrDigits(v) &&
                isCountryCode(v.mid(4, 2));
     }},
};

void checkIdentifiers(const QString& text, const QString& siren) {
    for (const Identifier& identifier : identifiers) {
        for (IdentifierOwner owner : {IdentifierOwner::Company, IdentifierOwner::Customer}) {
            const CheckedValue checked = identifier.check(text, owner, siren);
            const QString detail =
                QString::fromLatin1(identifier.name) + QStringLiteral(": ") + text;
            if (!checked.ok()) {
                FUZZ_REQUIRE(checked.value == text, "a refusal keeps the text as typed", detail);
                continue;
            }
            if (checked.value.isEmpty())
                continue;
            FUZZ_REQUIRE(identifier.shape(checked.value, siren),
                         "an accepted value has the identifier's shape",
                         detail + QStringLiteral(" -> ") + checked.value);
            const CheckedValue again = identifier.check(checked.value, owner, siren);
            FUZZ_REQUIRE(again.ok() && again.value == checked.value,
                         "an accepted value is accepted again unchanged",
                         detail + QStringLiteral(" -> ") + checked.value);
        }
    }
}

// Luhn's key: of the ten digits that may follow a number, exactly one makes it valid.
void checkLuhn(const QString& text) {
    const bool valid = luhnValid(text);
    if (!digitsOnly(text) || text.isEmpty()) {
        FUZZ_REQUIRE(!valid, "only digits can have a Luhn key", text);
        return;
    }
    if (text.size() > 40)
        return;
    int keys = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        keys += luhnValid(text + QChar(d)) ? 1 : 0;
    FUZZ_REQUIRE(keys == 1, "one Luhn key for every number", text);
}

void checkCountryCode(const QString& text) {
    if (isCountryCode(text))
        FUZZ_REQUIRE(text.size() == 2 && text[0] >= u'A' && text[0] <= u'Z' && text[1] >= u'A' &&
                         text[1] <= u'Z',
                     "a country code is two capitals", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input = fuzz::utf8Text(data, size);
    const qsizetype separator = input.indexOf(QLatin1Char('\n'));
    const QString text = separator < 0 ? input : input.left(separator);
    const QString siren = separator < 0 ? QString() : input.mid(separator + 1);
    checkIdentifiers(text, siren);
    checkLuhn(text);
    checkCountryCode(text);
    checkCountryCode(siren);
    return 0;
}
