#pragma once

#include <QString>

// Where "Sélection de période" remembers its two days. The names are those the store
// has always held.
namespace vantrel::lists::keys {

inline const QString periodGroup = QStringLiteral("SelectPeriod");
inline const QString beginDate = QStringLiteral("begindate_Date");
inline const QString endDate = QStringLiteral("enddate_Date");

} // namespace vantrel::lists::keys
