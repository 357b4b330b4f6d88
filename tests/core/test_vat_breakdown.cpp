// The amounts per VAT rate of a document: bases, VATs, totals and the rounding line
// that keeps the amount due equal to the total the document was saved with.
#include "core/error.h"
#include "core/line_items.h"
#include "core/money.h"
#include "core/numbers.h"
#include "core/vat_breakdown.h"

#include <QTest>

using namespace vantrel;

namespace {

// Lines written as "quantity;unit price;rate", computed as the line-item dialog does.
QList<LineItem> makeItems(const QStringList& lines, int decimals) {
    // Decimals are passed as text, in the same form the settings table stores them.
    const MoneyFormat format = MoneyFormat::fromSettings(QString::number(decimals), "€");
    QList<LineItem> items;
    for (const QString& line : lines) {
        const QStringList f = line.split(';');
        // Fields are quantity text, unit price read with toFloat, and rate text; the code is empty
        // and the description fixed, because neither one takes part in the amounts.
        items.append(makeLineItem("", "ligne", f[0], toFloat(f[1]), f[2], format));
    }
    return items;
}

QString amount(long double value) {
    // Always two decimals, whatever the items' own decimal count, since breakdown amounts are
    // compared in cents.
    return formatFixed(value, 2);
}

// "rate:base:vat" for each rate, in the breakdown's order.
QStringList rateRows(const VatBreakdown& b) {
    QStringList rows;
    for (const VatRateAmounts& r : b.rates)
        rows << vatRateText(r.rate) + ':' + amount(r.base) + ':' + amount(r.vat);
    return rows;
}

// An independent reckoning in whole cents and hundredths of a percent.
qint64 halfEvenDivide(qint64 numerator, qint64 divisor) {
    // Divides in whole numbers and settles an exact half toward the even quotient: 250 / 100 gives
    // 2 and 350 / 100 gives 4, while 251 / 100 gives 2 and 251 is never treated as a tie.
    qint64 q = numerator / divisor;
    const qint64 r = numerator % divisor;
    if (2 * r > divisor || (2 * r == divisor && q % 2 != 0))
        ++q;
    return q;
}

qint64 cents(long double value) {
    // Turns an amount that already has two decimals into whole cents; llroundl absorbs any binary
    // error in the product.
    return llroundl(value * 100.0L);
}

} // namespace

class VatBreakdownTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void amountsPerRate_data();
    void amountsPerRate();
    void sixtyLinesAtThreeRates();
    void ratesGroupByValue();
    void unreadableRateStops();
};

