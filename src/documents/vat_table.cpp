/*
 * Shows a read-only VAT summary of a document's lines under them. The constructor fixes the three
 * columns, their widths and a height for six rows. showItems rebuilds every row from vatBreakdown
 * each time it is called, formatting amounts with the MoneyFormat set by setMoneyFormat, so that
 * should be set before the first call.
 */
#include "documents/vat_table.h"

#include "core/error.h"
#include "core/vat_breakdown.h"
#include "documents/messages.h"

#include <QHeaderView>

namespace vantrel::documents {

namespace {

constexpr int visibleRows = 6; // three rates, the total, the rounding and the amount due

} // namespace

VatTable::VatTable(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("vatTable"));
    // Shown, not edited: the table stays out of the tab chain.
    setFocusPolicy(Qt::NoFocus);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setColumnCount(3);
    setHeaderLabels({messages::rateColumn, messages::baseColumn, messages::vatColumn});
    for (int c = 0; c < 3; ++c)
        headerItem()->setTextAlignment(c, (c == 0 ? Qt::AlignLeft : Qt::AlignRight) |
                                              Qt::AlignVCenter);
    setColumnWidth(0, 80);
    setColumnWidth(1, 105);
    setColumnWidth(2, 95);
    header()->setStretchLastSection(true);
    setFixedWidth(300);
    // Six rows of font height plus 4, the header and both frames fit exactly; a seventh row, as
    // four rates with a rounding would give, needs scrolling.
    const int rowHeight = fontMetrics().height() + 4;
    setFixedHeight(header()->sizeHint().height() + rowHeight * visibleRows + 2 * frameWidth() + 2);
}

void VatTable::showItems(const QList<LineItem>& items) {
    // Clearing first means a failed breakdown or a document without rates leaves the table empty
    // rather than stale.
    clear();
    VatBreakdown amounts;
    try {
        amounts = vatBreakdown(items);
    } catch (const Error&) {
        return;
    }
    // No rates means no lines to total, so not even the totals row is shown.
    if (amounts.rates.isEmpty())
        return;
    auto addRow = [this](const QString& first, const QString& base, const QString& vat, bool bold) {
        auto* row = new QTreeWidgetItem(QStringList{first, base, vat});
        row->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        if (bold) {
            QFont font = row->font(0);
            font.setBold(true);
            for (int c = 0; c < 3; ++c)
                row->setFont(c, font);
        }
        addTopLevelItem(row);
    };
    for (const VatRateAmounts& rate : amounts.rates)
        addRow(vatRateText(rate.rate) + QStringLiteral(" %"), getcurstring(rate.base, money_),
               getcurstring(rate.vat, money_), false);
    addRow(messages::totalRow, getcurstring(amounts.totalBase, money_),
           getcurstring(amounts.totalVat, money_), false);
    // The rounding row has no base; it appears only when non-zero, before the bold amount due.
    if (amounts.rounding != 0)
        addRow(messages::roundingRow, QString(), getcurstring(amounts.rounding, money_), false);
    addRow(messages::amountDueRow, QString(), getcurstring(amounts.amountDue(), money_), true);
}

} // namespace vantrel::documents
