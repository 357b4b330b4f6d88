// The customer and article lists: key order, the first address line, and the filters
// that fold only A to Z.
#include "company_file.h"
#include "core/error.h"
#include "lists/list_loading.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::lists;
using vantrel::testing::CompanyFile;

namespace {

// Gathers one column of every row; value gives an empty text for a row too short to have it.
QStringList column(const QList<ListRow>& rows, int c) {
    QStringList result;
    for (const ListRow& row : rows)
        result << row.value(c);
    return result;
}

} // namespace

class CatalogueListsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void customerFilter_data();
    void customerFilter();
    void articleFilter_data();
    void articleFilter();
    void filterTexts_data();
    void filterTexts();
    void foldedContains_data();
    void foldedContains();
    void customerRows();
    void keyOrder();
    void emptyTables();
    void engineError();
    void longListAcrossBatches_data();
    void longListAcrossBatches();
    void meanwhile_data();
    void meanwhile();

private:
    // Rebuilt by init before each test function, so rows added in one test never reach another.
    std::unique_ptr<CompanyFile> file;
};

// Seven customers are stored out of account order, with addresses that start with a line break,
// use a lone LF or are empty. Four articles have codes that differ in case and in digit count, so
// list order and the first address line each have cases to show.
void CatalogueListsTest::init() {
    file = std::make_unique<CompanyFile>();
    const QStringList columns = {"Account", "Customer", "Address", "Tel"};
    const char* customers[][4] = {
        {"CL5", "Durand", "3 rue de la Paix\r\n69003 Lyon", "04 78 00 00 01"},
        {"CL1", "Dupont", "12 avenue Foch\r\n75016 Paris", "01 40 00 00 02"},
        {"CL3", "Maison Dupuis", "\r\nZone artisanale\r\n44000 Nantes", ""},
        {"CL2", "DUPONT SA", "1 place du Marché", "05 56 00 00 03"},
        {"CL4", "ÉCOLE Jules Ferry", "Lyon", ""},
        {"CL6", "École des Arts", "Lyon\nCedex 3", ""},
        {"CL7", "Petite école", "", ""},
    };
    for (const auto& c : customers)
        file->insert(QStringLiteral("Customers15"), columns,
                     {QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]),
                      QString::fromUtf8(c[3])});
    const char* articles[][4] = {
        {"ART101", "Porte chêne", "250,00 €", "4"},
        {"ART1000", "Vis inox 4x40", "0,12 €", "900"},
        {"art100", "PORTE-FENÊTRE", "480,00 €", "2"},
        {"ART1", "Pose de porte", "35,00 €", ""},
    };
    for (const auto& a : articles)
        file->insert(QStringLiteral("Articles15"), {"Code", "Description", "Price", "Quantity"},
                     {QString::fromUtf8(a[0]), QString::fromUtf8(a[1]), QString::fromUtf8(a[2]),
                      QString::fromUtf8(a[3])});
}

// Matches are on the name only, shown in account order: "dup" finds Dupont, DUPONT SA and Maison
// Dupuis. "t s" needs T, a blank and S in turn, which only DUPONT SA has. Only A to Z fold, so
// lowercase "école" matches Petite école alone. "ÉCOLE" folds its "COLE" and keeps É, matching
// ÉCOLE Jules Ferry and École des Arts.
void CatalogueListsTest::customerFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    const QStringList all = {"CL1", "CL2", "CL3", "CL4", "CL5", "CL6", "CL7"};
    QTest::newRow("no filter") << "" << all;
    QTest::newRow("blanks only") << "   " << all;
    QTest::newRow("dup") << "dup" << QStringList{"CL1", "CL2", "CL3"};
    QTest::newRow("blanks around are dropped") << "  DUP " << QStringList{"CL1", "CL2", "CL3"};
    QTest::newRow("blank inside is kept") << "t s" << QStringList{"CL2"};
    QTest::newRow("école does not show ÉCOLE") << "école" << QStringList{"CL7"};
    QTest::newRow("ÉCOLE shows École") << "ÉCOLE" << QStringList{"CL4", "CL6"};
    QTest::newRow("the account is not searched") << "CL1" << QStringList{};
    QTest::newRow("the address is not searched") << "Lyon" << QStringList{};
}

