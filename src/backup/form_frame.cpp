/*
 * Lays out a backup dialog: the given parts stacked top to bottom, then a right-aligned row
 * holding the action button, which is the default, and Fermer, which rejects the dialog. The width
 * is fixed at 460 and the height is what the parts need at that width.
 */
#include "backup/form_frame.h"

#include "backup/messages.h"
#include "platform/tab_order.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::backup {

FormButtons frameForm(QDialog& dialog, const QList<QWidget*>& parts, const QString& actionText) {
    FormButtons buttons{new QPushButton(actionText, &dialog),
                        new QPushButton(messages::closeButton, &dialog)};
    buttons.action->setDefault(true);
    buttons.close->setAutoDefault(false);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttons.action);
    buttonRow->addWidget(buttons.close);

    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* part : parts)
        layout->addWidget(part);
    layout->addLayout(buttonRow);
    // Tab order is read from the finished layout, so the keyboard moves through the parts in the
    // order they appear.
    platform::orderTabsByLayout(dialog);
    // Activating now computes the geometry before the height is read. Word-wrapped parts need the
    // height-for-width value; otherwise the size hint's height is enough.
    layout->activate();
    constexpr int width = 460;
    dialog.setFixedSize(width, layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                           : layout->sizeHint().height());
    QObject::connect(buttons.close, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

} // namespace vantrel::backup