void VatBreakdownTest::amountsPerRate_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<QString>("totalBase");
    QTest::addColumn<QString>("totalVat");
    QTest::addColumn<QString>("grandTotal");
    QTest::addColumn<QString>("described");
    QTest::addColumn<QString>("rounding");

    // One line of 10,00 and two of 2,75 give a 15,50 base; 20 % of that is 3,10, and the saved
    // total matches, so the rounding is zero.
    QTest::newRow("one rate") << 2 << QStringList{"1;10,00;20,00", "2;2,75;20,00"}
                              << QStringList{"20,00:15,50:3,10"} << "15,50"
                              << "3,10"
                              << "18,60"
                              << "18,60"
                              << "0,00";
    // Lines in no order of rate: the table is sorted by rate.
    QTest::newRow("three rates")
        << 2 << QStringList{"1;35,00;10,00", "3;4,99;20,00", "2;12,30;5,50", "1;8,00;10,00"}
        << QStringList{"5,50:24,60:1,35", "10,00:43,00:4,30", "20,00:14,97:2,99"} << "82,57"
        << "8,64"
        << "91,21"
        << "91,21"
        << "0,00";
    // Each line's gross 1,248 is rounded up to 1,25: ten of them make two cents more
    // than the VAT of the whole base.
    QTest::newRow("roundings add up")
        << 2 << QStringList(10, "1;1,04;20,00") << QStringList{"20,00:10,40:2,08"} << "10,40"
        << "2,08"
        << "12,48"
        << "12,50"
        << "0,02";
    // Each 0,52 line grosses 0,5486, stored as 0,55, and seven of them make 3,85. The base of 3,64
    // at 5,5 % gives 0,2002, so the VAT is 0,20, the grand total 3,84 and the rounding one cent.
    QTest::newRow("roundings add up downwards")
        << 2 << QStringList(7, "1;0,52;5,50") << QStringList{"5,50:3,64:0,20"} << "3,64"
        << "0,20"
        << "3,84"
        << "3,85"
        << "0,01";
    // Three decimals: the nets 2,474 and 10,006 count as 2,47 and 10,01.
    QTest::newRow("three decimals") << 3 << QStringList{"2;1,237;20,00", "1;10,006;20,00"}
                                    << QStringList{"20,00:12,48:2,50"} << "12,48"
                                    << "2,50"
                                    << "14,98"
                                    << "14,98"
                                    << "0,00";
    // Here the saved total is lower than the breakdown's grand total, so the rounding line comes
    // out negative.
    QTest::newRow("three decimals with a rounding")
        << 3 << QStringList(4, "1;1,006;20,00") << QStringList{"20,00:4,04:0,81"} << "4,04"
        << "0,81"
        << "4,85"
        << "4,84"
        << "-0,01";
    // A VAT exactly on a half cent goes to the even cent: 0,5 and 6,05 cents go down,
    // 1,5 cents goes up.
    QTest::newRow("half cents go to the even cent")
        << 2 << QStringList{"1;0,02;10,00", "1;0,60;5,50", "1;0,03;10,00", "1;0,50;5,50"}
        << QStringList{"5,50:1,10:0,06", "10,00:0,05:0,00"} << "1,15"
        << "0,06"
        << "1,21"
        << "1,21"
        << "0,00";
    // 0,15 at 10 % is exactly 1,5 cents; the odd cent below it gives way to the even 2 cents.
    QTest::newRow("half cent up to the even cent")
        << 2 << QStringList{"1;0,07;10,00", "1;0,08;10,00"} << QStringList{"10,00:0,15:0,02"}
        << "0,15"
        << "0,02"
        << "0,17"
        << "0,17"
        << "0,00";
    // With no lines, the rate table is empty and every amount is zero rather than an error.
    QTest::newRow("no lines") << 2 << QStringList{} << QStringList{} << "0,00"
                              << "0,00"
                              << "0,00"
                              << "0,00"
                              << "0,00";
    // A 0 % rate gets its own row, sorted ahead of the others, with no VAT.
    QTest::newRow("a line at 0 %")
        << 2 << QStringList{"1;50,00;20,00", "4;25,00;0,00"}
        << QStringList{"0,00:100,00:0,00", "20,00:50,00:10,00"} << "150,00"
        << "10,00"
        << "160,00"
        << "160,00"
        << "0,00";
    QTest::newRow("franchise: every line at 0 %")
        << 2 << QStringList{"3;4,99;0,00", "1;120,00;0,00"} << QStringList{"0,00:134,97:0,00"}
        << "134,97"
        << "0,00"
        << "134,97"
        << "134,97"
        << "0,00";
    // A negative price lowers the base of its rate, so the discount is taxed at the same rate: 100
    // minus 10 gives 90, and 20 % of 90 is 18.
    QTest::newRow("discount line") << 2 << QStringList{"1;100,00;20,00", "1;-10,00;20,00"}
                                   << QStringList{"20,00:90,00:18,00"} << "90,00"
                                   << "18,00"
                                   << "108,00"
                                   << "108,00"
                                   << "0,00";
}

void VatBreakdownTest::amountsPerRate() {
    QFETCH(int, decimals);
    QFETCH(QStringList, lines);
    const VatBreakdown b = vatBreakdown(makeItems(lines, decimals));
    QTEST(rateRows(b), "rates");
    QTEST(amount(b.totalBase), "totalBase");
    QTEST(amount(b.totalVat), "totalVat");
    QTEST(amount(b.grandTotal), "grandTotal");
    QTEST(amount(b.describedTotal), "described");
    QTEST(amount(b.rounding), "rounding");
    // Checked for every row: the amount due is the grand total plus the rounding line, compared in
    // whole cents.
    QCOMPARE(cents(b.amountDue()), cents(b.grandTotal) + cents(b.rounding));
}

