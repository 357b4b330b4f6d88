#pragma once

#include "db/file_lock.h"

#include <QString>

namespace vantrel::app {

// The question asked when another program holds the company file: who holds it (user,
// machine, since when, each when the lock tells it), the offer to open it for reading
// only, and the lock file to remove when that program no longer runs.
QString lockedQuestion(const db::LockHolder& holder, const QString& databasePath);

} // namespace vantrel::app
