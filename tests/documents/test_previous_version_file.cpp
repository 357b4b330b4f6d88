// A company file written by the previous version (without the legal tables) opened,
// edited and saved: its tables keep every byte but those of the rows the edit changes.
#include "catalogue/customers.h"
#include "db/connection.h"
#include "db/schema.h"
#include "documents/document_store.h"
#include "documents/invoice_legal.h"
#include "settings/company_settings.h"
#include "support/company_file.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using namespace vantrel::documents;

namespace {

// The sample company with a row in every table of the previous version.
QString previousVersionSql() {
    return testing::sampleCompanySql() +
           "INSERT INTO Informations20 VALUES ('True','40448303000018','RCS Paris','4322A','');"
           "INSERT INTO Footer25 VALUES ('False','');";
}

// The file's contents as the sqlite3 tool writes them, one statement a line, without
// the legal tables.
QStringList dumpWithoutLegalTables(const QString& path) {
    QStringList lines;
    for (const QString& line : testing::sqlite3Cli(path, ".dump").split('\n')) {
        if (!line.contains("Legal30"))
            lines << line;
    }
    return lines;
}

QStringList minus(const QStringList& a, const QStringList& b) {
    QStringList result;
    for (const QString& line : a) {
        if (!b.contains(line))
            result << line;
    }
    return result;
}

} // namespace

class PreviousVersionFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editedFileKeepsItsOtherRows();
    void openingAloneChangesNoOldTable();
};

void PreviousVersionFileTest::editedFileKeepsItsOtherRows() {
    QTemporaryDir dir;
    const QString path = dir.filePath("ancien.vtdb");
    testing::sqlite3Cli(path, previousVersionSql());
    const QStringList before = dumpWithoutLegalTables(path);

    db::Connection dqd;
    dqd.open(path);
    testing::ScriptedPrompts prompts;
    db::Create_Tables(dqd, prompts);
    const settings::CompanySettings settings = settings::loadsettings(dqd);
    QCOMPARE(settings.legal->siren, QStringLiteral("404483030"));

    // The invoice list's defaults for an invoice of the previous version.
    const InvoiceLegal old = resolveInvoiceLegal(dqd, "1", "02/12/2026", "Dupont", *settings.legal);
    QVERIFY(!old.stored);
    QCOMPARE(old.terms.dueDate, QStringLiteral("01/01/2027"));
    QCOMPARE(old.buyer->city, QStringLiteral("Paris"));

    Document invoice = *readDocument(dqd, DocumentKind::Invoice, "2");
    invoice.notes = "Relancé le 12/12/2026";
    updateDocument(dqd, DocumentKind::Invoice, invoice, "2", settings.moneyFormat());
    catalogue::updateCustomer(dqd, {"CL002", "Durand", "", "0104", "", "", ""}, "CL002");
    dqd.close();

    const QStringList after = dumpWithoutLegalTables(path);
    const QStringList gone = minus(before, after);
    const QStringList added = minus(after, before);
    QCOMPARE(gone.size(), 2);
    QVERIFY(gone[0].startsWith("INSERT INTO Invoices15 VALUES('2','Martin'"));
    QVERIFY(gone[1].startsWith("INSERT INTO Customers15 VALUES('CL002','Durand','','0103'"));
    QCOMPARE(added.size(), 2);
    QVERIFY(added[0].contains("'Relancé le 12/12/2026'"));
    QVERIFY(added[1].contains("'0104'"));
    // Everything else stays in its place, the version stamp included.
    QCOMPARE(minus(before, gone), minus(after, added));
    QVERIFY(after.contains("INSERT INTO VerInfo VALUES('vantr15');"));
    QCOMPARE(testing::sqlite3Cli(path, "SELECT Num, DueDate FROM InvoicesLegal30;"),
             QStringLiteral("2|15/12/2026\n"));
    QCOMPARE(testing::sqlite3Cli(path, "SELECT count(*) FROM CompanyLegal30;"),
             QStringLiteral("0\n"));
}

void PreviousVersionFileTest::openingAloneChangesNoOldTable() {
    QTemporaryDir dir;
    const QString path = dir.filePath("ancien.vtdb");
    testing::sqlite3Cli(path, previousVersionSql());
    const QStringList before = dumpWithoutLegalTables(path);
    {
        db::Connection dqd;
        dqd.open(path);
        testing::ScriptedPrompts prompts;
        db::Create_Tables(dqd, prompts);
        db::Create_Tables(dqd, prompts); // a second opening finds the tables there
    }
    QCOMPARE(dumpWithoutLegalTables(path), before);
    QCOMPARE(testing::sqlite3Cli(path, "SELECT name FROM sqlite_master WHERE name LIKE '%Legal30' "
                                       "ORDER BY name;"),
             QStringLiteral("CompanyLegal30\nCustomersLegal30\nInvoicesLegal30\n"));
}

QTEST_GUILESS_MAIN(PreviousVersionFileTest)
#include "test_previous_version_file.moc"
