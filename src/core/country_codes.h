#pragma once

#include <QString>

namespace vantrel {

// True for an officially assigned ISO 3166-1 alpha-2 country code, in capitals ("FR",
// "BE"); false for anything else ("fr", "France", "XX", "UK").
bool isCountryCode(const QString& code);

} // namespace vantrel
