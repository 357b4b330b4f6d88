#pragma once

#include "output/generate_report.h"

class QPrinter;

namespace vantrel::db {
class Connection;
}

namespace vantrel::output {

// Fills the template with the document and runs it on the printer.
void printDocument(db::Connection& dqd, const ReportRequest& request, QPrinter& printer);

} // namespace vantrel::output
