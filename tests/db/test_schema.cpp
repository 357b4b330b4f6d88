// The tables of a company file, the version stamp, and the upgrade of a file of the
// previous generation (no VerInfo row, six-line items), on fixtures built here.
#include "core/error.h"
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/schema.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using vantrel::db::Connection;
using vantrel::testing::fileBytes;
using vantrel::testing::PromptKind;
using vantrel::testing::ScriptedPrompts;
using vantrel::testing::sqlite3Cli;

namespace {

// The exact text of the Information prompt shown before an upgrade; tests compare
// `prompts.texts()` with it, so a wording change in the schema code must be copied here.
const QString upgradeMessage = QStringLiteral(
    "Vantrel va procéder à la mise à jour de votre base de données créée avec la version "
    "antérieure "
    "pour pouvoir utiliser les nouvelles fonctionnalités de cette version.\r\r"
    "Veuillez ne pas utiliser l'ancienne version pour ouvrir cette base de données.");

// Ends every line with CRLF, the last one included, which is the form the rewritten items are
// expected to take; an empty list gives an empty text.
QString lines(const QStringList& texts) {
    QString text;
    for (const QString& line : texts)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Builds a single-quoted SQL literal around `gvs`'s result; `insert` uses it for every fixture
// value.
QString quoted(const QString& value) {
    return QLatin1Char('\'') + gvs(value) + QLatin1Char('\'');
}

// A positional INSERT with no column list, so the values must match the table's column count and
// order.
QString insert(const QString& table, const QStringList& values) {
    QStringList texts;
    for (const QString& value : values)
        texts << quoted(value);
    return QStringLiteral("INSERT INTO %1 VALUES (%2);").arg(table, texts.join(QLatin1Char(',')));
}

// Two items of the previous generation: six lines each, no rate line.
const QString oldInvoiceItems =
    lines({"A7", "Câble d'alimentation 2 m", "3", "33,33 €", "100,00 €", "119,60 €", "", "Livre",
           "1", "100,00 €", "100,00 €", "105,50 €"});
// The expected rewrite of `oldInvoiceItems`: each six-line item gains a rate line, (gross − net) /
// net × 100 to two decimals: 119,60 on 100,00 gives 19,60 and 105,50 on 100,00 gives 5,50.
const QString newInvoiceItems =
    lines({"A7", "Câble d'alimentation 2 m", "3", "33,33 €", "100,00 €", "119,60 €", "19,60", "",
           "Livre", "1", "100,00 €", "100,00 €", "105,50 €", "5,50"});
const QString oldQuoteItems = lines({"P1", "Pose", "2", "25,00 €", "50,00 €", "60,00 €"});
const QString newQuoteItems = lines({"P1", "Pose", "2", "25,00 €", "50,00 €", "60,00 €", "20,00"});

// Nine values in the column order of the old Settings table; the upgrade appends "2" and "5,5" to
// them, and its rate "19,6" becomes the Vat of every article.
const QStringList settingsRow{"L'Atelier d'Émilie",
                              "12 rue de l'Église\r\n75001 Paris",
                              "contact@atelier.fr",
                              "01 02 03 04 05",
                              "",
                              "www.atelier.fr",
                              "€",
                              "19,6",
                              "424d"};
// Seven values, which the upgrade copies into Customers15 unchanged.
const QStringList customerRow{"C00001", "Café « Le Zèbre »", "3 place d'Armes", "",
                              "",       "zebre@cafe.fr",     "Client fidèle"};

// Fourteen values in the old Invoices column order, with the items at index 12 and the total last;
// tests change only the number and the items.
QStringList invoiceRow(const QString& num, const QString& articles) {
    return {num,
            "Café « Le Zèbre »",
            "3 place d'Armes",
            "11/12/2025",
            "",
            "",
            "zebre@cafe.fr",
            "Oui",
            "Non",
            "Non",
            "Merci de votre confiance",
            "Payable à réception",
            articles,
            "225,10 €"};
}

// Thirteen values in the old Quotes order, with the items at index 11, one place earlier than in
// invoices.
QStringList quoteRow(const QString& num, const QString& articles) {
    return {num,   "Dupré & fils",           "", "10/12/2025", "",       "", "", "Non",
            "Non", "Devis valable 30 jours", "", articles,     "60,00 €"};
}

// The SQL of each old table: its creation and its rows. A test replaces one entry to
// build a damaged file.
QMap<QString, QString> oldTables() {
    // Keyed by table name, so a test swaps out one table's SQL and leaves the others as they are.
    return {
        {"Settings",
         "CREATE TABLE Settings (Nom TEXT,Adresse TEXT,Email TEXT,Telephone TEXT,Fax TEXT,"
         "Siteweb TEXT,Monnaie TEXT,Taux TEXT,Logo TEXT);" +
             insert("Settings", settingsRow)},
        {"Invoices",
         "CREATE TABLE Invoices (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax TEXT,"
         "Email TEXT,Printed TEXT,Sent TEXT,Paid TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,Total "
         "TEXT);" +
             insert("Invoices", invoiceRow("1", oldInvoiceItems)) +
             insert("Invoices", invoiceRow("2", QString()))},
        {"Quotes",
         "CREATE TABLE Quotes (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax TEXT,"
         "Email TEXT,Printed TEXT,Invoiced TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,Total TEXT);" +
             insert("Quotes", quoteRow("1", oldQuoteItems))},
        {"Customers",
         "CREATE TABLE Customers (Account TEXT,Customer TEXT,Address TEXT,Tel TEXT,Fax TEXT,"
         "Email TEXT,Notes TEXT);" +
             insert("Customers", customerRow)},
        {"Articles",
         "CREATE TABLE Articles (Code TEXT,Description TEXT,Price TEXT,Quantity TEXT);" +
             insert("Articles", {"A7", "Câble d'alimentation 2 m", "33,33 €", "12"}) +
             insert("Articles", {"L1", "Livre « Été »", "100,00 €", "3"})},
    };
}

// The connection is closed when the function returns, so the tests that follow read a complete
// file through their own connections.
void writeDatabase(const QString& path, const QString& sql) {
    Connection dqd;
    dqd.create(path);
    dqd.exec(sql);
}

// The stamp SQL comes first, then each table's SQL in `QMap` key order, which is alphabetical by
// table name; the default empty stamp leaves the file without VerInfo.
QString oldDatabaseSql(const QMap<QString, QString>& tables, const QString& stamp = {}) {
    QString sql = stamp;
    for (const QString& table : tables)
        sql += table;
    return sql;
}

// Opens a new connection for each query, so each read sees what earlier connections committed.
QList<QStringList> rows(const QString& path, const QString& sql) {
    Connection dqd;
    dqd.open(path);
    return dqd.query(sql);
}

// Opens the file and brings it up to date, as every opening does.
void openAndCreateTables(const QString& path, ScriptedPrompts& prompts) {
    Connection dqd;
    dqd.open(path);
    db::Create_Tables(dqd, prompts);
}

// Empty on success; otherwise the message of the `Error` thrown while opening or upgrading.
QString errorOfCreateTables(const QString& path, ScriptedPrompts& prompts) {
    try {
        openAndCreateTables(path, prompts);
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

// Removes one column from every row so documents can be compared on all their other columns while
// the items are checked on their own.
QList<QStringList> withoutColumn(QList<QStringList> table, int column) {
    for (QStringList& row : table)
        row.removeAt(column);
    return table;
}

} // namespace

// `init` gives each test function and each data row a new temporary directory, so every test
// starts with no file at `path()`.
class SchemaTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void newDatabaseGetsTheTables_data();
    void newDatabaseGetsTheTables();
    void currentDatabaseIsNotChanged();
    void upgrade_data();
    void upgrade();
    void itemRewrite_data();
    void itemRewrite();
    void oldSettingsWithoutRows();
    void documentsOfTheSameNumber();
    void failedUpgradeLeavesTheFile_data();
    void failedUpgradeLeavesTheFile();
    void zeroLengthFile();
    void notADatabase();
    void laterVersionIsLeftAlone();
    void versionStamp_data();
    void versionStamp();

private:
    // The file name has a non-ASCII character, so every test opens its file through such a path.
    QString path() const { return dir_->filePath(QStringLiteral("société.vtdb")); }
    // Replaced by `init` before each run; the QTemporaryDir it replaces deletes itself and its
    // file.
    std::unique_ptr<QTemporaryDir> dir_;
};

void SchemaTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// One row per table of a current file, listing its columns in order; every column is expected to
// be declared TEXT.
void SchemaTest::newDatabaseGetsTheTables_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    QTest::newRow("Invoices15")
        << "Invoices15"
        << "Num,Customer,Address,Dat,Tel,Fax,Email,Printed,Sent,Paid,Bottom,Notes,Articles,Total";
    QTest::newRow("Settings15")
        << "Settings15"
        << "Nom,Adresse,Email,Telephone,Fax,Siteweb,Monnaie,Taux,Logo,Decimals,Taux2";
    QTest::newRow("Articles15") << "Articles15"
                                << "Code,Description,Price,Quantity,Vat";
    QTest::newRow("Customers15") << "Customers15"
                                 << "Account,Customer,Address,Tel,Fax,Email,Notes";
    QTest::newRow("Quotes15")
        << "Quotes15"
        << "Num,Customer,Address,Dat,Tel,Fax,Email,Printed,Invoiced,Bottom,Notes,Articles,Total";
    QTest::newRow("Informations20") << "Informations20"
                                    << "Include_infos_check,Siret,Rcs,Naf,Tvaintra";
    QTest::newRow("Footer25") << "Footer25"
                              << "Include_footer_check,Footer_text";
    QTest::newRow("VerInfo") << "VerInfo"
                             << "VerNum";
    QTest::newRow("CompanyLegal30")
        << "CompanyLegal30"
        << "Siren,LegalForm,Capital,Register,VatRegime,Postcode,City,Country,EAddress,EScheme,"
           "Nature,PaymentDays,Penalty,Indemnity,Discount,Iban,Bic,Insurance,FacturX";
    QTest::newRow("CustomersLegal30")
        << "CustomersLegal30"
        << "Account,Kind,Siren,Siret,Tvaintra,Postcode,City,Country,EAddress,EScheme";
    QTest::newRow("InvoicesLegal30")
        << "InvoicesLegal30"
        << "Num,DueDate,DeliveryDate,Nature,BuyerRef,BuyerKind,BuyerSiren,BuyerSiret,"
           "BuyerTvaintra,BuyerPostcode,BuyerCity,BuyerCountry,BuyerEAddress,BuyerEScheme";
}

void SchemaTest::newDatabaseGetsTheTables() {
    // A file made by the Create command: stamped current before its first opening.
    QFETCH(QString, table);
    QFETCH(QString, columns);
    {
        Connection dqd;
        dqd.create(path());
        dqd.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS VerInfo (VerNum Text);"));
        // Stamped current before its first opening, so `Create_Tables` shows no upgrade prompt yet
        // still adds every missing table.
        db::set_db_version(dqd, QStringLiteral("vantr15"));
    }
    ScriptedPrompts prompts; // no message expected
    openAndCreateTables(path(), prompts);
    QVERIFY(prompts.shown.isEmpty());

    // Eleven tables in name order, with none of the previous generation's unversioned tables.
    QCOMPARE(
        sqlite3Cli(path(), QStringLiteral(
                               "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;")),
        QStringLiteral(
            "Articles15\nCompanyLegal30\nCustomers15\nCustomersLegal30\nFooter25\nInformations20\n"
            "Invoices15\nInvoicesLegal30\nQuotes15\nSettings15\nVerInfo\n"));
    QCOMPARE(
        sqlite3Cli(path(),
                   QStringLiteral(
                       "SELECT group_concat(name, ',') || '|' || group_concat(upper(type), ',') "
                       "FROM pragma_table_info('%1');")
                       .arg(table))
            .trimmed(),
        columns + QLatin1Char('|') +
            QStringList(columns.count(',') + 1, QStringLiteral("TEXT")).join(','));
    QCOMPARE(sqlite3Cli(path(), QStringLiteral("SELECT VerNum FROM VerInfo;")),
             QStringLiteral("vantr15\n"));
}

// After a first opening adds the tables and a row is written, a second opening must leave the file
// byte for byte as it was.
void SchemaTest::currentDatabaseIsNotChanged() {
    {
        Connection dqd;
        dqd.create(path());
        dqd.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS VerInfo (VerNum Text);"));
        db::set_db_version(dqd, QStringLiteral("vantr15"));
    }
    ScriptedPrompts prompts;
    openAndCreateTables(path(), prompts);
    sqlite3Cli(path(), insert(QStringLiteral("Invoices15"), invoiceRow("1", newInvoiceItems)));
    const QByteArray before = fileBytes(path());
    openAndCreateTables(path(), prompts);
    QVERIFY(prompts.shown.isEmpty());
    QCOMPARE(fileBytes(path()), before);
}

// A file counts as previous generation when it has no VerInfo table, a VerInfo with no row, or a
// vantr10 stamp; all three must upgrade the same way.
void SchemaTest::upgrade_data() {
    QTest::addColumn<QString>("stamp");
    QTest::newRow("no VerInfo") << "";
    QTest::newRow("empty VerInfo") << "CREATE TABLE VerInfo (VerNum Text);";
    QTest::newRow("stamped vantr10")
        << "CREATE TABLE VerInfo (VerNum Text);INSERT INTO VerInfo VALUES ('vantr10');";
}

void SchemaTest::upgrade() {
    QFETCH(QString, stamp);
    writeDatabase(path(), oldDatabaseSql(oldTables(), stamp));
    // Read before the upgrade so the copied documents can be compared with their originals.
    const QList<QStringList> oldInvoices =
        rows(path(), QStringLiteral("SELECT * FROM Invoices ORDER BY rowid;"));
    const QList<QStringList> oldQuotes =
        rows(path(), QStringLiteral("SELECT * FROM Quotes ORDER BY rowid;"));

    ScriptedPrompts prompts;
    // The script answers one Information prompt; `texts()` then shows that the upgrade message was
    // the only prompt shown.
    prompts.expect(PromptKind::Information);
    openAndCreateTables(path(), prompts);
    QCOMPARE(prompts.texts(), QList<QString>{upgradeMessage});

    QCOMPARE(rows(path(), QStringLiteral("SELECT * FROM VerInfo;")),
             QList<QStringList>{{"vantr15"}});
    // The single settings row is copied, and Decimals "2" and Taux2 "5,5" are added to it.
    QCOMPARE(rows(path(), QStringLiteral("SELECT * FROM Settings15;")),
             (QList<QStringList>{settingsRow + QStringList{"2", "5,5"}}));
    QCOMPARE(rows(path(), QStringLiteral("SELECT * FROM Customers15;")),
             QList<QStringList>{customerRow});
    // Each article's Vat is the old settings rate "19,6", copied as stored and not given two
    // decimals like the item rate lines.
    QCOMPARE(rows(path(), QStringLiteral("SELECT * FROM Articles15 ORDER BY rowid;")),
             (QList<QStringList>{{"A7", "Câble d'alimentation 2 m", "33,33 €", "12", "19,6"},
                                 {"L1", "Livre « Été »", "100,00 €", "3", "19,6"}}));

    // Documents keep every column; only their items gain the rate line.
    const QList<QStringList> invoices =
        rows(path(), QStringLiteral("SELECT * FROM Invoices15 ORDER BY rowid;"));
    // Index 12 is Articles in the invoice column order; every other column must come through
    // unchanged.
    QCOMPARE(withoutColumn(invoices, 12), withoutColumn(oldInvoices, 12));
    QCOMPARE(invoices.value(0).value(12), newInvoiceItems);
    // The invoice with no items keeps an empty text.
    QCOMPARE(invoices.value(1).value(12), QString());
    const QList<QStringList> quotes =
        rows(path(), QStringLiteral("SELECT * FROM Quotes15 ORDER BY rowid;"));
    // In quotes the items sit at index 11.
    QCOMPARE(withoutColumn(quotes, 11), withoutColumn(oldQuotes, 11));
    QCOMPARE(quotes.value(0).value(11), newQuoteItems);

    // The old tables stay as they were.
    QCOMPARE(rows(path(), QStringLiteral("SELECT * FROM Invoices ORDER BY rowid;")), oldInvoices);

    // A later opening finds the file current: no message, nothing copied twice.
    ScriptedPrompts again;
    // The stamp is now vantr15, so this opening must neither prompt nor copy the old rows a second
    // time.
    openAndCreateTables(path(), again);
    QVERIFY(again.shown.isEmpty());
    // Still two invoices and one settings row, the counts the fixture holds.
    QCOMPARE(sqlite3Cli(path(), QStringLiteral("SELECT count(*) FROM Invoices15;"
                                               "SELECT count(*) FROM Settings15;")),
             QStringLiteral("2\n1\n"));
}

// Each row pairs an old items text with its expected rewrite; the first item has gross 119,60 on
// net 100,00 and the second 105,50 on 100,00.
void SchemaTest::itemRewrite_data() {
    QTest::addColumn<QString>("oldItems");
    QTest::addColumn<QString>("newItems");
    const QStringList first{"A7", "Câble", "1", "100,00 €", "100,00 €", "119,60 €"};
    const QStringList second{"", "Livre", "1", "100,00 €", "100,00 €", "105,50 €"};
    QTest::newRow("19,6 and 5,5") << lines(first + second)
                                  << lines(first + QStringList{"19,60"} + second +
                                           QStringList{"5,50"});
    // A trailing line that does not complete a six-line group is dropped.
    QTest::newRow("13 lines keep two items")
        << lines(first + second + QStringList{"reste"})
        << lines(first + QStringList{"19,60"} + second + QStringList{"5,50"});
    QTest::newRow("empty stays empty") << ""
                                       << "";
    // Fewer than six lines hold no whole item, so the result is empty.
    QTest::newRow("fewer than six lines") << lines(first.mid(0, 5)) << "";
    // LF, CR and CRLF are all read as line breaks, and the result always uses CRLF, including
    // after the last line.
    QTest::newRow("LF and CR breaks, none at the end")
        << "A7\nCâble\r1\r\n100,00 €\n100,00 €\n119,60 €" << lines(first + QStringList{"19,60"});
    QTest::newRow("no VAT") << lines({"X", "Exonéré", "1", "80,00 €", "80,00 €", "80,00 €"})
                            << lines(
                                   {"X", "Exonéré", "1", "80,00 €", "80,00 €", "80,00 €", "0,00"});
    // 3,10 on 3,00 is 3,333…%, rounded to 3,33.
    QTest::newRow("rate rounded to two decimals")
        << lines({"X", "Tiers", "1", "3,00 €", "3,00 €", "3,10 €"})
        << lines({"X", "Tiers", "1", "3,00 €", "3,00 €", "3,10 €", "3,33"});
    // Both amounts are negative, so the signs cancel: -12,00 on -10,00 gives 20,00.
    QTest::newRow("discount line")
        << lines({"R", "Remise", "1", "-10,00 €", "-10,00 €", "-12,00 €"})
        << lines({"R", "Remise", "1", "-10,00 €", "-10,00 €", "-12,00 €", "20,00"});
    // Amounts with three decimals are read in full: 14,400 on 12,000 gives 20,00.
    QTest::newRow("three decimals")
        << lines({"X", "Vis", "1000", "0,012 €", "12,000 €", "14,400 €"})
        << lines({"X", "Vis", "1000", "0,012 €", "12,000 €", "14,400 €", "20,00"});
    // A zero net gives 0,00 instead of a division by zero.
    QTest::newRow("net of zero") << lines({"G", "Gratuit", "1", "0,00 €", "0,00 €", "0,00 €"})
                                 << lines({"G", "Gratuit", "1", "0,00 €", "0,00 €", "0,00 €",
                                           "0,00"});
    // A net written with no blank before the € gives 0,00, even though the gross is 6,00 €.
    QTest::newRow("net without blank")
        << lines({"D", "Abîmé", "1", "5,00€", "5,00€", "6,00 €"})
        << lines({"D", "Abîmé", "1", "5,00€", "5,00€", "6,00 €", "0,00"});
    // An item with empty amounts gets 0,00, and the item after it is still rewritten normally.
    QTest::newRow("empty amounts, next item still rewritten")
        << lines(QStringList{"D", "Vide", "", "", "", ""} + second)
        << lines(QStringList{"D", "Vide", "", "", "", "", "0,00"} + second + QStringList{"5,50"});
}

void SchemaTest::itemRewrite() {
    // The same old text in an invoice and in a quote, whose items sit in different columns.
    QFETCH(QString, oldItems);
    QFETCH(QString, newItems);
    QMap<QString, QString> tables = oldTables();
    // The invoice and the quote are both numbered 5 and hold the row's old items.
    tables["Invoices"] =
        "CREATE TABLE Invoices (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax TEXT,"
        "Email TEXT,Printed TEXT,Sent TEXT,Paid TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,"
        "Total TEXT);" +
        insert("Invoices", invoiceRow("5", oldItems));
    tables["Quotes"] =
        "CREATE TABLE Quotes (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax TEXT,"
        "Email TEXT,Printed TEXT,Invoiced TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,Total TEXT);" +
        insert("Quotes", quoteRow("5", oldItems));
    writeDatabase(path(), oldDatabaseSql(tables));

    ScriptedPrompts prompts;
    prompts.expect(PromptKind::Information);
    openAndCreateTables(path(), prompts);
    // typeof tells an empty text from NULL, which compare equal as QStrings.
    QCOMPARE(
        rows(path(), QStringLiteral("SELECT Articles, typeof(Articles), Total FROM Invoices15;")),
        (QList<QStringList>{{newItems, "text", "225,10 €"}}));
    // The quote is rewritten in the same way, with its own total kept.
    QCOMPARE(
        rows(path(), QStringLiteral("SELECT Articles, typeof(Articles), Total FROM Quotes15;")),
        (QList<QStringList>{{newItems, "text", "60,00 €"}}));
}

// With an empty Settings table the upgrade still completes: Settings15 stays empty, each article's
// Vat becomes 0, and `getvatrate` reads "0".
void SchemaTest::oldSettingsWithoutRows() {
    QMap<QString, QString> tables = oldTables();
    tables["Settings"] =
        "CREATE TABLE Settings (Nom TEXT,Adresse TEXT,Email TEXT,Telephone TEXT,Fax TEXT,"
        "Siteweb TEXT,Monnaie TEXT,Taux TEXT,Logo TEXT);";
    writeDatabase(path(), oldDatabaseSql(tables));

    ScriptedPrompts prompts;
    prompts.expect(PromptKind::Information);
    openAndCreateTables(path(), prompts);
    QCOMPARE(sqlite3Cli(path(),
                        QStringLiteral("SELECT count(*) FROM Settings15;"
                                       "SELECT Code || '=' || Vat FROM Articles15 ORDER BY rowid;"
                                       "SELECT VerNum FROM VerInfo;")),
             QStringLiteral("0\nA7=0\nL1=0\nvantr15\n"));
    Connection dqd;
    dqd.open(path());
    QCOMPARE(db::getvatrate(dqd), QStringLiteral("0"));
}

// Two old invoices share a number; `other` has 24,00 gross on 20,00 net, so it gains "20,00" after
// its existing final CRLF.
void SchemaTest::documentsOfTheSameNumber() {
    // Two old invoices share a number: each keeps its own items.
    const QString other = lines({"B2", "Boîte", "2", "10,00 €", "20,00 €", "24,00 €"});
    QMap<QString, QString> tables = oldTables();
    tables["Invoices"] =
        "CREATE TABLE Invoices (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax TEXT,"
        "Email TEXT,Printed TEXT,Sent TEXT,Paid TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,"
        "Total TEXT);" +
        insert("Invoices", invoiceRow("7", oldInvoiceItems)) +
        insert("Invoices", invoiceRow("7", other));
    writeDatabase(path(), oldDatabaseSql(tables));

    ScriptedPrompts prompts;
    prompts.expect(PromptKind::Information);
    openAndCreateTables(path(), prompts);
    QCOMPARE(rows(path(),
                  QStringLiteral("SELECT Articles FROM Invoices15 WHERE Num='7' ORDER BY rowid;")),
             (QList<QStringList>{{newInvoiceItems}, {other + QStringLiteral("20,00\r\n")}}));
}

// Each row damages one old table; the expected message is the exact error text, from the database
// engine or from the upgrade itself.
void SchemaTest::failedUpgradeLeavesTheFile_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("damaged");
    QTest::addColumn<QString>("message");
    QTest::newRow("customers with six columns")
        << "Customers"
        << "CREATE TABLE Customers (Account TEXT,Customer TEXT,Address TEXT,Tel TEXT,Fax "
           "TEXT,Email TEXT);"
           "INSERT INTO Customers VALUES ('C00001','Dupré','','','','');"
        << "table Customers15 has 7 columns but 6 values were supplied";
    QTest::newRow("articles with five columns")
        << "Articles"
        << "CREATE TABLE Articles (Code TEXT,Description TEXT,Price TEXT,Quantity TEXT,Vat TEXT);"
        << "5 values for 4 columns";
    QTest::newRow("settings with eight columns")
        << "Settings"
        << "CREATE TABLE Settings (Nom TEXT,Adresse TEXT,Email TEXT,Telephone TEXT,Fax "
           "TEXT,Siteweb TEXT,"
           "Monnaie TEXT,Taux TEXT);"
        << "8 values for 9 columns";
    QTest::newRow("invoices with thirteen columns")
        << "Invoices"
        << "CREATE TABLE Invoices (Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax "
           "TEXT,Email TEXT,"
           "Printed TEXT,Sent TEXT,Paid TEXT,Bottom TEXT,Notes TEXT,Articles TEXT);"
           "INSERT INTO Invoices VALUES "
           "('1','Dupré','','11/12/2025','','','','Non','Non','Non','','','');"
        << "table Invoices15 has 14 columns but 13 values were supplied";
    // Empty SQL leaves the file with no Quotes table at all.
    QTest::newRow("no quotes table") << "Quotes"
                                     << ""
                                     << "no such table: Quotes";
}

