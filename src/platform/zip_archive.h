#pragma once

#include "core/error.h"

#include <QByteArray>
#include <QString>
#include <exception>
#include <functional>

struct zip;

namespace vantrel::platform {

// A zip archive that could not be written, read or extracted: the zip library's own
// text (with the system's reason, once, where there is one) and its kind.
class ZipError : public Error {
public:
    ZipError(Failure failure, const QString& message);
};

// Long work on an archive tells how far it has come, in bytes done of the bytes it has
// to handle in all; the answer false stops it at once with Cancelled, leaving no file of
// its own behind.
using ZipProgress = std::function<bool(qint64 done, qint64 total)>;

class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

// A new archive at `path`, replacing any file there. Nothing reaches the disk before
// close(); an archive destroyed without close() leaves no file behind.
class ZipWriter {
public:
    explicit ZipWriter(const QString& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds the file at `filePath` under `entryName`: deflated at the fastest level, the
    // name in the OEM code page (CP850) without the Unicode flag, not encrypted.
    void addFile(const QString& filePath, const QString& entryName);
    // Writes the archive. `progress` learns how much of the entries' data is written.
    void close(const ZipProgress& progress = {});

private:
    QString path_;
    zip* archive_ = nullptr;
    bool rawNameNeedsFix_ = false;
};

// Reads every entry of the archive back and checks its size and CRC. Returns an empty
// text when all entries are good, otherwise what went wrong.
QString testArchive(const QString& path, const ZipProgress& progress = {});

// An archive opened for reading.
class ZipReader {
public:
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    qint64 entryCount() const;
    // The entries that hold a file: every entry but the folder entries.
    qint64 fileCount() const;
    QString entryName(qint64 index) const; // read as CP850 unless the entry says UTF-8
    // The largest size, once extracted, that a file entry claims: what its extraction
    // needs on the disk before anything is written.
    quint64 largestFileSize() const;

    // Writes every entry into `folder`, each under the file name `targetName` gives for
    // the entry's own name. A file is written to a temporary name first and only takes
    // its place once its content was read to the end with a good CRC, so a damaged
    // entry leaves nothing behind. A file that was already there before is never
    // replaced; entries given the same target name replace each other in turn. An entry
    // that gives more bytes than its header claims is stopped there, as damaged.
    // `progress` counts the bytes of the file entries extracted.
    void extractAll(const QString& folder, const std::function<QString(const QString&)>& targetName,
                    const ZipProgress& progress = {});
    void close();

private:
    zip* archive_ = nullptr;
};

// File names in the OEM code page of archives: CP850, a character outside it as "_".
QByteArray toCp850(const QString& text);
QString fromCp850(const QByteArray& bytes);

} // namespace vantrel::platform
