// Decimal-comma numbers, whole numbers, fixed formatting and the two-decimal rounding
// every amount goes through.
#include "core/error.h"
#include "core/numbers.h"
#include "core/rounding.h"

#include <QTest>
#include <cmath>
#include <limits>

// Registers long double with Qt's meta-type system, which addColumn and QFETCH need before a data
// row can hold such a value.
Q_DECLARE_METATYPE(long double)

using namespace vantrel;

namespace {

// Goes through double, so the printed digits can hide a difference in the last bits of a long
// double; it serves failure messages only, and the comparison itself is made on the long double
// values.
QString show(long double value) {
    return QString::number(double(value), 'g', 20);
}

} // namespace

class NumbersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toFloatAccepts_data();
    void toFloatAccepts();
    void toFloatRefuses_data();
    void toFloatRefuses();
    void toIntegerAccepts_data();
    void toIntegerAccepts();
    void toIntegerRefuses_data();
    void toIntegerRefuses();
    void formatFixedText_data();
    void formatFixedText();
    void largestValueWritten();
    void round2HalvesGoToEven_data();
    void round2HalvesGoToEven();
};

void NumbersTest::toFloatAccepts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<long double>("expected");
    QTest::newRow("decimal comma") << "12,50" << 12.5L;
    QTest::newRow("whole number") << "35" << 35.0L;
    QTest::newRow("negative") << "-4,99" << -4.99L;
    QTest::newRow("explicit plus") << "+2,5" << 2.5L;
    // The trailing zero changes nothing: "4,990" must give the very same value as the literal
    // 4.99L.
    QTest::newRow("three decimals") << "4,990" << 4.99L;
    QTest::newRow("exponent") << "1,5E2" << 150.0L;
    QTest::newRow("negative exponent") << "25e-2" << 0.25L;
    QTest::newRow("blanks around") << "  7,25 " << 7.25L;
    QTest::newRow("zero") << "0,00" << 0.0L;
    // 2,345 has no exact binary form, so this row asks toFloat to land on the same nearest long
    // double that the compiler picks for the literal.
    QTest::newRow("nearest extended value") << "2,345" << 2.345L;
}

void NumbersTest::toFloatAccepts() {
    QFETCH(QString, text);
    QFETCH(long double, expected);
    const long double value = toFloat(text);
    // Compared with == rather than with a tolerance, so a conversion that is off by a single unit
    // in the last place fails.
    QVERIFY2(value == expected, qPrintable(show(value) + QStringLiteral(" != ") + show(expected)));
}

void NumbersTest::toFloatRefuses_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    // Only the decimal comma is a decimal separator; a full stop makes the whole text refused.
    QTest::newRow("full stop") << "12.50";
    QTest::newRow("money text with symbol") << "12,50 €";
    QTest::newRow("thousands separator") << "1 234,00";
    QTest::newRow("two commas") << "1,2,3";
    QTest::newRow("comma alone") << ",";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("letters") << "abc";
    QTest::newRow("trailing letter") << "12a";
    // A value too large for long double is refused rather than turned into infinity.
    QTest::newRow("out of range") << "1e99999";
}

void NumbersTest::toFloatRefuses() {
    QFETCH(QString, text);
    try {
        toFloat(text);
        QFAIL("the text was accepted");
    } catch (const ConversionError& error) {
        // The message quotes the refused text as given, blanks included, between single quotes.
        QCOMPARE(error.message(),
                 QStringLiteral("'") + text +
                     QStringLiteral("' n'est pas une valeur en virgule flottante correcte"));
    }
}

void NumbersTest::toIntegerAccepts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << "42" << 42;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int, so
    // -2147483648 would not be an int expression.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("explicit plus") << "+5" << 5;
    // Blanks are accepted before the digits only; the "trailing blank" and "inner blank" rows
    // below are refused.
    QTest::newRow("leading blanks") << "  12" << 12;
    QTest::newRow("zero") << "0" << 0;
}

void NumbersTest::toIntegerAccepts() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(toInteger(text), expected);
}

void NumbersTest::toIntegerRefuses_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one above the range") << "2147483648";
    QTest::newRow("one below the range") << "-2147483649";
    QTest::newRow("far above the range") << "99999999999999999999";
    QTest::newRow("empty") << "";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("decimal comma") << "1,0";
    QTest::newRow("trailing letter") << "12a";
    QTest::newRow("trailing blank") << "12 ";
    QTest::newRow("inner blank") << "1 2";
}

void NumbersTest::toIntegerRefuses() {
    QFETCH(QString, text);
    try {
        toInteger(text);
        QFAIL("the text was accepted");
    } catch (const ConversionError& error) {
        // Unlike toFloat's message, this one puts two single quotes on each side of the text.
        QCOMPARE(error.message(), QStringLiteral("''") + text +
                                      QStringLiteral("'' n'est pas une valeur entière valide"));
    }
}

