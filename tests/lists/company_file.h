#pragma once

// A company file in a temporary folder with the current tables, for the list tests.
#include "core/error.h"
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/schema.h"
#include "support/company_file.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace vantrel::testing {

class CompanyFile : public CompanyFileBase {
public:
    CompanyFile() : CompanyFileBase(QStringLiteral("listes.vtdb")) {}

    void invoice(const QString& num, const QString& dat,
                 const QString& paid = QStringLiteral("Non"),
                 const QString& sent = QStringLiteral("Non"), const QString& articles = {},
                 const QString& customer = QStringLiteral("Dupont"),
                 const QString& total = QStringLiteral("0,00 €")) {
        insert(QStringLiteral("Invoices15"),
               {"Num", "Customer", "Dat", "Printed", "Sent", "Paid", "Articles", "Total"},
               {num, customer, dat, QStringLiteral("Non"), sent, paid, articles, total});
    }

    void quote(const QString& num, const QString& dat,
               const QString& invoiced = QStringLiteral("Non"), const QString& articles = {}) {
        insert(QStringLiteral("Quotes15"),
               {"Num", "Customer", "Dat", "Printed", "Invoiced", "Articles", "Total"},
               {num, QStringLiteral("Durand"), dat, QStringLiteral("Oui"), invoiced, articles,
                QStringLiteral("0,00 €")});
    }
};

// A loading that takes the caller's work to run beside its reading: `setUp` is done
// first ("close" closes the connection, any other text is a statement run on it), then
// `load` fills the rows. The work runs once, before any row is made, also when the
// reading cannot start; `message` is the error the loading ends with (empty for none)
// and `rowCount` the rows it leaves.
inline void checkMeanwhile(
    CompanyFile& file, const QString& setUp, const QString& message, qsizetype rowCount,
    const std::function<void(QList<QStringList>& rows, const std::function<void()>& meanwhile)>&
        load) {
    if (setUp == QLatin1String("close"))
        file.dqd.close();
    else if (!setUp.isEmpty())
        file.dqd.exec(setUp);
    QList<QStringList> rows;
    int runs = 0;
    qsizetype rowsWhenRun = -1;
    QString thrown;
    try {
        load(rows, [&] {
            ++runs;
            rowsWhenRun = rows.size();
        });
    } catch (const Error& error) {
        thrown = error.message();
    }
    QCOMPARE(runs, 1);
    QCOMPARE(rowsWhenRun, 0);
    QCOMPARE(thrown, message);
    QCOMPARE(rows.size(), message.isEmpty() ? rowCount : 0);
}

// One stored line item with the given net and rate texts, each field followed by CR LF.
inline QString item(const QString& net, const QString& rate) {
    return QStringLiteral("A1\r\nPose\r\n1\r\n") + net + QStringLiteral("\r\n") + net +
           QStringLiteral("\r\n") + net + QStringLiteral("\r\n") + rate + QStringLiteral("\r\n");
}

} // namespace vantrel::testing
