#pragma once

#include <QString>

// Where "Sauvegarde" remembers its choices, per user. The names are those the store has
// always held.
namespace vantrel::backup::keys {

inline const QString formGroup = QStringLiteral("BackupForm");
inline const QString showAtExit = QStringLiteral("ShowAtExit_NameChanged_v25_Checked");
inline const QString remindPath = QStringLiteral("RemindPathCheck_Checked");
inline const QString destination = QStringLiteral("dest_FileName");
inline const QString onlineRadio = QStringLiteral("onlineradio_Checked");
inline const QString discRadio = QStringLiteral("DiscRadio_Checked");

} // namespace vantrel::backup::keys
