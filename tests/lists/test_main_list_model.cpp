// The main list's model: cell texts and styles per folder, row edits, header sorting and
// the header-click rule. QAbstractItemModelTester watches every change.
#include "lists/list_columns.h"
#include "lists/main_list_model.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QRandomGenerator>
#include <QTest>

using namespace vantrel::lists;

// Registers these types with Qt's meta-type system, so QTest::addColumn and QFETCH can hold a
// Folder, a sort order and a list of string lists in the data tables below.
Q_DECLARE_METATYPE(Folder)
Q_DECLARE_METATYPE(Qt::SortOrder)
Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

// Reads the shown order row by row from the top through key(r). rowEdits checks that key gives the
// first cell, so the sorting tests compare orders by this list of keys.
QStringList firstColumn(const MainListModel& model) {
    QStringList keys;
    for (int r = 0; r < model.rowCount(); ++r)
        keys << model.key(r);
    return keys;
}

// The rows sorted by plain text comparisons: the column by character codes, then the
// first column with Qt's case-insensitive comparison, a stable sort for the rest.
QList<ListRow> sortedByTextComparison(QList<ListRow> rows, int column, Qt::SortOrder order) {
    // A row shorter than the column reads as an empty text there, so a missing cell and an empty
    // cell rank alike.
    const auto cell = [](const ListRow& row, int c) { return c < row.size() ? row[c] : QString(); };
    std::stable_sort(rows.begin(), rows.end(), [&](const ListRow& x, const ListRow& y) {
        // For descending order both comparisons swap their operands instead of negating the
        // result. The comparator stays a strict weak ordering, so std::stable_sort keeps rows that
        // tie on the column and on the key (case aside) in their input order, in both directions.
        const ListRow& a = order == Qt::AscendingOrder ? x : y;
        const ListRow& b = order == Qt::AscendingOrder ? y : x;
        // Case-sensitive QString::compare goes by UTF-16 code units. So "D" (0x44) ranks before
        // "b" (0x62), and any capital A to Z ranks before any small letter.
        const int byColumn = QString::compare(cell(a, column), cell(b, column), Qt::CaseSensitive);
        // On the key column itself there is no tie-break: keys equal in every code unit keep their
        // input order.
        if (byColumn != 0 || column == 0)
            return byColumn < 0;
        // Ties are broken by the key with Qt's case folding, so "b" and "B" tie again and then
        // keep their input order.
        return QString::compare(cell(a, 0), cell(b, 0), Qt::CaseInsensitive) < 0;
    });
    return rows;
}

