/*
 * Walks a dialog's layouts depth first, taking each widget before what its layout or tab pages
 * hold, then chains the focusable ones into the Tab order in that sequence. Each layout kind
 * supplies its items in reading order: grids by cell, forms by row and role, boxes by direction.
 * Widgets reached through neither a layout nor a tab page are not collected.
 */
#include "platform/tab_order.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QList>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace vantrel::platform {
namespace {

// Declared ahead because the widget, item and layout walkers call one another.
void collectLayout(QLayout* layout, QList<QWidget*>& order);

// NOLINTNEXTLINE(misc-no-recursion): a dialog's own widgets, a few levels deep
void collectWidget(QWidget* widget, QList<QWidget*>& order) {
    order << widget;
    // A tab widget's pages are reached through its tabs; its own layout is not walked.
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            collectWidget(tabs->widget(i), order);
    } else if (widget->layout()) {
        collectLayout(widget->layout(), order);
    }
}

// NOLINTNEXTLINE(misc-no-recursion): a dialog's own widgets, a few levels deep
void collectItem(QLayoutItem* item, QList<QWidget*>& order) {
    // Empty form roles give null items, which add nothing.
    if (!item)
        return;
    if (QWidget* widget = item->widget())
        collectWidget(widget, order);
    else if (QLayout* inner = item->layout())
        collectLayout(inner, order);
}

// A grid's cells by row, then by column; a cell spanning several rows counts in its
// first one.
QList<QLayoutItem*> gridItems(QGridLayout& grid) {
    struct Cell {
        int row;
        int column;
        QLayoutItem* item;
    };
    QList<Cell> cells;
    for (int i = 0; i < grid.count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid.getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        cells.append({row, column, grid.itemAt(i)});
    }
    // Stable sort: items sharing a cell keep the layout's own order. Example: an item at (1,0)
    // added before one at (0,2) ends up after it.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    QList<QLayoutItem*> items;
    for (const Cell& cell : cells)
        items << cell.item;
    return items;
}

QList<QLayoutItem*> formItems(QFormLayout& form) {
    QList<QLayoutItem*> items;
    for (int row = 0; row < form.rowCount(); ++row)
        for (QFormLayout::ItemRole role :
             {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
            items << form.itemAt(row, role);
    return items;
}

QList<QLayoutItem*> plainItems(QLayout& layout) {
    QList<QLayoutItem*> items;
    for (int i = 0; i < layout.count(); ++i)
        items << layout.itemAt(i);
    // Reversed so that a right-to-left or bottom-to-top box gives its items left to right or top
    // to bottom, as they appear.
    if (auto* box = qobject_cast<QBoxLayout*>(&layout))
        if (box->direction() == QBoxLayout::RightToLeft ||
            box->direction() == QBoxLayout::BottomToTop)
            std::reverse(items.begin(), items.end());
    return items;
}

// NOLINTNEXTLINE(misc-no-recursion): a dialog's own widgets, a few levels deep
void collectLayout(QLayout* layout, QList<QWidget*>& order) {
    QList<QLayoutItem*> items;
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        items = gridItems(*grid);
    else if (auto* form = qobject_cast<QFormLayout*>(layout))
        items = formItems(*form);
    else
        items = plainItems(*layout);
    for (QLayoutItem* item : items)
        collectItem(item, order);
}

} // namespace

void orderTabsByLayout(QWidget& dialog) {
    if (!dialog.layout())
        return;
    QList<QWidget*> order;
    collectLayout(dialog.layout(), order);
    // Qt leaves the chain alone for a widget that never takes the focus.
    order.removeIf([](const QWidget* w) { return w->focusPolicy() == Qt::NoFocus; });
    // Each neighbouring pair is linked; fewer than two widgets make no call.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace vantrel::platform
