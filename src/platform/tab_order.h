#pragma once

class QWidget;

namespace vantrel::platform {

// Sets the Tab chain of a dialog to the order in which its layouts place the widgets:
// rows from top to bottom and, within a row, from left to right; the pages of a tab
// widget right after its tabs. Widgets are created in whatever order the code finds
// convenient (a row filled in by a subclass, pages built after the buttons), so every
// dialog calls this once all its widgets sit in their layouts.
void orderTabsByLayout(QWidget& dialog);

} // namespace vantrel::platform
