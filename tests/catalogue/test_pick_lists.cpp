// The customer and VAT pick lists: what they offer, how the search narrows it, and
// what choosing a row gives back.
#include "catalogue/cust_hint_form.h"
#include "catalogue/customers.h"
#include "catalogue/vat_hint_form.h"
#include "db/connection.h"
#include "db/schema.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::catalogue;

// One database file, created in initTestCase, is shared by every test, so the five customers are
// seeded once for all of them.
class PickListsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    db::Connection dqd;

    // Collects column 1, the name, of each table row in order, so a test compares both which names
    // the search leaves and their order.
    QStringList names(const PickWindow& pick) {
        QStringList shown;
        for (int r = 0; r < pick.PicksView()->rowCount(); ++r)
            shown << pick.PicksView()->item(r, 1)->text();
        return shown;
    }

private Q_SLOTS:
    void initTestCase() {
        dqd.create(dir.filePath(QStringLiteral("picks.vtdb")));
        dqd.exec(db::currentTableStatements().join(QString()));
        // The lower-case account 'cl001' and the names that differ only by case or accent feed the
        // ordering and folding rows below.
        dqd.exec(
            QStringLiteral("INSERT INTO Customers15 VALUES ('CL003','DUPONT SA','1 place "
                           "Haute','01','02','d@sa.fr','n');"
                           "INSERT INTO Customers15 VALUES ('cl001','Dupont','','','','','');"
                           "INSERT INTO Customers15 VALUES ('CL002','Élise Martin','','','','','');"
                           "INSERT INTO Customers15 VALUES ('CL010','ÉLISE','','','','','');"
                           "INSERT INTO Customers15 VALUES ('CL100','Durand','','','','','');"));
    }

    void customerSearch_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        // The full list is in account order with case ignored: cl001, CL002, CL003, CL010, CL100.
        // That is neither insertion order nor name order.
        QTest::newRow("nothing") << ""
                                 << QStringList{"Dupont", "Élise Martin", "DUPONT SA", "ÉLISE",
                                                "Durand"};
        // The search matches anywhere in the name, ignoring the case of A to Z.
        QTest::newRow("dupont") << "dupont" << QStringList{"Dupont", "DUPONT SA"};
        // Blanks around the search are trimmed, so "  dup " acts as "dup".
        QTest::newRow("blanks around") << "  dup " << QStringList{"Dupont", "DUPONT SA"};
        // Only A to Z are folded: a small é never meets a capital É.
        QTest::newRow("élise") << "élise" << QStringList{};
        // The capital É search matches both names that start with É.
        QTest::newRow("ÉLISE") << "ÉLISE" << QStringList{"Élise Martin", "ÉLISE"};
        // A search of blanks alone trims to empty and shows every customer.
        QTest::newRow("blanks only")
            << "   " << QStringList{"Dupont", "Élise Martin", "DUPONT SA", "ÉLISE", "Durand"};
        // Only names are searched, so an account number matches nothing.
        QTest::newRow("an account is not a name") << "CL003" << QStringList{};
    }

    void customerSearch() {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        Tcusthintform pick(dqd);
        pick.fill();
        pick.show(); // showing empties the search field
        QVERIFY(pick.nameedit()->text().isEmpty());
        // Setting the text alone narrows the list; no key press or button is needed.
        pick.nameedit()->setText(search);
        QCOMPARE(names(pick), shown);
        QCOMPARE(pick.PicksView()->horizontalHeaderItem(0)->text(), QStringLiteral("Compte No"));
        // The name column is 260 pixels wide.
        QCOMPARE(pick.PicksView()->columnWidth(1), 260);
        pick.hide();
    }

    void choosingARowClosesWithIt() {
        Tcusthintform pick(dqd);
        pick.fill();
        pick.show();
        // "SA" leaves only DUPONT SA, so row 0 is CL003.
        pick.nameedit()->setText(QStringLiteral("SA"));
        QTest::mouseClick(pick.PicksView()->viewport(), Qt::LeftButton, {},
                          pick.PicksView()->visualItemRect(pick.PicksView()->item(0, 1)).center());
        QVERIFY(!pick.isVisible());
        QCOMPARE(pick.result(), int(QDialog::Accepted));
        // Clicking a name cell accepts and hides the dialog. chosen then holds that row's account
        // and name.
        QCOMPARE(pick.chosen().value(), (QStringList{"CL003", "DUPONT SA"}));
        // The chosen account then gives the address and e-mail seeded for CL003.
        const std::optional<Contact> contact = readContact(dqd, QStringLiteral("CL003"));
        QVERIFY(contact);
        QCOMPARE(contact->address, QStringLiteral("1 place Haute"));
        QCOMPARE(contact->email, QStringLiteral("d@sa.fr"));

        pick.show(); // a new showing forgets the earlier choice
        QVERIFY(!pick.chosen());
        // Closing with the close button accepts nothing, so chosen stays empty.
        pick.closeButton()->click();
        QVERIFY(!pick.chosen());
    }

    void vatRatesAlwaysOfferExemption() {
        TVatHintForm pick;
        // The two rates given become rows 0 and 1, in that order; the exemption row at 0,00 is
        // appended after them, giving three rows. There is no search field.
        pick.fill(QStringLiteral("20,00"), QStringLiteral("5,50"));
        QCOMPARE(pick.PicksView()->rowCount(), 3);
        QCOMPARE(pick.PicksView()->item(2, 0)->text(), QStringLiteral("Exonéré"));
        QCOMPARE(pick.PicksView()->item(2, 1)->text(), QStringLiteral("0,00"));
        QCOMPARE(pick.PicksView()->item(1, 1)->text(), QStringLiteral("5,50"));
        QVERIFY(!pick.searchField());
        pick.show();
        // Choosing row 2 gives the exemption, whose rate text is in column 1.
        pick.chooseRow(2);
        QCOMPARE(pick.chosen()->value(1), QStringLiteral("0,00"));
    }

    void placedUnderItsField() {
        QWidget caller;
        auto* field = new QLineEdit(&caller);
        field->setGeometry(30, 40, 200, 24);
        // The caller is moved and shown so that mapToGlobal differs from the local position.
        caller.move(100, 100);
        caller.show();
        TVatHintForm pick;
        pick.placeBelow(field);
        // The picker's top-left goes to the field's bottom-left in screen coordinates; the field
        // is 24 pixels high.
        QCOMPARE(pick.pos(), field->mapToGlobal(QPoint(0, 24)));
    }
};

// The picker widgets need a full application object.
QTEST_MAIN(PickListsTest)
#include "test_pick_lists.moc"
