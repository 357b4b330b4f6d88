/*
 * A fixed-size modal dialog that shows the open company file's path in a read-only text box, above
 * a note asking the user to keep that file, with one Close button that accepts the dialog. The
 * caller fills the box with setPath and can read it back with shownPath.
 */
#include "db/current_db_form.h"

#include "db/messages.h"
#include "platform/tab_order.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vantrel::db {

Tcurrentdbfrm::Tcurrentdbfrm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(messages::currentTitle);
    setModal(true);

    auto* label = new QLabel(messages::currentLabel, this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);

    path_ = new QPlainTextEdit(this);
    path_->setReadOnly(true);
    // The box keeps a height of 60 pixels whatever the path's length, so a long path scrolls
    // inside it rather than resizing the fixed dialog.
    path_->setFixedHeight(60);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* note = new QLabel(messages::keepFileNote, this);
    note->setWordWrap(true);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(icon);
    noteRow->addWidget(note, 1);

    close_ = new QPushButton(messages::closeButton, this);
    close_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(path_);
    layout->addLayout(noteRow);
    layout->addLayout(buttons);
    setFixedSize(QSize(480, 230));
    platform::orderTabsByLayout(*this);

    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void Tcurrentdbfrm::setPath(const QString& path) {
    path_->setPlainText(path);
    // Focus goes to Close after the text is set, so a keypress acts on the button rather than on
    // the text box.
    close_->setFocus();
}

QString Tcurrentdbfrm::shownPath() const {
    return path_->toPlainText();
}

} // namespace vantrel::db
