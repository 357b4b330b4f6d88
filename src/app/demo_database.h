#pragma once

#include <QString>

namespace vantrel::app {

// The name of the file beside an installed program that tells it so. Its presence means
// the program folder belongs to the system and is never written: the demonstration
// database is used from a copy in the user's data folder.
inline const QString installedMarkerName = QStringLiteral("installed");

// Where the demonstration database opens from, when the user has never chosen a file.
struct DemoDatabase {
    enum class Outcome {
        Ready,        // `path` is the file to open (it may be missing: the program says so)
        NoDataFolder, // the user's data folder cannot be created
        CopyFailed    // the folder is there, but the copy cannot be written in it
    };
    Outcome outcome = Outcome::Ready;
    QString path;
};

// True when the program in `programDir` runs from its installed folder.
bool isInstalled(const QString& programDir);

// From the build folder, the demonstration database beside the program, as it stands.
// Installed, a copy in `dataDir`, made (through a temporary name, so that a failed
// copy leaves nothing half written) the first time it is needed and kept afterwards:
// the user's changes to the demonstration are never overwritten.
DemoDatabase prepareDemoDatabase(const QString& programDir, const QString& dataDir);

} // namespace vantrel::app
