#pragma once

#include "output/generate_report.h"

#include <QString>
#include <QStringList>

namespace vantrel::app {

// What the program was asked to do on its command line.
struct CommandLine {
    enum class Mode {
        Window,        // the usual desktop program
        Help,          // the list of options, on standard output
        ExportPdf,     // one document written as a PDF file, without any window
        FacturxXml,    // one invoice written as a structured invoice (XML), without any window
        ExportFacturx, // one invoice written as a hybrid PDF (pages and XML), without any window
        Refused        // arguments that make no sense: `error` says why
    };
    Mode mode = Mode::Window;
    output::DocumentKind kind = output::DocumentKind::Invoice;
    QString database;
    QString number;
    QString pdf; // the file to write: the PDF, or the XML
    QString error;
};

// Reads the arguments that follow the program's name. Options of our own start with
// "--"; single-dash arguments (-platform, -style ...) belong to Qt and are left to it,
// and other bare arguments are ignored by the window as they always were.
CommandLine parseCommandLine(const QStringList& arguments);

// The company file a desktop start names, as an absolute path: the first argument that
// is not an option, relative to `currentDir`, or a "file:" URL as file managers pass
// them (spaces, quotes and accents written as %XX). Empty when there is none. Given
// the arguments Qt leaves once it has taken its own (-platform, -style ...).
QString fileToOpen(const QStringList& arguments, const QString& currentDir);

// The help text: how to call the program and what each option does.
QString usageText();

} // namespace vantrel::app
