// The report template as the export uses it: loaded, filled with one invoice of the
// demonstration company (its 30 lines need a continuation page), written to the page
// file and read back, then painted into a PDF kept in memory.
#include "db/connection.h"
#include "fuzz_support.h"
#include "output/generate_report.h"
#include "platform/report/report.h"
#include "platform/report/report_output.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace vantrel;

namespace {

QTemporaryDir* folder = nullptr;
db::Connection* company = nullptr;

// Thirty lines of two rates, as the dialogs store them.
QString items() {
    QString block;
    for (int i = 1; i <= 30; ++i) {
        const QString money = QString::number(i) + QStringLiteral(",00 €");
        block += QStringList{QStringLiteral("R%1").arg(i),
                             QStringLiteral("Pose n°%1").arg(i),
                             QStringLiteral("1"),
                             money,
                             money,
                             money,
                             i % 2 ? QStringLiteral("20,00") : QStringLiteral("5,50")}
                     .join(QStringLiteral("\r\n")) +
                 QStringLiteral("\r\n");
    }
    return block;
}

void run(const QByteArray& sql) {
    FUZZ_REQUIRE(sqlite3_exec(company->handle(), sql.constData(), nullptr, nullptr, nullptr) ==
                     SQLITE_OK,
                 "the company file is made", {});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    folder = new QTemporaryDir;
    QFile demo(QStringLiteral(VANTREL_DEMO_SQL));
    FUZZ_REQUIRE(demo.open(QIODevice::ReadOnly), "the demonstration data is there", {});
    company = new db::Connection;
    company->create(folder->filePath(QStringLiteral("fuzz.vtdb")));
    run(demo.readAll());
    run(QStringLiteral("INSERT INTO Invoices15 (Num, Customer, Address, Dat, Bottom, Articles) "
                       "VALUES ('999', 'Client', 'Rue'||char(13,10)||'Ville', '01/02/2026', "
                       "'Merci', '%1');")
            .arg(items())
            .toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString templatePath = folder->filePath(QStringLiteral("facture.rav"));
    const QString pageFile = folder->filePath(QStringLiteral("vantr-temp.ndr"));
    QFile file(templatePath);
    FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate),
                 "the template file is written", {});
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    output::ReportRequest request;
    request.number = QStringLiteral("999");
    request.templatePath = templatePath;
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(Qt::darkBlue);
    request.logo = logo;
    try {
        const report::Report filled = output::GenerateReport(*company, request);
        report::writePageFile(filled, pageFile);
        const report::Report read = report::readPageFile(pageFile);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(1200);
        report::paintReport(read, writer);
    } catch (const std::exception&) {
        // A template refused, or a document the template cannot hold: the program says
        // so in a message box.
    }
    return 0;
}
