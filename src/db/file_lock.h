#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

class QLockFile;

namespace vantrel::db {

// Who holds a company file, as its lock tells it.
struct LockHolder {
    QString user;    // the owner of the lock file; empty when unknown
    QString host;    // the machine the holding program runs on
    qint64 pid = 0;  // that program's process
    QDateTime since; // when it took the lock; invalid when unknown
};

// The lock beside a company file, which keeps two programs from writing to the same
// file at once. Only a program that writes holds it; one that reads only does not.
class FileLock {
public:
    enum class Outcome {
        Taken,         // this program now holds the file
        HeldElsewhere, // a running program holds it; holder() says who
        NotWritable,   // no lock can be written beside the file (a read-only folder)
    };

    FileLock();
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The lock's path: the company file's full name followed by ".lock".
    static QString lockPathFor(const QString& databasePath);

    // Releases any lock held, then tries to take the one of `databasePath` without
    // waiting. A lock left by a program of this machine that no longer runs (a crash)
    // is taken over.
    Outcome take(const QString& databasePath);
    void release();
    bool held() const;
    // The holder found by the last take() that answered HeldElsewhere.
    LockHolder holder() const { return holder_; }

private:
    std::unique_ptr<QLockFile> lock_;
    LockHolder holder_;
};

} // namespace vantrel::db