// The rows as the model shows them once given `rows` and sorted.
QList<ListRow> sortedByModel(MainListModel& model, const QList<ListRow>& rows, int column,
                             Qt::SortOrder order) {
    // setRows replaces whatever the model held, so each call sorts from the given loading order
    // and not from the result of an earlier sort.
    model.setRows(rows);
    model.sort(column, order);
    QList<ListRow> shown;
    for (int r = 0; r < model.rowCount(); ++r)
        shown << model.rowAt(r);
    return shown;
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills a table of rows, and the
// slot of the same name runs once per row.
class MainListModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cellStyles_data();
    void cellStyles();
    void rowEdits();
    void sorting_data();
    void sorting();
    void sortingTrickyTexts_data();
    void sortingTrickyTexts();
    void sortingLongListsWithSharedTexts_data();
    void sortingLongListsWithSharedTexts();
    void sortKeepsPersistentIndexes();
    void sortsInTurnWithEditsBetween_data();
    void sortsInTurnWithEditsBetween();
    void sortClicks_data();
    void sortClicks();

private:
    // Rebuilt in init before every test function. The tester, declared after it, is destroyed
    // first when the test object goes.
    std::unique_ptr<MainListModel> model;
    // Watches the model's signals and contents, and in QtTest mode turns any inconsistency into a
    // failure of the running test.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Replacing both objects before each test keeps the folder, rows and sort state of one test out of
// the next.
void MainListModelTest::init() {
    model = std::make_unique<MainListModel>();
    tester = std::make_unique<QAbstractItemModelTester>(
        model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void MainListModelTest::cellStyles_data() {
    // bold and tinted are column indexes. -1 matches no column, since the loop index never goes
    // below 0.
    QTest::addColumn<Folder>("folder");
    QTest::addColumn<int>("bold");
    QTest::addColumn<int>("tinted");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("alignments");
    // Alignments are stored as plain ints in the QList<int> column and turned back into
    // Qt::Alignment when compared.
    const int l = Qt::AlignLeft, c = Qt::AlignHCenter, r = Qt::AlignRight;
    QTest::newRow("quotes") << Folder::Quotes << 2 << 5
                            << QStringList{"No",      "Date",    "Client / Entreprise",
                                           "Imprimé", "Facturé", "Prix total"}
                            << QList<int>{l, l, l, c, c, r};
    QTest::newRow("invoices") << Folder::Invoices << 2 << 5
                              << QStringList{"No",       "Date",  "Client / Entreprise",
                                             "Imprimée", "Payée", "Total"}
                              << QList<int>{l, l, l, c, c, r};
    // Customers have no tinted column: -1 leaves every background invalid.
    QTest::newRow("customers") << Folder::Customers << 1 << -1
                               << QStringList{"Compte", "Client/Entreprise", "Adresse", "Téléphone"}
                               << QList<int>{l, l, l, r};
    QTest::newRow("articles") << Folder::Articles << 1 << 2
                              << QStringList{"Code", "Description", "Prix", "En stock"}
                              << QList<int>{l, l, r, r};
}

void MainListModelTest::cellStyles() {
    QFETCH(Folder, folder);
    QFETCH(int, bold);
    QFETCH(int, tinted);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, alignments);
    model->setFolder(folder);
    QCOMPARE(model->columnCount(), captions.size());
    // The distinct texts "cell 0", "cell 1" and so on show that each column's display text comes
    // from its own cell and not from a neighbour.
    ListRow row;
    for (int c = 0; c < captions.size(); ++c)
        row << QStringLiteral("cell %1").arg(c);
    model->setRows({row});
    for (int c = 0; c < captions.size(); ++c) {
        const QModelIndex index = model->index(0, c);
        QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), captions[c]);
        QCOMPARE(index.data().toString(), row[c]);
        // Every cell is centred vertically, whatever its horizontal alignment.
        QCOMPARE(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::Alignment(alignments[c]) | Qt::AlignVCenter);
        const QFont font = index.data(Qt::FontRole).value<QFont>();
        QCOMPARE(font.pointSize(), 9);
        QCOMPARE(font.bold(), c == bold);
        // Untinted cells return no background at all, an invalid QVariant, rather than a white or
        // transparent colour.
        const QVariant background = index.data(Qt::BackgroundRole);
        if (c == tinted)
            QCOMPARE(background.value<QColor>(), QColor(242, 242, 255));
        else
            QVERIFY(!background.isValid());
    }
}

void MainListModelTest::rowEdits() {
    // Trace: after setRows and appendRow the keys are CL1, CL2, CL3. updateRow(0) rewrites the
    // first row's other cells, and removeListRow(1) drops CL2, leaving CL1 and CL3.
    model->setFolder(Folder::Customers);
    model->setRows({{"CL1", "Dupont", "", ""}, {"CL2", "Durand", "", ""}});
    model->appendRow({"CL3", "Martin", "Lyon", "04"});
    model->updateRow(0, {"CL1", "Dupont et Fils", "Paris", "01"});
    model->removeListRow(1);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->rowAt(0), (ListRow{"CL1", "Dupont et Fils", "Paris", "01"}));
    QCOMPARE(model->key(1), QStringLiteral("CL3"));
    // Changing folder drops the rows along with the columns: Invoices then shows six columns and
    // no row.
    model->setFolder(Folder::Invoices); // new columns, no rows
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->columnCount(), 6);
}

