#pragma once

#include <QByteArray>
#include <QString>

namespace vantrel::einvoicing {

// The hybrid invoice: the PDF/A-1b file that the report engine wrote (`pagesPdf`), with
// the structured invoice attached as "factur-x.xml" and its metadata turned into that of
// a PDF/A-3 Factur-X file, written to `destination`. The pages are left as they are. The
// file appears whole or not at all: a failure throws FacturxRefusal with its French
// text and leaves whatever file was at the destination.
void writeFacturxPdf(const QString& pagesPdf, const QByteArray& xml, const QString& destination);
// The same from the page file's content, when the pages were never written to disk.
void writeFacturxPdf(const QByteArray& pages, const QByteArray& xml, const QString& destination);

} // namespace vantrel::einvoicing
