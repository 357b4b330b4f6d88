#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace vantrel {

// The stored date form: dd/MM/yyyy.
QString dateText(const QDate& date);

// The date of a stored text; nullopt when the text is blank (the caller then keeps the
// date it had). Throws the conversion error "'<text>' n'est pas une date correcte" for
// a text that is not a day/month/year date.
std::optional<QDate> readDateText(const QString& stored);

// The date of a stored text that must hold one (a document filtered by a span of days):
// a blank text is as unreadable as any other and throws the same conversion error.
QDate requireDateText(const QString& stored);

// The date of a text, or nothing when it is blank or cannot be read: for values that
// fall back to a default instead of stopping the command.
std::optional<QDate> readableDate(const QString& text);
// A date text in its stored form (dd/MM/yyyy); empty when blank or unreadable.
QString canonicalDateText(const QString& text);

} // namespace vantrel
