#pragma once

#include "platform/report/report.h"

class QPrinter;

namespace vantrel::report {

// Runs the report on a printer as the print dialog left it (paper, orientation,
// copies). Throws ReportError when the printer cannot be painted on.
void printReport(const Report& report, QPrinter& printer);

} // namespace vantrel::report
