#pragma once

namespace vantrel::app {

class TMainForm;

// Plugs the PDF export of "Devis" and "Factures" and the Factur-X export of "Factures"
// into the window's routes. An invoice of a company whose settings ask for Factur-X is
// exported as Factur-X by the PDF export too.
void installExportCommands(TMainForm& window);

} // namespace vantrel::app
