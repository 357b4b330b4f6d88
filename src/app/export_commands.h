#pragma once

#include "output/generate_report.h"

#include <QString>

namespace vantrel::app {

class TMainForm;

// Plugs the PDF export of "Devis" and "Factures" and the Factur-X export of "Factures"
// into the window's routes. An invoice of a company whose settings ask for Factur-X is
// exported as Factur-X by the PDF export too.
void installExportCommands(TMainForm& window);

// The document's PDF at `path`, as the export writes it; an invoice whose data is
// complete for a structured invoice becomes its Factur-X file, any other an ordinary
// PDF. Throws the export's errors.
void writeBestPdf(TMainForm& window, output::DocumentKind kind, const QString& number,
                  const QString& path);

} // namespace vantrel::app