// The second cells compare as plain text from their first character, so the leading day digits
// decide before month or year: texts starting 01, 02, 05, 09 and 31 give b, A, c, e, D.
void MainListModelTest::sorting_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("keys");
    // Rows: key, date, customer.
    QTest::newRow("dates as text, day first")
        << 1 << Qt::AscendingOrder << QStringList{"b", "A", "c", "e", "D"};
    // Code units put the all-capital text before the capitalised one (U 0x55 before u 0x75), and
    // that before the three all-small ones. This gives e, A, then the three tied rows ordered b,
    // c, D by the key without case.
    QTest::newRow("by character codes: capitals first")
        << 2 << Qt::AscendingOrder << QStringList{"e", "A", "b", "c", "D"};
    // Descending reverses both comparisons: the three tied small-letter rows come first, ordered
    // D, c, b, then A and e.
    QTest::newRow("ties by the key without case, descending")
        << 2 << Qt::DescendingOrder << QStringList{"D", "c", "b", "A", "e"};
    // On the key column capitals rank first by code alone: A, D, then b, c, e.
    QTest::newRow("the key itself by codes")
        << 0 << Qt::AscendingOrder << QStringList{"A", "D", "b", "c", "e"};
    QTest::newRow("the key descending")
        << 0 << Qt::DescendingOrder << QStringList{"e", "c", "b", "D", "A"};
}

void MainListModelTest::sorting() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, keys);
    // These rows hold three cells though Invoices shows six columns; the sorts in this test use
    // only columns 0 to 2.
    model->setFolder(Folder::Invoices);
    model->setRows({{"c", "05/12/2026", "dupont"},
                    {"A", "02/01/2027", "Dupont"},
                    {"b", "01/12/2026", "dupont"},
                    {"D", "31/12/2026", "dupont"},
                    {"e", "09/02/2027", "DUPONT"}});
    model->sort(column, order);
    QCOMPARE(firstColumn(*model), keys);
}

