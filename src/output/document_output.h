#pragma once

#include "output/generate_report.h"

#include <QString>

namespace vantrel::db {
class Connection;
}

namespace vantrel::output {

// The name the export proposes: "Facture_" or "Devis_", the row's date, "_", its
// customer and ".pdf", every "/" of the whole name made "-" (the only character a
// file name cannot hold here).
QString defaultPdfName(DocumentKind kind, const QString& dateCell, const QString& customerCell);

// The document's "Printed" flag set to "Oui".
void markPrinted(db::Connection& dqd, DocumentKind kind, const QString& number);

// The export: the filled report written to the page file, and drawn into the PDF at
// `pdfPath` from the pages in memory, which the page file holds as they are.
void exportDocument(db::Connection& dqd, const ReportRequest& request, const QString& pdfPath,
                    const QString& pageFile);

// The same with the PDF kept in memory, for the hybrid invoice that is made from it.
QByteArray exportDocumentData(db::Connection& dqd, const ReportRequest& request,
                              const QString& pageFile);

// The e-mail address stored in the document; empty when there is none.
QString documentEmail(db::Connection& dqd, DocumentKind kind, const QString& number);

// "mailto:" and the address stored in the document, unchanged; "mailto:" alone when
// there is none.
QString mailAddress(db::Connection& dqd, DocumentKind kind, const QString& number);

} // namespace vantrel::output
