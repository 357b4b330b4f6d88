#pragma once

#include <QString>

// Where the main window and the start-up keep what they remember. The names are those
// the stores have always held, so that a user's remembered layout and file survive an
// update.
namespace vantrel::app::keys {

// The per-user group of the main window (the list columns' widths live there too).
inline const QString mainGroup = QStringLiteral("MainForm");
inline const QString left = QStringLiteral("Left");
inline const QString top = QStringLiteral("Top");
inline const QString width = QStringLiteral("Width");
inline const QString height = QStringLiteral("Height");
// "maximized" or "normal".
inline const QString windowState = QStringLiteral("WindowState");
inline const QString periodIndex = QStringLiteral("Periodbox_ItemIndex");
inline const QString filterIndex = QStringLiteral("Filterbox_ItemIndex");
// The company file open when the program closed; an empty value means none.
inline const QString databaseName = QStringLiteral("dqd_DatabaseName");
// The last file the list was exported to.
inline const QString exportFileName = QStringLiteral("exd_FileName");
// The vertical position of the selected folder's row in the folder tree.
inline const QString selectedY = QStringLiteral("selected_y");
// Whether the first-use note is still to be shown.
inline const QString firstUse = QStringLiteral("firstuse");

// The machine-wide first-run flag: absent or not 0 on the first start.
inline const QString firstRunGroup = QStringLiteral("v3");
inline const QString firstRunName = QStringLiteral("FI");

} // namespace vantrel::app::keys
