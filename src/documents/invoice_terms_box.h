#pragma once

#include "documents/invoice_legal.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;

namespace vantrel::documents {

// The invoice's terms in its dialog: due date, date of delivery or service, nature of
// the operation and the buyer's reference. The due date follows the invoice date (date
// + the company's payment terms) until the user types one.
class InvoiceTermsBox : public QWidget {
    Q_OBJECT
public:
    explicit InvoiceTermsBox(QWidget* parent = nullptr);

    // The company's payment terms and default nature, for the defaults.
    void setCompany(const settings::CompanyLegal& company);
    // Shows an invoice's terms; an empty due date takes the default of `invoiceDate`.
    void showTerms(const InvoiceTerms& terms, const QDate& invoiceDate);
    InvoiceTerms terms() const;
    void invoiceDateChanged(const QDate& invoiceDate);

    // Checks the two dates: valid ones are written back as jj/mm/aaaa, the first wrong
    // one is focused and its message given. Empty dates are valid.
    std::optional<QString> checkFields();
    // True when the due date (valid) falls before the invoice date.
    bool dueBeforeDate(const QDate& invoiceDate) const;

    QLineEdit* eddue() const { return due_; }
    QLineEdit* eddelivery() const { return delivery_; }
    QComboBox* ednature() const { return nature_; }
    QLineEdit* edbuyerref() const { return buyerReference_; }

private:
    QLineEdit* due_;
    QLineEdit* delivery_;
    QComboBox* nature_;
    QLineEdit* buyerReference_;
    int paymentDays_ = 30;
    OperationNature defaultNature_ = OperationNature::Services;
    bool dueFollows_ = true;
};

} // namespace vantrel::documents
