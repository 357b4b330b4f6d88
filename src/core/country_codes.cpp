/*
 * Tests whether a text is one of the 249 assigned two-letter country codes by binary search over a
 * constant table in alphabetical order. The table's order is checked at compile time because the
 * search depends on it, and the test keeps no state.
 */
#include "core/country_codes.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vantrel {
namespace {

// The officially assigned ISO 3166-1 alpha-2 codes, in alphabetical order.
constexpr std::array<std::string_view, 249> assignedCodes = {
    "AD", "AE", "AF", "AG", "AI", "AL", "AM", "AO", "AQ", "AR", "AS", "AT", "AU", "AW", "AX", "AZ",
    "BA", "BB", "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM", "BN", "BO", "BQ", "BR", "BS",
    "BT", "BV", "BW", "BY", "BZ", "CA", "CC", "CD", "CF", "CG", "CH", "CI", "CK", "CL", "CM", "CN",
    "CO", "CR", "CU", "CV", "CW", "CX", "CY", "CZ", "DE", "DJ", "DK", "DM", "DO", "DZ", "EC", "EE",
    "EG", "EH", "ER", "ES", "ET", "FI", "FJ", "FK", "FM", "FO", "FR", "GA", "GB", "GD", "GE", "GF",
    "GG", "GH", "GI", "GL", "GM", "GN", "GP", "GQ", "GR", "GS", "GT", "GU", "GW", "GY", "HK", "HM",
    "HN", "HR", "HT", "HU", "ID", "IE", "IL", "IM", "IN", "IO", "IQ", "IR", "IS", "IT", "JE", "JM",
    "JO", "JP", "KE", "KG", "KH", "KI", "KM", "KN", "KP", "KR", "KW", "KY", "KZ", "LA", "LB", "LC",
    "LI", "LK", "LR", "LS", "LT", "LU", "LV", "LY", "MA", "MC", "MD", "ME", "MF", "MG", "MH", "MK",
    "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS", "MT", "MU", "MV", "MW", "MX", "MY", "MZ", "NA",
    "NC", "NE", "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU", "NZ", "OM", "PA", "PE", "PF", "PG",
    "PH", "PK", "PL", "PM", "PN", "PR", "PS", "PT", "PW", "PY", "QA", "RE", "RO", "RS", "RU", "RW",
    "SA", "SB", "SC", "SD", "SE", "SG", "SH", "SI", "SJ", "SK", "SL", "SM", "SN", "SO", "SR", "SS",
    "ST", "SV", "SX", "SY", "SZ", "TC", "TD", "TF", "TG", "TH", "TJ", "TK", "TL", "TM", "TN", "TO",
    "TR", "TT", "TV", "TW", "TZ", "UA", "UG", "UM", "US", "UY", "UZ", "VA", "VC", "VE", "VG", "VI",
    "VN", "VU", "WF", "WS", "YE", "YT", "ZA", "ZM", "ZW",
};

// std::binary_search gives wrong answers on an unsorted range, so an entry out of order stops the
// build instead.
static_assert(std::is_sorted(assignedCodes.begin(), assignedCodes.end()));

} // namespace

bool isCountryCode(const QString& code) {
    // Only two ASCII characters can match. Rejecting anything above 127 first makes the narrowing
    // to char below exact, so U+0146 cannot be cut down to 'F'. Lowercase "fr" is absent from the
    // table and gives false.
    if (code.size() != 2 || code[0].unicode() > 127 || code[1].unicode() > 127)
        return false;
    // Two plain chars with no terminator, so the string_view below is given its length of 2
    // explicitly.
    const char text[2] = {char(code[0].unicode()), char(code[1].unicode())};
    return std::binary_search(assignedCodes.begin(), assignedCodes.end(),
                              std::string_view(text, 2));
}

} // namespace vantrel
