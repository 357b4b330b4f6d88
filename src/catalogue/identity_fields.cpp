/*
 * A group box of line edits and a kind combo for the customer's legal identifiers. The customer
 * dialog fills it with showIdentity, updates it through followAddress as the address changes,
 * validates it with checkFields and reads it back with identity. Two flags record whether the
 * place fields and the electronic address still track their defaults. Typing into those fields
 * clears the flags, and showIdentity sets them again by comparing the shown values with freshly
 * computed defaults. shown_ keeps the identity as last shown, so an untouched electronic address
 * keeps its stored scheme.
 */
#include "catalogue/identity_fields.h"

#include "catalogue/messages.h"
#include "core/identifiers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace vantrel::catalogue {

namespace {

// The maximum length of every line edit made by the line helper below.
constexpr int textLimit = 250;

// The electronic address a customer gets when none was typed.
QString defaultElectronicAddress(PartyKind kind, const QString& siren, const QString& email) {
    // A bare identity with only the kind and SIREN set, so the result comes from the same rule
    // that identity() and the reading code apply.
    CustomerIdentity identity;
    identity.kind = kind;
    identity.siren = siren;
    applyElectronicAddressDefault(identity, email);
    return identity.electronicAddress;
}

} // namespace

IdentityFields::IdentityFields(QWidget* parent) : QGroupBox(messages::identificationGroup, parent) {
    setObjectName(QStringLiteral("identityFields"));
    auto line = [this](const QString& name, int width = 0) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaxLength(textLimit);
        // A width of 0 leaves the edit free to stretch across its form row.
        if (width > 0)
            edit->setFixedWidth(width);
        return edit;
    };
    // Created in screen order, which is the order the tab key follows.
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("edkind"));
    // The item order sets the indices: 0 is Business and 1 is Private, as showIdentity and
    // identity() map them.
    kind_->addItems({messages::business, messages::privatePerson});
    siren_ = line(QStringLiteral("edsiren"), 100);
    siret_ = line(QStringLiteral("edsiret"));
    vat_ = line(QStringLiteral("edvat"));
    postcode_ = line(QStringLiteral("edpostcode"), 60);
    country_ = line(QStringLiteral("edcountry"), 36);
    city_ = line(QStringLiteral("edcity"));
    electronic_ = line(QStringLiteral("edelectronic"));

    // The group is as narrow as the customer dialog: the long fields (Siret, city) get
    // a row of their own, so that a whole Siret or "Villefranche-sur-Saône" stays in view.
    auto* postcodeRow = new QHBoxLayout;
    postcodeRow->addWidget(postcode_);
    auto* countryLabel = new QLabel(messages::countryLabel, this);
    countryLabel->setBuddy(country_);
    postcodeRow->addWidget(countryLabel);
    postcodeRow->addWidget(country_);
    postcodeRow->addStretch(1);
    auto* form = new QFormLayout(this);
    form->addRow(messages::kindLabel, kind_);
    form->addRow(messages::sirenLabel, siren_);
    form->addRow(messages::siretLabel, siret_);
    form->addRow(messages::vatNumberLabel, vat_);
    form->addRow(messages::postcodeLabel, postcodeRow);
    form->addRow(messages::cityLabel, city_);
    form->addRow(messages::electronicAddressLabel, electronic_);

    // textEdited fires only on typing, not on setText, so showIdentity and followAddress filling
    // these fields do not stop them following.
    for (QLineEdit* typed : {postcode_, city_, country_})
        connect(typed, &QLineEdit::textEdited, this, [this] { placeFollows_ = false; });
    connect(electronic_, &QLineEdit::textEdited, this, [this] { electronicFollows_ = false; });
}