void CatalogueListsTest::customerFilter() {
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    QList<ListRow> rows;
    ReadCustomers(file->dqd, filter, rows);
    QCOMPARE(column(rows, 0), shown);
}

// Codes sort as text without regard to case, so art100 comes between ART1 and ART1000, and ART101
// comes last. "porte" matches Porte chêne, PORTE-FENÊTRE and Pose de porte. "fenêtre" misses
// FENÊTRE because ê is not folded to Ê.
void CatalogueListsTest::articleFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("no filter") << "" << QStringList{"ART1", "art100", "ART1000", "ART101"};
    QTest::newRow("porte in any case") << "porte" << QStringList{"ART1", "art100", "ART101"};
    QTest::newRow("Ê is not folded") << "fenêtre" << QStringList{};
    QTest::newRow("the code is not searched") << "ART1000" << QStringList{};
}

void CatalogueListsTest::articleFilter() {
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    QList<ListRow> rows;
    readarticles(file->dqd, filter, rows);
    QCOMPARE(column(rows, 0), shown);
}

// Names whose characters mean something to a query pattern, or that are empty, are
// filtered as any other text.
void CatalogueListsTest::filterTexts_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    // The percent sign matches only the name holding it, so it is not a wildcard; the underscore
    // below is treated the same way.
    QTest::newRow("percent sign") << "%" << QStringList{"CL10"};
    QTest::newRow("percent inside") << "0% r" << QStringList{"CL10"};
    QTest::newRow("underscore") << "_" << QStringList{"CL11"};
    QTest::newRow("backslash") << "\\" << QStringList{"CL12"};
    // No name holds a backslash followed by an underscore. The empty result shows the backslash is
    // not an escape that would leave "_" free to match.
    QTest::newRow("backslash and underscore") << "\\_" << QStringList{};
    QTest::newRow("apostrophe") << "l'a" << QStringList{"CL13"};
    // Folding only changes the case of A to Z: STRASSE is not matched against ß, while STRAß folds
    // to "straß" and is found in Straßenbau.
    QTest::newRow("sharp s is no SS") << "STRASSE" << QStringList{};
    QTest::newRow("sharp s as typed") << "STRAß" << QStringList{"CL14"};
    // A filter of only blanks and tabs is dropped, so all sixteen customers show. These include
    // CL8 with an empty name and CL9 with a NULL one, in text order, where CL10 to CL16 come
    // before CL2.
    QTest::newRow("tab and blanks only")
        << "\t  \t" << QStringList{"CL1", "CL10", "CL11", "CL12", "CL13", "CL14", "CL15", "CL16",
                                   "CL2", "CL3",  "CL4",  "CL5",  "CL6",  "CL7",  "CL8",  "CL9"};
    // The filter holds the same byte sequence as CL15's name and matches it as stored, with
    // nothing done to the accent.
    QTest::newRow("e with a combining accent")
        << QString::fromUtf8("e\xCC\x81") << QStringList{"CL15"};
    QTest::newRow("ligature oe outside A to Z") << "OEUVRE" << QStringList{};
    QTest::newRow("ligature oe as typed") << "œuvre" << QStringList{"CL16"};
}

// Adds CL10 to CL16 to the seven customers from init; their names hold pattern characters, an
// apostrophe and letters outside A to Z.
void CatalogueListsTest::filterTexts() {
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    const QStringList columns = {"Account", "Customer"};
    file->insert(QStringLiteral("Customers15"), columns, {"CL10", "Remise 50% réseau"});
    file->insert(QStringLiteral("Customers15"), columns, {"CL11", "atelier_bois"});
    file->insert(QStringLiteral("Customers15"), columns, {"CL12", "C:\\Partage"});
    file->insert(QStringLiteral("Customers15"), columns, {"CL13", "Boulangerie de l'Abbaye"});
    file->insert(QStringLiteral("Customers15"), columns, {"CL14", "Straßenbau"});
    file->insert(QStringLiteral("Customers15"), columns,
                 {"CL15", QString::fromUtf8("Cafe\xCC\x81 du Port")});
    file->insert(QStringLiteral("Customers15"), columns, {"CL16", "Œuvre et œuvres"});
    // Inserted by a statement so that CL9 gets a real NULL name next to CL8's empty one.
    file->dqd.exec(QStringLiteral("INSERT INTO Customers15 (Account, Customer) VALUES ('CL8', ''), "
                                  "('CL9', NULL);"));
    QList<ListRow> rows;
    ReadCustomers(file->dqd, filter, rows);
    QCOMPARE(column(rows, 0), shown);
}

