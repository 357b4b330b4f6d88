// A customer's legal identifiers: defaults read from its address and e-mail, the stored
// row over them, and the row following the customer's account number.
#include "catalogue/customer_identity.h"
#include "catalogue/customers.h"
#include "support/company_file.h"
#include "support/test_files.h"

#include <QTest>

using namespace vantrel;
using namespace vantrel::catalogue;

namespace {

// Address fixtures join their lines with CR LF. The rows show that a one-line address gives no
// postcode or city, so the place defaults come from the line after the break.
const QString crlf = QStringLiteral("\r\n");

// Flattens every field into one pipe-separated string, with the electronic address and its scheme
// joined by '/', so one QCOMPARE shows the whole identity. An empty field leaves two pipes
// together: kind Entreprise with only 75001, Paris, FR and scheme 0225 gives
// "Entreprise||||75001|Paris|FR|/0225".
QString describe(const CustomerIdentity& c) {
    return QStringList{
        kindWord(c.kind), c.siren, c.siret,   c.vatNumber,
        c.postcode,       c.city,  c.country, c.electronicAddress + '/' + c.electronicScheme}
        .join('|');
}

} // namespace

// Each test function, and each data row of identity, gets a fresh company file from init, so rows
// inserted by one never reach the next.
class CustomerIdentityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::CompanyFileBase> file;

    // Only account, name, address and e-mail are set; the other three columns are empty. The
    // e-mail goes in untrimmed, so a row can check that blanks around it are dropped on reading.
    void customer(const QString& account, const QString& name, const QString& address,
                  const QString& email = {}) {
        insertCustomer(file->dqd, {account, name, address, "", "", email, ""});
    }

private Q_SLOTS:
    void init() { file = std::make_unique<testing::CompanyFileBase>("customers.vtdb"); }
    void cleanup() { file.reset(); }

    void identity_data();
    void identity();
    void missingTableGivesDefaults();
    void writeReplacesTheRow();
    void rowFollowsTheAccountNumber();
    void firstCustomerOfThatName();
};

void CustomerIdentityTest::identity_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QStringList>("stored"); // Kind .. EScheme; empty: no row
    QTest::addColumn<QString>("expected");

    // With no stored row, the kind reads as Entreprise and the country as FR. The postcode and
    // city are split from the last address line "75001 Paris". The scheme 0225 is shown even
    // though no electronic address is set.
    QTest::newRow("no row, french address")
        << "3 rue Haute" + crlf + "75001 Paris"
        << "" << QStringList{} << "Entreprise||||75001|Paris|FR|/0225";
    // A single address line gives no postcode, city or country. A business does not take its
    // e-mail as its electronic address, so that stays empty.
    QTest::newRow("no row, one address line")
        << "Chez Paul"
        << "paul@exemple.fr" << QStringList{} << "Entreprise|||||||/0225";
    // An empty stored electronic address and scheme are filled from the stored SIREN under 0225.
    // The empty stored place still falls back to the postal address.
    QTest::newRow("business: its SIREN is its address")
        << "3 rue Haute" + crlf + "75001 Paris"
        << "compta@dupont.fr"
        << QStringList{"Entreprise", "404483030", "40448303000018", "FR83404483030", "", "", "",
                       "",           ""}
        << "Entreprise|404483030|40448303000018|FR83404483030|75001|Paris|FR|404483030/0225";
    // For the Particulier kind, the e-mail, trimmed of its outer blanks, becomes the electronic
    // address under scheme EM.
    QTest::newRow("private person: the e-mail")
        << "8 impasse des Lilas" + crlf + "69400 Arnas"
        << " paul@exemple.fr " << QStringList{"Particulier", "", "", "", "", "", "", "", ""}
        << "Particulier||||69400|Arnas|FR|paul@exemple.fr/EM";
    // A stored place wins over the address. With no SIREN stored, the electronic address stays
    // empty.
    QTest::newRow("abroad, stored place")
        << "Rue Haute 5" + crlf + "1000 Bruxelles"
        << ""
        << QStringList{"Entreprise", "", "", "BE0403170701", "1000", "Bruxelles", "BE", "", ""}
        << "Entreprise|||BE0403170701|1000|Bruxelles|BE|/0225";
    // A stored electronic address with an empty scheme is given EM, even for the Entreprise kind.
    QTest::newRow("stored e-mail address without a scheme")
        << ""
        << "" << QStringList{"Entreprise", "", "", "", "", "", "", "factures@x.fr", ""}
        << "Entreprise|||||||factures@x.fr/EM";
    // The stored kind is matched exactly: lower-case "particulier" is not recognised and reads as
    // Entreprise.
    QTest::newRow("damaged kind") << ""
                                  << ""
                                  << QStringList{"particulier", "", "", "", "", "", "", "", ""}
                                  << "Entreprise|||||||/0225";
}

