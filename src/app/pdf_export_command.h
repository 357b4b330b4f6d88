#pragma once

#include <QString>

class QTextStream;

namespace vantrel::app {

struct CommandLine;

// Writes the document the command line names into its PDF file, exactly as the export
// command of the window does, and returns the exit code: 0 when the file is written, 1
// otherwise, with the reason in French on `errors`. The company file is only read, and
// a failed export leaves whatever file was at the destination.
int exportPdf(const CommandLine& command, const QString& programDir, QTextStream& errors);

// The whole run of "vantrel --export-pdf ...": Qt started without any display, whatever
// the environment says, then exportPdf with the companion files beside the program.
int runPdfExport(int& argc, char** argv, const CommandLine& command);

} // namespace vantrel::app