// An empty filter is in every text, and a filter longer than the text never is. "ddupont" checks
// that when the first d cannot go on to "u", the match starts again at the second d.
void CatalogueListsTest::foldedContains_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("contains");
    QTest::newRow("empty filter") << "Dupont"
                                  << "" << true;
    QTest::newRow("whole text") << "Dupont"
                                << "DUPONT" << true;
    QTest::newRow("at the end") << "Maison Dupuis"
                                << "puis" << true;
    QTest::newRow("longer than the text") << "Dup"
                                          << "dupo" << false;
    QTest::newRow("restart after a partial match") << "ddupont"
                                                   << "dup" << true;
    QTest::newRow("accented letters stay as they are") << "ÉCOLE"
                                                       << "école" << false;
    QTest::newRow("only A to Z") << "ß"
                                 << "SS" << false;
}

void CatalogueListsTest::foldedContains() {
    QFETCH(QString, text);
    QFETCH(QString, filter);
    QFETCH(bool, contains);
    QCOMPARE(lists::foldedContains(text, filter), contains);
}

// With "d" the list is CL1, CL2, CL3, CL5, CL6 in account order. Index 2 is Maison Dupuis, whose
// address starts with CR LF and so shows an empty first line. The article row shows its price and
// quantity as stored.
void CatalogueListsTest::customerRows() {
    QList<ListRow> rows;
    ReadCustomers(file->dqd, QStringLiteral("d"), rows);
    QCOMPARE(rows.value(0), (ListRow{"CL1", "Dupont", "12 avenue Foch", "01 40 00 00 02"}));
    QCOMPARE(rows.value(2),
             (ListRow{"CL3", "Maison Dupuis", "", ""})); // the address begins with a line break
    rows.clear();
    ReadCustomers(file->dqd, QStringLiteral("arts"), rows);
    QCOMPARE(rows, (QList<ListRow>{
                       {"CL6", "École des Arts", "Lyon", ""}})); // a lone LF ends the line too
    rows.clear();
    readarticles(file->dqd, QStringLiteral("vis"), rows);
    QCOMPARE(rows, (QList<ListRow>{{"ART1000", "Vis inox 4x40", "0,12 €", "900"}}));
}

void CatalogueListsTest::keyOrder() {
    // Keys compare as text without regard to the case of A to Z: no number order.
    file->insert(QStringLiteral("Customers15"), {"Account", "Customer"}, {"CL1000", "A"});
    file->insert(QStringLiteral("Customers15"), {"Account", "Customer"}, {"cl100", "B"});
    file->insert(QStringLiteral("Customers15"), {"Account", "Customer"}, {"CL101", "C"});
    QList<ListRow> rows;
    ReadCustomers(file->dqd, {}, rows);
    // cl100 precedes CL1000 because its folded text is a prefix of it; CL1000 precedes CL101
    // because 0 sorts before 1 at the fifth character.
    QCOMPARE(column(rows, 0), (QStringList{"CL1", "cl100", "CL1000", "CL101", "CL2", "CL3", "CL4",
                                           "CL5", "CL6", "CL7"}));
}

// Both readings append to the same list. Its staying empty shows that neither the empty customer
// table with a filter nor the empty article table without one yields a row.
void CatalogueListsTest::emptyTables() {
    CompanyFile empty;
    QList<ListRow> rows;
    ReadCustomers(empty.dqd, QStringLiteral("dup"), rows);
    readarticles(empty.dqd, {}, rows);
    QVERIFY(rows.isEmpty());
}

