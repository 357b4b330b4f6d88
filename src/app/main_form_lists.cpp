// The folders and the main list of the main window: showing a folder, loading its
// list, the period, filter and search fields, sorting and column widths.
#include "app/main_form.h"

#include "app/folder_tree.h"
#include "app/registry_keys.h"
#include "app/work_area.h"
#include "lists/early_list.h"
#include "lists/list_columns.h"
#include "lists/list_loading.h"
#include "lists/select_period_form.h"
#include "platform/command_guard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace vantrel::app {

namespace {

// The choice lists take the tint of the document dialog of the folder shown. Their
// open list keeps black entries on that tint and draws the highlighted one white on
// dark blue, which reads well on either tint (the style's own highlight does not).
void tintChoiceLists(WorkArea& area, lists::Folder folder) {
    // Invoices get one tint; the other folders all get the second one.
    const QColor tint =
        folder == lists::Folder::Invoices ? QColor(255, 255, 128) : QColor(176, 224, 230);
    // Every "%1" becomes the tint's "#rrggbb" name, so the box, its open list and its items share
    // one background.
    const QString sheet =
        QStringLiteral("QComboBox { background-color: %1; }"
                       "QComboBox QAbstractItemView { background-color: %1; color: black;"
                       " selection-background-color: #000080; selection-color: white; }"
                       "QComboBox::item { background-color: %1; color: black; }"
                       "QComboBox::item:selected { background-color: #000080; color: white; }")
            .arg(tint.name());
    area.Periodbox()->setStyleSheet(sheet);
    area.Filterbox()->setStyleSheet(sheet);
}
} // namespace

void TMainForm::connectWorkArea() {
    FolderTree* tree = workArea_->TreeView();
    // A click passes true, so clicking the folder that is already loaded reloads nothing. A change
    // of folder always reloads and then gives the list the focus.
    connect(tree, &FolderTree::folderClicked, this, [this] { TreeViewClick(true); });
    connect(tree, &FolderTree::folderChanged, this, [this] {
        TreeViewClick(false); // TreeViewFocusChanged
        workArea_->listview()->setFocus();
    });
    connect(tree, &FolderTree::mousePressed, this, [this] { workArea_->listview()->setFocus(); });

    QTableView* list = workArea_->listview();
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TMainForm::blvSelectItem);
    // Activating a row, by double-click or Enter, runs the Modify command.
    connect(list, &QTableView::activated, this, [this] { runCommand(Command::Modify); });
    connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this, &TMainForm::sortByHeader);
    // The second of two quick clicks reaches the header as a double-click only: it
    // reverses the direction as a click does.
    connect(list->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &TMainForm::sortByHeader);
    // buildColumns also resizes sections. The buildingColumns_ guard keeps those default or stored
    // widths from being written back as if the user had dragged them.
    connect(list->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!buildingColumns_)
            listviewColumnSized();
    });

    // Pairs each document toolbar button with its command. The loop connects each button and
    // records it in places_ at the command's integer value.
    const std::pair<QToolButton*, Command> documentTools[] = {
        {workArea_->buprint(), Command::Print},
        {workArea_->buexport(), Command::Export},
        {workArea_->bufacturx(), Command::ExportFacturx},
        {workArea_->BUCONVERT(), Command::Transfer},
        {workArea_->bumail(), Command::Email}};
    for (const auto& [button, command] : documentTools) {
        connect(button, &QToolButton::clicked, this,
                [this, command = command] { runCommand(command); });
        places_[int(command)].documentButton = button;
    }

    connect(workArea_->Periodbox(), &QComboBox::currentIndexChanged, this,
            [this] { FilterboxChange(workArea_->Periodbox()); });
    connect(workArea_->Filterbox(), &QComboBox::currentIndexChanged, this,
            [this] { FilterboxChange(workArea_->Filterbox()); });
    connect(workArea_->custedit(), &QLineEdit::textChanged, this, &TMainForm::custeditChange);
    connect(workArea_->descedit(), &QLineEdit::textChanged, this, &TMainForm::desceditChange);
}

std::optional<lists::Folder> TMainForm::selectedFolder() const {
    return workArea_->TreeView()->selectedFolder();
}

// A stored selectedY that matches no folder, including the default 0 when folderAt gives nothing
// for it, falls back to Quotes.
lists::Folder TMainForm::rememberedFolder(const platform::Registry& registry) {
    const int selectedY =
        registry.readInt(platform::Store::User, keys::mainGroup, keys::selectedY, 0);
    return FolderTree::folderAt(selectedY).value_or(lists::Folder::Quotes);
}

void TMainForm::selectRememberedFolder() {
    const lists::Folder folder = rememberedFolder(platform_.registry);
    {
        // Blocking the tree's signals stops folderChanged during the selection. Without it,
        // TreeViewClick would run there as well as in the explicit call below, and the list would
        // load twice.
        const QSignalBlocker quiet(workArea_->TreeView());
        workArea_->TreeView()->selectFolder(folder);
    }
    TreeViewClick(false);
}

// Does nothing without a selected folder or an open database. Only a tree click skips a folder
// that is already loaded. Period, filter and start-up calls pass false, so they always reload with
// the current choices.
void TMainForm::TreeViewClick(bool fromTreeClick) {
    const std::optional<lists::Folder> folder = selectedFolder();
    if (!folder || !hasDatabase())
        return;
    if (fromTreeClick && folder == lastLoaded_)
        return;
    lastLoaded_ = folder;
    workArea_->listview()->setFocus();
    workArea_->arrangeTopStrip(int(*folder));
    tintChoiceLists(*workArea_, *folder);
    loadFolderList(*folder, false);
    settitle();
    update();
    blvSelectItem();
}

