/*
 * Sets the printer to the full paper and to the report's title and creator, then hands the
 * painting to paintReport.
 */
#include "platform/report/report_printing.h"

#include "platform/report/report_output.h"

#include <QPrinter>

namespace vantrel::report {

void printReport(const Report& report, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setDocName(report.title);
    printer.setCreator(report.creator);
    // The error names the output file when printing to a file, else the printer.
    paintReport(report, printer,
                printer.outputFileName().isEmpty() ? printer.printerName()
                                                   : printer.outputFileName());
}

} // namespace vantrel::report
