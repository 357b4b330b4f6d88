#pragma once

#include "lists/folders.h"

#include <QList>
#include <QString>
#include <Qt>
#include <QtGlobal>

namespace vantrel::lists {

// The columns of the main list, in their order on the screen and in each row's cells.
// The first column of every folder holds the row's key.
enum class DocumentColumn { Num, Dat, Customer, Printed, PaidOrInvoiced, Total };
enum class CustomerColumn { Account, Customer, Address, Tel };
enum class ArticleColumn { Code, Description, Price, Quantity };

inline constexpr qsizetype documentColumnCount = 6;
inline constexpr qsizetype catalogueColumnCount = 4;
inline constexpr qsizetype keyColumn = 0;

// The position of a column in a row's cells.
constexpr qsizetype at(DocumentColumn c) {
    return qsizetype(c);
}
constexpr qsizetype at(CustomerColumn c) {
    return qsizetype(c);
}
constexpr qsizetype at(ArticleColumn c) {
    return qsizetype(c);
}

// One column of the main list: its caption, the name its width is remembered under
// (in the "MainForm" group of the per-user store), its width when nothing is stored
// and its alignment.
struct ColumnSpec {
    QString caption;
    QString widthKey;
    int defaultWidth;
    Qt::Alignment alignment;
};

const QList<ColumnSpec>& columnsFor(Folder folder);

// The columns drawn bold and tinted (RGB 242, 242, 255), counted from 0; -1 for none.
int boldColumn(Folder folder);
int tintedColumn(Folder folder);

} // namespace vantrel::lists