void SchemaTest::failedUpgradeLeavesTheFile() {
    QFETCH(QString, table);
    QFETCH(QString, damaged);
    QFETCH(QString, message);
    QMap<QString, QString> tables = oldTables();
    tables[table] = damaged;
    writeDatabase(path(), oldDatabaseSql(tables));
    const QByteArray before = fileBytes(path());

    ScriptedPrompts prompts;
    prompts.expect(PromptKind::Information);
    // The error comes after the upgrade prompt was shown, yet the file's bytes must stay exactly
    // as they were before.
    QCOMPARE(errorOfCreateTables(path(), prompts), message);
    QCOMPARE(prompts.texts(), QList<QString>{upgradeMessage});
    QCOMPARE(fileBytes(path()), before);

    // Mended by another tool, the file upgrades cleanly on its next opening.
    sqlite3Cli(path(),
               QStringLiteral("DROP TABLE IF EXISTS %1;").arg(table) + oldTables().value(table));
    // With the damaged table replaced by its original SQL, the next opening prompts once more and
    // upgrades fully.
    ScriptedPrompts again;
    again.expect(PromptKind::Information);
    openAndCreateTables(path(), again);
    QVERIFY(again.allAnswered());
    // The counts 1, 2, 1, 1, 2 are the rows of `oldTables`, and VerInfo holds one stamp.
    QCOMPARE(sqlite3Cli(path(), QStringLiteral("SELECT count(*) FROM Settings15;"
                                               "SELECT count(*) FROM Invoices15;"
                                               "SELECT count(*) FROM Quotes15;"
                                               "SELECT count(*) FROM Customers15;"
                                               "SELECT count(*) FROM Articles15;"
                                               "SELECT group_concat(VerNum) FROM VerInfo;")),
             QStringLiteral("1\n2\n1\n1\n2\nvantr15\n"));
    QCOMPARE(rows(path(), QStringLiteral("SELECT Articles FROM Invoices15 WHERE Num='1';")),
             QList<QStringList>{{newInvoiceItems}});
}

