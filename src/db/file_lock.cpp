#include "db/file_lock.h"

#include <QFileInfo>
#include <QLockFile>

namespace vantrel::db {

FileLock::FileLock() = default;

FileLock::~FileLock() = default;

QString FileLock::lockPathFor(const QString& databasePath) {
    // The lock is named after the company file's whole name, extension included, and
    // lies beside it: whoever opens the file, from this machine or through a shared
    // folder, finds it in the same place; it cannot be taken for one of the engine's
    // own files ("-journal", "-wal"); and "Dupont.vtdb" and "Dupont.sav" never share a
    // lock. Links are resolved, so that two names of one file share one lock.
    const QFileInfo file(databasePath);
    const QString canonical = file.canonicalFilePath();
    return (canonical.isEmpty() ? file.absoluteFilePath() : canonical) + QStringLiteral(".lock");
}

FileLock::Outcome FileLock::take(const QString& databasePath) {
    release();
    holder_ = {};
    auto lock = std::make_unique<QLockFile>(lockPathFor(databasePath));
    // No age makes a lock stale: a program left open all day on another machine still
    // holds its file. A lock whose program no longer runs on this machine is taken over
    // all the same, since the lock knows the process that wrote it.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        return Outcome::Taken;
    }
    if (lock->error() != QLockFile::LockFailedError)
        return Outcome::NotWritable;
    QString application;
    lock->getLockInfo(&holder_.pid, &holder_.host, &application);
    const QFileInfo info(lockPathFor(databasePath));
    holder_.user = info.owner();
    // The lock file is written once, when it is taken, and never touched afterwards.
    holder_.since = info.lastModified();
    return Outcome::HeldElsewhere;
}

void FileLock::release() {
    lock_.reset();
}

bool FileLock::held() const {
    return lock_ && lock_->isLocked();
}

} // namespace vantrel::db
