/*
 * Builds the invoice-terms panel: two date fields, a nature list and a buyer reference, laid out
 * as label/field pairs on a two-row grid. setCompany supplies the payment days used for the
 * default due date, so it should run before showTerms; until then 30 days apply. showTerms fills
 * the fields from stored terms, terms() reads them back, and checkFields normalises the dates
 * before saving. While dueFollows_ holds, invoiceDateChanged recomputes the due date. Any edit the
 * user types in the due field stops that for good, until showTerms runs again.
 */
#include "documents/invoice_terms_box.h"

#include "core/date_text.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "documents/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include <iterator>

namespace vantrel::documents {

namespace {

constexpr int textLimit = 250;
// Index i of this array is item i of the nature combo box, filled in the same order below;
// showTerms and terms() both translate through it, so the two lists must be kept aligned.
const OperationNature natures[] = {OperationNature::Goods, OperationNature::Services,
                                   OperationNature::Both};

} // namespace

InvoiceTermsBox::InvoiceTermsBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("invoiceTerms"));
    // Created in screen order, which is the order the tab key follows.
    due_ = new QLineEdit(this);
    due_->setObjectName(QStringLiteral("eddue"));
    delivery_ = new QLineEdit(this);
    delivery_->setObjectName(QStringLiteral("eddelivery"));
    for (QLineEdit* date : {due_, delivery_}) {
        date->setMaxLength(textLimit);
        date->setFixedWidth(95);
    }
    nature_ = new QComboBox(this);
    nature_->setObjectName(QStringLiteral("ednature"));
    nature_->addItems({messages::natureGoods, messages::natureServices, messages::natureBoth});
    buyerReference_ = new QLineEdit(this);
    buyerReference_->setObjectName(QStringLiteral("edbuyerref"));
    buyerReference_->setMaxLength(textLimit);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each pair takes two grid columns: the caption at `column` and the field at `column + 1`; the
    // buddy lets the caption's mnemonic move focus to its field.
    auto add = [this, grid](const QString& caption, QWidget* field, int row, int column) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1, Qt::AlignLeft);
    };
    add(messages::dueDateLabel, due_, 0, 0);
    add(messages::deliveryDateLabel, delivery_, 0, 2);
    add(messages::natureLabel, nature_, 1, 0);
    add(messages::buyerReferenceLabel, buyerReference_, 1, 2);
    buyerReference_->setMinimumWidth(220);
    // Column 4 lies past the last field column (3) and takes all spare width, so the fields stay
    // packed to the left.
    grid->setColumnStretch(4, 1);

    // textEdited fires only for user edits, not for setText, so the programmatic updates below
    // never clear the flag.
    connect(due_, &QLineEdit::textEdited, this, [this] { dueFollows_ = false; });
}

void InvoiceTermsBox::setCompany(const settings::CompanyLegal& company) {
    paymentDays_ = company.paymentDays;
    defaultNature_ = company.nature;
}

void InvoiceTermsBox::showTerms(const InvoiceTerms& terms, const QDate& invoiceDate) {
    const QString defaultDue = defaultDueDate(dateText(invoiceDate), paymentDays_);
    due_->setText(terms.dueDate.isEmpty() ? defaultDue : terms.dueDate);
    // The due date keeps following the invoice date whenever it shows the default, including a
    // stored due date that happens to equal it.
    dueFollows_ = due_->text() == defaultDue;
    // A delivery date equal to the invoice date is shown blank, and terms() then saves it blank.
    delivery_->setText(terms.deliveryDate == dateText(invoiceDate) ? QString()
                                                                   : terms.deliveryDate);
    // With no matching nature, the combo keeps whatever index it already had.
    for (int i = 0; i < int(std::size(natures)); ++i)
        if (natures[i] == terms.nature)
            nature_->setCurrentIndex(i);
    buyerReference_->setText(terms.buyerReference);
}

InvoiceTerms InvoiceTermsBox::terms() const {
    InvoiceTerms terms;
    terms.dueDate = due_->text().trimmed();
    terms.deliveryDate = delivery_->text().trimmed();
    // currentIndex() is -1 when nothing is selected; clamping maps that to Goods, not out of the
    // array.
    terms.nature = natures[std::max(0, nature_->currentIndex())];
    // Unlike the dates, the buyer reference is returned untrimmed.
    terms.buyerReference = buyerReference_->text();
    return terms;
}

void InvoiceTermsBox::invoiceDateChanged(const QDate& invoiceDate) {
    if (dueFollows_)
        due_->setText(defaultDueDate(dateText(invoiceDate), paymentDays_));
}

std::optional<QString> InvoiceTermsBox::checkFields() {
    const QList<std::pair<QLineEdit*, QString>> dates = {
        {due_, vantrel::messages::dueDateField},
        {delivery_, vantrel::messages::deliveryDateField},
    };
    for (const auto& [field, name] : dates) {
        // The due date is checked before the delivery date, so the due field wins the focus when
        // both are wrong; the normalised text is written back only when it differs.
        const CheckedValue checked = checkDate(field->text(), name);
        if (!checked.ok()) {
            field->setFocus();
            return checked.error;
        }
        if (checked.value != field->text())
            field->setText(checked.value);
    }
    return std::nullopt;
}

bool InvoiceTermsBox::dueBeforeDate(const QDate& invoiceDate) const {
    // An empty or unreadable due date yields false.
    const std::optional<QDate> due = readableDate(due_->text());
    return due && *due < invoiceDate;
}

} // namespace vantrel::documents
