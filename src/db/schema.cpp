#include "db/schema.h"

#include "core/sql_quote.h"
#include "db/legal_tables.h"
#include "db/line_item_upgrade.h"
#include "db/messages.h"
#include "db/table_names.h"
#include "platform/progress_runner.h"
#include "platform/prompts.h"

#include <QStringList>
#include <functional>

namespace vantrel::db {
namespace {

// Each current table with its columns, in the order the file has always made them.
struct TableColumns {
    const QString& table;
    const char* columns;
};

const TableColumns currentTables[] = {
    {tables::invoices,
     "(Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax TEXT,Email TEXT,"
     "Printed TEXT,Sent TEXT,Paid TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,Total TEXT );"},
    {tables::settings, "(Nom TEXT,Adresse TEXT,Email TEXT,Telephone TEXT,Fax TEXT,Siteweb TEXT,"
                       "Monnaie TEXT,Taux TEXT,Logo TEXT,Decimals TEXT,Taux2 TEXT );"},
    {tables::articles, "(Code TEXT,Description TEXT,Price TEXT,Quantity TEXT,Vat TEXT );"},
    {tables::customers, "(Account TEXT,Customer TEXT,Address TEXT,Tel TEXT,Fax TEXT,Email TEXT,"
                        "Notes TEXT );"},
    {tables::quotes,
     "(Num TEXT,Customer TEXT,Address TEXT,Dat TEXT,Tel TEXT,Fax TEXT,Email TEXT,"
     "Printed TEXT,Invoiced TEXT,Bottom TEXT,Notes TEXT,Articles TEXT,Total TEXT );"},
    {tables::informations,
     "(Include_infos_check TEXT,Siret TEXT,Rcs TEXT,Naf TEXT,Tvaintra TEXT );"},
    {tables::footer, "(Include_footer_check TEXT,Footer_text TEXT );"},
};

QString createStatement(const TableColumns& t, const QString& create) {
    return create + t.table + QLatin1Char(' ') + QString::fromLatin1(t.columns);
}

const QString createIfMissing = QStringLiteral("CREATE TABLE IF NOT EXISTS ");
const QString selectVersion = QStringLiteral("SELECT * From ") + tables::version;

// Whether the file itself holds the table, matched as the engine matches names.
bool hasTable(Connection& dqd, const QString& table) {
    return dqd
        .scalar(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type='table' AND name='") +
                gvs(table) + QStringLiteral("' COLLATE NOCASE;"))
        .has_value();
}

QString sqlValue(const QString& value) {
    if (value.isNull())
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + gvs(value) + QLatin1Char('\'');
}

// Every current table the file lacks, the stamp's table included.
void createCurrentTables(Connection& dqd) {
    for (const QString& statement : currentTableStatements())
        dqd.exec(statement);
    createLegalTables(dqd);
}

// Copies the documents of an old table into the new one, each row by itself with its
// line items rewritten, so that two old documents of the same number stay two
// documents with their own items. `copied` is asked after each document; false stops
// the copy there.
bool copyDocuments(Connection& dqd, const QString& oldTable, const QString& newTable,
                   int articlesColumn, const std::function<bool()>& copied) {
    const QList<QStringList> rows = dqd.query(QStringLiteral("SELECT * FROM %1;").arg(oldTable));
    for (QStringList row : rows) {
        if (articlesColumn < row.size() && !row[articlesColumn].isNull())
            row[articlesColumn] = upgradeLineItems(row[articlesColumn]);
        QStringList values;
        for (const QString& value : row)
            values << sqlValue(value);
        dqd.exec(QStringLiteral("INSERT INTO %1 VALUES (%2);")
                     .arg(newTable, values.join(QLatin1Char(','))));
        if (!copied())
            return false;
    }
    return true;
}

qint64 rowCount(Connection& dqd, const QString& table) {
    return dqd.scalar(QStringLiteral("SELECT count(*) FROM %1;").arg(table))
        .value_or(QString())
        .toLongLong();
}

// False when the user stopped it; the caller's transaction then undoes what was done.
bool upgradeFromPrevious(Connection& dqd, platform::WorkSteps& steps) {
    dqd.exec(
        QStringLiteral("INSERT INTO %1 (Nom, Adresse, Email, Telephone, Fax, Siteweb, monnaie, "
                       "taux, logo) SELECT * FROM %2;")
            .arg(tables::settings, tables::previousSettings));
    dqd.exec(QStringLiteral("UPDATE %1 SET Decimals = '2';").arg(tables::settings));
    dqd.exec(QStringLiteral("UPDATE %1 SET Taux2 = '5,5';").arg(tables::settings));
    // The documents are what takes long in a large file: the progress counts them.
    const qint64 total =
        rowCount(dqd, tables::previousInvoices) + rowCount(dqd, tables::previousQuotes);
    qint64 done = 0;
    const auto copied = [&] { return steps.report(++done, total); };
    if (!steps.report(0, total) ||
        !copyDocuments(dqd, tables::previousInvoices, tables::invoices, 12, copied) ||
        !copyDocuments(dqd, tables::previousQuotes, tables::quotes, 11, copied))
        return false;
    dqd.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2;")
                 .arg(tables::customers, tables::previousCustomers));
    dqd.exec(QStringLiteral("INSERT INTO %1 (Code, description, price, quantity) SELECT * FROM %2;")
                 .arg(tables::articles, tables::previousArticles));
    dqd.exec(QStringLiteral("UPDATE %1 SET Vat = '").arg(tables::articles) + gvs(getvatrate(dqd)) +
             QStringLiteral("';"));
    set_db_version(dqd, currentVersion);
    return true;
}

} // namespace

