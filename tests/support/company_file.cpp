/*
 * Builds company files for tests in two ways. The class creates a real file in its temporary
 * folder through its connection and adds rows to it one at a time. The two free functions instead
 * return SQL text. Both texts begin with the table statements and the version stamp, so they must
 * run on a file that has no tables yet.
 */
#include "support/company_file.h"

#include "core/sql_quote.h"
#include "db/schema.h"
#include "db/table_names.h"

namespace vantrel::testing {

// path is built from dir in the initializer list, which works only because dir is declared before
// path in the class; reordering those members would read a folder not yet made.
CompanyFileBase::CompanyFileBase(const QString& fileName) : path(dir.filePath(fileName)) {
    // The connection must hold the new file before db::makeNewFile lays down the tables in it.
    dqd.create(path);
    db::makeNewFile(dqd);
}

void CompanyFileBase::insert(const QString& table, const QStringList& columns,
                             const QStringList& values) {
    QStringList quoted;
    // Values are wrapped in single quotes after gvs, while the table and column names go in as
    // given, so they must already be valid SQL names.
    for (const QString& value : values)
        quoted << QLatin1Char('\'') + gvs(value) + QLatin1Char('\'');
    dqd.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                 .arg(table, columns.join(QLatin1Char(',')), quoted.join(QLatin1Char(','))));
}

QString companyTablesSql() {
    // The statements are joined with no separator, so each must end with its own semicolon; the
    // version row stamped after them is what marks the file as current.
    return db::currentTableStatements().join(QString()) + QStringLiteral("INSERT INTO ") +
           db::tables::version + QStringLiteral(" VALUES ('") + db::currentVersion +
           QStringLiteral("');");
}

QString sampleCompanySql() {
    // Cells holding several lines are built in SQL by joining their parts with char(13,10), so the
    // text has no literal line breaks.
    return companyTablesSql() +
           QStringLiteral(
               "INSERT INTO Settings15 VALUES ('Plomberie "
               "Garnier','','','','','','€','20,00','','2','5,50');"
               "INSERT INTO Invoices15 VALUES "
               "('1','Dupont','','02/12/2026','','','','Oui','Non','Oui','','',"
               "  'A'||char(13,10)||'Pose'||char(13,10)||'1'||char(13,10)||'100,00 "
               "€'||char(13,10)||'100,00 €'||char(13,10)"
               "  ||'120,00 €'||char(13,10)||'20,00'||char(13,10),'120,00 €');"
               "INSERT INTO Invoices15 VALUES "
               "('2','Martin','','15/11/2026','','','','Non','Non','Non','','','','0,00 €');"
               "INSERT INTO Invoices15 VALUES "
               "('3','Bernard','','10/12/2026','','','','Non','Oui','Oui','','','','0,00 €');"
               "INSERT INTO Quotes15 VALUES "
               "('1','Durand','','01/12/2026','','','','Non','Non','','','','0,00 €');"
               "INSERT INTO Customers15 VALUES ('CL001','Dupont','3 rue "
               "Haute'||char(13,10)||'75001 Paris','0102','','','');"
               "INSERT INTO Customers15 VALUES ('CL002','Durand','','0103','','','');"
               "INSERT INTO Articles15 VALUES ('ART001','Robinet','45,00 €','3','20,00');");
}

} // namespace vantrel::testing
