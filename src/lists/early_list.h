#pragma once

#include "db/connection.h"
#include "lists/background_rows.h"

#include <QString>
#include <optional>
#include <thread>

namespace vantrel::lists {

// The first document list of a start, read from its file on a connection of its own
// while the window is being made. The window's first loading of that same list takes
// the rows from here instead of reading them again, provided nothing was written to the
// file since this reading began.
class EarlyList {
public:
    // Starts, on a thread of its own, opening `path` for reading only and stepping `sql`
    // as the window's loading would, so that a slow file never holds up the caller.
    EarlyList(const QString& path, const QString& sql, BackgroundRows::Columns columns,
              bool stopAtUnreadableTotal);
    ~EarlyList();
    EarlyList(const EarlyList&) = delete;
    EarlyList& operator=(const EarlyList&) = delete;

    // Whether the reading began: the file could be opened and the statement prepared.
    // Waits until that is known.
    bool started();
    // Whether this is a reading that began, of `sql` on the file `path`, as a loading
    // that stops at an unreadable total or not.
    bool reads(const QString& path, const QString& sql, bool stopAtUnreadableTotal);

    BackgroundRows& rows() { return *rows_; }

    // Ends the reading (every row taken, or not) and tells whether the file is still as
    // it was when the reading began: no write of this program's connection or of
    // another program reached it in between.
    bool unchanged();

private:
    void start(BackgroundRows::Columns columns);
    QString dataVersion();

    const QString path_;
    const QString sql_;
    const bool stopAtUnreadableTotal_;
    db::Connection connection_;
    QString version_;
    std::optional<BackgroundRows> rows_; // goes before the connection it reads
    std::thread starting_;               // opens and prepares; joined before any use
};

} // namespace vantrel::lists
