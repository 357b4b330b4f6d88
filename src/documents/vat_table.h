#pragma once

#include "core/line_items.h"
#include "core/money.h"

#include <QTreeWidget>

namespace vantrel::documents {

// The VAT per rate of the lines of a document dialog: one row per rate present (rate,
// base, VAT), the totals, the "Arrondi" line when the per-rate total differs from the
// total of the lines, and the amount due. Shows nothing for lines it cannot read.
class VatTable : public QTreeWidget {
    Q_OBJECT
public:
    explicit VatTable(QWidget* parent = nullptr);

    void setMoneyFormat(const MoneyFormat& money) { money_ = money; }
    void showItems(const QList<LineItem>& items);

private:
    MoneyFormat money_;
};

} // namespace vantrel::documents
