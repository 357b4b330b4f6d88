#pragma once

#include "core/error.h"
#include "db/connection.h"

#include <QString>
#include <QStringList>

namespace vantrel::platform {
class Prompts;
class ProgressRunner;
} // namespace vantrel::platform

namespace vantrel::db {

inline const QString currentVersion = QStringLiteral("vantr15");
inline const QString previousVersion = QStringLiteral("vantr10");

// Makes sure the file holds the current tables and brings a file of the previous
// generation up to date, after telling the user. The whole step runs in one
// transaction: when any statement fails, the engine's error is thrown and the file is
// left exactly as it was, so that the next opening can run it again cleanly.
// The upgrade of a file of the previous generation runs through `progress`, which shows
// the documents copied and lets the user stop it: the transaction is then rolled back
// and UpgradeCancelled thrown, the file left as it was, to be upgraded at a later
// opening. Without `progress`, the upgrade runs on the caller's thread to its end.
void Create_Tables(Connection& dqd, platform::Prompts& prompts, platform::ProgressRunner& progress);
void Create_Tables(Connection& dqd, platform::Prompts& prompts);

// The user stopped the upgrade of a file of the previous generation.
class UpgradeCancelled : public Error {
public:
    UpgradeCancelled();
};

// For a file that can only be read: false when it needs the upgrade (or its stamp),
// which would write to it. Otherwise every current table the file lacks is made as an
// empty temporary table of this connection only, so that the file reads as a complete
// one while nothing is written to it.
bool useReadOnly(Connection& dqd);

// The statements that make each current table the file lacks (the legal tables aside),
// the stamp's table last.
QStringList currentTableStatements();

// Makes the stamp's table of a new, empty file and stamps it current, so that making its
// tables afterwards finds nothing to upgrade and asks nothing.
void stampNewFile(Connection& dqd);

// A new, empty file made complete at once: stamped current, with every current table.
void makeNewFile(Connection& dqd);

// Replaces the version stamp.
void set_db_version(Connection& dqd, const QString& tag);
// The stamp: first column of the first row of VerInfo; empty when it has no row.
QString get_db_version(Connection& dqd);

// The first VAT rate as stored in the settings; "0" when there is no settings row.
QString getvatrate(Connection& dqd);

} // namespace vantrel::db
