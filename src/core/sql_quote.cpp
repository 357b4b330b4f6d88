/*
 * Escapes texts as single-quoted statement values: O'Brien becomes 'O''Brien'.
 */
#include "core/sql_quote.h"

namespace vantrel {

QString gvs(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return quoted;
}

QString sqlQuoted(const QString& text) {
    return QLatin1Char('\'') + gvs(text) + QLatin1Char('\'');
}

} // namespace vantrel