void SchemaTest::zeroLengthFile() {
    // An empty file has neither the old tables nor a stamp: the upgrade starts and fails
    // on the missing settings, and the file stays empty.
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    ScriptedPrompts prompts;
    prompts.expect(PromptKind::Information);
    QCOMPARE(errorOfCreateTables(path(), prompts), QStringLiteral("no such table: Settings"));
    QCOMPARE(prompts.texts(), QList<QString>{upgradeMessage});
    // The failed upgrade must not have written anything into the empty file.
    QCOMPARE(QFileInfo(path()).size(), qint64(0));
}

void SchemaTest::notADatabase() {
    // A text file given the database extension: the engine's error, no message before it.
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Nom;Adresse\nDupré;Paris\n");
    file.close();
    const QByteArray before = fileBytes(path());

    ScriptedPrompts prompts;
    QCOMPARE(errorOfCreateTables(path(), prompts), QStringLiteral("file is not a database"));
    // No prompt is shown, because the engine's error comes before the upgrade starts.
    QVERIFY(prompts.shown.isEmpty());
    QCOMPARE(fileBytes(path()), before);
}

// A vantr99 stamp is kept, no prompt is shown, and the old Invoices table is not copied:
// Invoices15 is created but stays empty.
void SchemaTest::laterVersionIsLeftAlone() {
    writeDatabase(
        path(),
        QStringLiteral("CREATE TABLE VerInfo (VerNum Text);INSERT INTO VerInfo VALUES ('vantr99');"
                       "CREATE TABLE Invoices (Num TEXT);INSERT INTO Invoices VALUES ('1');"));
    ScriptedPrompts prompts;
    Connection dqd;
    dqd.open(path());
    db::Create_Tables(dqd, prompts);
    QVERIFY(prompts.shown.isEmpty());
    QCOMPARE(db::get_db_version(dqd), QStringLiteral("vantr99"));
    QCOMPARE(dqd.query(QStringLiteral("SELECT * FROM VerInfo;")), QList<QStringList>{{"vantr99"}});
    QCOMPARE(dqd.scalar(QStringLiteral("SELECT count(*) FROM Invoices15;")),
             std::optional<QString>("0"));
}

// Tags with one or two apostrophes, and an empty tag, must all be stored and read back as given.
void SchemaTest::versionStamp_data() {
    QTest::addColumn<QString>("tag");
    QTest::newRow("current") << "vantr15";
    QTest::newRow("quote in the tag") << "vantr'15";
    QTest::newRow("two quotes") << "l'ancienne''version";
    QTest::newRow("empty") << "";
}

void SchemaTest::versionStamp() {
    QFETCH(QString, tag);
    Connection dqd;
    dqd.create(path());
    dqd.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS VerInfo (VerNum Text);"));
    // With no VerInfo row, `get_db_version` returns an empty text.
    QCOMPARE(db::get_db_version(dqd), QString());
    db::set_db_version(dqd, QStringLiteral("vantr10"));
    // Setting the stamp twice must leave exactly one row holding the last tag, so the second call
    // replaces the first.
    db::set_db_version(dqd, tag);
    QCOMPARE(db::get_db_version(dqd), tag);
    QCOMPARE(dqd.query(QStringLiteral("SELECT VerNum FROM VerInfo;")), QList<QStringList>{{tag}});
}

QTEST_GUILESS_MAIN(SchemaTest)
#include "test_schema.moc"