void MainListModelTest::sortingTrickyTexts_data() {
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ascending"); // the keys; descending is checked too
    // All second cells are "x", so the order comes from the key without case. E and e tie and keep
    // their loading order, as do é and É, and é (0xE9) ranks after f.
    QTest::newRow("accents outside A to Z fold as Qt folds them")
        << QList<QStringList>{{"é", "x"}, {"E", "x"}, {"É", "x"}, {"e", "x"}, {"f", "x"}} << 1
        << QStringList{"E", "e", "f", "é", "É"};
    // By code units alone: E 0x45, e 0x65, f 0x66, É 0xC9, é 0xE9.
    QTest::newRow("the key column itself by codes")
        << QList<QStringList>{{"é", "x"}, {"E", "x"}, {"É", "x"}, {"e", "x"}, {"f", "x"}} << 0
        << QStringList{"E", "e", "f", "É", "é"};
    // The three "2" rows tie in the column and, without case, in the key, so they stay b, B, b in
    // both directions. Their third cells tell the first b from the last.
    QTest::newRow("equal keys keep their loading order")
        << QList<QStringList>{{"b", "2", "first"}, {"A", "1"}, {"B", "2", "second"}, {"b", "2"}}
        << 1 << QStringList{"A", "b", "B", "b"};
    // The missing cell of key a and the three empty cells tie, ordered "", a, b, C by key; the row
    // holding x comes last.
    QTest::newRow("empty texts and missing cells read alike")
        << QList<QStringList>{{"b", ""}, {"a"}, {"", "x"}, {"C", ""}, {"", ""}} << 1
        << QStringList{"", "a", "b", "C", ""};
    // A text ranks before any longer text it begins, and at the first differing character d beats
    // t. This gives 4, 2, 3, 5, 1, with the two equal texts ordered 3 before 5 by key.
    QTest::newRow("texts alike in their first characters")
        << QList<QStringList>{{"1", "Dupont SARL"},
                              {"2", "Dupont"},
                              {"3", "Dupont SA"},
                              {"4", "Dupond"},
                              {"5", "Dupont SA"}}
        << 1 << QStringList{"4", "2", "3", "5", "1"};
    // A NUL counts as a character like any other: "a" comes before "ab", which comes before "ab"
    // followed by NUL, since a prefix ranks first.
    QTest::newRow("a NUL character after a shorter text")
        << QList<QStringList>{{"1", QStringLiteral("ab") + QChar(0)}, {"2", "ab"}, {"3", "a"}} << 1
        << QStringList{"3", "2", "1"};
    // All rows tie on "x", so the keys decide without case, character by character. The bare
    // prefix leads, and after the shared start "0" beats "1", so the key ending 0011 precedes the
    // one ending 010.
    QTest::newRow("keys alike in their first characters")
        << QList<QStringList>{{"FA-2026-010", "x"},
                              {"fa-2026-001", "x"},
                              {"FA-2026-0011", "x"},
                              {"FA-2026", "x"}}
        << 1 << QStringList{"FA-2026", "fa-2026-001", "FA-2026-0011", "FA-2026-010"};
    // Without case, Œ and œ fold together, and o (0x6F) ranks before œ (0x153), so the spelled-out
    // form leads. Then -1, -10 and -2 follow as text.
    QTest::newRow("keys beyond Latin-1 alike in their first characters")
        << QList<QStringList>{{"œuvre-2", "x"},
                              {"Œuvre-10", "x"},
                              {"Oeuvre", "x"},
                              {"œuvre-1", "x"}}
        << 1 << QStringList{"Oeuvre", "œuvre-1", "Œuvre-10", "œuvre-2"};
    // ß does not fold to ss here: SS and ss tie and keep their loading order, and ß (0xDF) follows
    // z. The two four-byte letters are held as surrogate pairs, whose code units are all above
    // 0xDF, so they rank last.
    QTest::newRow("letters outside the first plane and sharp s")
        << QList<QStringList>{{QString::fromUtf8("\xF0\x90\x90\x80"), "x"},
                              {"z", "x"},
                              {QString::fromUtf8("\xF0\x90\x90\xA8"), "x"},
                              {"ß", "x"},
                              {"SS", "x"},
                              {"ss", "x"}}
        << 1 << QStringList{"SS",
                            "ss",
                            "z",
                            "ß",
                            QString::fromUtf8("\xF0\x90\x90\x80"),
                            QString::fromUtf8("\xF0\x90\x90\xA8")};
}

void MainListModelTest::sortingTrickyTexts() {
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, column);
    QFETCH(QStringList, ascending);
    model->setFolder(Folder::Invoices);
    // Both orders are checked against the reference sort; the expected keys are given for
    // ascending order only.
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        QCOMPARE(sortedByModel(*model, rows, column, order),
                 sortedByTextComparison(rows, column, order));
        // firstColumn reads the model right after the ascending sort, while it still holds that
        // result.
        if (order == Qt::AscendingOrder)
            QCOMPARE(firstColumn(*model), ascending);
    }
}

void MainListModelTest::sortingLongListsWithSharedTexts_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rowCount");
    // From 20 000 rows on, two threads read half of the rows each.
    for (const int rowCount : {5000, 30001}) {
        // 5000 rows stay below the 20 000 mark. 30001 is odd, so its two halves cannot be equal.
        QTest::addRow("%d rows by the key", rowCount) << 0 << rowCount;
        QTest::addRow("%d rows by a column of few texts, most stored once and shared", rowCount)
            << 1 << rowCount;
        QTest::addRow("%d rows by a column of many texts", rowCount) << 2 << rowCount;
    }
}

