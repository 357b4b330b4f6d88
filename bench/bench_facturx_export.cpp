// Times the Factur-X export of a 40-item invoice against the ordinary PDF export of the
// same invoice, both through the command-line export (the company file opened and
// read, the pages laid out and written, the structured invoice attached, the result
// put in place), run in turns so that both see the same machine load.
#include "app/command_line.h"
#include "app/pdf_export_command.h"
#include "catalogue/customer_identity.h"
#include "catalogue/customers.h"
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/schema.h"
#include "db/table_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vantrel;

namespace {

constexpr int pairs = 15;
constexpr int items = 40;

void insert(db::Connection& dqd, const QString& table, const QStringList& values) {
    QStringList quoted;
    for (const QString& value : values)
        quoted << QLatin1Char('\'') + gvs(value) + QLatin1Char('\'');
    dqd.exec(QStringLiteral("INSERT INTO %1 VALUES (%2);").arg(table, quoted.join(',')));
}

// A joinery with every detail a compliant invoice needs, a business customer with its
// SIREN, and invoice 7 of 40 lines at two rates.
void makeCompanyFile(const QString& path) {
    db::Connection dqd;
    dqd.create(path);
    db::makeNewFile(dqd);

    dqd.exec(QStringLiteral("DELETE FROM ") + db::tables::settings +
             QStringLiteral("; DELETE FROM ") + db::tables::informations +
             QStringLiteral("; DELETE FROM ") + db::tables::footer + QStringLiteral(";"));
    insert(dqd, db::tables::settings,
           {QStringLiteral("Menuiserie Lefèvre & Fils"),
            QStringLiteral("12, rue des Ébénistes\r\nZone artisanale du Bois-Joli\r\n69400 "
                           "Villefranche-sur-Saône"),
            QStringLiteral("contact@menuiserie-lefevre.fr"), QStringLiteral("04 74 65 32 10"),
            QStringLiteral("04 74 65 32 11"), QString(), QStringLiteral("€"),
            QStringLiteral("20,00"), QString(), QStringLiteral("2"), QStringLiteral("5,50")});
    insert(dqd, db::tables::informations,
           {QStringLiteral("True"), QStringLiteral("512 345 678 00021"),
            QStringLiteral("Villefranche B 512 345 678"), QStringLiteral("1623Z"),
            QStringLiteral("FR 41 512345678")});
    insert(dqd, db::tables::footer,
           {QStringLiteral("True"),
            QStringLiteral("Paiement à 30 jours fin de mois.\r\nPénalités de retard : trois fois "
                           "le taux d'intérêt légal.")});

    const QString customer = QStringLiteral("Société Dupont-Aignan SARL");
    const QString address = QStringLiteral("27, avenue Général-Leclerc\r\n75014 Paris");
    catalogue::insertCustomer(dqd, {QStringLiteral("CL001"), customer, address, QString(),
                                    QString(), QString(), QString()});
    catalogue::CustomerIdentity buyer = *catalogue::readCustomerIdentity(dqd, "CL001");
    buyer.siren = QStringLiteral("404483030");
    buyer.electronicAddress = buyer.siren;
    catalogue::writeCustomerIdentity(dqd, QStringLiteral("CL001"), buyer);

    QString articles;
    for (int i = 1; i <= items; ++i) {
        const QString money = QString::number(i * 7) + QStringLiteral(",50 €");
        articles += QStringList{QStringLiteral("ART%1").arg(i, 3, 10, QLatin1Char('0')),
                                QStringLiteral("Fourniture et pose, lot n°%1").arg(i),
                                QStringLiteral("1"),
                                money,
                                money,
                                money,
                                i % 4 == 0 ? QStringLiteral("5,50") : QStringLiteral("20,00")}
                        .join(QStringLiteral("\r\n")) +
                    QStringLiteral("\r\n");
    }
    insert(dqd, db::tables::invoices,
           {QStringLiteral("7"), customer, address, QStringLiteral("05/03/2021"), QString(),
            QString(), QString(), QStringLiteral("Non"), QStringLiteral("Non"),
            QStringLiteral("Non"), QStringLiteral("Merci de votre confiance."), QString(), articles,
            QString()});
}

double timedMs(const app::CommandLine& command, const QString& programDir) {
    QString errors;
    QTextStream stream(&errors);
    QElapsedTimer timer;
    timer.start();
    const int code = app::exportPdf(command, programDir, stream);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (code != 0) {
        stream.flush();
        std::fprintf(stderr, "export failed: %s\n", qPrintable(errors));
        std::exit(1);
    }
    return ms;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QTemporaryDir dir;
    const QString programDir = QCoreApplication::applicationDirPath();
    app::CommandLine facturx;
    facturx.mode = app::CommandLine::Mode::ExportFacturx;
    facturx.database = dir.filePath(QStringLiteral("bench.vtdb"));
    facturx.number = QStringLiteral("7");
    facturx.pdf = dir.filePath(QStringLiteral("facturx.pdf"));
    app::CommandLine plain = facturx;
    plain.mode = app::CommandLine::Mode::ExportPdf;
    plain.pdf = dir.filePath(QStringLiteral("plain.pdf"));
    makeCompanyFile(facturx.database);

    // Warms the font caches, the allocator and the PDF library once for each.
    timedMs(facturx, programDir);
    timedMs(plain, programDir);
    std::vector<double> facturxMs, plainMs, ratios;
    for (int i = 0; i < pairs; ++i) {
        facturxMs.push_back(timedMs(facturx, programDir));
        plainMs.push_back(timedMs(plain, programDir));
        ratios.push_back(facturxMs.back() / plainMs.back());
    }

    std::printf("facturx_export: median %.1f ms\n", median(facturxMs));
    std::printf("pdf_export (same invoice): median %.1f ms\n", median(plainMs));
    std::printf("ratio facturx_export: %.2f\n", median(ratios));
    std::printf("ratio facturx_export spread over %d pairs: min %.2f, max %.2f\n", pairs,
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
