/*
 * Serves the main list's rows to a Qt view. Each row is a list of cell texts, and the current
 * folder decides the columns, their captions and alignment, and which column is bold or tinted.
 * Every change to the rows (reset, append, update or removal) drops the kept sort keys, because
 * those hold one entry per row in row order. To sort, the model asks sortedRowOrder for a
 * permutation. It then moves the rows, the kept keys and every persistent index to match, between
 * the layout signals the view expects.
 */
#include "lists/main_list_model.h"

#include "lists/list_columns.h"
#include "lists/row_order.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <vector>

namespace vantrel::lists {
namespace {

constexpr int cellPointSize = 9;
const QColor tint(242, 242, 255);

QFont cellFont(bool bold) {
    QFont font;
    font.setPointSize(cellPointSize);
    font.setBold(bold);
    return font;
}

} // namespace

// The fonts are built once: the view asks for the font of every visible cell at every
// paint.
MainListModel::MainListModel(QObject* parent)
    : QAbstractTableModel(parent), normalFont_(cellFont(false)), boldFont_(cellFont(true)) {}

// The column count depends on the folder, so the view needs a reset rather than a data change, and
// the old folder's rows are dropped because they would not match the new columns.
void MainListModel::setFolder(Folder folder) {
    beginResetModel();
    folder_ = folder;
    rows_.clear();
    sortKeys_.clear();
    endResetModel();
}

void MainListModel::setRows(QList<ListRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    sortKeys_.clear();
    endResetModel();
}

void MainListModel::appendRow(const ListRow& row) {
    // The new row goes at the end: with 5 rows, at is 5 and the view is told of rows 5 to 5.
    const int at = int(rows_.size());
    beginInsertRows({}, at, at);
    rows_.append(row);
    sortKeys_.clear();
    endInsertRows();
}

void MainListModel::updateRow(int row, const ListRow& cells) {
    // An index outside the rows is ignored without any signal.
    if (row < 0 || row >= rows_.size())
        return;
    rows_[row] = cells;
    sortKeys_.clear();
    // Only this row is redrawn, from column 0 to the folder's last column; the row count stays the
    // same, so no reset is needed.
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void MainListModel::removeListRow(int row) {
    if (row < 0 || row >= rows_.size())
        return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    sortKeys_.clear();
    endRemoveRows();
}

int MainListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int MainListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columnsFor(folder_).size());
}

QVariant MainListModel::data(const QModelIndex& index, int role) const {
    // Invalid indexes and indexes with a parent are rejected here, so the row indexing below stays
    // in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return rows_[index.row()].value(column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columnsFor(folder_)[column].alignment | Qt::AlignVCenter);
    case Qt::FontRole:
        return column == boldColumn(folder_) ? boldFont_ : normalFont_;
    case Qt::BackgroundRole:
        if (column == tintedColumn(folder_))
            return tint;
        return {};
    default:
        return {};
    }
}

QVariant MainListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QList<ColumnSpec>& columns = columnsFor(folder_);
    if (section < 0 || section >= columns.size())
        return {};
    return columns[section].caption;
}

void MainListModel::sort(int column, Qt::SortOrder order) {
    // A column outside the folder's columns, negative included, leaves the order unchanged and
    // emits nothing.
    if (column < 0 || column >= columnCount())
        return;
    const std::vector<int> permutation = sortedRowOrder(rows_, column, order, sortKeys_);

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // permutation gives the old row for each new place, and newPosition is its inverse: {2,0,1}
    // gives {1,2,0}, so old row 0 ends at place 1.
    std::vector<int> newPosition(permutation.size());
    for (size_t at = 0; at < permutation.size(); ++at)
        newPosition[size_t(permutation[at])] = int(at);
    // The persistent indexes are read before any row moves, so each one can be mapped from its old
    // row to its new one.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(newPosition[size_t(old.row())], old.column()));
    QList<ListRow> sorted;
    sorted.reserve(rows_.size());
    // The rows are taken in an order unrelated to where they lie: each is asked for a
    // few places ahead.
    constexpr size_t ahead = 16;
    for (size_t at = 0; at < permutation.size(); ++at) {
        if (at + ahead < permutation.size())
            __builtin_prefetch(rows_.constData() + permutation[at + ahead]);
        // Moving each row out is enough, because rows_ is replaced by the sorted list right after.
        sorted.append(std::move(rows_[permutation[at]]));
    }
    rows_ = std::move(sorted);
    // The kept keys are in row order, so they take the same permutation; otherwise the next sort
    // would read other rows' keys.
    sortKeys_.reorder(permutation);
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

Qt::SortOrder SortClicks::click(int column) {
    // The first click sorts descending whatever the column: clicking 3 gives descending, clicking
    // 3 again gives ascending, and then clicking 5 keeps ascending.
    if (!clicked_) {
        clicked_ = true;
        order_ = Qt::DescendingOrder;
    } else if (column == column_) {
        order_ = order_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    column_ = column;
    return order_;
}

} // namespace vantrel::lists
