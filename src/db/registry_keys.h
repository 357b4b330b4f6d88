#pragma once

#include <QString>

// Where the machine-wide list of opened company files is kept: values dbpath1, dbpath2
// ... of one group. The names are those the store has always held.
namespace vantrel::db::keys {

inline const QString pathsGroup = QStringLiteral("dbpaths");

inline QString pathName(int number) {
    return QStringLiteral("dbpath%1").arg(number);
}

} // namespace vantrel::db::keys
