#include "platform/progress_text.h"

#include "platform/messages.h"

namespace vantrel::platform {
namespace {

// Groups of three digits apart, as French writes counts: "300 000".
QString groupedDigits(qint64 value) {
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, messages::digitGroupSeparator);
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

QString sizeText(qint64 bytes, qint64 scale) {
    constexpr qint64 kilo = 1024;
    const qint64 reference = std::max(bytes, scale);
    qint64 unit = kilo;
    QString name = messages::kilobytes;
    if (reference >= kilo * kilo * kilo) {
        unit = kilo * kilo * kilo;
        name = messages::gigabytes;
    } else if (reference >= kilo * kilo) {
        unit = kilo * kilo;
        name = messages::megabytes;
    }
    // Tenths rounded half up in whole numbers, so that no floating point rounding
    // decides the shown digit.
    const qint64 tenths = (std::max<qint64>(bytes, 0) / unit) * 10 +
                          ((std::max<qint64>(bytes, 0) % unit) * 10 + unit / 2) / unit;
    return QStringLiteral("%1,%2 %3").arg(groupedDigits(tenths / 10)).arg(tenths % 10).arg(name);
}

QString amountText(qint64 done, qint64 total, ProgressUnit unit) {
    if (unit == ProgressUnit::Bytes)
        return messages::amountOf(sizeText(done, total), sizeText(total, total));
    return messages::amountOf(groupedDigits(done), groupedDigits(total));
}

} // namespace vantrel::platform