void IdentityFields::showIdentity(const CustomerIdentity& identity, const QString& address,
                                  const QString& email) {
    // This is kept for identity(), which reuses the stored scheme while the electronic address is
    // unchanged.
    shown_ = identity;
    kind_->setCurrentIndex(identity.kind == PartyKind::Private ? 1 : 0);
    siren_->setText(identity.siren);
    siret_->setText(identity.siret);
    vat_->setText(identity.vatNumber);
    postcode_->setText(identity.postcode);
    city_->setText(identity.city);
    country_->setText(identity.country);
    electronic_->setText(identity.electronicAddress);
    const CustomerIdentity defaults = defaultCustomerIdentity(address, email);
    // The place follows only when all three fields equal what the address alone gives; e.g. a
    // stored city that differs from the address's city stops all three from following.
    placeFollows_ = identity.postcode == defaults.postcode && identity.city == defaults.city &&
                    identity.country == defaults.country;
    // An empty address, or one equal to the default for the shown kind, SIREN and e-mail, keeps
    // following, so a later change of kind or SIREN changes it when read back.
    electronicFollows_ = identity.electronicAddress.isEmpty() ||
                         identity.electronicAddress ==
                             defaultElectronicAddress(identity.kind, identity.siren, email);
}

CustomerIdentity IdentityFields::identity(const QString& email) const {
    CustomerIdentity identity;
    identity.kind = kind_->currentIndex() == 1 ? PartyKind::Private : PartyKind::Business;
    identity.siren = siren_->text();
    identity.siret = siret_->text();
    identity.vatNumber = vat_->text();
    // Postcode, city and electronic address are trimmed; SIREN, SIRET, VAT number and country are
    // taken as the fields hold them.
    identity.postcode = postcode_->text().trimmed();
    identity.city = city_->text().trimmed();
    identity.country = country_->text();
    identity.electronicAddress = electronic_->text().trimmed();
    // A following address is recomputed from the kind, the SIREN and the given e-mail. An address
    // unchanged since showIdentity keeps its stored scheme. Any other non-empty address gets
    // emailScheme if it contains '@', else sirenScheme. An empty address that does not follow is
    // left with no scheme.
    if (electronicFollows_) {
        identity.electronicAddress.clear();
        applyElectronicAddressDefault(identity, email);
    } else if (identity.electronicAddress == shown_.electronicAddress) {
        identity.electronicScheme = shown_.electronicScheme;
    } else if (!identity.electronicAddress.isEmpty()) {
        identity.electronicScheme =
            identity.electronicAddress.contains(QLatin1Char('@')) ? emailScheme : sirenScheme;
    }
    return identity;
}

void IdentityFields::followAddress(const QString& address) {
    // Once the user has typed into one place field, address changes no longer overwrite any of the
    // three.
    if (!placeFollows_)
        return;
    // The e-mail has no effect on postcode, city or country, so an empty one is passed.
    const CustomerIdentity defaults = defaultCustomerIdentity(address, QString());
    postcode_->setText(defaults.postcode);
    city_->setText(defaults.city);
    country_->setText(defaults.country);
}

std::optional<QString> IdentityFields::checkFields() {
    using Check = std::function<CheckedValue(const QString&)>;
    constexpr auto owner = IdentifierOwner::Customer;
    // The SIRET and the VAT number are checked against the SIREN as just normalised.
    const QList<std::pair<QLineEdit*, Check>> checks = {
        {siren_, [](const QString& t) { return checkSiren(t, owner); }},
        {siret_, [this](const QString& t) { return checkSiret(t, owner, siren_->text()); }},
        {vat_, [this](const QString& t) { return checkVatNumber(t, owner, siren_->text()); }},
        {country_, [](const QString& t) { return checkCountry(t, owner); }},
    };
    // Checks run in list order and stop at the first failure, so a wrong SIREN is reported before
    // the SIRET or VAT number that depend on it.
    for (const auto& [field, check] : checks) {
        const CheckedValue checked = check(field->text());
        if (!checked.ok()) {
            field->setFocus();
            return checked.error;
        }
        // Only a changed value is written back; setText does not emit textEdited, so the follow
        // flags stay as they are.
        if (checked.value != field->text())
            field->setText(checked.value);
    }
    return std::nullopt;
}

} // namespace vantrel::catalogue
