/*
 * A frameless modal list for picking one row, with an optional search field above it. Columns are
 * set first, then rows, then the window is placed. Clicking a row or pressing Enter accepts the
 * dialog with chosen_ holding that row's cell texts, and the close button rejects it.
 * searchChanged is emitted on each change of the search text; the narrowing itself is not done
 * here. Key presses in the search field and the list go through eventFilter.
 */
#include "catalogue/pick_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantrel::catalogue {

PickWindow::PickWindow(const QString& searchLabel, const QString& closeCaption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 6, 6, 6);

    // An empty label means no search field is created here; setColumns, showEvent and eventFilter
    // test search_ before using it.
    if (!searchLabel.isEmpty()) {
        search_ = new QLineEdit(frame);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(searchLabel, frame));
        row->addWidget(search_, 1);
        layout->addLayout(row);
        connect(search_, &QLineEdit::textChanged, this, &PickWindow::searchChanged);
        search_->installEventFilter(this);
    }

    list_ = new QTableWidget(frame);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setShowGrid(true);
    // Tab goes on to the next field as everywhere else; the arrows move through the rows.
    list_->setTabKeyNavigation(false);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(21);
    list_->horizontalHeader()->setHighlightSections(false);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->installEventFilter(this);
    layout->addWidget(list_, 1);

    close_ = new QPushButton(closeCaption, frame);
    // Not auto-default, so Enter is not taken by the button; the event filter handles Enter
    // instead.
    close_->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close_);
    layout->addLayout(bottom);

    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { chooseRow(row); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

void PickWindow::setColumns(const QStringList& captions, const QList<int>& widths) {
    // This also drops any previous rows and items, so setRows must come after setColumns.
    list_->clear();
    list_->setRowCount(0);
    list_->setColumnCount(int(captions.size()));
    list_->setHorizontalHeaderLabels(captions);
    int total = 0;
    for (int c = 0; c < widths.size(); ++c) {
        list_->setColumnWidth(c, widths[c]);
        total += widths[c];
    }
    // Example: widths 80 and 220 give a window 340 wide; the height is 320 with a search field and
    // 190 without.
    setFixedWidth(total + 40);
    setFixedHeight(search_ ? 320 : 190);
}

void PickWindow::setRows(const QList<QStringList>& rows) {
    list_->setRowCount(int(rows.size()));
    // Cells beyond the column count are dropped; a short row leaves cells without items, which
    // chooseRow reads as empty text.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < list_->columnCount(); ++c)
            list_->setItem(r, c, new QTableWidgetItem(rows[r][c]));
}

void PickWindow::placeBelow(const QWidget* anchor) {
    // The top-left corner goes just under the anchor's bottom-left corner, in screen coordinates.
    move(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void PickWindow::setListColour(const QColor& colour) {
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, colour);
    list_->setPalette(palette);
}

void PickWindow::chooseRow(int row) {
    // An out-of-range row, including -1 from the Enter handler, chooses nothing and leaves the
    // dialog open.
    if (row < 0 || row >= list_->rowCount())
        return;
    QStringList cells;
    for (int c = 0; c < list_->columnCount(); ++c)
        cells << (list_->item(row, c) ? list_->item(row, c)->text() : QString());
    chosen_ = cells;
    accept();
}

void PickWindow::showEvent(QShowEvent* event) {
    // Each showing starts with no choice and an empty search, so a reused window does not return
    // its previous pick.
    chosen_.reset();
    if (search_) {
        search_->clear();
        search_->setFocus();
    } else {
        list_->setFocus();
    }
    QDialog::showEvent(event);
}

bool PickWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With no current row, Enter picks the only row when exactly one remains, and
            // otherwise nothing.
            chooseRow(list_->currentRow() >= 0 ? list_->currentRow()
                                               : (list_->rowCount() == 1 ? 0 : -1));
            return true;
        }
        if (watched == search_ && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            // Arrows from the search field move through the list.
            const int next = std::clamp(list_->currentRow() + (key == Qt::Key_Down ? 1 : -1), 0,
                                        std::max(0, list_->rowCount() - 1));
            if (list_->rowCount() > 0)
                list_->selectRow(next);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vantrel::catalogue