void NumbersTest::formatFixedText_data() {
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0L << 2 << "0,00";
    QTest::newRow("padded decimals") << 12.5L << 2 << "12,50";
    QTest::newRow("three decimals") << 4.99L << 3 << "4,990";
    QTest::newRow("below one") << 0.05L << 2 << "0,05";
    QTest::newRow("negative") << -3.5L << 2 << "-3,50";
    QTest::newRow("negative below one") << -0.5L << 2 << "-0,50";
    // A negative value that shows as zero after rounding is written without a minus sign, the same
    // as negative zero.
    QTest::newRow("negative that rounds to zero") << -0.001L << 2 << "0,00";
    QTest::newRow("negative zero") << -0.0L << 2 << "0,00";
    QTest::newRow("no thousands separator") << 1234567.891L << 3 << "1234567,891";
    QTest::newRow("rounds up") << 14.996L << 2 << "15,00";
    // 0.125 and 0.375 are exact in binary, so these rows test the tie rule itself: 12,5 cents goes
    // down to the even 12, and 37,5 goes up to the even 38.
    QTest::newRow("exact half goes to even") << 0.125L << 2 << "0,12";
    QTest::newRow("exact half goes to even, up") << 0.375L << 2 << "0,38";
    // 1e20 is above the largest 64-bit integer, so the digits cannot come from a conversion to an
    // integer type.
    QTest::newRow("beyond 64-bit integers") << 1e20L << 2 << "100000000000000000000,00";
    // Far beyond: every digit of the value held, exactly.
    QTest::newRow("2^200") << std::ldexp(1.0L, 200) << 2
                           << "1606938044258990275541962092341162602522202993782792835301376,00";
    QTest::newRow("-2^300") << -std::ldexp(1.0L, 300) << 3
                            << "-203703597633448608626844568840937816105146839366593625063614044935"
                               "4381299763336706183397376,000";
    // What an overflowing computation gives has no digits; it is named instead of looping.
    QTest::newRow("infinite") << std::numeric_limits<long double>::infinity() << 2 << "INF";
    QTest::newRow("minus infinite") << -std::numeric_limits<long double>::infinity() << 3 << "-INF";
    QTest::newRow("not a number") << std::numeric_limits<long double>::quiet_NaN() << 2 << "NAN";
}

void NumbersTest::formatFixedText() {
    QFETCH(long double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(formatFixed(value, decimals), expected);
}

void NumbersTest::largestValueWritten() {
    // The largest finite value: 4933 digits, exact at both ends.
    const QString text = formatFixed(std::numeric_limits<long double>::max(), 2);
    // 4933 integer digits, plus the comma and two decimals; the digit count and the digits at both
    // ends hold where long double is the 80-bit extended format, whose largest value is about
    // 1,19e4932.
    QCOMPARE(text.size(), 4933 + 3);
    QVERIFY(text.startsWith(QStringLiteral("1189731495357231765021263")));
    QVERIFY(text.endsWith(QStringLiteral("1989770240,00")));
}

void NumbersTest::round2HalvesGoToEven_data() {
    // Six decimals show that round2 itself rounds, not only the formatting after it.
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.125") << 0.125L << "0,120000";
    // 0.135 and 2.345 have no exact binary form, yet the expected results are those of halving to
    // the even cent on the decimal value as written.
    QTest::newRow("0.135") << 0.135L << "0,140000";
    QTest::newRow("0.375") << 0.375L << "0,380000";
    QTest::newRow("2.345") << 2.345L << "2,340000";
    QTest::newRow("-0.125") << -0.125L << "-0,120000";
    QTest::newRow("-0.375") << -0.375L << "-0,380000";
    QTest::newRow("-2.345") << -2.345L << "-2,340000";
    QTest::newRow("below the half") << 17.964L << "17,960000";
    QTest::newRow("above the half") << 56.4651L << "56,470000";
    QTest::newRow("already two decimals") << 38.5L << "38,500000";
    // Rounding keeps the sign of a result that is not zero.
    QTest::newRow("negative gross of a discount") << -12.004L << "-12,000000";
}

void NumbersTest::round2HalvesGoToEven() {
    QFETCH(long double, value);
    QFETCH(QString, expected);
    // Six decimals reveal anything round2 leaves beyond the second decimal, which a two-decimal
    // format would hide.
    QCOMPARE(formatFixed(round2(value), 6), expected);
}

// No application object is created; nothing in these tests needs one.
QTEST_APPLESS_MAIN(NumbersTest)
#include "test_numbers.moc"