// A list as the loading makes it: the repeated names are one shared copy, but the same
// name can also come as a copy of its own. Equal texts rank alike wherever they are
// stored, and the many rows equal in the column are ordered by their key.
void MainListModelTest::sortingLongListsWithSharedTexts() {
    QFETCH(int, column);
    QFETCH(int, rowCount);
    // A fixed seed makes every run build the same rows.
    QRandomGenerator random(20261212);
    const QStringList names{"Dupont", "dupont", "Dupont SA", "Éric", "éric", "", "Zoé", "Dupond"};
    QStringList keys;
    // This makes 800 keys, each number in an upper-case and a lower-case form. Rows equal in the
    // column often tie on the key too, and must keep their loading order.
    for (int k = 0; k < 400; ++k)
        keys << QStringLiteral("FA-%1").arg(k) << QStringLiteral("fa-%1").arg(k);
    QList<ListRow> rows;
    for (int r = 0; r < rowCount; ++r) {
        // name refers into names, so assigning it to cell shares its string data through Qt's
        // implicit sharing.
        const QString& name = names[random.bounded(int(names.size()))];
        // One row in four holds a copy of the name stored apart from the others.
        const QString cell = random.bounded(4) == 0 ? QString(name.constData(), name.size()) : name;
        // The third cell holds amounts from 0,00 to 2999,00 as text, giving the column of many
        // texts. They compare as text, so 10,00 precedes 9,00.
        rows.append({keys[random.bounded(int(keys.size()))], cell,
                     QString::number(random.bounded(3000)) + QStringLiteral(",00")});
    }
    model->setFolder(Folder::Invoices);
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        QCOMPARE(sortedByModel(*model, rows, column, order),
                 sortedByTextComparison(rows, column, order));
    }
}

void MainListModelTest::sortKeepsPersistentIndexes() {
    // Rows equal in both keys keep their loading order, and a selected row stays selected.
    model->setFolder(Folder::Invoices);
    model->setRows(
        {{"x", "2", "second"}, {"y", "1", ""}, {"x", "2", "first"}, {"X", "2", "third"}});
    const QPersistentModelIndex selected = model->index(0, 2);
    // Trace: descending on column 1 puts the three "2" rows first. x, x and X tie without case and
    // keep the loading order second, first, third, then y comes last. The persistent index on
    // second stays at row 0.
    model->sort(1, Qt::DescendingOrder);
    QCOMPARE(firstColumn(*model), (QStringList{"x", "x", "X", "y"}));
    QCOMPARE(model->rowAt(0).value(2), QStringLiteral("second"));
    QCOMPARE(model->rowAt(1).value(2), QStringLiteral("first"));
    QCOMPARE(selected.row(), 0);
    // Ascending starts from the order the last sort left: y moves to the top, and the row holding
    // second moves to row 1, followed by its persistent index.
    model->sort(1, Qt::AscendingOrder);
    QCOMPARE(model->rowAt(selected.row()).value(2), QStringLiteral("second"));
    QCOMPARE(selected.row(), 1);
}

// Sorts one after the other, by the same or other columns, with row edits between
// them: each gives the order of a plain sort of the rows as they stand, whatever the
// sorts before it kept of the rows.
void MainListModelTest::sortsInTurnWithEditsBetween_data() {
    // Each step: "sort C A|D", "update R", "append", "remove R" or "replace".
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("the same column both ways")
        << QStringList{"sort 1 D", "sort 1 A", "sort 1 D", "sort 1 A"};
    QTest::newRow("columns in turn")
        << QStringList{"sort 1 D", "sort 2 D", "sort 0 A", "sort 1 A", "sort 2 A", "sort 0 D"};
    QTest::newRow("a name changed between two sorts")
        << QStringList{"sort 1 D", "update 3", "sort 1 D", "sort 2 A", "update 0", "sort 1 A"};
    QTest::newRow("a key changed between two sorts")
        << QStringList{"sort 1 A", "sort 0 A", "update 7", "sort 1 A", "sort 0 A"};
    QTest::newRow("rows added and removed between sorts") << QStringList{
        "sort 1 D", "append", "sort 1 D", "remove 2", "sort 1 A", "remove 0", "sort 0 D"};
    QTest::newRow("new rows") << QStringList{"sort 1 D", "sort 0 A", "replace", "sort 1 D",
                                             "sort 0 A"};
}

