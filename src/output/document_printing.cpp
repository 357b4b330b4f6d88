/*
 * Fills the document's report and sends it straight to the printer, writing no page file.
 */
#include "output/document_printing.h"

#include "platform/report/report_printing.h"

namespace vantrel::output {

void printDocument(db::Connection& dqd, const ReportRequest& request, QPrinter& printer) {
    report::printReport(GenerateReport(dqd, request), printer);
}

} // namespace vantrel::output
