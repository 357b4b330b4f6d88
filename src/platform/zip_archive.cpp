/*
 * Reads, tests and writes ZIP archives through libzip, with entry names stored in CP850 unless
 * libzip marks them as UTF-8. ZipWriter collects files with addFile and writes them all at close,
 * where libzip reports progress and can be cancelled; a name libzip had to mark as UTF-8 is
 * unmarked afterwards by patching the written headers. ZipReader and testArchive read entries
 * chunk by chunk through readEntry, which checks sizes, and count bytes through a ProgressCounter
 * whose total is the sum of the header sizes.
 */
#include "platform/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <vector>
#include <zip.h>

namespace vantrel::platform {
namespace {

// Read buffer of 1 MiB: each zip_fread and each progress report covers at most this many bytes.
constexpr qsizetype chunkSize = 1 << 20;
// Bit of an entry's flag word that marks its name as UTF-8; clearUtf8Flags masks it out.
constexpr quint16 utf8NameFlag = 0x0800;

// Unicode code points of CP850's bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> cp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

// Write-side codes are split by errno: ENOSPC gives DiskFull, EROFS ReadOnly, any other reason or
// 0 CannotWrite. Unlisted codes become Archive.
Failure failureOf(int zipCode, int systemCode) {
    switch (zipCode) {
    case ZIP_ER_NOZIP:
        return Failure::NotAZip;
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_COMPNOTSUPP:
        return Failure::DamagedArchive;
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
        return Failure::Encrypted;
    case ZIP_ER_OPEN:
    case ZIP_ER_NOENT:
        return Failure::CannotOpen;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return Failure::CannotRead;
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_REMOVE:
        if (systemCode == ENOSPC)
            return Failure::DiskFull;
        if (systemCode == EROFS)
            return Failure::ReadOnly;
        return Failure::CannotWrite;
    case ZIP_ER_TMPOPEN:
        return Failure::TemporaryFile;
    case ZIP_ER_EXISTS:
        return Failure::FileExists;
    default:
        return Failure::Archive;
    }
}

// The library's error: its text (with the system's reason where it has one) and kind.
ZipError libraryError(zip_error_t* error) {
    // The system code counts only when libzip's error carries an errno; otherwise it is 0.
    const int systemCode =
        zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
    return ZipError(failureOf(zip_error_code_zip(error), systemCode),
                    QString::fromLocal8Bit(zip_error_strerror(error)));
}

// An error known by its code alone; the system's reason, when there is one, is the
// one the failed call left in errno.
ZipError codeError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    ZipError result = libraryError(&error);
    zip_error_fini(&error);
    return result;
}

ZipError archiveError(zip_t* archive) {
    return libraryError(zip_get_error(archive));
}

// A failure of our own file handling around the library: the file and the system's
// reason, once.
ZipError fileError(Failure failure, const QString& path, const QString& reason) {
    return ZipError(failure, QDir::toNativeSeparators(path) + QStringLiteral(" : ") + reason);
}

// ZIP_CHECKCONS makes libzip check the archive's directory on open; a failure there reaches the
// caller as a ZipError built from the returned code.
zip_t* openForReading(const QString& path) {
    int code = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        throw codeError(code);
    return archive;
}

// Reads one entry to its end; libzip checks the CRC when the last byte has been read.
// `sink` gets the content chunk by chunk.
void readEntry(zip_t* archive, zip_uint64_t index,
               const std::function<void(const char*, qsizetype)>& sink) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0)
        throw archiveError(archive);
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file)
        throw archiveError(archive);
    std::vector<char> buffer(chunkSize);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
        if (got < 0) {
            const ZipError error = libraryError(zip_file_get_error(file));
            zip_fclose(file);
            throw error;
        }
        if (got == 0)
            break;
        // Example: a header claiming 3 MiB whose data inflates further fails on the fourth 1 MiB
        // chunk, before the sink is handed it.
        total += zip_uint64_t(got);
        // The claimed size is what the extraction made room for: an entry that gives
        // more is stopped at once rather than filling the disk.
        if ((stat.valid & ZIP_STAT_SIZE) && total > stat.size) {
            zip_fclose(file);
            throw codeError(ZIP_ER_INCONS);
        }
        // An empty sink reads the entry only to check it.
        if (sink) {
            // A sink failure, such as a write error or Cancelled, closes the entry before it
            // propagates.
            try {
                sink(buffer.data(), qsizetype(got));
            } catch (...) {
                zip_fclose(file);
                throw;
            }
        }
    }
    // zip_fclose returns 0 or the libzip error code of the failure.
    const int closed = zip_fclose(file);
    if (closed != 0)
        throw codeError(closed);
    // A stream ending short of the header's size is just as inconsistent as one that runs over.
    if ((stat.valid & ZIP_STAT_SIZE) && total != stat.size)
        throw codeError(ZIP_ER_INCONS);
}