void MainListModelTest::sortsInTurnWithEditsBetween() {
    QFETCH(QStringList, steps);
    // A fixed seed makes every run draw the same rows and edits.
    QRandomGenerator random(20261213);
    const QStringList names{"Dupont", "dupont", "Éric", "Zoé", "", "Martin"};
    // Keys from 60 numbers, six names and numbers below 20 give heavy ties in every column.
    const auto someRow = [&] {
        return ListRow{QStringLiteral("FA-%1").arg(random.bounded(60)),
                       names[random.bounded(int(names.size()))],
                       QString::number(random.bounded(20))};
    };
    // Each batch has 300 rows, drawn for the first load and for each "replace" step.
    const auto someRows = [&] {
        QList<ListRow> rows;
        for (int r = 0; r < 300; ++r)
            rows << someRow();
        return rows;
    };
    model->setFolder(Folder::Invoices);
    model->setRows(someRows());
    for (const QString& step : steps) {
        const QStringList words = step.split(u' ');
        // The reference sorts the rows as they stand before this step. So ties must keep the order
        // left by earlier sorts and edits, not the loading order.
        QList<ListRow> before;
        for (int r = 0; r < model->rowCount(); ++r)
            before << model->rowAt(r);
        if (words[0] == QLatin1String("sort")) {
            const int column = words[1].toInt();
            const Qt::SortOrder order =
                words[2] == QLatin1String("A") ? Qt::AscendingOrder : Qt::DescendingOrder;
            model->sort(column, order);
            QList<ListRow> shown;
            for (int r = 0; r < model->rowCount(); ++r)
                shown << model->rowAt(r);
            // The step text is the failure message, naming the step whose order differed.
            QVERIFY2(shown == sortedByTextComparison(before, column, order), qPrintable(step));
        } else if (words[0] == QLatin1String("update")) {
            // update replaces row R with a fresh random row. Both update and remove count R in the
            // order the model holds after earlier sorts.
            model->updateRow(words[1].toInt(), someRow());
        } else if (words[0] == QLatin1String("append")) {
            model->appendRow(someRow());
        } else if (words[0] == QLatin1String("remove")) {
            model->removeListRow(words[1].toInt());
        } else {
            // Any other first word, here "replace", loads 300 new rows.
            model->setRows(someRows());
        }
    }
}

void MainListModelTest::sortClicks_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("orders"); // 0 ascending, 1 descending
    QTest::newRow("first click descends") << QList<int>{3} << QList<int>{1};
    QTest::newRow("same header reverses") << QList<int>{3, 3, 3} << QList<int>{1, 0, 1};
    // Trace: 3 descends, 3 again ascends, then 1 is another column and keeps ascending, and so
    // does 4.
    QTest::newRow("another header keeps the direction")
        << QList<int>{3, 3, 1, 4} << QList<int>{1, 0, 0, 0};
    // Trace: 0 descends and 2 keeps descending. 0 after 2 is again another column and keeps
    // descending, and only the second 0 in a row reverses to ascending.
    QTest::newRow("back to an earlier header keeps it too")
        << QList<int>{0, 2, 0, 0} << QList<int>{1, 1, 1, 0};
}

void MainListModelTest::sortClicks() {
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, orders);
    // A rule that has had no click yet makes its first click descend.
    SortClicks rule;
    for (qsizetype i = 0; i < clicks.size(); ++i) {
        // click returns the new order. Qt::AscendingOrder is 0 and Qt::DescendingOrder is 1,
        // matching the data's codes, and column() and order() then report the state the click
        // left.
        QCOMPARE(int(rule.click(clicks[i])), orders[i]);
        QCOMPARE(rule.column(), clicks[i]);
        QCOMPARE(int(rule.order()), orders[i]);
    }
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(MainListModelTest)
#include "test_main_list_model.moc"
