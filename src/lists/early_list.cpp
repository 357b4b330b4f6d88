#include "lists/early_list.h"

namespace vantrel::lists {

EarlyList::EarlyList(const QString& path, const QString& sql, BackgroundRows::Columns columns,
                     bool stopAtUnreadableTotal)
    : path_(path), sql_(sql), stopAtUnreadableTotal_(stopAtUnreadableTotal) {
    connection_.open(path, db::Connection::Access::ReadOnly);
    // Taken before the reading starts: a write that lands between the two is seen as a
    // change too, and the rows are then read again.
    version_ = dataVersion();
    rows_.emplace(connection_, sql, columns, stopAtUnreadableTotal);
}

bool EarlyList::reads(const QString& path, const QString& sql, bool stopAtUnreadableTotal) const {
    return rows_ && path == path_ && sql == sql_ && stopAtUnreadableTotal == stopAtUnreadableTotal_;
}

bool EarlyList::unchanged() {
    rows_.reset(); // the statement ends, and with it the reading of the file
    try {
        return dataVersion() == version_;
    } catch (const Error&) {
        return false;
    }
}

QString EarlyList::dataVersion() {
    // The engine changes this number whenever another connection commits to the file.
    return connection_.scalar(QStringLiteral("PRAGMA data_version;")).value_or(QString());
}

} // namespace vantrel::lists
