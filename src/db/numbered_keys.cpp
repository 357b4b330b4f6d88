#include "db/numbered_keys.h"

#include "core/numbers.h"
#include "db/connection.h"

#include <algorithm>
#include <limits>

namespace vantrel::db {

int keyNumber(const NumberedKeys& keys, const QString& key) {
    if (keys.prefix.isEmpty())
        return toInteger(key);
    const qsizetype at = key.indexOf(keys.prefix);
    return toInteger(at >= 0 ? key.mid(at + keys.prefix.size()) : key.mid(1));
}

int nextNumber(Connection& dqd, const NumberedKeys& keys) {
    int largest = 0;
    dqd.forEachRow(QStringLiteral("SELECT %1 FROM %2;").arg(keys.column, keys.table),
                   [&](const QStringList& row) {
                       largest = std::max(largest, keyNumber(keys, row.value(0)));
                   });
    if (largest == std::numeric_limits<int>::max())
        throwNotAnInteger(QString::number(qint64(largest) + 1)); // no number is left
    return largest + 1;
}

bool numberInUse(Connection& dqd, const NumberedKeys& keys, const QString& number) {
    const int wanted = toInteger(number);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(keys.column, keys.table);
    if (keys.checkInKeyOrder)
        sql += QStringLiteral(" ORDER BY %1 COLLATE NoCase").arg(keys.column);
    sql += QLatin1Char(';');
    bool found = false;
    // Every row is read, even after a match, so that a damaged key anywhere in the
    // table stops the check with its conversion message.
    dqd.forEachRow(sql, [&](const QStringList& row) {
        found = keyNumber(keys, row.value(0)) == wanted || found;
    });
    return found;
}

} // namespace vantrel::db
