// Account numbers and article codes: their text forms, the next free number and the
// uniqueness test, over real tables.
#include "catalogue/account_numbers.h"
#include "core/error.h"
#include "db/connection.h"
#include "db/schema.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace vantrel;
using namespace vantrel::catalogue;

// Every slot works on one database created once in initTestCase, so each slot that needs rows
// first calls keys to set both key tables to a known content.
class AccountNumbersTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    db::Connection dqd;

    // Empties both tables before inserting, so a slot sees only the rows it passes and nothing
    // left by the slot before it; accounts go into Customers15 and codes into Articles15, each as
    // its own statement.
    void keys(const QStringList& accounts, const QStringList& codes) {
        dqd.exec(QStringLiteral("DELETE FROM Customers15; DELETE FROM Articles15;"));
        for (const QString& a : accounts)
            dqd.exec(QStringLiteral("INSERT INTO Customers15 (Account) VALUES ('%1');").arg(a));
        for (const QString& c : codes)
            dqd.exec(QStringLiteral("INSERT INTO Articles15 (Code) VALUES ('%1');").arg(c));
    }

private Q_SLOTS:
    void initTestCase() {
        dqd.create(dir.filePath(QStringLiteral("numeros.vtdb")));
        // The current table statements are joined with nothing between them and run as one batch.
        dqd.exec(db::currentTableStatements().join(QString()));
    }

    void textForms_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("code");
        // Numbers shorter than three digits are zero-padded after the prefix ("42" gives "CL042"),
        // longer ones are kept whole ("1234" gives "CL1234"), and an empty number leaves the
        // prefix alone.
        QTest::newRow("1") << "1"
                           << "CL001"
                           << "ART001";
        QTest::newRow("42") << "42"
                            << "CL042"
                            << "ART042";
        QTest::newRow("123") << "123"
                             << "CL123"
                             << "ART123";
        QTest::newRow("1234") << "1234"
                              << "CL1234"
                              << "ART1234";
        QTest::newRow("empty") << ""
                               << "CL"
                               << "ART";
    }

    void textForms() {
        QFETCH(QString, number);
        QFETCH(QString, account);
        QFETCH(QString, code);
        QCOMPARE(getaccount_from_custnum(number), account);
        QCOMPARE(getcode_from_artnum(number), code);
    }

    void numbersOfKeys_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("number"); // -1: the conversion message for `message`
        QTest::addColumn<QString>("message");
        QTest::newRow("CL007") << "CL007" << 7 << "";
        QTest::newRow("CL5") << "CL5" << 5 << "";
        QTest::newRow("no prefix") << "X12" << 12 << "";
        // 2147483647 is the largest int and converts; one more cannot fit, so it gives the
        // conversion message instead of a wrapped value.
        QTest::newRow("largest") << "CL2147483647" << 2147483647 << "";
        QTest::newRow("beyond") << "CL2147483648" << -1
                                << "''2147483648'' n'est pas une valeur entière valide";
        QTest::newRow("letters") << "CLabc" << -1 << "''abc'' n'est pas une valeur entière valide";
        // "X12" giving 12 while "XYZ" reports 'YZ' shows that the text converted is what remains
        // after leading prefix letters are removed.
        QTest::newRow("XYZ") << "XYZ" << -1 << "''YZ'' n'est pas une valeur entière valide";
    }

    void numbersOfKeys() {
        QFETCH(QString, account);
        QFETCH(int, number);
        QFETCH(QString, message);
        try {
            QCOMPARE(getcustnum_from_account(account), number);
            // A row expecting -1 that converts without throwing fails here, since a real number is
            // never negative.
            QVERIFY(number >= 0);
        } catch (const ConversionError& error) {
            QCOMPARE(number, -1);
            QCOMPARE(error.message(), message);
        }
    }

    void articleCodes() {
        QCOMPARE(getartnum_from_code(QStringLiteral("ART007")), 7);
        QCOMPARE(getartnum_from_code(QStringLiteral("ART7")), 7);
        // One trailing letter makes the whole code refused, not read as 12.
        QVERIFY_THROWS_EXCEPTION(ConversionError, getartnum_from_code(QStringLiteral("ART12x")));
    }

    void nextNumbers_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("next");
        QTest::newRow("empty table") << QStringList{} << 1;
        // The next number is the highest stored number plus one, not the row count plus one:
        // CL001, CL002 and CL010 give 11.
        QTest::newRow("CL001 CL002 CL010") << QStringList{"CL001", "CL002", "CL010"} << 11;
        QTest::newRow("after deleting CL010") << QStringList{"CL001", "CL002"} << 3;
        // Comparison is by number, not text: as text "CL5" sorts after "CL1234", yet the result is
        // 1234 + 1 = 1235.
        QTest::newRow("CL1234") << QStringList{"CL1234", "CL5"} << 1235;
    }

    void nextNumbers() {
        QFETCH(QStringList, stored);
        QFETCH(int, next);
        QStringList codes;
        // s is a copy, so replace leaves stored unchanged for the customer rows.
        for (QString s : stored)
            codes << s.replace(QStringLiteral("CL"), QStringLiteral("ART"));
        keys(stored, codes);
        QCOMPARE(getnew_custnum(dqd), next);
        QCOMPARE(getnew_artnum(dqd), next);
    }

    void uniquenessIsByNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("used");
        // Typed text and stored keys are compared as numbers: "5" and "005" both match CL005, and
        // "7" matches the unpadded CL7.
        QTest::newRow("5 with CL005 stored") << "5" << true;
        QTest::newRow("005") << "005" << true;
        QTest::newRow("7 with CL7 stored") << "7" << true;
        QTest::newRow("2 is free") << "2" << false;
    }

    void uniquenessIsByNumber() {
        QFETCH(QString, typed);
        QFETCH(bool, used);
        keys({"CL001", "CL005", "CL7"}, {"ART001", "ART005", "ART7"});
        QCOMPARE(there_is_like_cust(dqd, typed), used);
        QCOMPARE(there_is_like_art(dqd, typed), used);
    }

    void damagedKeysGiveTheConversionMessage_data() {
        // The damaged key sits between two good ones; the check must reach it whether
        // the typed number matches a key before it, after it, or none.
        QTest::addColumn<QString>("typed");
        QTest::newRow("matches the key before") << "1";
        QTest::newRow("matches the key after") << "2";
        QTest::newRow("free") << "3";
    }

    void damagedKeysGiveTheConversionMessage() {
        QFETCH(QString, typed);
        keys({"CL001", "CLabc", "CL002"}, {"ART001", "ART12x", "ART002"});
        // A call that returns normally gives "(accepted)", so a missing error shows as a readable
        // mismatch in the comparison.
        const auto messageOf = [](const std::function<void()>& call) {
            try {
                call();
            } catch (const ConversionError& error) {
                return error.message();
            }
            return QStringLiteral("(accepted)");
        };
        // Each check reports the damaged key's text after its prefix, whichever row the typed
        // number matches, so every stored key is converted.
        QCOMPARE(messageOf([&] { there_is_like_cust(dqd, typed); }),
                 QStringLiteral("''abc'' n'est pas une valeur entière valide"));
        QCOMPARE(messageOf([&] { there_is_like_art(dqd, typed); }),
                 QStringLiteral("''12x'' n'est pas une valeur entière valide"));
        QCOMPARE(messageOf([&] { getnew_custnum(dqd); }),
                 QStringLiteral("''abc'' n'est pas une valeur entière valide"));
        QCOMPARE(messageOf([&] { getnew_artnum(dqd); }),
                 QStringLiteral("''12x'' n'est pas une valeur entière valide"));
    }

    void noNumberLeftAfterTheLargest() {
        // With 2147483647 stored, the next number would be 2147483648, which does not fit an int,
        // so a conversion error is thrown instead.
        keys({"CL2147483647"}, {});
        QVERIFY_THROWS_EXCEPTION(ConversionError, getnew_custnum(dqd));
    }

    void emptiedFieldIsRefused() {
        keys({"CL001"}, {});
        try {
            // An emptied field converts as empty text and is refused with empty quotes in the
            // message, rather than read as 0.
            there_is_like_cust(dqd, QString());
            QFAIL("an empty number must be refused");
        } catch (const ConversionError& error) {
            QCOMPARE(error.message(), QStringLiteral("'''' n'est pas une valeur entière valide"));
        }
    }
};

QTEST_GUILESS_MAIN(AccountNumbersTest)
#include "test_account_numbers.moc"
