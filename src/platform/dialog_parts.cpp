/*
 * Builds the shared pieces of form dialogs: an OK/Cancel row, a layout that stacks a form above
 * it, rows of a field with its companions, and a field's tint.
 */
#include "platform/dialog_parts.h"

#include "platform/tab_order.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::platform {

OkCancel addOkCancel(QDialog& dialog) {
    // Both buttons are children of the dialog, and the row gets its parent once layOutFormDialog
    // adds it. Only Cancel is wired here, to reject.
    OkCancel buttons{new QPushButton(QStringLiteral("&OK"), &dialog),
                     new QPushButton(QStringLiteral("&Annuler"), &dialog), new QHBoxLayout};
    buttons.ok->setDefault(true);
    buttons.cancel->setAutoDefault(false);
    buttons.row->addStretch(1);
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

void layOutFormDialog(QDialog& dialog, QFormLayout* form, const OkCancel& buttons, int width) {
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
    // The height comes from the layout's size hint, so the dialog cannot be resized. The tab order
    // is set last, once every widget is in place.
    dialog.setFixedSize(QSize(width, layout->sizeHint().height()));
    orderTabsByLayout(dialog);
}

QHBoxLayout* fieldRow(QWidget* field, QWidget* second, QWidget* third) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : {field, second, third})
        if (w)
            row->addWidget(w);
    row->addStretch(1);
    return row;
}

void paintField(QWidget& field, const QColor& colour) {
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, colour);
    field.setPalette(palette);
}

} // namespace vantrel::platform
