#pragma once

namespace vantrel::app {

class TMainForm;

// Plugs "Envoyer par e-mail..." into "Devis" and "Factures": the document's PDF joined
// to a new message in the user's mail program.
void installMailCommands(TMainForm& window);

} // namespace vantrel::app
