#include "lists/early_list.h"

namespace vantrel::lists {

EarlyList::EarlyList(const QString& path, const QString& sql, BackgroundRows::Columns columns,
                     bool stopAtUnreadableTotal)
    : path_(path), sql_(sql), stopAtUnreadableTotal_(stopAtUnreadableTotal),
      starting_([this, columns] { start(columns); }) {}

EarlyList::~EarlyList() {
    if (starting_.joinable())
        starting_.join();
}

void EarlyList::start(BackgroundRows::Columns columns) {
    try {
        connection_.open(path_, db::Connection::Access::ReadOnly);
        // Taken before the reading starts: a write that lands between the two is seen as
        // a change too, and the rows are then read again.
        version_ = dataVersion();
        rows_.emplace(connection_, sql_, columns, stopAtUnreadableTotal_);
    } catch (const Error&) {
        // Not a company file, or not one with this list: the window's own opening and
        // loading tell what is wrong.
        connection_.close();
    }
}

bool EarlyList::started() {
    if (starting_.joinable())
        starting_.join();
    return rows_.has_value();
}

bool EarlyList::reads(const QString& path, const QString& sql, bool stopAtUnreadableTotal) {
    return started() && path == path_ && sql == sql_ &&
           stopAtUnreadableTotal == stopAtUnreadableTotal_;
}

bool EarlyList::unchanged() {
    started();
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
