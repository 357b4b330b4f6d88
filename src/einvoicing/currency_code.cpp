/*
 * Maps a currency as typed in the settings to its ISO 4217 code through a fixed table of symbols
 * and codes, or gives nothing for anything else.
 */
#include "einvoicing/currency_code.h"

#include <QHash>

namespace vantrel::einvoicing {

std::optional<QString> currencyCode(const QString& currency) {
    static const QHash<QString, QString> codes{
        {QStringLiteral("€"), QStringLiteral("EUR")},
        {QStringLiteral("EUR"), QStringLiteral("EUR")},
        {QStringLiteral("EURO"), QStringLiteral("EUR")},
        {QStringLiteral("EUROS"), QStringLiteral("EUR")},
        {QStringLiteral("$"), QStringLiteral("USD")},
        {QStringLiteral("US$"), QStringLiteral("USD")},
        {QStringLiteral("USD"), QStringLiteral("USD")},
        {QStringLiteral("£"), QStringLiteral("GBP")},
        {QStringLiteral("GBP"), QStringLiteral("GBP")},
        {QStringLiteral("CHF"), QStringLiteral("CHF")},
        {QStringLiteral("FR."), QStringLiteral("CHF")},
        {QStringLiteral("SFR"), QStringLiteral("CHF")},
    };
    // Every key is uppercase, so trimming and uppercasing the input makes the lookup case-blind: "
    // fr. " finds "FR.", and "€" is unchanged by toUpper.
    const auto found = codes.constFind(currency.trimmed().toUpper());
    if (found == codes.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace vantrel::einvoicing
