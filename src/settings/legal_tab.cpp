/*
 * Builds the settings tab that edits a CompanyLegal, and moves data between it and the widgets.
 * showLegal fills the fields and remembers the value shown. legal() starts from that remembered
 * value and overlays what the widgets now hold, so showLegal must run first for the
 * electronic-address rule to compare against the right data. checkFields validates four identifier
 * fields, writes their accepted form back and reports the first failure. The widgets sit in one
 * QFormLayout, some grouped on a row with their own captions.
 */
#include "settings/legal_tab.h"

#include "core/identifiers.h"
#include "platform/memo_text.h"
#include "platform/number_box.h"
#include "settings/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <QPlainTextEdit>
#include <algorithm>

#include <functional>
#include <iterator>

namespace vantrel::settings {

namespace {

QLineEdit* textField(const QString& name, QWidget* parent, int width = 0) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // A width of 0 leaves the field free to grow, since the form lets every non-fixed field widen.
    if (width > 0)
        field->setFixedWidth(width);
    return field;
}

// A mention text: two lines in sight, long texts wrap and scroll.
QPlainTextEdit* mentionField(const QString& name, QWidget* parent) {
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(name);
    // Tab moves to the next field instead of typing a tab into the text.
    field->setTabChangesFocus(true);
    // Two line spacings plus the frame and document margin on both sides, plus 2: with spacing 16,
    // frame 1 and margin 4 that is 32 + 2 + 8 + 2 = 44 pixels.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 2 + 2 * field->frameWidth() +
                          int(field->document()->documentMargin() * 2) + 2);
    return field;
}

// A row of fields with their own captions after the first one.
QHBoxLayout* row(QWidget* parent, std::initializer_list<std::pair<QString, QWidget*>> fields,
                 bool stretch = true) {
    auto* layout = new QHBoxLayout;
    bool first = true;
    // The first field's caption is ignored because the form row's own label names it; each later
    // field gets a label, 8 pixels before it, whose buddy is that field.
    for (const auto& [caption, field] : fields) {
        if (!first) {
            auto* label = new QLabel(caption, parent);
            label->setBuddy(field);
            layout->addSpacing(8);
            layout->addWidget(label);
        }
        layout->addWidget(field);
        first = false;
    }
    // The trailing stretch keeps the fields at the left; a caller that passes false sets its own
    // stretch instead.
    if (stretch)
        layout->addStretch(1);
    return layout;
}

// The order must match the nature combo's items (goods, services, both), because showLegal and
// legal() map between the two by index.
const OperationNature natures[] = {OperationNature::Goods, OperationNature::Services,
                                   OperationNature::Both};

} // namespace

LegalTab::LegalTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("legalTab"));
    // Created in screen order, which is the order the tab key follows.
    siren_ = textField(QStringLiteral("vsiren"), this, 110);
    legalForm_ = textField(QStringLiteral("vlegalform"), this, 80);
    capital_ = textField(QStringLiteral("vcapital"), this, 110);
    register_ = textField(QStringLiteral("vregister"), this);
    regime_ = new QComboBox(this);
    regime_->setObjectName(QStringLiteral("vregime"));
    // Index 0 is Normal and 1 is Franchise; showLegal and legal() both rely on this order.
    regime_->addItems({messages::regimeNormal, messages::regimeFranchise});
    postcode_ = textField(QStringLiteral("vpostcode"), this, 70);
    city_ = textField(QStringLiteral("vcity"), this);
    country_ = textField(QStringLiteral("vcountry"), this, 40);
    electronic_ = textField(QStringLiteral("velectronic"), this);
    nature_ = new QComboBox(this);
    nature_->setObjectName(QStringLiteral("vnature"));
    nature_->addItems({messages::natureGoods, messages::natureServices, messages::natureBoth});
    paymentDays_ = new platform::NumberBox(0, 0, 999, this);
    paymentDays_->setObjectName(QStringLiteral("vpaymentdays"));
    paymentDays_->setFixedWidth(70);
    penalty_ = mentionField(QStringLiteral("vpenalty"), this);
    indemnity_ = mentionField(QStringLiteral("vindemnity"), this);
    discount_ = mentionField(QStringLiteral("vdiscount"), this);
    iban_ = textField(QStringLiteral("viban"), this, 260);
    bic_ = textField(QStringLiteral("vbic"), this, 110);
    insurance_ = mentionField(QStringLiteral("vinsurance"), this);
    facturX_ = new QCheckBox(messages::facturXCheck, this);
    facturX_->setObjectName(QStringLiteral("vfacturx"));
    facturX_->setToolTip(messages::facturXHint);

    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(messages::sirenLabel, row(this, {{QString(), siren_},
                                                  {messages::legalFormLabel, legalForm_},
                                                  {messages::capitalLabel, capital_}}));
    form->addRow(messages::registerLabel, register_);
    form->addRow(messages::regimeLabel, row(this, {{QString(), regime_}}));
    auto* place = row(
        this,
        {{QString(), postcode_}, {messages::cityLabel, city_}, {messages::countryLabel, country_}},
        false);
    // With no trailing stretch, the city field takes the spare width of the row.
    place->setStretchFactor(city_, 1);
    form->addRow(messages::postcodeLabel, place);
    form->addRow(messages::electronicAddressLabel, electronic_);
    auto* terms = row(this, {{QString(), nature_}, {messages::paymentDaysLabel, paymentDays_}});
    // The stretch was added last, so count() - 1 is its index. For nature, spacing, label, box and
    // stretch, count is 5, and the days label lands at 4, just after the box.
    terms->insertWidget(terms->count() - 1, new QLabel(messages::days, this));
    form->addRow(messages::natureLabel, terms);
    form->addRow(messages::penaltyLabel, penalty_);
    form->addRow(messages::indemnityLabel, indemnity_);
    form->addRow(messages::discountLabel, discount_);
    form->addRow(messages::ibanLabel, row(this, {{QString(), iban_}, {messages::bicLabel, bic_}}));
    form->addRow(messages::insuranceLabel, insurance_);
    form->addRow(messages::facturXLabel, facturX_);
}