// True when no byte has its high bit set.
bool isAscii(const QByteArray& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Little-endian, as ZIP headers are: bytes 0x34 0x12 give 0x1234.
quint16 readU16(const QByteArray& data, qsizetype at) {
    return quint16(quint8(data[at]) | (quint8(data[at + 1]) << 8));
}

quint32 readU32(const QByteArray& data, qsizetype at) {
    return quint32(readU16(data, at)) | (quint32(readU16(data, at + 2)) << 16);
}

// libzip cannot be told that a name which happens to be valid UTF-8 is really CP850:
// it then marks the entry as UTF-8. The archive is small in headers, so the mark is
// taken off again in the central directory and in each local header.
void clearUtf8Flags(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw fileError(Failure::CannotOpen, path, file.errorString());
    const qint64 size = file.size();
    constexpr qint64 endRecord = 22; // the archive is written without a comment
    if (size < endRecord)
        throw codeError(ZIP_ER_NOZIP);
    // The end record is then the file's last 22 bytes; its signature is checked before any field
    // is trusted.
    file.seek(size - endRecord);
    const QByteArray end = file.read(endRecord);
    if (readU32(end, 0) != 0x06054b50)
        throw codeError(ZIP_ER_NOZIP);
    const quint16 entries = readU16(end, 10);
    const quint32 directorySize = readU32(end, 12);
    const quint32 directoryOffset = readU32(end, 16);
    file.seek(directoryOffset);
    QByteArray directory = file.read(directorySize);
    // Rewrites one flag word in place with only the UTF-8 bit cleared, low byte first.
    auto clearAt = [&](qint64 offset, quint16 flags) {
        const quint16 cleared = flags & quint16(~utf8NameFlag);
        const char bytes[2] = {char(cleared & 0xff), char(cleared >> 8)};
        file.seek(offset);
        if (file.write(bytes, 2) != 2)
            throw fileError(Failure::CannotWrite, path, file.errorString());
    };
    qsizetype at = 0;
    for (quint16 i = 0; i < entries; ++i) {
        // Each record needs its fixed 46 bytes within what was read and the right signature, else
        // the directory counts as inconsistent.
        if (at + 46 > directory.size() || readU32(directory, at) != 0x02014b50)
            throw codeError(ZIP_ER_INCONS);
        clearAt(directoryOffset + at + 8, readU16(directory, at + 8));
        const quint32 local = readU32(directory, at + 42);
        file.seek(local);
        const QByteArray header = file.read(8);
        if (header.size() != 8 || readU32(header, 0) != 0x04034b50)
            throw codeError(ZIP_ER_INCONS);
        // The same flag word sits at offset 6 of the local header and is cleared there too.
        clearAt(local + 6, readU16(header, 6));
        // Next record: the fixed part plus its three variable-length fields, whose lengths sit at
        // 28, 30 and 32.
        at += 46 + readU16(directory, at + 28) + readU16(directory, at + 30) +
              readU16(directory, at + 32);
    }
    if (!file.flush())
        throw fileError(Failure::CannotWrite, path, file.errorString());
}

// The bytes the file entries hold once extracted, as far as their headers tell.
qint64 fileBytes(zip_t* archive, const std::function<bool(zip_uint64_t)>& counts) {
    qint64 total = 0;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Entries that `counts` rejects, or whose header gives no size, add nothing, so the total
        // can fall short of what is read.
        if (counts(zip_uint64_t(i)) && zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0 &&
            (stat.valid & ZIP_STAT_SIZE))
            total += qint64(stat.size);
    }
    return total;
}

// Counts the bytes read through it and asks the caller's progress after each chunk.
class ProgressCounter {
public:
    ProgressCounter(const ZipProgress& progress, qint64 total)
        : progress_(progress), total_(total) {}
    // Capped at the total: with 100 and chunks of 60, reports are 60/100 then 100/100, not
    // 120/100. A false answer throws Cancelled out of the current read.
    void add(qsizetype bytes) {
        done_ += bytes;
        if (progress_ && !progress_(std::min(done_, total_), total_))
            throw Cancelled();
    }

private:
    const ZipProgress& progress_;
    qint64 total_;
    qint64 done_ = 0;
};

// What libzip reports while it writes, handed on as a share of `total` bytes; a "stop"
// answer is given back to libzip by its cancel hook, which makes zip_close fail.
struct CloseProgress {
    const ZipProgress& progress;
    qint64 total;
    bool stop = false;