// The engine's own message is carried in the error.
void CatalogueListsTest::engineError() {
    file->dqd.exec(QStringLiteral("DROP TABLE Articles15;"));
    QList<ListRow> rows;
    try {
        readarticles(file->dqd, {}, rows);
        QFAIL("the loading should have failed");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("no such table: Articles15"));
    }
}

// Lists longer than one batch of the reading thread: every row kept, in key order, each
// with its own cells, as the engine's own reading of the table gives them.
void CatalogueListsTest::longListAcrossBatches_data() {
    QTest::addColumn<QString>("filter");
    QTest::newRow("no filter") << QString();
    QTest::newRow("dup") << QStringLiteral("dup");
    QTest::newRow("accented") << QStringLiteral("É");
}

// Builds 7000 customers. Accounts are scattered by (i × 7919) mod 7001 and prefixed "cl" or "CL"
// by parity. Names cycle through Dupont i, École i and Martin. Tel is NULL when i is a multiple of
// 5, because the CASE has no ELSE.
void CatalogueListsTest::longListAcrossBatches() {
    QFETCH(QString, filter);
    CompanyFile big;
    big.dqd.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 7000)"
        " INSERT INTO Customers15 (Account, Customer, Address, Tel)"
        " SELECT CASE WHEN i % 2 THEN 'cl' ELSE 'CL' END || ((i * 7919) % 7001),"
        " CASE i % 3 WHEN 0 THEN 'Dupont ' || i WHEN 1 THEN 'École ' || i ELSE 'Martin' END,"
        " i || ' rue Haute' || char(13,10) || '75001 Paris', CASE WHEN i % 5 THEN i END FROM n;"));
    QList<ListRow> rows;
    ReadCustomers(big.dqd, filter, rows);

    QList<ListRow> expected;
    // The expected rows come from the engine's NoCase order and from foldedContains with the
    // trimmed filter, so the loading is checked against a plain row-by-row reading of the same
    // table.
    for (const QStringList& stored :
         big.dqd.query(QStringLiteral("SELECT Account, Customer, Address, Tel FROM Customers15 "
                                      "ORDER BY Account COLLATE NoCase;"))) {
        if (lists::foldedContains(stored[1], filter.trimmed()))
            expected << ListRow{stored[0], stored[1], lists::firstLine(stored[2]), stored[3]};
    }
    // The filters keep 2333 Dupont rows for "dup", 2334 École rows for "É" and 7000 rows with
    // none, so each list spans several batches.
    QVERIFY(expected.size() > 2000);
    QCOMPARE(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // QString equality treats a null and an empty text alike, so the nullness of Tel is
        // compared separately.
        if (rows[i] != expected[i] || rows[i][3].isNull() != expected[i][3].isNull())
            QFAIL(qPrintable(QStringLiteral("row %1: %2").arg(i).arg(rows[i].join(u'|'))));
    }
}

// The caller's work beside the reading runs once, before any row is made, also when the
// reading cannot start.
void CatalogueListsTest::meanwhile_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("message");
    QTest::newRow("rows read") << QString() << QString();
    QTest::newRow("a missing table") << "DROP TABLE Customers15;"
                                     << "no such table: Customers15";
    // "close" makes checkMeanwhile close the connection before the loading starts.
    QTest::newRow("no connection") << "close"
                                   << "Base de données non connectée";
}

// With "dup", the three customers CL1 to CL3 from init are the rows a successful loading must
// leave.
void CatalogueListsTest::meanwhile() {
    QFETCH(QString, setUp);
    QFETCH(QString, message);
    testing::checkMeanwhile(*file, setUp, message, 3,
                            [&](QList<ListRow>& rows, const std::function<void()>& meanwhile) {
                                ReadCustomers(file->dqd, QStringLiteral("dup"), rows, meanwhile);
                            });
}

QTEST_GUILESS_MAIN(CatalogueListsTest)
#include "test_catalogue_lists.moc"
