#include "backup/backup.h"

#include "backup/messages.h"
#include "core/error.h"
#include "platform/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>
#include <filesystem>
#include <system_error>

namespace vantrel::backup {
namespace {

// A file name beside `destination` that nothing uses yet.
QString temporaryBeside(const QString& destination) {
    const QFileInfo target(destination);
    for (;;) {
        QString candidate = target.dir().filePath(
            QStringLiteral("%1.~%2")
                .arg(target.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// A backup that was killed while it ran leaves its temporary archive behind: ours, the
// destination's name, ".~" and eight hex digits, or the zip library's own while it
// writes ours, that name followed by a dot and six characters. Only files of exactly
// these names are removed, never anything else beside the destination.
void removeStaleTemporaries(const QString& destination) {
    const QFileInfo target(destination);
    const QRegularExpression leftOver(QStringLiteral("^%1\\.~[0-9a-f]{8}(\\.[A-Za-z0-9]{6})?$")
                                          .arg(QRegularExpression::escape(target.fileName())));
    const QFileInfoList entries = target.dir().entryInfoList(QDir::Files | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (leftOver.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
}

// Removes the temporary archive on every way out unless it has taken its place.
class TemporaryFile {
public:
    explicit TemporaryFile(QString path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!path_.isEmpty())
            QFile::remove(path_);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const QString& path() const { return path_; }
    void keep() { path_.clear(); }

private:
    QString path_;
};

// Every SQLite 3 database file starts with these sixteen bytes; an empty file is not a
// database either, whatever the engine would make of it.
bool isDatabaseFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The disk must hold the largest entry while the previous file is still in place; an
// unknown amount of free space (a folder that does not exist) is left to the writing.
void checkRoomFor(quint64 bytes, const QString& folder) {
    const QStorageInfo disk(folder);
    const qint64 available = disk.isValid() ? disk.bytesAvailable() : -1;
    if (available < 0 || bytes <= quint64(available))
        return;
    constexpr quint64 mb = quint64(1024) * 1024;
    throw Error(messages::notEnoughSpace((bytes + mb - 1) / mb, quint64(available) / mb));
}

} // namespace

QString entryNameFor(const QString& databasePath) {
    return QFileInfo(QDir::fromNativeSeparators(databasePath)).fileName();
}

bool isSameFile(const QString& first, const QString& second) {
    const QString a = QFileInfo(first).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(second).canonicalFilePath();
}

void createFolders(const QString& destination) {
    const QString path = QDir::fromNativeSeparators(destination);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        throw Error(messages::cannotCreateFolder); // a bare name: there is no folder to make
    const QString folder = slash == 0 ? QStringLiteral("/") : path.left(slash);
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw Error(messages::cannotCreateFolder);
}

ArchiveTest writeTestedArchive(const QString& database, const QString& destination,
                               const std::function<void(const QString&)>& beforeTest,
                               const Progress& progress) {
    // The archive is written beside the destination and renamed over it only once
    // tested, so a failed backup never destroys the previous one. What an interrupted
    // run left goes first, which also gives its disk space back.
    removeStaleTemporaries(destination);
    TemporaryFile written(temporaryBeside(destination));
    // Both halves of the work handle the database's bytes once: writing, then testing.
    const qint64 size = QFileInfo(database).size();
    const qint64 total = 2 * size;
    const auto half = [&](qint64 offset) -> platform::ZipProgress {
        if (!progress)
            return {};
        return [&progress, offset, size, total](qint64 done, qint64 all) {
            const qint64 scaled = all > 0 ? qint64(double(done) / double(all) * double(size)) : 0;
            return progress(std::min(offset + scaled, total), total);
        };
    };
    try {
        platform::ZipWriter archive(written.path());
        archive.addFile(database, entryNameFor(database));
        archive.close(half(0));
        if (beforeTest)
            beforeTest(written.path());
        if (!platform::testArchive(written.path(), half(size)).isEmpty())
            return ArchiveTest::Failed;
    } catch (const platform::Cancelled&) {
        return ArchiveTest::Cancelled;
    }
    // The last moment a cancel can still count: nothing has replaced the old archive yet.
    if (progress && !progress(total, total))
        return ArchiveTest::Cancelled;

    std::error_code failure;
    std::filesystem::rename(QFile::encodeName(written.path()).toStdString(),
                            QFile::encodeName(destination).toStdString(), failure);
    if (failure)
        throw Error(Failure::CannotWrite, QDir::toNativeSeparators(destination) +
                                              QStringLiteral(" : ") +
                                              QString::fromLocal8Bit(failure.message().c_str()));
    written.keep();
    return ArchiveTest::Passed;
}

bool extractArchive(const QString& source, const QString& destination, const Progress& progress) {
    const QFileInfo target(destination);
    if (target.exists())
        throw Error(messages::destinationExists);
    platform::ZipReader archive(source);
    if (archive.entryCount() > maxArchiveEntries)
        throw Error(messages::tooManyEntries(archive.entryCount(), maxArchiveEntries));
    if (archive.fileCount() == 0)
        throw Error(messages::emptyArchive); // no entry at all, or folders only
    checkRoomFor(archive.largestFileSize(), target.absolutePath());
    try {
        // The entry's own name plays no part: each is written under the destination's name.
        archive.extractAll(
            target.absolutePath(), [&](const QString&) { return target.fileName(); }, progress);
        archive.close();
    } catch (const platform::Cancelled&) {
        QFile::remove(target.absoluteFilePath());
        return false;
    } catch (...) {
        // An earlier entry may have been written before a later one failed: a failed
        // extraction leaves no file (there was none at the destination before).
        QFile::remove(target.absoluteFilePath());
        throw;
    }
    // A text file, or a link stored as its target's name, must not be left where the
    // user expects a database to open.
    if (!isDatabaseFile(target.absoluteFilePath())) {
        QFile::remove(target.absoluteFilePath());
        throw Error(messages::extractedNotADatabase);
    }
    return true;
}

} // namespace vantrel::backup