    // Example: share 0.25 of 4000 bytes reports 1000/4000. Once the caller has said stop, it is
    // not asked again.
    static void onProgress(zip_t*, double share, void* state) {
        auto* self = static_cast<CloseProgress*>(state);
        if (!self->stop)
            self->stop = !self->progress(qint64(share * double(self->total)), self->total);
    }
    static int onCancel(zip_t*, void* state) { return static_cast<CloseProgress*>(state)->stop; }
};

} // namespace

ZipError::ZipError(Failure failure, const QString& message) : Error(failure, message) {}

// Code points below 0x80 stay as their byte; others are looked up among the 128 high entries, and
// one not found becomes '_', so the conversion never fails but can lose characters: a character
// outside the Basic Multilingual Plane gives a single '_'.
QByteArray toCp850(const QString& text) {
    QByteArray bytes;
    const QList<uint> points = text.toUcs4();
    for (const uint point : points) {
        if (point < 0x80) {
            bytes.append(char(point));
            continue;
        }
        char byte = '_';
        for (std::size_t i = 0; i < cp850High.size(); ++i) {
            if (cp850High[i] == point) {
                byte = char(0x80 + i);
                break;
            }
        }
        bytes.append(byte);
    }
    return bytes;
}

// Every byte maps to exactly one character, so the text is as long as the input.
QString fromCp850(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte < 0x80 ? QChar(byte) : QChar(cp850High[byte - 0x80]));
    }
    return text;
}

ZipWriter::ZipWriter(const QString& path) : path_(path) {
    int code = 0;
    // ZIP_TRUNCATE starts from an empty archive even when `path` exists; libzip writes to disk
    // only at close.
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive_)
        throw codeError(code);
}

// An archive never closed is discarded, so the entries added are not written.
ZipWriter::~ZipWriter() {
    if (archive_)
        zip_discard(archive_);
}

void ZipWriter::addFile(const QString& filePath, const QString& entryName) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_file_create(QFile::encodeName(filePath).constData(), 0, -1, &error);
    if (!source) {
        const ZipError failure = libraryError(&error);
        zip_error_fini(&error);
        throw failure;
    }
    zip_error_fini(&error);

    const QByteArray name = toCp850(entryName);
    zip_int64_t index =
        zip_file_add(archive_, name.constData(), source, ZIP_FL_ENC_CP437 | ZIP_FL_OVERWRITE);
    // Only a non-ASCII name is retried: an ASCII one failing with ZIP_ER_INVAL fails for another
    // reason.
    if (index < 0 && !isAscii(name) &&
        zip_error_code_zip(zip_get_error(archive_)) == ZIP_ER_INVAL) {
        // The CP850 bytes read as valid UTF-8, which libzip refuses to take as CP437.
        zip_error_clear(archive_);
        index =
            zip_file_add(archive_, name.constData(), source, ZIP_FL_ENC_GUESS | ZIP_FL_OVERWRITE);
        // The retry may mark the entry as UTF-8; close then clears that mark in the written file.
        rawNameNeedsFix_ = index >= 0;
    }
    if (index < 0) {
        const ZipError error = archiveError(archive_);
        // zip_file_add takes the source only when it succeeds, so a failed add frees it here.
        zip_source_free(source);
        throw error;
    }
    const auto entry = zip_uint64_t(index);
    if (zip_set_file_compression(archive_, entry, ZIP_CM_DEFLATE, 1) != 0 ||
        zip_file_set_encryption(archive_, entry, ZIP_EM_NONE, nullptr) != 0)
        throw archiveError(archive_);
}

void ZipWriter::close(const ZipProgress& progress) {
    if (!archive_)
        return;
    std::optional<CloseProgress> hooks;
    if (progress) {
        hooks.emplace(
            CloseProgress{progress, fileBytes(archive_, [](zip_uint64_t) { return true; })});
        // Progress is reported every 0.1% of the write; both hooks point at `hooks`, which lives
        // until zip_close returns.
        zip_register_progress_callback_with_state(archive_, 0.001, &CloseProgress::onProgress,
                                                  nullptr, &*hooks);
        zip_register_cancel_callback_with_state(archive_, &CloseProgress::onCancel, nullptr,
                                                &*hooks);
    }
    if (zip_close(archive_) != 0) {
        const ZipError error = archiveError(archive_);
        // Discarded and forgotten, so the destructor and a later close leave it alone.
        zip_discard(archive_);
        archive_ = nullptr;
        if (hooks && hooks->stop)
            throw Cancelled(); // libzip has removed what it had written
        throw error;
    }
    archive_ = nullptr;
    // The flag patch runs on the finished file, after libzip has written and placed it.
    if (rawNameNeedsFix_)
        clearUtf8Flags(path_);
}

