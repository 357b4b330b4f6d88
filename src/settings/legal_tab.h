#pragma once

#include "settings/legal_settings.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace vantrel::platform {
class NumberBox;
}

namespace vantrel::settings {

// A field whose text was refused, and why.
struct FieldError {
    QWidget* field;
    QString message;
};

// "Mentions légales": the company's legal data, edited on a copy like the other tabs.
// What the tab does not show (the electronic address's scheme when the address is
// unchanged) is given back as it was shown.
class LegalTab : public QWidget {
    Q_OBJECT
public:
    explicit LegalTab(QWidget* parent = nullptr);

    void showLegal(const CompanyLegal& legal);
    CompanyLegal legal() const;

    // Checks the identifiers typed (SIREN, country, IBAN, BIC): each valid one is
    // written back in its normal form (blanks between groups dropped, capitals), the
    // first wrong one is given with the checker's message. Empty fields are valid.
    std::optional<FieldError> checkFields();

    QLineEdit* vsiren() const { return siren_; }
    QLineEdit* vlegalform() const { return legalForm_; }
    QLineEdit* vcapital() const { return capital_; }
    QLineEdit* vregister() const { return register_; }
    QComboBox* vregime() const { return regime_; }
    QLineEdit* vpostcode() const { return postcode_; }
    QLineEdit* vcity() const { return city_; }
    QLineEdit* vcountry() const { return country_; }
    QLineEdit* velectronic() const { return electronic_; }
    QComboBox* vnature() const { return nature_; }
    platform::NumberBox* vpaymentdays() const { return paymentDays_; }
    QPlainTextEdit* vpenalty() const { return penalty_; }
    QPlainTextEdit* vindemnity() const { return indemnity_; }
    QPlainTextEdit* vdiscount() const { return discount_; }
    QLineEdit* viban() const { return iban_; }
    QLineEdit* vbic() const { return bic_; }
    QPlainTextEdit* vinsurance() const { return insurance_; }
    QCheckBox* vfacturx() const { return facturX_; }

private:
    QLineEdit* siren_;
    QLineEdit* legalForm_;
    QLineEdit* capital_;
    QLineEdit* register_;
    QComboBox* regime_;
    QLineEdit* postcode_;
    QLineEdit* city_;
    QLineEdit* country_;
    QLineEdit* electronic_;
    QComboBox* nature_;
    platform::NumberBox* paymentDays_;
    QPlainTextEdit* penalty_;
    QPlainTextEdit* indemnity_;
    QPlainTextEdit* discount_;
    QLineEdit* iban_;
    QLineEdit* bic_;
    QPlainTextEdit* insurance_;
    QCheckBox* facturX_;
    CompanyLegal shown_; // what showLegal was given
};

} // namespace vantrel::settings
