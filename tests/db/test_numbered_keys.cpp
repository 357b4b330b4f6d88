// The one numbering of stored keys that documents, customers and articles share: how a
// key reads as a number, the next number, and the in-use check with the order in which
// it meets a damaged key.
#include "core/error.h"
#include "db/connection.h"
#include "db/numbered_keys.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

// Each slot runs against one temporary database whose single Keyed table `store` empties and
// refills before every check, so no rows carry over from one data row to the next.
class NumberedKeysTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Shared by all slots: `initTestCase` creates the file and table once, and the connection
    // stays open for the whole run.
    db::Connection dqd;

    // Leaves exactly the given keys in the table, inserted in list order; that insertion order is
    // the stored order the `damagedKeys` rows depend on.
    void store(const QStringList& keys) {
        dqd.exec(QStringLiteral("DELETE FROM Keyed;"));
        for (const QString& key : keys)
            dqd.exec(QStringLiteral("INSERT INTO Keyed (K) VALUES ('%1');").arg(key));
    }

    // Points the numbering functions at column K of Keyed; `inKeyOrder` is passed through
    // unchanged so one test can check both read orders.
    static db::NumberedKeys keyed(const QString& prefix, bool inKeyOrder) {
        return {QStringLiteral("Keyed"), QStringLiteral("K"), prefix, inKeyOrder};
    }

    // The conversion message of `run`, or an empty text when it throws none.
    template <typename Run> static QString conversionMessage(Run run) {
        try {
            run();
        } catch (const ConversionError& error) {
            return error.message();
        }
        // An empty result on success lets a `QCOMPARE` against the expected message also fail when
        // nothing was thrown.
        return {};
    }

private Q_SLOTS:
    // Runs once before all test functions, so the table exists before any `store` call.
    void initTestCase() {
        dqd.create(dir.filePath(QStringLiteral("cles.vtdb")));
        dqd.exec(QStringLiteral("CREATE TABLE Keyed (K TEXT);"));
    }

    void keyNumbers_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("number");
        // With an empty prefix the whole key converts, leading zeros and blanks dropped: "007"
        // gives 7 and "  12" gives 12.
        QTest::newRow("whole key") << ""
                                   << "007" << 7;
        QTest::newRow("whole key with blanks") << ""
                                               << "  12" << 12;
        QTest::newRow("after the prefix") << "CL"
                                          << "CL042" << 42;
        // The digits after the first occurrence of the prefix are read: "xART12" with prefix ART
        // gives 12.
        QTest::newRow("after the first prefix only") << "ART"
                                                     << "xART12" << 12;
        // A prefix absent from the key makes reading start at the second character: "X12" with
        // prefix CL gives 12.
        QTest::newRow("no prefix: from the second character") << "CL"
                                                              << "X12" << 12;
    }

    void keyNumbers() {
        QFETCH(QString, prefix);
        QFETCH(QString, key);
        QFETCH(int, number);
        // Only one key is involved, so the read order does not matter here and false is used.
        QCOMPARE(db::keyNumber(keyed(prefix, false), key), number);
    }

    void nextAndInUse_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("next");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("inUse");
        // On an empty table the next number is 1 and nothing is in use.
        QTest::newRow("empty table") << "" << QStringList{} << 1 << "1" << false;
        // The next number is one more than the largest stored number, not the first gap: {1, 7, 2}
        // gives 8, and 3 stays free.
        QTest::newRow("gaps are not filled")
            << "" << QStringList{"1", "7", "2"} << 8 << "3" << false;
        // Keys compare as numbers: the stored "007" reads 7, so a typed "7" is in use and the next
        // number is 8.
        QTest::newRow("by number, not by text") << "" << QStringList{"007"} << 8 << "7" << true;
        // With prefix CL, "CL010" reads 10, so the next number is 11 and a typed "10" matches it.
        QTest::newRow("prefixed") << "CL" << QStringList{"CL001", "CL010"} << 11 << "10" << true;
        QTest::newRow("prefixed, free")
            << "CL" << QStringList{"CL001", "CL010"} << 11 << "2" << false;
    }

    void nextAndInUse() {
        QFETCH(QString, prefix);
        QFETCH(QStringList, stored);
        QFETCH(int, next);
        QFETCH(QString, typed);
        QFETCH(bool, inUse);
        store(stored);
        // With no damaged key, both read orders must give the same next number and the same in-use
        // answer.
        for (const bool inKeyOrder : {false, true}) {
            QCOMPARE(db::nextNumber(dqd, keyed(prefix, inKeyOrder)), next);
            QCOMPARE(db::numberInUse(dqd, keyed(prefix, inKeyOrder), typed), inUse);
        }
    }

    // Every key is read even after a match, so a damaged key is reported; which one
    // comes first depends on the order the check reads them in.
    void damagedKeys_data() {
        QTest::addColumn<bool>("inKeyOrder");
        QTest::addColumn<QString>("message");
        // Stored order is the insertion order from `store`: after "5" comes "b9", which fails
        // first.
        QTest::newRow("stored order") << false << "''b9'' n'est pas une valeur entière valide";
        // Sorted without regard to case, "5" < "A1" < "b9", so "A1" is the first key that fails.
        QTest::newRow("key order, case ignored")
            << true << "''A1'' n'est pas une valeur entière valide";
    }

    void damagedKeys() {
        QFETCH(bool, inKeyOrder);
        QFETCH(QString, message);
        // "5" matches the typed number, yet the check still goes on to the unreadable keys stored
        // after it.
        store({"5", "b9", "A1"});
        QCOMPARE(conversionMessage([&] {
                     db::numberInUse(dqd, keyed(QString(), inKeyOrder), QStringLiteral("5"));
                 }),
                 message);
    }

    void noNumberLeft() {
        // 2147483647 is the largest 32-bit int, so the next number 2147483648 cannot be converted
        // and `nextNumber` throws with that text.
        store({"2147483647"});
        QCOMPARE(conversionMessage([&] { db::nextNumber(dqd, keyed(QString(), false)); }),
                 QStringLiteral("''2147483648'' n'est pas une valeur entière valide"));
        // A typed number past the int range is rejected with the same conversion message before
        // any key is compared.
        QCOMPARE(conversionMessage([&] {
                     db::numberInUse(dqd, keyed(QString(), false), QStringLiteral("2147483648"));
                 }),
                 QStringLiteral("''2147483648'' n'est pas une valeur entière valide"));
    }
};

QTEST_GUILESS_MAIN(NumberedKeysTest)
#include "test_numbered_keys.moc"
