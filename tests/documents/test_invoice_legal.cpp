// An invoice's legal data: the defaults of an invoice without its row, the row written
// with the invoice (and its copy of the customer's identifiers), following the number
// and going with the invoice.
#include "catalogue/customer_identity.h"
#include "catalogue/customers.h"
#include "documents/deletion.h"
#include "documents/document_store.h"
#include "documents/invoice_legal.h"
#include "settings/legal_settings.h"
#include "support/company_file.h"
#include "support/test_files.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::documents;

namespace {

// Two decimals and the euro sign; every insert and update below passes this same format.
const MoneyFormat euro = MoneyFormat::fromSettings("2", "€");
// Customer addresses are two lines joined by CRLF, the second holding postcode and city; the tests
// expect "Paris" and "Lyon" to come back from them as the buyer's city.
const QString crlf = QStringLiteral("\r\n");

// Builds an invoice with a single line (one "Pose" at 100 at 20,00 %) and no terms; its number,
// customer name and date are the same values the legal lookups below receive.
Document invoice(const QString& num, const QString& customer, const QString& date) {
    Document d;
    d.num = num;
    d.customer = customer;
    d.date = date;
    d.items = {makeLineItem("", "Pose", "1", 100.0L, "20,00", euro)};
    return d;
}

// Flattens the buyer to kind|SIREN|city|country, or "(aucun)" when there is none, so one
// comparison checks all four fields and the absent case; an empty field leaves an empty segment,
// as in "Entreprise|404483030||".
QString buyerText(const std::optional<catalogue::CustomerIdentity>& b) {
    if (!b)
        return QStringLiteral("(aucun)");
    return QStringList{kindWord(b->kind), b->siren, b->city, b->country}.join('|');
}

} // namespace

// Each test gets a new company file from init() and drops it in cleanup(), so rows written by one
// test never reach the next.
class InvoiceLegalTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::CompanyFileBase> file;

    // Read again on each call, so a change to CompanyLegal30 made during a test is seen by the
    // next resolved().
    settings::CompanyLegal company() { return settings::readCompanyLegal(file->dqd); }

    // Takes the customer before the date, while resolveInvoiceLegal takes the date before the
    // customer; the helper swaps them.
    InvoiceLegal resolved(const QString& num, const QString& customer, const QString& date) {
        return resolveInvoiceLegal(file->dqd, num, date, customer, company());
    }

    // Dereferences the identity without a check, so the account must already have one; the two
    // customers inserted in init() do.
    void setSiren(const QString& account, const QString& siren) {
        catalogue::CustomerIdentity c = *catalogue::readCustomerIdentity(file->dqd, account);
        c.siren = siren;
        catalogue::writeCustomerIdentity(file->dqd, account, c);
    }

private Q_SLOTS:
    // Company terms are 45 days and goods. Both customers are named Dupont, so a lookup by name
    // must choose between CL001 (Paris) and CL002 (Lyon), and their different SIRENs show which
    // one it took.
    void init() {
        file = std::make_unique<testing::CompanyFileBase>("invoices.vtdb");
        file->insert("CompanyLegal30", {"PaymentDays", "Nature"}, {"45", "Biens"});
        catalogue::insertCustomer(
            file->dqd, {"CL001", "Dupont", "3 rue Haute" + crlf + "75001 Paris", "", "", "", ""});
        catalogue::insertCustomer(
            file->dqd,
            {"CL002", "Dupont", "Place Bellecour" + crlf + "69002 Lyon", "", "", "", ""});
        setSiren("CL001", "404483030");
        setSiren("CL002", "732829320");
    }
    void cleanup() { file.reset(); }

    void invoiceWithoutItsRow_data();
    void invoiceWithoutItsRow();
    void saveCopiesTheCustomer();
    void pickedAccountComesFirst();
    void termsAtSave_data();
    void termsAtSave();
    void damagedRowTakesDefaults();
    void rowFollowsTheNumber();
    void rowGoesWithTheInvoice();
};

