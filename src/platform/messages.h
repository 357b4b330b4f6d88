#pragma once

#include <QString>

namespace vantrel::platform::messages {

// The progress dialog.
inline const QString cancelButton = QStringLiteral("Annuler");
// The share done inside the bar, with the space French puts before "%".
inline const QString percentDone = QStringLiteral("%p\u00A0%");
inline const QString cancelling = QStringLiteral("Annulation en cours...");
inline const QString kilobytes = QStringLiteral("Ko");
inline const QString megabytes = QStringLiteral("Mo");
inline const QString gigabytes = QStringLiteral("Go");
// A no-break space, so that "300 000" is never cut at the end of a line.
inline const QString digitGroupSeparator = QStringLiteral("\u00A0");

// "12,4 Mo sur 210,0 Mo", "1 234 sur 300 000"
inline QString amountOf(const QString& done, const QString& total) {
    return QStringLiteral("%1 sur %2").arg(done, total);
}

} // namespace vantrel::platform::messages
