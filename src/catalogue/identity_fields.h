#pragma once

#include "catalogue/customer_identity.h"

#include <QGroupBox>
#include <optional>

class QComboBox;
class QLineEdit;

namespace vantrel::catalogue {

// "Identification": a customer's legal identifiers under the contact fields of the
// customer dialog. Postcode, city and country follow the address typed above until the
// user types one of them; the electronic address follows the SIREN (a business) or the
// e-mail address (a private person) until the user types one.
class IdentityFields : public QGroupBox {
    Q_OBJECT
public:
    explicit IdentityFields(QWidget* parent = nullptr);

    // Shows an identity read with its defaults, for a customer at that address and e-mail.
    void showIdentity(const CustomerIdentity& identity, const QString& address,
                      const QString& email);
    // What the fields hold; a following electronic address takes the default of the
    // identity as saved.
    CustomerIdentity identity(const QString& email) const;
    // The address above changed (its stored text).
    void followAddress(const QString& address);

    // Checks SIREN, SIRET (which must start with the SIREN), VAT number and country:
    // valid ones are written back in their normal form, the first wrong one is focused
    // and its message given. Empty fields are valid.
    std::optional<QString> checkFields();

    QComboBox* edkind() const { return kind_; }
    QLineEdit* edsiren() const { return siren_; }
    QLineEdit* edsiret() const { return siret_; }
    QLineEdit* edvat() const { return vat_; }
    QLineEdit* edpostcode() const { return postcode_; }
    QLineEdit* edcity() const { return city_; }
    QLineEdit* edcountry() const { return country_; }
    QLineEdit* edelectronic() const { return electronic_; }

private:
    QComboBox* kind_;
    QLineEdit* siren_;
    QLineEdit* siret_;
    QLineEdit* vat_;
    QLineEdit* postcode_;
    QLineEdit* city_;
    QLineEdit* country_;
    QLineEdit* electronic_;
    bool placeFollows_ = true;
    bool electronicFollows_ = true;
    CustomerIdentity shown_;
};

} // namespace vantrel::catalogue
