#pragma once

#include "db/connection.h"
#include "lists/background_rows.h"

#include <QString>
#include <optional>

namespace vantrel::lists {

// The first document list of a start, read from its file on a connection of its own
// while the window is being made. The window's first loading of that same list takes
// the rows from here instead of reading them again, provided nothing was written to the
// file since this reading began.
class EarlyList {
public:
    // Opens `path` for reading only and starts stepping `sql` on a second thread, as
    // the window's loading would. Throws the engine's error when the file or the
    // statement cannot be read.
    EarlyList(const QString& path, const QString& sql, BackgroundRows::Columns columns,
              bool stopAtUnreadableTotal);
    EarlyList(const EarlyList&) = delete;
    EarlyList& operator=(const EarlyList&) = delete;

    // Whether this is the reading a loading of `sql` on the file `path` would do.
    bool reads(const QString& path, const QString& sql, bool stopAtUnreadableTotal) const;

    BackgroundRows& rows() { return *rows_; }

    // Ends the reading (every row taken, or not) and tells whether the file is still as
    // it was when the reading began: no write of this program's connection or of
    // another program reached it in between.
    bool unchanged();

private:
    QString dataVersion();

    const QString path_;
    const QString sql_;
    const bool stopAtUnreadableTotal_;
    db::Connection connection_;
    QString version_;
    std::optional<BackgroundRows> rows_; // goes before the connection it reads
};

} // namespace vantrel::lists
