// "Envoyer par e-mail...": the selected quote or invoice written as a PDF into a folder
// of its own and handed to the user's mail program, with its subject and the address
// stored in the document. The mail program reads the file after this command has
// ended, maybe much later when the message is sent, so the folder is left in place.
#include "app/mail_commands.h"

#include "app/export_commands.h"
#include "app/main_form.h"
#include "app/messages.h"
#include "core/error.h"
#include "lists/list_columns.h"
#include "output/document_output.h"
#include "platform/command_guard.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vantrel::app {

namespace {

using output::DocumentKind;

// A fresh folder under the system's temporary folder, kept after the command. A new one
// each time, so that a message still waiting to be sent keeps the very file it was given.
QString makeSendFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // A temporary folder named in TMPDIR that does not exist comes back empty: the
    // folder would otherwise be made in the current one.
    if (base.isEmpty())
        throw Error(messages::sendFolderNotMade.arg(qEnvironmentVariable("TMPDIR")));
    QTemporaryDir folder(QDir(base).filePath(messages::sendFolderTemplate));
    if (!folder.isValid())
        throw Error(messages::sendFolderNotMade.arg(QDir::toNativeSeparators(base)));
    folder.setAutoRemove(false);
    return folder.path();
}

void sendPdf(TMainForm& window, DocumentKind kind) {
    const int row = window.selectedRow();
    if (row < 0)
        return;
    const lists::ListRow cells = window.listModel().rowAt(row);
    const QString number = cells.value(lists::at(lists::DocumentColumn::Num));
    const platform::Platform& p = window.platform();
    platform::guardCommand(p.prompts, [&] {
        const QString name =
            output::defaultPdfName(kind, cells.value(lists::at(lists::DocumentColumn::Dat)),
                                   cells.value(lists::at(lists::DocumentColumn::Customer)));
        const QString pdf = QDir(makeSendFolder()).filePath(name);
        writeBestPdf(window, kind, number, pdf);
        platform::MailMessage message;
        message.subject =
            (kind == DocumentKind::Invoice ? messages::invoiceSubject : messages::quoteSubject)
                .arg(number);
        message.attachment = pdf;
        message.address = output::documentEmail(window.dqd, kind, number).trimmed();
        // The mail program's answer may come after this command has ended: the message
        // keeps its own copy of the path.
        platform::Prompts& prompts = p.prompts;
        p.shell.email(message, [&prompts, shown = QDir::toNativeSeparators(pdf)](bool taken) {
            if (!taken)
                prompts.warning(messages::noMailProgram.arg(shown));
        });
    });
}

} // namespace

void installMailCommands(TMainForm& window) {
    using lists::Folder;
    window.routes.plug(Folder::Quotes, Command::SendPdf,
                       [&window] { sendPdf(window, DocumentKind::Quote); });
    window.routes.plug(Folder::Invoices, Command::SendPdf,
                       [&window] { sendPdf(window, DocumentKind::Invoice); });
}

} // namespace vantrel::app
