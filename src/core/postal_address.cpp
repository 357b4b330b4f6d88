/*
 * Extracts a French postcode and city from a stored multi-line address.
 */
#include "core/postal_address.h"

#include "core/line_items.h"

#include <QRegularExpression>

namespace vantrel {

PostcodeCity readPostcodeCity(const QString& address) {
    static const QRegularExpression line(QStringLiteral("^(\\d{5})\\s+(\\S.*)$"));
    PostcodeCity result;
    for (const QString& text : splitStoredLines(address)) {
        const QRegularExpressionMatch match = line.match(text.trimmed());
        // Each matching line overwrites the result, so the last one wins; with no match, both
        // fields stay empty.
        if (match.hasMatch())
            result = {match.captured(1), match.captured(2).trimmed()};
    }
    return result;
}

} // namespace vantrel
