#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vantrel::testing {

// Runs the sqlite3 command-line tool on a file with the given statements and returns
// what it printed (one row a line, columns separated by "|"). Fails the test when the
// tool exits with an error.
QString sqlite3Cli(const QString& databasePath, const QString& sql);

// The bytes of a file, for before / after comparisons.
QByteArray fileBytes(const QString& path);

// Every file of a folder (hidden ones too) by name, with its bytes, to compare a folder
// before and after.
QMap<QString, QByteArray> folderContents(const QString& folder);

// The folder of the built program (executable and companion files).
QString binDir();

// The bytes of a PNG file that announces `width` x `height` pixels and holds none: a
// picture too large for memory, in a few dozen bytes.
QByteArray pngHeaderOnly(quint32 width, quint32 height);

} // namespace vantrel::testing
