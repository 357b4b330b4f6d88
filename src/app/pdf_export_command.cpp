#include "app/pdf_export_command.h"

#include "app/command_line.h"
#include "app/facturx_file.h"
#include "app/messages.h"
#include "core/error.h"
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/schema.h"
#include "db/table_names.h"
#include "documents/document_kind.h"
#include "einvoicing/facturx_xml.h"
#include "output/document_output.h"
#include "output/messages.h"
#include "platform/prompts.h"
#include "platform/report/report.h"
#include "settings/company_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <optional>

namespace vantrel::app {

namespace {

// Thrown for a refusal whose French text is complete.
struct Refusal {
    QString message;
};

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The company file must be one of the current format: an export reads it and never
// upgrades it behind the user's back.
void checkFormat(db::Connection& dqd, const QString& path) {
    QStringList tables;
    try {
        for (const QStringList& row :
             dqd.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table';")))
            tables << row.value(0);
    } catch (const Error&) {
        throw Refusal{messages::notADatabase.arg(shown(path))};
    }
    const QString tag = tables.contains(db::tables::version) ? db::get_db_version(dqd) : QString();
    if (tag == db::currentVersion)
        return;
    if (tag == db::previousVersion ||
        (tag.isEmpty() && tables.contains(db::tables::previousInvoices)))
        throw Refusal{messages::previousFormat.arg(shown(path))};
    if (!tag.isEmpty())
        throw Refusal{messages::laterFormat.arg(shown(path))};
    throw Refusal{messages::notADatabase.arg(shown(path))};
}

bool digitsOnly(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > 0x7f)
            return false;
    return true;
}

// The number as stored: the text given, or, for digits, the stored number of the same
// value, so that the "007" printed on the paper finds the document stored as "7".
std::optional<QString> storedNumber(db::Connection& dqd, output::DocumentKind kind,
                                    const QString& number) {
    const QString& table = documents::table(kind);
    if (dqd.scalar(QStringLiteral("SELECT Num FROM %1 WHERE Num='").arg(table) + gvs(number) +
                   QStringLiteral("';")))
        return number;
    if (!digitsOnly(number))
        return std::nullopt;
    const qulonglong wanted = number.toULongLong();
    for (const QStringList& row : dqd.query(QStringLiteral("SELECT Num FROM %1;").arg(table))) {
        const QString stored = row.value(0).trimmed();
        if (digitsOnly(stored) && stored.toULongLong() == wanted)
            return row.value(0);
    }
    return std::nullopt;
}

// Opens the company file the command names and finds the document: the stored number.
QString openDocument(const CommandLine& command, db::Connection& dqd) {
    if (!QFileInfo(command.database).isFile())
        throw Refusal{messages::databaseMissing.arg(shown(command.database))};
    try {
        dqd.open(command.database);
    } catch (const Error&) {
        throw Refusal{messages::notADatabase.arg(shown(command.database))};
    }
    checkFormat(dqd, command.database);

    const std::optional<QString> number = storedNumber(dqd, command.kind, command.number);
    if (!number)
        throw Refusal{(command.kind == output::DocumentKind::Quote ? messages::quoteMissing
                                                                   : messages::invoiceMissing)
                          .arg(command.number, shown(command.database))};
    return *number;
}

// The structured invoice of the invoice found; refused before anything is written when
// the invoice still lacks data.
QByteArray invoiceXml(db::Connection& dqd, const CommandLine& command, const QString& number) {
    const std::optional<einvoicing::FacturxInvoice> invoice =
        einvoicing::readFacturxInvoice(dqd, number);
    if (!invoice)
        throw Refusal{messages::invoiceMissing.arg(command.number, shown(command.database))};
    try {
        return einvoicing::facturxXml(*invoice);
    } catch (const einvoicing::FacturxRefusal& refusal) {
        throw Refusal{refusal.message};
    }
}

// The structured invoice alone; the file appears whole or not at all, so that a failed
// export leaves whatever file was at the destination.
void writeXml(const CommandLine& command) {
    db::Connection dqd;
    const QString number = openDocument(command, dqd);
    const QByteArray xml = invoiceXml(dqd, command, number);
    QSaveFile file(command.pdf);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit())
        throw Refusal{messages::xmlExportFailed.arg(
            messages::xmlNotWritten.arg(shown(command.pdf), file.errorString()))};
}

// What the layout needs to fill the template with the document, as the export command
// of the window gives it.
output::ReportRequest commandLineRequest(db::Connection& dqd, const CommandLine& command,
                                         const QString& number, const QString& programDir) {
    const settings::CompanySettings company = settings::loadsettings(dqd);
    output::ReportRequest request;
    request.kind = command.kind;
    request.number = number;
    request.templatePath = QDir(programDir).filePath(messages::reportTemplateName);
    request.logo = company.logo;
    request.money = company.moneyFormat();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        request.screenDpi = screen->logicalDotsPerInch();
    return request;
}

void writePdf(const CommandLine& command, const QString& programDir) {
    db::Connection dqd;
    const QString number = openDocument(command, dqd);
    // The page file goes to a folder of its own: a script may run from a folder it cannot
    // write to, and two exports side by side must not share it.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw Refusal{messages::exportFailed.arg(scratch.errorString())};
    output::exportDocument(dqd, commandLineRequest(dqd, command, number, programDir), command.pdf,
                           scratch.filePath(output::messages::pageFileName));
}

// The hybrid invoice: the structured invoice first, so that an incomplete invoice is
// refused before any page is drawn, then the file written as the window writes it.
void writeFacturx(const CommandLine& command, const QString& programDir) {
    db::Connection dqd;
    const QString number = openDocument(command, dqd);
    const QByteArray xml = invoiceXml(dqd, command, number);
    try {
        writeFacturxFile(dqd, commandLineRequest(dqd, command, number, programDir), xml,
                         command.pdf);
    } catch (const einvoicing::FacturxRefusal& refusal) {
        throw Refusal{messages::xmlExportFailed.arg(refusal.message)};
    }
}

// Qt's own notes (a locale it replaces, a font it substitutes) would only bury the one
// line that matters on the terminal.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << message << '\n';
}

} // namespace

int exportPdf(const CommandLine& command, const QString& programDir, QTextStream& errors) {
    const QString& failed = command.mode == CommandLine::Mode::ExportPdf
                                ? messages::exportFailed
                                : messages::xmlExportFailed;
    try {
        if (command.mode == CommandLine::Mode::FacturxXml)
            writeXml(command);
        else if (command.mode == CommandLine::Mode::ExportFacturx)
            writeFacturx(command, programDir);
        else
            writePdf(command, programDir);
        return 0;
    } catch (const Refusal& refusal) {
        errors << refusal.message << '\n';
    } catch (const Error& error) {
        // An engine's error reads as in the error box: its French sentence, then its text.
        errors << failed.arg(platform::screenLines(shownText(error))) << '\n';
    } catch (const report::ReportError& error) {
        errors << failed.arg(error.message()) << '\n';
    } catch (const std::exception& error) {
        errors << failed.arg(QString::fromUtf8(error.what())) << '\n';
    }
    errors.flush();
    return 1;
}

int runPdfExport(int& argc, char** argv, const CommandLine& command) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQt);
    QGuiApplication application(argc, argv);
    QTextStream errors(stderr);
    return exportPdf(command, QCoreApplication::applicationDirPath(), errors);
}

} // namespace vantrel::app
