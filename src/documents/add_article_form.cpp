/*
 * This dialog edits one document line. Every change to the code field looks that code up in the
 * article catalogue and, on a match, fills the description, price and rate. The owner supplies the
 * pickers behind the two "..." buttons. Before showing the dialog, the owner calls prepareAdd or
 * prepareChange; once it is accepted, lineItem reads the fields back as a line with its amounts
 * computed.
 */
#include "documents/add_article_form.h"

#include "core/numbers.h"
#include "documents/article_lookup.h"
#include "platform/command_guard.h"
#include "platform/dialog_parts.h"
#include "platform/money_field.h"
#include "platform/number_box.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace vantrel::documents {

namespace {
// With no focus policy, tabbing moves only between fields, and clicking the button leaves focus in
// the field being edited.
QToolButton* dotsButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

TAddArticleform::TAddArticleform(db::Connection& dqd, platform::Prompts& prompts, QWidget* parent)
    : platform::SavingDialog(prompts, parent), dqd_(dqd), prompts_(prompts) {
    setWindowTitle(QStringLiteral("Article"));
    setModal(true);

    code_ = new QLineEdit(this);
    codeButton_ = dotsButton(this);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code_);
    codeRow->addWidget(codeButton_);
    description_ = new QLineEdit(this);
    price_ = new platform::MoneyField(this);
    price_->setFixedWidth(130);
    auto* priceRow = platform::fieldRow(price_);
    vat_ = new platform::NumberBox(2, 0, std::nullopt, this);
    vat_->setFixedWidth(110);
    vatButton_ = dotsButton(this);
    auto* vatRow = platform::fieldRow(vat_, new QLabel(QStringLiteral("%"), this), vatButton_);
    quantity_ = new platform::NumberBox(0, 1, std::nullopt, this);
    quantity_->setFixedWidth(110);
    auto* quantityRow = platform::fieldRow(quantity_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Code :"), codeRow);
    form->addRow(QStringLiteral("Description :"), description_);
    form->addRow(QStringLiteral("Prix HT :"), priceRow);
    form->addRow(QStringLiteral("Taux de TVA :"), vatRow);
    form->addRow(QStringLiteral("Quantité :"), quantityRow);

    const platform::OkCancel buttons = platform::addOkCancel(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    platform::layOutFormDialog(*this, form, buttons, 480);

    // Every text change runs the lookup, whether typed, picked or set by the prepare methods, so
    // any field set before the code is overwritten by a catalogue match.
    connect(code_, &QLineEdit::textChanged, this, &TAddArticleform::edcodeChange);
    // With no picker supplied the button does nothing, and a pick that returns no value leaves the
    // code untouched.
    connect(codeButton_, &QToolButton::clicked, this, [this] {
        if (!pickArticle)
            return;
        if (const std::optional<QString> code = pickArticle(code_, tint_)) {
            if (*code == code_->text())
                edcodeChange(); // the same code chosen again still fills from the catalogue
            else
                code_->setText(*code);
        }
    });
    connect(vatButton_, &QToolButton::clicked, this, [this] {
        if (!pickVat)
            return;
        // A rate that is picked replaces the rate field only; the price and description stay as
        // they are.
        if (const std::optional<QString> rate = pickVat(vatButton_, tint_))
            vat_->setText(*rate);
    });
    // Canonicalizing rate and quantity before accept means lineItem and the owner read the boxes'
    // final forms, not what was typed.
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Leaving the field being edited gives it its final form before it is read.
        ok_->setFocus();
        vat_->canonicalize();
        quantity_->canonicalize();
        accept();
    });
}

void TAddArticleform::setMoneyFormat(const MoneyFormat& format) {
    price_->setMoneyFormat(format.decimals, format.symbol);
}

void TAddArticleform::setTint(const QColor& tint) {
    tint_ = tint;
    for (QWidget* field : {static_cast<QWidget*>(code_), static_cast<QWidget*>(description_),
                           static_cast<QWidget*>(price_)})
        platform::paintField(*field, tint);
    vat_->setFieldColour(tint);
    quantity_->setFieldColour(tint);
}

// The lookup runs under guardCommand with prompts_, so a database failure is handled there instead
// of leaving the signal handler. An unknown code changes no field.
void TAddArticleform::edcodeChange() {
    platform::guardCommand(prompts_, [this] {
        if (const std::optional<catalogue::Article> article = lookupArticle(dqd_, code_->text())) {
            description_->setText(article->description);
            price_->setAmountText(getcurvalue(article->price));
            vat_->setText(article->vat);
        }
    });
}

void TAddArticleform::prepareAdd(const QString& rate) {
    code_->setText(QString());
    edcodeChange(); // an unchanged empty code is looked up as well
    // The defaults are written after the lookup, so they win over anything an article with an
    // empty code may have filled in.
    description_->clear();
    quantity_->setText(QStringLiteral("1"));
    price_->setAmountText(QStringLiteral("0"));
    vat_->setText(rate);
}

void TAddArticleform::prepareChange(const LineItem& item) {
    // Setting an unchanged code emits no textChanged, so the lookup is called directly. Either way
    // it runs before the line's own values are written over what it filled.
    if (code_->text() == item.code)
        edcodeChange();
    else
        code_->setText(item.code);
    description_->setText(item.description);
    quantity_->setText(item.quantity);
    price_->setAmountText(getcurvalue(item.unitPrice));
    vat_->setText(item.rate);
}

// Only the price is parsed here; a price that fails goes to throwNotAFloat with its text. Quantity
// and rate travel as text for makeLineItem to convert.
LineItem TAddArticleform::lineItem(const MoneyFormat& format) const {
    bool ok = false;
    const long double price = price_->amount(&ok);
    if (!ok)
        throwNotAFloat(price_->amountText());
    return makeLineItem(code_->text(), description_->text(), quantity_->text(), price, vat_->text(),
                        format);
}

// Focus returns to the code on every showing, so a reused dialog starts at its first field.
void TAddArticleform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    code_->setFocus();
}

} // namespace vantrel::documents
