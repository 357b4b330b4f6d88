#pragma once

#include "db/connection.h"

namespace vantrel::db {

// True when the file already holds every current table and a version stamp other than
// the previous generation's, so that opening it needs no write: the making of the
// tables and the upgrade would change nothing. A file opened for reading only can be
// used only then.
bool schemaIsCurrent(Connection& dqd);

} // namespace vantrel::db