void TMainForm::settitle() {
    if (const std::optional<lists::Folder> folder = selectedFolder())
        workArea_->Dirlabel()->setText(lists::folderName(*folder));
    // The label is resized to its new text before the top strip is arranged, so the strip's layout
    // allows for the label's new width.
    workArea_->Dirlabel()->adjustSize();
    if (lastLoaded_)
        workArea_->arrangeTopStrip(int(*lastLoaded_));
}

// Read fresh on every loading: both box indices, the period form's span (used for the
// between-two-dates choice) and today's date from the platform clock.
lists::DocumentChoices TMainForm::documentChoices() const {
    lists::DocumentChoices choices;
    choices.period = workArea_->Periodbox()->currentIndex();
    choices.filter = workArea_->Filterbox()->currentIndex();
    choices.span = periodForm_->span();
    choices.today = platform_.clock.today();
    return choices;
}

void TMainForm::buildColumns(lists::Folder folder) {
    buildingColumns_ = true;
    model_->setFolder(folder);
    QHeaderView* header = workArea_->listview()->horizontalHeader();
    header->setSortIndicatorShown(false);
    const QList<lists::ColumnSpec>& columns = lists::columnsFor(folder);
    for (int c = 0; c < columns.size(); ++c) {
        int width = platform_.registry.readInt(platform::Store::User, keys::mainGroup,
                                               columns[c].widthKey, columns[c].defaultWidth);
        // A stored width of 0 or less, such as one from a column dragged shut, falls back to the
        // column's default width.
        if (width <= 0)
            width = columns[c].defaultWidth;
        header->resizeSection(c, width);
    }
    buildingColumns_ = false;
}

void TMainForm::loadFolderList(lists::Folder folder, bool rowsOnly) {
    // The previous rows go when the columns are made again, or at once when only the
    // rows change. The list is read on a second thread, and that is done meanwhile.
    bool viewReady = false;
    // Runs at most once. The readers may call it when they start, and the call after the reading
    // finishes does nothing if it has already run.
    const auto readyView = [&] {
        if (viewReady)
            return;
        viewReady = true;
        if (rowsOnly) {
            workArea_->listview()->horizontalHeader()->setSortIndicatorShown(false);
            model_->setRows({});
        } else {
            buildColumns(folder);
        }
    };
    // The start's early reading serves the first loading only, if it is of that list.
    const std::unique_ptr<lists::EarlyList> early = std::move(earlyList_);
    QList<lists::ListRow> rows;
    // A failing query or an unreadable amount ends the loading with its message; the
    // rows read before it stay in the list.
    platform::guardCommand(platform_.prompts, [&] {
        switch (folder) {
        case lists::Folder::Quotes:
            // Quotes and invoices are filtered by the period and filter choices and formatted with
            // the company's money format. Customers and articles are filtered only by the text of
            // their search field.
            lists::readquotes(dqd, documentChoices(), money, rows, readyView, early.get());
            break;
        case lists::Folder::Invoices:
            lists::Selecting(dqd, documentChoices(), money, rows, readyView, early.get());
            break;
        case lists::Folder::Customers:
            lists::ReadCustomers(dqd, workArea_->custedit()->text(), rows, readyView);
            break;
        case lists::Folder::Articles:
            lists::readarticles(dqd, workArea_->descedit()->text(), rows, readyView);
            break;
        }
    });
    // Also covers a reader that failed before calling readyView: the columns or old rows are still
    // reset before the new rows go in.
    readyView();
    model_->setRows(std::move(rows));
    // Refreshes whatever depends on the selection, since replacing the rows cleared it.
    blvSelectItem();
}

// Kept only for the next loadFolderList, which takes it whichever folder that loading shows.
void TMainForm::takeEarlyList(std::unique_ptr<lists::EarlyList> early) {
    earlyList_ = std::move(early);
}

void TMainForm::listviewColumnSized() {
    if (!lastLoaded_)
        return;
    const QHeaderView* header = workArea_->listview()->horizontalHeader();
    const QList<lists::ColumnSpec>& columns = lists::columnsFor(*lastLoaded_);
    // Writes every column width of the loaded folder's list, bounded by both the column specs and
    // the header's sections. If either is shorter, the extra entries are skipped.
    for (int c = 0; c < columns.size() && c < header->count(); ++c)
        platform_.registry.writeInt(platform::Store::User, keys::mainGroup, columns[c].widthKey,
                                    header->sectionSize(c));
}

void TMainForm::FilterboxChange(QComboBox* changed) {
    if (restoring_)
        return;
    // Choosing the between-two-dates period first opens the period form modally, so the reload
    // that follows reads its new span.
    if (changed == workArea_->Periodbox() && changed->currentIndex() == lists::betweenTwoDates)
        platform_.modal.runModal(*periodForm_);
    TreeViewClick(false);
}

void TMainForm::custeditChange() {
    // Reloads only the rows, and only while the customer list is shown. Typing with another folder
    // shown changes nothing until that list is loaded.
    if (hasDatabase() && lastLoaded_ == lists::Folder::Customers)
        loadFolderList(lists::Folder::Customers, true);
}

void TMainForm::desceditChange() {
    if (hasDatabase() && lastLoaded_ == lists::Folder::Articles)
        loadFolderList(lists::Folder::Articles, true);
}

void TMainForm::sortByHeader(int column) {
    // sortClicks_ decides the order for this column. The header's indicator is then set to match
    // the order the model sorted by.
    const Qt::SortOrder order = sortClicks_.click(column);
    model_->sort(column, order);
    QHeaderView* header = workArea_->listview()->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
}

} // namespace vantrel::app