void LegalTab::showLegal(const CompanyLegal& legal) {
    // The remembered value supplies electronicScheme to legal() and is the reference for the
    // address-follows-SIREN rule.
    shown_ = legal;
    siren_->setText(legal.siren);
    legalForm_->setText(legal.legalForm);
    capital_->setText(legal.capital);
    register_->setText(legal.registerMention);
    // Any regime other than Franchise shows as the first item.
    regime_->setCurrentIndex(legal.vatRegime == VatRegime::Franchise ? 1 : 0);
    postcode_->setText(legal.postcode);
    city_->setText(legal.city);
    country_->setText(legal.country);
    electronic_->setText(legal.electronicAddress);
    // A nature not in the array leaves the combo at its current item.
    for (int i = 0; i < int(std::size(natures)); ++i)
        if (natures[i] == legal.nature)
            nature_->setCurrentIndex(i);
    paymentDays_->setText(QString::number(legal.paymentDays));
    platform::showStoredText(*penalty_, legal.penaltyText);
    platform::showStoredText(*indemnity_, legal.indemnityText);
    platform::showStoredText(*discount_, legal.discountText);
    iban_->setText(legal.iban);
    bic_->setText(legal.bic);
    platform::showStoredText(*insurance_, legal.insuranceText);
    facturX_->setChecked(legal.facturX);
}

CompanyLegal LegalTab::legal() const {
    // Every field below is overwritten from the widgets, so only electronicScheme can pass through
    // from the shown value unchanged.
    CompanyLegal legal = shown_;
    legal.siren = siren_->text();
    legal.legalForm = legalForm_->text();
    legal.capital = capital_->text();
    legal.registerMention = register_->text();
    legal.vatRegime = regime_->currentIndex() == 1 ? VatRegime::Franchise : VatRegime::Normal;
    legal.postcode = postcode_->text();
    legal.city = city_->text();
    legal.country = country_->text();
    // Only the electronic address is trimmed, so that its comparisons below ignore surrounding
    // spaces.
    legal.electronicAddress = electronic_->text().trimmed();
    // An address left at the SIREN follows a new SIREN. A new address is an e-mail
    // address or a SIREN; an unchanged one keeps its scheme.
    const bool followsSiren = legal.electronicAddress == shown_.electronicAddress &&
                              shown_.electronicAddress == shown_.siren &&
                              shown_.electronicScheme == sirenScheme;
    if (followsSiren)
        legal.electronicAddress = legal.siren;
    else if (legal.electronicAddress != shown_.electronicAddress)
        legal.electronicScheme =
            legal.electronicAddress.contains(QLatin1Char('@')) ? emailScheme : sirenScheme;
    // The max guards against -1, which a combo with no current item returns.
    legal.nature = natures[std::max(0, nature_->currentIndex())];
    bool number = false;
    // An empty or non-numeric text makes toInt report failure.
    const int days = paymentDays_->text().toInt(&number);
    // An emptied field takes the usual 30 days, as a stored empty value does.
    legal.paymentDays = number ? days : 30;
    legal.penaltyText = platform::storedText(*penalty_);
    legal.indemnityText = platform::storedText(*indemnity_);
    legal.discountText = platform::storedText(*discount_);
    legal.iban = iban_->text();
    legal.bic = bic_->text();
    legal.insuranceText = platform::storedText(*insurance_);
    legal.facturX = facturX_->isChecked();
    return legal;
}

// Siren, country, IBAN and BIC are checked in that order, and the first failure returns its widget
// with the error. Fields checked before it may already hold their rewritten text. An accepted
// value that differs from the typed text replaces it, so a later legal() call reads the accepted
// form.
std::optional<FieldError> LegalTab::checkFields() {
    using Check = std::function<CheckedValue(const QString&)>;
    constexpr auto owner = IdentifierOwner::Company;
    const QList<std::pair<QLineEdit*, Check>> checks = {
        {siren_, [](const QString& t) { return checkSiren(t, owner); }},
        {country_, [](const QString& t) { return checkCountry(t, owner); }},
        {iban_, [](const QString& t) { return checkIban(t, owner); }},
        {bic_, [](const QString& t) { return checkBic(t, owner); }},
    };
    for (const auto& [field, check] : checks) {
        const CheckedValue checked = check(field->text());
        if (!checked.ok())
            return FieldError{field, checked.error};
        if (checked.value != field->text())
            field->setText(checked.value);
    }
    return std::nullopt;
}

} // namespace vantrel::settings
