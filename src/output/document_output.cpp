/*
 * Handles the output of a quote or an invoice: the proposed PDF name, the printed flag, and the
 * export to a file or to bytes. Both exports fill the report once with GenerateReport, write its
 * pages to the page file, then draw the PDF from that same filled report. The statements use the
 * kind's table and pass the number through gvs.
 */
#include "output/document_output.h"

#include "core/sql_quote.h"
#include "db/connection.h"
#include "output/messages.h"
#include "platform/report/report_output.h"

namespace vantrel::output {

using documents::table;

QString defaultPdfName(DocumentKind kind, const QString& dateCell, const QString& customerCell) {
    QString name =
        (kind == DocumentKind::Quote ? messages::quoteFilePrefix : messages::invoiceFilePrefix) +
        dateCell + QLatin1Char('_') + customerCell + QStringLiteral(".pdf");
    // The replacement covers the prefix and the date as well: a customer cell "A/B" becomes "A-B".
    return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}

void markPrinted(db::Connection& dqd, DocumentKind kind, const QString& number) {
    dqd.exec(QStringLiteral("UPDATE %1 SET Printed = 'Oui' WHERE Num='").arg(table(kind)) +
             gvs(number) + QStringLiteral("';"));
}

// The page file is left behind as every export leaves it; reading it back would only
// give the pages that are already in memory.
void exportDocument(db::Connection& dqd, const ReportRequest& request, const QString& pdfPath,
                    const QString& pageFile) {
    const report::Report filled = GenerateReport(dqd, request);
    report::writePageFile(filled, pageFile);
    report::writePdf(filled, pdfPath);
}

QByteArray exportDocumentData(db::Connection& dqd, const ReportRequest& request,
                              const QString& pageFile) {
    const report::Report filled = GenerateReport(dqd, request);
    report::writePageFile(filled, pageFile);
    return report::pdfData(filled);
}

QString documentEmail(db::Connection& dqd, DocumentKind kind, const QString& number) {
    return dqd
        .scalar(QStringLiteral("SELECT Email FROM %1 Where Num='").arg(table(kind)) + gvs(number) +
                QStringLiteral("';"))
        .value_or(QString());
}

QString mailAddress(db::Connection& dqd, DocumentKind kind, const QString& number) {
    return messages::mailtoPrefix + documentEmail(dqd, kind, number);
}

} // namespace vantrel::output