void stampNewFile(Connection& dqd) {
    dqd.exec(tables::createVersionTable);
    set_db_version(dqd, currentVersion);
}

QStringList currentTableStatements() {
    QStringList statements;
    for (const TableColumns& t : currentTables)
        statements << createStatement(t, createIfMissing);
    statements << tables::createVersionTable;
    return statements;
}

void makeNewFile(Connection& dqd) {
    Transaction transaction(dqd);
    stampNewFile(dqd);
    createCurrentTables(dqd);
    transaction.commit();
}

void set_db_version(Connection& dqd, const QString& tag) {
    dqd.exec(QStringLiteral("DELETE FROM ") + tables::version);
    dqd.exec(QStringLiteral("INSERT INTO %1 (VerNum) Values ('").arg(tables::version) + gvs(tag) +
             QStringLiteral("');"));
}

QString get_db_version(Connection& dqd) {
    return dqd.scalar(selectVersion).value_or(QString());
}

QString getvatrate(Connection& dqd) {
    return dqd.scalar(QStringLiteral("SELECT taux FROM %1;").arg(tables::settings))
        .value_or(QStringLiteral("0"));
}

bool useReadOnly(Connection& dqd) {
    if (!hasTable(dqd, tables::version))
        return false;
    const std::optional<QString> stamp = dqd.scalar(selectVersion);
    if (!stamp || *stamp == previousVersion)
        return false;
    for (const TableColumns& t : currentTables)
        if (!hasTable(dqd, t.table))
            dqd.exec(createStatement(t, QStringLiteral("CREATE TEMP TABLE ")));
    return true;
}

UpgradeCancelled::UpgradeCancelled() : Error(messages::upgradeCancelled) {}

void Create_Tables(Connection& dqd, platform::Prompts& prompts) {
    platform::DirectProgressRunner direct;
    Create_Tables(dqd, prompts, direct);
}

void Create_Tables(Connection& dqd, platform::Prompts& prompts,
                   platform::ProgressRunner& progress) {
    Transaction transaction(dqd);
    createCurrentTables(dqd);
    if (!dqd.scalar(selectVersion))
        set_db_version(dqd, previousVersion);
    if (get_db_version(dqd) == previousVersion) {
        prompts.information(messages::upgradeNotice);
        // The connection passes to the work's thread while this one only shows the
        // progress: it is used by one thread at a time.
        bool upgraded = false;
        progress.run(
            {messages::upgradeTitle, messages::upgradeProgress, platform::ProgressUnit::Items},
            [&](platform::WorkSteps& steps) { upgraded = upgradeFromPrevious(dqd, steps); });
        if (!upgraded)
            throw UpgradeCancelled(); // the transaction rolls back: the file stays as it was
    }
    transaction.commit();
}

} // namespace vantrel::db
