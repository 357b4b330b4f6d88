/*
 * Converts between QDate and the dd/MM/yyyy stored text. The readers differ only in how blank and
 * unreadable texts end: readDateText gives nullopt for blank and throws for the rest,
 * requireDateText throws for both, and readableDate gives nullopt for both. canonicalDateText
 * rewrites a text through readableDate and dateText.
 */
#include "core/date_text.h"

#include "core/error.h"
#include "core/messages.h"

#include <QRegularExpression>

namespace vantrel {

QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<QDate> readDateText(const QString& stored) {
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch match = shape.match(trimmed);
    QDate date;
    if (match.hasMatch()) {
        int year = match.captured(3).toInt();
        // Two-digit years are read as 2000 plus the digits, so "5/3/24" gives 5 March 2024.
        if (match.capturedLength(3) == 2)
            year += 2000;
        date = QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
    }
    // Covers both a failed match and a match that names an impossible day, such as 31/02/2024, for
    // which QDate is invalid.
    if (!date.isValid())
        throw ConversionError(messages::withText(messages::notADate, stored));
    return date;
}

QDate requireDateText(const QString& stored) {
    if (const std::optional<QDate> date = readDateText(stored))
        return *date;
    throw ConversionError(messages::withText(messages::notADate, stored));
}

std::optional<QDate> readableDate(const QString& text) {
    try {
        return readDateText(text);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

QString canonicalDateText(const QString& text) {
    const std::optional<QDate> date = readableDate(text);
    return date ? dateText(*date) : QString();
}

} // namespace vantrel