void CustomerIdentityTest::identity() {
    QFETCH(QString, address);
    QFETCH(QString, email);
    QFETCH(QStringList, stored);
    customer("CL001", "Dupont", address, email);
    if (!stored.isEmpty()) {
        // The row is written straight into the table under its column names, not through
        // writeCustomerIdentity, so the reader is checked against raw stored text.
        file->insert("CustomersLegal30",
                     {"Account", "Kind", "Siren", "Siret", "Tvaintra", "Postcode", "City",
                      "Country", "EAddress", "EScheme"},
                     QStringList{"CL001"} + stored);
    }
    const std::optional<CustomerIdentity> read = readCustomerIdentity(file->dqd, "CL001");
    QVERIFY(read);
    QTEST(describe(*read), "expected");
    // CL002 has no customer row, so no identity comes back whatever the legal table holds.
    QVERIFY(!readCustomerIdentity(file->dqd, "CL002"));
}

void CustomerIdentityTest::missingTableGivesDefaults() {
    customer("CL001", "Dupont", "3 rue Haute" + crlf + "75001 Paris");
    // With the legal table gone, both the account lookup and the name lookup must still give the
    // address defaults instead of failing.
    file->dqd.exec("DROP TABLE CustomersLegal30;");
    QCOMPARE(describe(*readCustomerIdentity(file->dqd, "CL001")),
             QStringLiteral("Entreprise||||75001|Paris|FR|/0225"));
    QCOMPARE(describe(*customerIdentityByName(file->dqd, "Dupont")),
             QStringLiteral("Entreprise||||75001|Paris|FR|/0225"));
    // A writer brings the table back.
    CustomerIdentity c;
    c.siren = "404483030";
    // Writing after the drop must recreate the table; the SIREN read back proves the row landed.
    writeCustomerIdentity(file->dqd, "CL001", c);
    QCOMPARE(readCustomerIdentity(file->dqd, "CL001")->siren, QStringLiteral("404483030"));
}

void CustomerIdentityTest::writeReplacesTheRow() {
    customer("CL001", "Dupont", "");
    CustomerIdentity c;
    c.kind = PartyKind::Private;
    c.electronicAddress = "a@b.fr";
    c.electronicScheme = "EM";
    writeCustomerIdentity(file->dqd, "CL001", c);
    c.city = "Lyon l'Ancienne";
    writeCustomerIdentity(file->dqd, "CL001", c);
    // The row count is read with the sqlite3 command line, outside the library: two writes for one
    // account must leave a single row. The apostrophe in the city must survive the second write.
    QCOMPARE(testing::sqlite3Cli(file->path, "SELECT count(*) FROM CustomersLegal30;"),
             QStringLiteral("1\n"));
    // Whole-value equality proves that every field written is read back unchanged.
    QCOMPARE(*readCustomerIdentity(file->dqd, "CL001"), c);
}

void CustomerIdentityTest::rowFollowsTheAccountNumber() {
    customer("CL001", "Dupont", "");
    CustomerIdentity c;
    c.siren = "404483030";
    writeCustomerIdentity(file->dqd, "CL001", c);
    // A row left behind at the new number by a customer deleted elsewhere gives way.
    CustomerIdentity stale;
    stale.siren = "999999999";
    writeCustomerIdentity(file->dqd, "CL009", stale);

    // The last argument is the account before the update. Moving CL001 to CL009 replaces the stale
    // CL009 row, and exactly one row remains, as the query below shows.
    updateCustomer(file->dqd, {"CL009", "Dupont", "", "", "", "", ""}, "CL001");
    QCOMPARE(readCustomerIdentity(file->dqd, "CL009")->siren, QStringLiteral("404483030"));
    QCOMPARE(testing::sqlite3Cli(file->path, "SELECT Account, Siren FROM CustomersLegal30;"),
             QStringLiteral("CL009|404483030\n"));

    // The same account: nothing moves.
    updateCustomer(file->dqd, {"CL009", "Dupont SA", "", "", "", "", ""}, "CL009");
    // With the old and new account equal, the stored row stays as it is.
    QCOMPARE(readCustomerIdentity(file->dqd, "CL009")->siren, QStringLiteral("404483030"));
}

void CustomerIdentityTest::firstCustomerOfThatName() {
    customer("CL003", "Martin", "1 rue A" + crlf + "13001 Marseille");
    customer("CL001", "Martin", "2 rue B" + crlf + "33000 Bordeaux");
    customer("CL002", "martin", "3 rue C" + crlf + "59000 Lille");
    // Names match exactly and with case. "Martin" finds CL003, inserted first, rather than CL001,
    // which has the lower account. "martin" finds only CL002, and "Martin " with a trailing blank
    // finds nothing.
    QCOMPARE(customerIdentityByName(file->dqd, "Martin")->city, QStringLiteral("Marseille"));
    QCOMPARE(customerIdentityByName(file->dqd, "martin")->city, QStringLiteral("Lille"));
    QVERIFY(!customerIdentityByName(file->dqd, "Martin "));
}

// No widgets are used, so the tests run without a GUI.
QTEST_GUILESS_MAIN(CustomerIdentityTest)
#include "test_customer_identity.moc"
