#pragma once

#include <QProcess>
#include <QString>

namespace vantrel::testing {

// Another program, in a process of its own, holding the lock of a company file.
// It lets the lock go when this object goes; crash() kills it on the spot, leaving its
// lock file behind as a crash does.
class LockHolderProcess {
public:
    explicit LockHolderProcess(const QString& databasePath);
    ~LockHolderProcess();
    LockHolderProcess(const LockHolderProcess&) = delete;
    LockHolderProcess& operator=(const LockHolderProcess&) = delete;

    bool holds() const { return holds_; } // false when it could not take the lock
    qint64 pid() const { return pid_; }
    void crash();

private:
    QProcess process_;
    qint64 pid_ = 0;
    bool holds_ = false;
};

// Makes a file or a folder impossible to write, also for root: chmod does not stop
// root, so the immutable attribute is set where the system allows it (root with the
// capability to do so), and the write permissions are taken away otherwise. Both are
// undone when the object goes. unwritable() says whether writing is refused now; a test
// that needs it skips when neither way works on this machine.
class UnwritablePath {
public:
    explicit UnwritablePath(const QString& path);
    ~UnwritablePath();
    UnwritablePath(const UnwritablePath&) = delete;
    UnwritablePath& operator=(const UnwritablePath&) = delete;

    bool unwritable() const;

private:
    QString path_;
    bool immutable_ = false;
    bool chmodded_ = false;
};

} // namespace vantrel::testing
