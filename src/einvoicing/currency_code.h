#pragma once

#include <QString>
#include <optional>

namespace vantrel::einvoicing {

// The ISO 4217 code of a currency as the settings name it: a symbol ("€", "$", "£",
// "Fr.") or a code ("EUR", "usd", "CHF"), blanks around it ignored. Nothing for any
// other text, which a structured invoice cannot name.
std::optional<QString> currencyCode(const QString& currency);

} // namespace vantrel::einvoicing
