/*
 * Gives MoneyField its two faces. While focused, the field edits plain_ under AmountValidator;
 * otherwise it shows formatAmount's text and the currency symbol, with no validator. textEdited
 * keeps plain_ in step with typing, and each focus change swaps one text for the other.
 */
#include "platform/money_field.h"

#include <QApplication>
#include <QRegularExpressionValidator>

#include <cmath>

namespace vantrel::platform {

namespace {

class AmountValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // The full stop is replaced before matching, so "12.5" is accepted and shown as "12,5".
        // Any text that is not an optional minus, digits, and an optional comma with up to three
        // decimals beeps and is refused.
        input.replace(QLatin1Char('.'), QLatin1Char(','));
        static const QRegularExpression shape(QStringLiteral("^-?\\d*(,\\d{0,3})?$"));
        if (shape.match(input).hasMatch())
            return Acceptable;
        QApplication::beep();
        return Invalid;
    }
};

// What the field holds once the user has taken every digit out of it ("", "-", ","):
// no amount typed is an amount of zero, never an empty price.
bool holdsNoDigits(const QString& plain) {
    static const QRegularExpression shape(QStringLiteral("^\\s*-?,?\\s*$"));
    return shape.match(plain).hasMatch();
}

bool readAmount(const QString& plain, long double& value) {
    if (holdsNoDigits(plain)) {
        value = 0;
        return true;
    }
    QString text = plain.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double read = text.toDouble(&ok);
    value = read;
    return ok;
}

// Example: -12.5 with 2 decimals scales to 1250, which gives "1250", then "12,50" and "-12,50". A
// value of 0.05 gives "5", padded to "005", then "0,05". A value that rounds to 0 loses its minus.
QString formatAmount(long double value, int decimals) {
    const long double scale = std::pow(10.0L, decimals);
    const long double scaled = std::nearbyintl(std::fabs(value) * scale);
    QString digits = QString::number(static_cast<unsigned long long>(scaled));
    while (digits.size() <= decimals)
        digits.prepend(QLatin1Char('0'));
    digits.insert(digits.size() - decimals, QLatin1Char(','));
    if (value < 0 && scaled != 0)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

} // namespace

MoneyField::MoneyField(QWidget* parent) : QLineEdit(parent), validator_(new AmountValidator(this)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showMoney();
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { plain_ = text; });
}

void MoneyField::setMoneyFormat(int decimals, const QString& symbol) {
    // Any count other than 3 becomes 2.
    decimals_ = decimals == 3 ? 3 : 2;
    symbol_ = symbol;
    if (!hasFocus())
        showMoney();
}

void MoneyField::setAmountText(const QString& plain) {
    plain_ = plain;
    if (hasFocus())
        setText(plain_);
    else
        showMoney();
}

long double MoneyField::amount(bool* ok) const {
    long double value = 0;
    const bool read = readAmount(plain_, value);
    if (ok)
        *ok = read;
    if (!read)
        return 0;
    // Rounds to the format's decimals: 12.3456 with 2 decimals becomes 1234.56, then 1235, then
    // 12.35.
    const long double scale = std::pow(10.0L, decimals_);
    return std::nearbyintl(value * scale) / scale;
}

QString MoneyField::amountText() const {
    return plain_;
}

QString MoneyField::moneyText() const {
    long double value = 0;
    if (!readAmount(plain_, value))
        return plain_;
    return formatAmount(value, decimals_) + QLatin1Char(' ') + symbol_;
}

void MoneyField::showMoney() {
    setValidator(nullptr);
    setText(moneyText());
}

void MoneyField::focusInEvent(QFocusEvent* event) {
    // Editing starts from the plain number, as the field shows it.
    long double value = 0;
    // A readable value is rewritten so that editing starts from "12,50" rather than from what was
    // typed; unreadable text is kept as it is.
    if (readAmount(plain_, value))
        plain_ = formatAmount(value, decimals_);
    setText(plain_);
    setValidator(validator_);
    QLineEdit::focusInEvent(event);
}

void MoneyField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Once the base class has handled the event, an emptied field goes back to "0" before the
    // money text replaces it.
    if (holdsNoDigits(plain_))
        plain_ = QStringLiteral("0");
    showMoney();
}

} // namespace vantrel::platform
