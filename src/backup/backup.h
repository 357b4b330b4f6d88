#pragma once

#include <QString>
#include <functional>

namespace vantrel::backup {

// The archive's one entry: the database's bare file name, without any folder.
QString entryNameFor(const QString& databasePath);

// True when both paths name the same existing file (links and "." resolved).
bool isSameFile(const QString& first, const QString& second);

// Creates every missing folder of the destination path. A bare file name, or a folder
// that cannot be made, throws vantrel::Error "Impossible de créer le répertoire".
void createFolders(const QString& destination);

enum class ArchiveTest { Passed, Failed, Cancelled };

// How far a backup or an extraction has come, in bytes done of its total; answering
// false cancels it.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Writes the archive of `database` (one deflated entry under its bare name) to a
// temporary file beside `destination`, reads it back and checks every entry, and only
// then renames it over `destination`. A write that fails throws vantrel::Error with the
// zip library's or the system's text; a test that fails returns Failed. Either way the
// temporary file is gone and whatever was at `destination` is untouched.
// `beforeTest` runs on the written temporary file before it is tested.
// `progress` counts the database's bytes twice, once written and once tested, and is
// asked a last time with all done just before the archive takes its place: a cancel,
// however late, returns Cancelled with the temporary file gone and the destination as
// it was.
ArchiveTest writeTestedArchive(const QString& database, const QString& destination,
                               const std::function<void(const QString&)>& beforeTest = {},
                               const Progress& progress = {});

// The most entries an archive may have to be extracted: a backup holds one.
inline constexpr int maxArchiveEntries = 100;

// Writes every entry of the archive at `source` under the file name of `destination`
// into the destination's folder. A file already at `destination` is never replaced;
// an archive without a file entry (empty, or folders only), or one that cannot be read,
// throws vantrel::Error, as does one of more than maxArchiveEntries entries or one whose
// largest entry claims more room than the destination's disk has left (both before
// anything is written). What was written is removed again, with an Error, when it is
// not a database file or when a later entry fails. Entry names never choose where a file
// goes: nothing is written outside the destination's folder.
// `progress` counts the bytes extracted; a cancel returns false with nothing written.
bool extractArchive(const QString& source, const QString& destination,
                    const Progress& progress = {});

} // namespace vantrel::backup