// The expected due date is the invoice date plus the company's 45 days; a date that cannot be read
// gives no due date, while the buyer is still found by name.
void InvoiceLegalTest::invoiceWithoutItsRow_data() {
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("buyer");

    // 31/12/2026 plus 45 days: 31 days reach 31/01/2027 and 14 more give 14/02/2027; the buyer is
    // CL001, the first of the two Dupont accounts.
    QTest::newRow("first customer of the name") << "Dupont"
                                                << "31/12/2026"
                                                << "14/02/2027"
                                                << "Entreprise|404483030|Paris|FR";
    // February 2027 has 28 days, so 01/02/2027 plus 45 days is 01/03 plus 17, that is 18/03/2027;
    // "Dupond" matches no customer.
    QTest::newRow("no customer of the name") << "Dupond"
                                             << "01/02/2027"
                                             << "18/03/2027"
                                             << "(aucun)";
    QTest::newRow("blank date") << "Dupont"
                                << " "
                                << ""
                                << "Entreprise|404483030|Paris|FR";
    // Day 32 and month 13 make the date invalid, so no due date is derived from it.
    QTest::newRow("damaged date") << "Dupont"
                                  << "32/13/2026"
                                  << ""
                                  << "Entreprise|404483030|Paris|FR";
}

// Invoices saved before this version: the company's terms and today's customer data.
void InvoiceLegalTest::invoiceWithoutItsRow() {
    QFETCH(QString, customer);
    QFETCH(QString, date);
    // No invoice "7" was saved, so there is no legal row and every value is a default.
    const InvoiceLegal legal = resolved("7", customer, date);
    QVERIFY(!legal.stored);
    QTEST(legal.terms.dueDate, "due");
    QCOMPARE(legal.terms.nature, OperationNature::Goods);
    // The delivery date has no default: without a row it stays empty.
    QCOMPARE(legal.terms.deliveryDate, QString());
    QTEST(buyerText(legal.buyer), "buyer");
}

// An issued invoice keeps the identifiers it was saved with; saving it again takes the
// customer's new ones.
void InvoiceLegalTest::saveCopiesTheCustomer() {
    // Saving copies CL001's identifiers into the invoice's legal row as they stand at this point.
    insertDocument(file->dqd, DocumentKind::Invoice, invoice("1", "Dupont", "10/12/2026"), euro);
    catalogue::CustomerIdentity changed = *catalogue::readCustomerIdentity(file->dqd, "CL001");
    changed.siren = "552100554";
    changed.postcode = "59000";
    changed.city = "Lille";
    catalogue::writeCustomerIdentity(file->dqd, "CL001", changed);
    // This still reads the saved copy, so the SIREN and city changed above do not show.
    InvoiceLegal legal = resolved("1", "Dupont", "10/12/2026");
    QVERIFY(legal.stored);
    QCOMPARE(buyerText(legal.buyer), QStringLiteral("Entreprise|404483030|Paris|FR"));

    // Saving again, even with the document read back unchanged, copies the customer's current
    // identifiers over the old ones; "1" is the number the invoice had before the update.
    updateDocument(file->dqd, DocumentKind::Invoice,
                   *readDocument(file->dqd, DocumentKind::Invoice, "1"), "1", euro);
    legal = resolved("1", "Dupont", "10/12/2026");
    QCOMPARE(buyerText(legal.buyer), QStringLiteral("Entreprise|552100554|Lille|FR"));

    // Without any customer of that name the copy is empty, and stays so.
    insertDocument(file->dqd, DocumentKind::Invoice, invoice("2", "Passant", "10/12/2026"), euro);
    // A customer created after the save does not fill the invoice's empty copy, because resolving
    // reads the stored row.
    catalogue::insertCustomer(file->dqd, {"CL003", "Passant", "", "", "", "", ""});
    QCOMPARE(buyerText(resolved("2", "Passant", "10/12/2026").buyer), QStringLiteral("(aucun)"));
}