// A long invoice at three rates, checked against a reckoning in whole cents.
void VatBreakdownTest::sixtyLinesAtThreeRates() {
    const QStringList rateTexts{"20,00", "10,00", "5,50"};
    const qint64 rateHundredths[] = {2000, 1000, 550};
    QStringList lines;
    qint64 baseCents[3] = {0, 0, 0};
    qint64 describedCents = 0;
    for (int i = 0; i < 60; ++i) {
        // Since 7 leaves 1 when divided by 3, r equals i % 3, so the three rates take turns and
        // each one gets 20 lines.
        const int r = (i * 7) % 3;
        const qint64 quantity = 1 + i % 4;
        // Prices range from 101 to 9100 cents, so they are never zero and have up to four integer
        // digits.
        const qint64 priceCents = 101 + (i * 389) % 9000;
        lines << QStringLiteral("%1;%2;%3")
                     .arg(quantity)
                     .arg(formatFixed(priceCents / 100.0L, 2))
                     .arg(rateTexts[r]);
        // Nets are exact whole cents, because a quantity times a price in cents needs no rounding.
        const qint64 net = quantity * priceCents;
        baseCents[r] += net;
    }
    const QList<LineItem> items = makeItems(lines, 2);
    for (const LineItem& item : items)
        describedCents += cents(moneyValue(item.gross));
    const VatBreakdown b = vatBreakdown(items);

    QCOMPARE(b.rates.size(), 3);
    // The breakdown lists rates in rising order, so the 5,50 entry, index 2 here, comes first.
    const int order[] = {2, 1, 0}; // 5,50 then 10,00 then 20,00
    qint64 vatCents = 0;
    for (int k = 0; k < 3; ++k) {
        const int r = order[k];
        // The base in cents times the rate in hundredths of a percent, divided by 10000, gives the
        // VAT in cents: 1550 cents at 2000 makes 3100000 / 10000, which is 310.
        const qint64 vat = halfEvenDivide(baseCents[r] * rateHundredths[r], 10000);
        QCOMPARE(vatRateText(b.rates[k].rate), rateTexts[r]);
        QCOMPARE(cents(b.rates[k].base), baseCents[r]);
        QCOMPARE(cents(b.rates[k].vat), vat);
        vatCents += vat;
    }
    const qint64 baseTotal = baseCents[0] + baseCents[1] + baseCents[2];
    QCOMPARE(cents(b.totalBase), baseTotal);
    QCOMPARE(cents(b.totalVat), vatCents);
    QCOMPARE(cents(b.grandTotal), baseTotal + vatCents);
    QCOMPARE(cents(b.describedTotal), describedCents);
    // Whatever the saved total holds beyond the base plus VAT becomes the rounding line.
    QCOMPARE(cents(b.rounding), describedCents - baseTotal - vatCents);
}

void VatBreakdownTest::ratesGroupByValue() {
    // "5,5" and "5,50" are the same number, so both lines land in one 5,50 row (a 30,00 base, 1,65
    // of VAT), and "20" is shown as 20,00.
    QList<LineItem> items = makeItems({"1;10,00;5,50", "1;20,00;5,5", "1;1,00;20"}, 2);
    const VatBreakdown b = vatBreakdown(items);
    QCOMPARE(rateRows(b), (QStringList{"5,50:30,00:1,65", "20,00:1,00:0,20"}));
}

void VatBreakdownTest::unreadableRateStops() {
    QList<LineItem> items = makeItems({"1;10,00;20,00"}, 2);
    // A copy of a valid line gets a rate that is not a number, so only the rate can make the
    // breakdown fail.
    items.append(items.first());
    items.last().rate = "vingt";
    try {
        vatBreakdown(items);
        QFAIL("a rate that is not a number must stop the computation");
    } catch (const ConversionError& e) {
        // The message is toFloat's, unchanged: the breakdown reads each rate with toFloat and lets
        // the error through instead of skipping the line.
        QCOMPARE(e.message(), QStringLiteral("'vingt' n'est pas une valeur en virgule flottante "
                                             "correcte"));
    }
}

// Creates a core application without a GUI before the tests run.
QTEST_GUILESS_MAIN(VatBreakdownTest)
#include "test_vat_breakdown.moc"