// Reads every entry to its end, so CRCs and sizes are checked, and returns an empty string when
// all pass; a ZipError becomes its message instead of propagating.
QString testArchive(const QString& path, const ZipProgress& progress) {
    try {
        zip_t* archive = openForReading(path);
        const zip_int64_t entries = zip_get_num_entries(archive, 0);
        try {
            ProgressCounter counter(progress,
                                    fileBytes(archive, [](zip_uint64_t) { return true; }));
            for (zip_int64_t i = 0; i < entries; ++i)
                readEntry(archive, zip_uint64_t(i),
                          [&](const char*, qsizetype size) { counter.add(size); });
        } catch (...) {
            zip_discard(archive);
            throw;
        }
        zip_discard(archive);
        return {};
    } catch (const ZipError& error) {
        return error.message();
    }
}

ZipReader::ZipReader(const QString& path) : archive_(openForReading(path)) {}

ZipReader::~ZipReader() {
    close();
}

void ZipReader::close() {
    if (archive_)
        zip_discard(archive_); // opened read-only: nothing to write back
    archive_ = nullptr;
}

qint64 ZipReader::entryCount() const {
    return archive_ ? qint64(zip_get_num_entries(archive_, 0)) : 0;
}

namespace {
bool isFolderEntry(const QString& name) {
    return name.endsWith(QLatin1Char('/'));
}
} // namespace

qint64 ZipReader::fileCount() const {
    qint64 files = 0;
    // Each entry's name is read, so an unreadable name throws here too.
    for (qint64 i = 0; i < entryCount(); ++i)
        files += !isFolderEntry(entryName(i));
    return files;
}

quint64 ZipReader::largestFileSize() const {
    quint64 largest = 0;
    // Unlike fileBytes, an unreadable header throws instead of counting as zero.
    for (qint64 i = 0; i < entryCount(); ++i) {
        if (isFolderEntry(entryName(i)))
            continue;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, zip_uint64_t(i), 0, &stat) != 0)
            throw archiveError(archive_);
        if (stat.valid & ZIP_STAT_SIZE)
            largest = std::max<quint64>(largest, stat.size);
    }
    return largest;
}

QString ZipReader::entryName(qint64 index) const {
    const char* raw = zip_get_name(archive_, zip_uint64_t(index), ZIP_FL_ENC_RAW);
    if (!raw)
        throw archiveError(archive_);
    // Read strictly, a name without the Unicode flag comes back converted from the OEM
    // code page, so it only equals the raw bytes when it is plain ASCII or flagged UTF-8.
    const QByteArray bytes(raw);
    const char* strict = zip_get_name(archive_, zip_uint64_t(index), ZIP_FL_ENC_STRICT);
    // A null strict result, when libzip cannot convert the name, also falls back to CP850.
    if (strict && bytes == QByteArray(strict))
        return QString::fromUtf8(bytes);
    return fromCp850(bytes);
}

void ZipReader::extractAll(const QString& folder,
                           const std::function<QString(const QString&)>& targetName,
                           const ZipProgress& progress) {
    const QDir into(folder);
    QSet<QString> written;
    ProgressCounter counter(progress, fileBytes(archive_, [this](zip_uint64_t i) {
                                return !isFolderEntry(entryName(qint64(i)));
                            }));
    for (qint64 i = 0; i < entryCount(); ++i) {
        const QString name = entryName(i);
        if (isFolderEntry(name))
            continue; // a folder entry holds no data
        const QString target = into.filePath(targetName(name));
        // A file already there is never replaced, but a target written earlier in this run, by an
        // entry with the same name or one `targetName` maps to the same place, is overwritten.
        if (!written.contains(target) && QFileInfo::exists(target))
            throw ZipError(Failure::FileExists, QDir::toNativeSeparators(target));
        QSaveFile out(target);
        // Without the fallback, a folder where no temporary file can be made fails at open instead
        // of being written into directly.
        out.setDirectWriteFallback(false);
        if (!out.open(QIODevice::WriteOnly))
            throw fileError(Failure::TemporaryFile, target, out.errorString());
        readEntry(archive_, zip_uint64_t(i), [&](const char* data, qsizetype size) {
            if (out.write(data, size) != size)
                throw fileError(Failure::CannotWrite, target, out.errorString());
            counter.add(size);
        });
        // Checked again before commit, which would replace a file that appeared at the target
        // while the entry was being read.
        if (!written.contains(target) && QFileInfo::exists(target))
            throw ZipError(Failure::FileExists, QDir::toNativeSeparators(target));
        if (!out.commit())
            throw fileError(Failure::CannotWrite, target, out.errorString());
        // Remembered so that a later entry mapped to the same target is not refused as an existing
        // file.
        written.insert(target);
    }
}

} // namespace vantrel::platform
