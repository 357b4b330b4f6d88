/*
 * Provides two helpers that put a test against another process or against the file system.
 * LockHolderProcess starts the lock-holding helper from the test's own folder and reads its first
 * output line. It keeps the helper running until destruction closes the helper's input, or until
 * crash kills it. UnwritablePath first tries the Linux immutable attribute and falls back to
 * clearing write bits. Its destructor undoes whichever of the two was applied.
 */
#include "support/other_programs.h"

#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vantrel::testing {

LockHolderProcess::LockHolderProcess(const QString& databasePath) {
    // The helper is looked for beside the running test executable, not on the search path.
    process_.setProgram(QDir(QCoreApplication::applicationDirPath())
                            .filePath(QStringLiteral("vantrel_lock_holder")));
    process_.setArguments({databasePath});
    process_.start();
    // If the start or the first line does not come within ten seconds, pid_ stays 0 and holds_
    // stays false.
    if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(10000))
        return;
    pid_ = process_.processId();
    // Only the exact line "locked" counts; "refused" or anything else leaves holds_ false.
    holds_ = process_.readLine().trimmed() == "locked";
}

LockHolderProcess::~LockHolderProcess() {
    if (process_.state() == QProcess::NotRunning)
        return;
    // The helper reads its input until end of file, so closing the write channel is what makes it
    // let go and exit; kill is used only if that takes too long.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000))
        process_.kill();
    process_.waitForFinished(10000);
}

// Kills without closing the input first, so the helper gets no chance to release; afterwards the
// destructor finds it not running and returns at once.
void LockHolderProcess::crash() {
    process_.kill();
    process_.waitForFinished(10000);
}

namespace {

// Reads the current flags and flips only the immutable bit, keeping the others; false when the
// open or either ioctl fails.
bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

UnwritablePath::UnwritablePath(const QString& path) : path_(path) {
    immutable_ = setImmutable(path_, true);
    // The fallback clears every write bit, but the destructor gives back only the owner's.
    if (!immutable_) {
        QFile::setPermissions(path_,
                              QFile::permissions(path_) & ~(QFile::WriteOwner | QFile::WriteGroup |
                                                            QFile::WriteOther | QFile::WriteUser));
        chmodded_ = true;
    }
}

UnwritablePath::~UnwritablePath() {
    if (immutable_)
        setImmutable(path_, false);
    if (chmodded_)
        QFile::setPermissions(path_,
                              QFile::permissions(path_) | QFile::WriteOwner | QFile::WriteUser);
}

bool UnwritablePath::unwritable() const {
    // Asks the system at call time, so the answer holds for whichever of the two ways was applied.
    return ::access(QFile::encodeName(path_).constData(), W_OK) != 0;
}

} // namespace vantrel::testing
