/*
 * Chooses which demonstration company file to open. A program without the installed marker uses
 * the file beside it. An installed program works on a copy in the user's data folder, made once
 * and then left alone. The copy is written under a temporary name and renamed into place, so a
 * failed copy leaves no partial file under the final name.
 */
#include "app/demo_database.h"

#include "app/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace vantrel::app {

bool isInstalled(const QString& programDir) {
    return QFileInfo(QDir(programDir).filePath(installedMarkerName)).isFile();
}

namespace {

// Copies `source` to `target` under a temporary name first; the copy belongs to the
// user and can be written, whatever the installed file's permissions.
bool copyInPlace(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return false;
    const QByteArray bytes = in.readAll();
    // A read error, a short write or a failed flush gives up; auto-removal is still on at this
    // point, so the temporary file goes away with `out`.
    if (in.error() != QFileDevice::NoError || out.write(bytes) != bytes.size() || !out.flush())
        return false;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther);
    out.close();
    // Auto-removal is turned off before the rename so that the renamed file survives; when the
    // rename fails, the temporary file is removed by hand instead.
    out.setAutoRemove(false);
    if (out.rename(target))
        return true;
    out.remove();
    return false;
}

} // namespace

DemoDatabase prepareDemoDatabase(const QString& programDir, const QString& dataDir) {
    const QString installed = QDir(programDir).filePath(messages::demoDatabaseName);
    if (!isInstalled(programDir))
        return {DemoDatabase::Outcome::Ready, installed};

    const QString copy = QDir(dataDir).filePath(messages::demoDatabaseName);
    // An empty dataDir is refused before mkpath could act on it.
    if (dataDir.isEmpty() || !QDir().mkpath(dataDir))
        return {DemoDatabase::Outcome::NoDataFolder, copy};
    // An existing copy is never overwritten, so the user's changes to it survive a later start.
    if (QFileInfo::exists(copy) || !QFileInfo::exists(installed))
        return {DemoDatabase::Outcome::Ready, copy};
    if (!copyInPlace(installed, copy))
        return {DemoDatabase::Outcome::CopyFailed, copy};
    return {DemoDatabase::Outcome::Ready, copy};
}

} // namespace vantrel::app
