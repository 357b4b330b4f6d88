/*
 * Converts between the numbers typed in forms and the stored customer account and article code
 * keys. Each key is a prefix, CL or ART, followed by the number padded to at least three digits.
 * The file also asks the database for the next free number and whether a number is taken. Both
 * kinds of key go through the same db::NumberedKeys helpers, each described once.
 */
#include "catalogue/account_numbers.h"

#include "db/numbered_keys.h"
#include "db/table_names.h"

namespace vantrel::catalogue {

namespace {

const QString customerPrefix = QStringLiteral("CL");
const QString articlePrefix = QStringLiteral("ART");

// The number follows the prefix; the in-use check reads the keys in stored order.
const db::NumberedKeys& customerKeys() {
    // A function-local static, built on first use and shared by every later call.
    static const db::NumberedKeys keys{db::tables::customers, QStringLiteral("Account"),
                                       customerPrefix};
    return keys;
}

const db::NumberedKeys& articleKeys() {
    static const db::NumberedKeys keys{db::tables::articles, QStringLiteral("Code"), articlePrefix};
    return keys;
}

} // namespace

// Pads only one- and two-character text, up to three characters: "7" becomes "007" and "42"
// becomes "042", while "123" and "1234" come back unchanged.
QString str_addzeros(const QString& text) {
    if (text.size() == 1)
        return QStringLiteral("00") + text;
    if (text.size() == 2)
        return QLatin1Char('0') + text;
    return text;
}

// For example, "5" gives "CL005". Nothing checks that the text is a number.
QString getaccount_from_custnum(const QString& number) {
    return customerPrefix + str_addzeros(number);
}

int getcustnum_from_account(const QString& account) {
    return db::keyNumber(customerKeys(), account);
}

int getnew_custnum(db::Connection& dqd) {
    return db::nextNumber(dqd, customerKeys());
}

bool there_is_like_cust(db::Connection& dqd, const QString& number) {
    return db::numberInUse(dqd, customerKeys(), number);
}

QString getcode_from_artnum(const QString& number) {
    return articlePrefix + str_addzeros(number);
}

int getartnum_from_code(const QString& code) {
    return db::keyNumber(articleKeys(), code);
}

int getnew_artnum(db::Connection& dqd) {
    return db::nextNumber(dqd, articleKeys());
}

bool there_is_like_art(db::Connection& dqd, const QString& number) {
    return db::numberInUse(dqd, articleKeys(), number);
}

} // namespace vantrel::catalogue
