/*
 * Routes the main window's commands by folder. offered decides from a fixed table which folder
 * shows which command, and writes marks the commands that change the company file. A table indexed
 * by folder and command holds each plugged operation. run calls an operation only when it is both
 * offered and plugged, so an operation plugged for a command the folder does not offer is stored
 * but never run.
 */
#include "app/command_routes.h"

namespace vantrel::app {

bool CommandRoutes::offered(lists::Folder folder, Command command) {
    switch (command) {
    case Command::New:
    case Command::Modify:
    case Command::Delete:
        return true;
    case Command::Print:
    case Command::Export:
    case Command::Email:
    case Command::SendPdf:
        return lists::isDocumentFolder(folder);
    case Command::Transfer:
        return folder == lists::Folder::Quotes;
    case Command::MarkPaid:
    case Command::ExportFacturx: // a structured invoice is an invoice's, never a quote's
        return folder == lists::Folder::Invoices;
    }
    // Only a value outside the enumerators gets here, and it is not offered.
    return false;
}

bool CommandRoutes::writes(Command command) {
    switch (command) {
    case Command::New:
    case Command::Modify:
    case Command::Delete:
    case Command::Transfer:
    case Command::MarkPaid:
        return true;
    case Command::Print: // its "printed" mark is left out on a file that is only read
    case Command::Export:
    case Command::ExportFacturx:
    case Command::Email:
    case Command::SendPdf:
        return false;
    }
    // A value outside the enumerators is treated as writing.
    return true;
}

void CommandRoutes::plug(lists::Folder folder, Command command, Operation operation) {
    // The enum values index the table directly; plugging the same pair again replaces the earlier
    // operation.
    operations_[int(folder)][int(command)] = std::move(operation);
}

bool CommandRoutes::plugged(lists::Folder folder, Command command) const {
    return bool(operations_[int(folder)][int(command)]);
}

void CommandRoutes::run(lists::Folder folder, Command command) const {
    if (offered(folder, command) && plugged(folder, command))
        operations_[int(folder)][int(command)]();
}

} // namespace vantrel::app
