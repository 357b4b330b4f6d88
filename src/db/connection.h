#pragma once

#include "core/error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct sqlite3;

namespace vantrel::db {

// The program's one connection to a company file. Every statement is sent as text and
// run to completion; an engine error throws vantrel::Error with the engine's message and its kind.
// A busy or locked file is retried 8 times, 10 ms apart, before the statement fails.
class Connection {
public:
    // How a file is opened: for reading and writing, or only for reading (a file that
    // another program holds, or one whose folder refuses the lock beside it).
    enum class Access { ReadWrite, ReadOnly };

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects to an existing file, for reading and writing unless `access` asks for
    // reading only. A missing file is never created here: the opening fails and the
    // connection stays closed.
    void open(const QString& path, Access access = Access::ReadWrite);
    // Makes a new, empty database file and connects to it.
    void create(const QString& path);
    void close();

    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }
    // The access asked for by the last opening; a reconnect to the same file uses it.
    Access access() const { return access_; }
    // True when statements cannot write to the open file: it was opened for reading
    // only, or the system refused writing (permissions, an immutable file, a read-only
    // mount) and the engine fell back to reading.
    bool isReadOnly() const;

    void exec(const QString& sql);
    // Every row of the statement, each column as text (a NULL reads as a null QString).
    QList<QStringList> query(const QString& sql);
    // Calls `row` for each row as it is stepped; the statement runs to its end.
    void forEachRow(const QString& sql, const std::function<void(const QStringList&)>& row);
    // The first column of the first row, or nullopt when there is no row.
    std::optional<QString> scalar(const QString& sql);

    sqlite3* handle() const { return db_; }

    // Runs on the first busy answer of a statement, before the retries: a reader of
    // this program's own that holds the file can stop there and let this connection
    // write.
    void setWhenBusy(std::function<void()> giveWay) { whenBusy_ = std::move(giveWay); }

private:
    static int retryWhileBusy(void* connection, int attempts);
    void connect(const QString& path, int flags);
    [[noreturn]] void fail(int code) const;
    sqlite3* db_ = nullptr;
    QString path_;
    Access access_ = Access::ReadWrite;
    std::function<void()> whenBusy_;
};

// The error of a failed engine call: the engine's text, its kind from the result code
// (`code` alone when there is no handle to ask).
Error engineError(sqlite3* db, int code);

// Runs a block of statements as one transaction: committed when commit() is called,
// rolled back when the object goes away without it (an error thrown in between).
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool open_ = true;
};

} // namespace vantrel::db
