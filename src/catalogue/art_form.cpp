/*
 * Dialog for entering or editing one article: a code number after an ART label, a bold
 * description, price, stock, and a VAT rate with a pick button. The caller fills it with
 * prepareNew or prepareModify, shows it, and on acceptance reads the result with article().
 * OkbtnClick checks the number before the dialog closes. Button1Click hands the VAT choice to the
 * caller-supplied pickVat.
 */
#include "catalogue/art_form.h"

#include "catalogue/account_numbers.h"
#include "catalogue/messages.h"
#include "core/money.h"
#include "core/numbers.h"
#include "platform/command_guard.h"
#include "platform/dialog_parts.h"
#include "platform/money_field.h"
#include "platform/number_box.h"
#include "platform/prompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace vantrel::catalogue {

TArtForm::TArtForm(db::Connection& dqd, platform::Prompts& prompts, QWidget* parent)
    : platform::SavingDialog(prompts, parent), dqd_(dqd), prompts_(prompts) {
    setWindowTitle(messages::articleCaption);
    setModal(true);

    code_ = new platform::NumberBox(0, 1, std::nullopt, this);
    code_->setFixedWidth(110);
    auto* codeRow = platform::fieldRow(new QLabel(QStringLiteral("ART"), this), code_);

    description_ = new QLineEdit(this);
    QFont bold = description_->font();
    bold.setBold(true);
    description_->setFont(bold);
    price_ = new platform::MoneyField(this);
    price_->setFixedWidth(130);
    stock_ = new platform::NumberBox(0, 1, std::nullopt, this);
    stock_->setFixedWidth(110);
    vat_ = new platform::NumberBox(2, 0, std::nullopt, this);
    vat_->setFixedWidth(110);
    vatButton_ = new QToolButton(this);
    vatButton_->setText(QStringLiteral("..."));
    auto* vatRow = platform::fieldRow(vat_, new QLabel(QStringLiteral("%"), this), vatButton_);
    auto* priceRow = platform::fieldRow(price_);
    auto* stockRow = platform::fieldRow(stock_);

    // Every editable field gets the article colour; the number boxes take it through their own
    // setter.
    for (platform::NumberBox* f : {code_, stock_, vat_})
        f->setFieldColour(fieldColour);
    platform::paintField(*description_, fieldColour);
    platform::paintField(*price_, fieldColour);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Code :"), codeRow);
    form->addRow(QStringLiteral("Description :"), description_);
    form->addRow(QStringLiteral("Prix :"), priceRow);
    form->addRow(QStringLiteral("En stock :"), stockRow);
    form->addRow(QStringLiteral("Taux TVA :"), vatRow);

    const platform::OkCancel buttons = platform::addOkCancel(*this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    platform::layOutFormDialog(*this, form, buttons, 460);

    connect(ok_, &QPushButton::clicked, this, &TArtForm::OkbtnClick);
    connect(vatButton_, &QToolButton::clicked, this, &TArtForm::Button1Click);
}

void TArtForm::setMoneyFormat(const MoneyFormat& format) {
    price_->setMoneyFormat(format.decimals, format.symbol);
}

// Clearing the flag and editedCode makes numberAccepted test any number against the table,
// including the one offered here.
void TArtForm::prepareNew(int number, const QString& rate1) {
    art_modifying = false;
    editedCode.clear();
    code_->setText(QString::number(number));
    description_->clear();
    price_->setAmountText(QStringLiteral("0"));
    stock_->setText(QStringLiteral("1"));
    vat_->setText(rate1);
    vat_->canonicalize(); // shown with two decimals
    ok_->setFocus();
}

// editedCode keeps the stored code, so OK can accept the article's own unchanged number instead of
// treating it as a duplicate.
void TArtForm::prepareModify(const Article& a) {
    art_modifying = true;
    editedCode = a.code;
    code_->setText(QString::number(getartnum_from_code(a.code)));
    description_->setText(a.description);
    price_->setAmountText(getcurvalue(a.price));
    stock_->setText(a.quantity);
    vat_->setText(a.vat);
    ok_->setFocus();
}

// The code is rebuilt from the number, so 7 gives ART007. The price is the money text, and stock
// and VAT are taken as the boxes hold them.
Article TArtForm::article() const {
    return {getcode_from_artnum(code_->text()), description_->text(), price_->moneyText(),
            stock_->text(), vat_->text()};
}

// An edited article that keeps its own number passes without a lookup; the integer comparison
// makes 7 and 007 equal. Any other number must not be in use already. A conversion error here is
// shown by guardCommand in OkbtnClick.
bool TArtForm::numberAccepted() {
    if (art_modifying && toInteger(code_->text()) == getartnum_from_code(editedCode))
        return true;
    if (there_is_like_art(dqd_, code_->text())) {
        prompts_.warning(messages::articleNumberUsed);
        return false;
    }
    return true;
}

void TArtForm::OkbtnClick() {
    // A number that is not a whole number shows its conversion message; the dialog stays.
    bool accepted = false;
    // A false return from guardCommand means the check raised an error that has already been
    // shown. A false accepted means the number is taken.
    if (!platform::guardCommand(prompts_, [&] { accepted = numberAccepted(); }) || !accepted)
        return;
    // Leaving the field being edited writes it in its final form (the price as money
    // text, the numbers in canonical form) before the values are read.
    ok_->setFocus();
    for (platform::NumberBox* f : {code_, stock_, vat_})
        f->canonicalize();
    accept();
}

// Without a pickVat the button does nothing, and a pick that returns nothing leaves the rate
// unchanged.
void TArtForm::Button1Click() {
    if (!pickVat)
        return;
    if (const std::optional<QString> rate = pickVat(vatButton_, fieldColour))
        vat_->setText(*rate);
}

} // namespace vantrel::catalogue
