#pragma once

#include <QList>
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace vantrel::backup {

struct FormButtons {
    QPushButton* action; // the default button
    QPushButton* close;  // "Fermer"
};

// The frame both backup dialogs share: their parts stacked from the top, the action
// button and "Fermer" at the bottom right, the keyboard order following the layout, a
// fixed width and the height the parts need at that width.
FormButtons frameForm(QDialog& dialog, const QList<QWidget*>& parts, const QString& actionText);

} // namespace vantrel::backup