void InvoiceLegalTest::pickedAccountComesFirst() {
    Document d = invoice("1", "Dupont", "10/12/2026");
    // An account picked on the invoice wins over the name lookup, which would give CL001.
    d.customerAccount = "CL002";
    insertDocument(file->dqd, DocumentKind::Invoice, d, euro);
    QCOMPARE(buyerText(resolved("1", "Dupont", "10/12/2026").buyer),
             QStringLiteral("Entreprise|732829320|Lyon|FR"));
    // An account that no longer exists falls back on the name.
    d.customerAccount = "CL404";
    // CL404 has no customer row, so the buyer comes from the name Dupont again, that is from
    // CL001.
    updateDocument(file->dqd, DocumentKind::Invoice, d, "1", euro);
    QCOMPARE(buyerText(resolved("1", "Dupont", "10/12/2026").buyer),
             QStringLiteral("Entreprise|404483030|Paris|FR"));
}

// The due and delivery dates as typed, then as stored. Dates are stored as dd/MM/yyyy, an empty
// due date becomes the invoice date 10/12/2026 plus 45 days, and a delivery on the invoice date is
// stored empty.
void InvoiceLegalTest::termsAtSave_data() {
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("delivery");
    QTest::addColumn<QString>("storedDue");
    QTest::addColumn<QString>("storedDelivery");

    QTest::newRow("typed") << "05/01/2027"
                           << "30/11/2026"
                           << "05/01/2027"
                           << "30/11/2026";
    // Single-digit days and months are padded: 5/1/2027 is stored as 05/01/2027.
    QTest::newRow("short forms") << "5/1/2027"
                                 << "1/12/2026"
                                 << "05/01/2027"
                                 << "01/12/2026";
    // 10/12/2026 plus 45 days: 21 days reach 31/12/2026, and 24 more give 24/01/2027.
    QTest::newRow("empty due date: the terms") << ""
                                               << ""
                                               << "24/01/2027"
                                               << "";
    // A due date earlier than the invoice date is not corrected.
    QTest::newRow("due before the date is kept") << "01/12/2026"
                                                 << ""
                                                 << "01/12/2026"
                                                 << "";
    QTest::newRow("delivery on the invoice date") << ""
                                                  << "10/12/2026"
                                                  << "24/01/2027"
                                                  << "";
}

void InvoiceLegalTest::termsAtSave() {
    QFETCH(QString, due);
    QFETCH(QString, delivery);
    Document d = invoice("1", "Dupont", "10/12/2026");
    // The four terms are due date, delivery date, nature and buyer reference; Both is stored as
    // "Biens et services" even though the company's default nature is goods.
    d.terms = InvoiceTerms{due, delivery, OperationNature::Both, "BC-2026/118"};
    insertDocument(file->dqd, DocumentKind::Invoice, d, euro);
    QFETCH(QString, storedDue);
    QFETCH(QString, storedDelivery);
    // Reads the file with the sqlite3 tool, apart from the program's connection, and expects
    // exactly one row in InvoicesLegal30 with its columns joined by '|'.
    QCOMPARE(
        testing::sqlite3Cli(file->path, "SELECT DueDate, DeliveryDate, Nature, BuyerRef "
                                        "FROM InvoicesLegal30;"),
        QStringLiteral("%1|%2|Biens et services|BC-2026/118\n").arg(storedDue, storedDelivery));
    // The resolved terms are the stored ones, not recomputed from the company's 45 days.
    const InvoiceLegal legal = resolved("1", "Dupont", "10/12/2026");
    QCOMPARE(legal.terms.dueDate, storedDue);
    QCOMPARE(legal.terms.deliveryDate, storedDelivery);
}

