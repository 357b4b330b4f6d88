// The PDF export of the selected quote or invoice and the Factur-X export of the
// selected invoice: the save dialog, the file written, then opened as the desktop opens
// a PDF.
#include "app/export_commands.h"

#include "app/facturx_file.h"
#include "app/main_form.h"
#include "app/messages.h"
#include "app/output_commands.h"
#include "documents/document_kind.h"
#include "einvoicing/facturx_xml.h"
#include "lists/list_columns.h"
#include "output/document_output.h"
#include "output/messages.h"
#include "platform/command_guard.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace vantrel::app {

namespace {

using output::DocumentKind;

QString initialExportPath(const TMainForm& window, const QString& name) {
    // The proposed name, in the folder the last PDF went to.
    if (window.exdFileName.isEmpty())
        return name;
    return QFileInfo(window.exdFileName).dir().filePath(name);
}

// The save dialog of an export, proposing the document's file name; the path chosen
// is remembered for the next export, whichever kind it is.
std::optional<QString> askDestination(TMainForm& window, const QString& title, DocumentKind kind,
                                      const lists::ListRow& cells) {
    platform::FileDialogRequest dialog;
    dialog.title = title;
    dialog.filter = output::messages::pdfFilter;
    dialog.defaultExtension = output::messages::pdfExtension;
    dialog.initialPath = initialExportPath(
        window, output::defaultPdfName(kind, cells.value(lists::at(lists::DocumentColumn::Dat)),
                                       cells.value(lists::at(lists::DocumentColumn::Customer))));
    dialog.confirmOverwrite = true;
    std::optional<QString> path = window.platform().prompts.saveFile(dialog);
    if (path)
        window.exdFileName = *path;
    return path;
}

// The file written by `write`, then opened. The desktop's verdict may come after this
// command has ended: the message keeps its own copy of the path.
void writeAndOpen(TMainForm& window, const QString& path,
                  const std::function<void(const QString&)>& write) {
    const platform::Platform& p = window.platform();
    platform::guardCommand(p.prompts, [&] {
        write(path);
        platform::Prompts& prompts = p.prompts;
        p.shell.open(path, [&prompts, shown = QDir::toNativeSeparators(path)] {
            prompts.information(output::messages::pdfNotOpened(shown));
        });
    });
}

void writePdf(TMainForm& window, DocumentKind kind, const QString& number, const QString& path) {
    output::exportDocument(window.dqd, reportRequest(window, kind, number), path,
                           output::messages::pageFileName);
}

void writeFacturx(TMainForm& window, const QString& number, const QByteArray& xml,
                  const QString& path) {
    try {
        writeFacturxFile(window.dqd, reportRequest(window, DocumentKind::Invoice, number), xml,
                         path, output::messages::pageFileName);
    } catch (const einvoicing::FacturxRefusal& refusal) {
        throw Error(messages::xmlExportFailed.arg(refusal.message));
    }
}

// The structured invoice of the invoice, or the refusal that says what it still lacks.
// Nothing is written either way.
struct InvoiceXml {
    QByteArray xml;
    QString refusal;
};

InvoiceXml invoiceXml(TMainForm& window, const QString& number) {
    const std::optional<einvoicing::FacturxInvoice> invoice =
        einvoicing::readFacturxInvoice(window.dqd, number);
    if (!invoice)
        return {{},
                messages::invoiceMissing.arg(number, QDir::toNativeSeparators(window.dqd.path()))};
    try {
        return {einvoicing::facturxXml(*invoice), {}};
    } catch (const einvoicing::FacturxRefusal& refusal) {
        return {{}, refusal.message};
    }
}

bool facturxByDefault(const TMainForm& window) {
    return window.currentSettings.legal && window.currentSettings.legal->facturX;
}

// "Exporter en Factur-X...": an invoice that still lacks data is refused before the
// save dialog, so that the user fills it in first rather than choose a file for nothing.
void exportFacturx(TMainForm& window) {
    const int row = window.selectedRow();
    if (row < 0)
        return;
    const lists::ListRow cells = window.listModel().rowAt(row);
    const QString number = cells.value(lists::at(lists::DocumentColumn::Num));
    std::optional<InvoiceXml> built;
    if (!platform::guardCommand(window.platform().prompts,
                                [&] { built = invoiceXml(window, number); }))
        return;
    if (!built->refusal.isEmpty()) {
        window.platform().prompts.warning(built->refusal);
        return;
    }
    const std::optional<QString> path =
        askDestination(window, messages::facturxTitle, DocumentKind::Invoice, cells);
    if (!path)
        return;
    writeAndOpen(window, *path,
                 [&](const QString& to) { writeFacturx(window, number, built->xml, to); });
}

// The PDF export. A company that exports its invoices as Factur-X gets the Factur-X file;
// an invoice that still lacks data for it may still go out as an ordinary PDF, so that
// the user is never left without one.
void buexport1Click(TMainForm& window, DocumentKind kind) {
    const int row = window.selectedRow();
    if (row < 0)
        return;
    const lists::ListRow cells = window.listModel().rowAt(row);
    const QString number = cells.value(lists::at(lists::DocumentColumn::Num));
    std::optional<QByteArray> facturx;
    if (kind == DocumentKind::Invoice && facturxByDefault(window)) {
        platform::Prompts& prompts = window.platform().prompts;
        std::optional<InvoiceXml> built;
        if (!platform::guardCommand(prompts, [&] { built = invoiceXml(window, number); }))
            return;
        if (built->refusal.isEmpty())
            facturx = built->xml;
        else if (prompts.question(messages::plainPdfOffer.arg(built->refusal)) !=
                 platform::Answer::Yes)
            return;
    }
    const std::optional<QString> path =
        askDestination(window, output::messages::exportTitle, kind, cells);
    if (!path)
        return;
    writeAndOpen(window, *path, [&](const QString& to) {
        if (facturx)
            writeFacturx(window, number, *facturx, to);
        else
            writePdf(window, kind, number, to);
    });
}

} // namespace

void writeBestPdf(TMainForm& window, DocumentKind kind, const QString& number,
                  const QString& path) {
    if (kind == DocumentKind::Invoice) {
        const InvoiceXml built = invoiceXml(window, number);
        if (built.refusal.isEmpty()) {
            writeFacturx(window, number, built.xml, path);
            return;
        }
    }
    writePdf(window, kind, number, path);
}

void installExportCommands(TMainForm& window) {
    using lists::Folder;
    for (Folder folder : {Folder::Quotes, Folder::Invoices}) {
        const DocumentKind kind = documents::kindOf(folder);
        window.routes.plug(folder, Command::Export,
                           [&window, kind] { buexport1Click(window, kind); });
    }
    window.routes.plug(Folder::Invoices, Command::ExportFacturx,
                       [&window] { exportFacturx(window); });
}

} // namespace vantrel::app
