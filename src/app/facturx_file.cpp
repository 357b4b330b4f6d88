#include "app/facturx_file.h"

#include "app/messages.h"
#include "einvoicing/facturx_pdf.h"
#include "einvoicing/facturx_xml.h"
#include "output/document_output.h"
#include "output/messages.h"

#include <QTemporaryDir>

namespace vantrel::app {

void writeFacturxFile(db::Connection& dqd, const output::ReportRequest& request,
                      const QByteArray& xml, const QString& destination, const QString& pageFile) {
    // The pages never go beside the destination: a reader watching that folder would
    // see a file that is not the invoice yet.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw einvoicing::FacturxRefusal{messages::scratchNotMade.arg(scratch.errorString())};
    // The pages stay in memory: a file of them would only be flushed to disk and read
    // back.
    const QByteArray pages = output::exportDocumentData(
        dqd, request,
        pageFile.isEmpty() ? scratch.filePath(output::messages::pageFileName) : pageFile);
    einvoicing::writeFacturxPdf(pages, xml, destination);
}

} // namespace vantrel::app