// A row written directly: "abc" is no date, 31/02 does not exist, "Travaux" is not a known nature,
// and no buyer city or country is given.
void InvoiceLegalTest::damagedRowTakesDefaults() {
    file->insert("InvoicesLegal30",
                 {"Num", "DueDate", "DeliveryDate", "Nature", "BuyerKind", "BuyerSiren"},
                 {"7", "abc", "31/02/2026", "Travaux", "Entreprise", "404483030"});
    // "Inconnu" matches no customer, so any buyer data can only come from the row.
    const InvoiceLegal legal = resolved("7", "Inconnu", "31/12/2026");
    // The row still counts as stored even though its values are unreadable; each value falls back
    // on its default separately.
    QVERIFY(legal.stored);
    // This is the default due date: 31/12/2026 plus 45 days.
    QCOMPARE(legal.terms.dueDate, QStringLiteral("14/02/2027"));
    QCOMPARE(legal.terms.deliveryDate, QString());
    QCOMPARE(legal.terms.nature, OperationNature::Goods);
    // Kind and SIREN come from the row; city and country stay empty rather than being filled from
    // a customer.
    QCOMPARE(buyerText(legal.buyer), QStringLiteral("Entreprise|404483030||"));
}

// A change of number takes the row along, with the terms the dialog did not give.
void InvoiceLegalTest::rowFollowsTheNumber() {
    Document d = invoice("007", "Dupont", "10/12/2026");
    // The reference holds an apostrophe, which must reach the stored row unchanged.
    d.terms = InvoiceTerms{"20/12/2026", "", OperationNature::Services, "Réf. l'atelier"};
    insertDocument(file->dqd, DocumentKind::Invoice, d, euro);
    d.num = "8";
    // The edit gives no terms, so the stored ones are kept; the "007" passed below is the number
    // being replaced.
    d.terms.reset();
    updateDocument(file->dqd, DocumentKind::Invoice, d, "007", euro);
    // Only one row remains, now under 8, with the due date, nature and reference that were saved
    // under 007.
    QCOMPARE(testing::sqlite3Cli(file->path,
                                 "SELECT Num, DueDate, Nature, BuyerRef FROM InvoicesLegal30;"),
             QStringLiteral("8|20/12/2026|Services|Réf. l'atelier\n"));
    // A later change of the company's terms does not move the stored due date.
    file->dqd.exec("UPDATE CompanyLegal30 SET PaymentDays = '10';");
    QCOMPARE(resolved("8", "Dupont", "10/12/2026").terms.dueDate, QStringLiteral("20/12/2026"));
}

void InvoiceLegalTest::rowGoesWithTheInvoice() {
    // Invoices 1 and 2 and a quote 1 are saved; the quote shares its number with invoice 1, and
    // each is deleted through its own folder.
    insertDocument(file->dqd, DocumentKind::Invoice, invoice("1", "Dupont", "10/12/2026"), euro);
    insertDocument(file->dqd, DocumentKind::Invoice, invoice("2", "Dupont", "10/12/2026"), euro);
    insertDocument(file->dqd, DocumentKind::Quote, invoice("1", "Dupont", "10/12/2026"), euro);
    deleteByKey(file->dqd, lists::Folder::Quotes, "1");
    deleteByKey(file->dqd, lists::Folder::Invoices, "1");
    // Only invoice 2's legal row is left.
    QCOMPARE(testing::sqlite3Cli(file->path, "SELECT Num FROM InvoicesLegal30;"),
             QStringLiteral("2\n"));
    // Deleting the customer removes its identity row from CustomersLegal30, but not the copy in
    // invoice 2's row, as checked next.
    deleteByKey(file->dqd, lists::Folder::Customers, "CL001");
    QCOMPARE(testing::sqlite3Cli(file->path, "SELECT Account FROM CustomersLegal30;"),
             QStringLiteral("CL002\n"));
    // The invoice keeps its copy.
    QCOMPARE(buyerText(resolved("2", "Dupont", "10/12/2026").buyer),
             QStringLiteral("Entreprise|404483030|Paris|FR"));
}

QTEST_GUILESS_MAIN(InvoiceLegalTest)
#include "test_invoice_legal.moc"
