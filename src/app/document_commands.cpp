// The invoice and quote commands of the main window: new, modify, the transfer of a
// quote into an invoice and the payment marking.
#include "app/document_commands.h"

#include "app/main_form.h"
#include "catalogue/cust_hint_form.h"
#include "core/date_text.h"
#include "core/error.h"
#include "core/numbers.h"
#include "db/schema.h"
#include "documents/add_article_form.h"
#include "documents/document_form.h"
#include "documents/hint_form.h"
#include "documents/messages.h"
#include "documents/numbering.h"
#include "lists/list_columns.h"
#include "platform/command_guard.h"
#include "platform/saving_dialog.h"

#include <QLabel>

namespace vantrel::app {

namespace {

using documents::Document;
using documents::DocumentKind;
using lists::Folder;

// Picks, in runInvoice, between updating the invoice under its old number (Modify) and inserting
// one (New, Transfer), and what follows the save: New offers the customer, Transfer marks the
// quote invoiced.
enum class SaveMode { New, Modify, Transfer };

// After a new document: the customer typed in joins the catalogue when the user wants.
void offerCustomer(TMainForm& window, const Document& document) {
    // Nothing is asked when the trimmed name is empty or custexists_in_base already finds it in
    // the catalogue.
    const QString name = document.customer.trimmed();
    if (name.isEmpty() || documents::custexists_in_base(window.dqd, name))
        return;
    if (window.platform().prompts.question(documents::messages::addCustomer) !=
        platform::Answer::Yes)
        return;
    documents::addCustomerFromDocument(window.dqd, document);
}

// Brings the list row of a saved document up to date: added, rewritten, or removed
// when the document no longer belongs in the list. Returns whether the refresh
// statement found the row.
bool refreshList(TMainForm& window, DocumentKind kind, const QString& num, int editedRow) {
    // Filled through the pointer by refreshedListRow; an empty row means the saved document no
    // longer fits the list under the window's current document choices.
    bool found = false;
    const std::optional<lists::ListRow> row = documents::refreshedListRow(
        window.dqd, kind, num, window.documentChoices(), window.money, &found);
    // A row index of -1 means a new document: it is appended when a row comes back and nothing is
    // removed; an index of 0 or more names the row the document was opened from.
    if (editedRow >= 0) {
        if (row)
            window.listModel().updateRow(editedRow, *row);
        else
            window.listModel().removeListRow(editedRow);
        window.blvSelectItem();
    } else if (row) {
        window.listModel().appendRow(*row);
    }
    // newquote uses this result to decide whether to offer the customer.
    return found;
}

// Holds the window by reference and copies of both window sets; each command reads the selected
// row's key, fills a dialog and saves through platform::runSaving, so nothing after the dialog
// runs unless it closed on a save.
class DocumentCommands {
public:
    DocumentCommands(TMainForm& window, const CatalogueWindows& catalogue,
                     const DocumentWindows& windows)
        : window_(window), catalogue_(catalogue), windows_(windows) {}

    // The invoice and quote forms get the same callbacks; each editItem lambda captures its own
    // form, so the line dialog takes that form's tint. The lambdas capture this, so the object
    // must outlive the forms.
    void connectForms() {
        for (documents::TDocumentForm* form :
             {static_cast<documents::TDocumentForm*>(windows_.invoice),
              static_cast<documents::TDocumentForm*>(windows_.quote)}) {
            form->editItem = [this, form](const std::optional<LineItem>& existing) {
                return editItem(*form, existing);
            };
            form->pickCustomer = [this](QWidget* anchor, const QColor& tint) {
                return pickCustomer(anchor, tint);
            };
        }
        windows_.lineItem->pickArticle = [this](QWidget* anchor, const QColor& tint) {
            return pickArticle(anchor, tint);
        };
        windows_.lineItem->pickVat = [this](QWidget* anchor, const QColor& tint) {
            return pickVatRate(window_, *catalogue_.vatPick, anchor, tint);
        };
    }

    // The number comes from getnewnum and the date from the platform clock; editedRow -1 makes the
    // saved invoice an appended row.
    void pmnewinvClick() {
        guard([&] {
            windows_.invoice->modifying = false;
            windows_.invoice->prepareNew(documents::getnewnum(window_.dqd),
                                         window_.platform().clock.today());
            runInvoice(SaveMode::New, -1, QString(), QString());
        });
    }

    // With no row selected the command does nothing; a document that cannot be read ends it
    // without opening the dialog.
    void tbmodifyClick() {
        const int row = window_.selectedRow();
        if (row < 0)
            return;
        const QString num = window_.listModel().key(row);
        guard([&] {
            documents::TInvForm& form = *windows_.invoice;
            form.modifying = true;
            form.rowtomodify = toInteger(num);
            const std::optional<Document> stored =
                documents::readDocument(window_.dqd, DocumentKind::Invoice, num);
            if (!stored)
                return;
            form.fill(*stored);
            runInvoice(SaveMode::Modify, row, num, QString());
        });
    }

    void newquote() {
        guard([&] {
            documents::Tquoteform& form = *windows_.quote;
            form.quote_modifying = false;
            form.prepareNew(documents::getnewnum_quotes(window_.dqd),
                            window_.platform().clock.today());
            Document document;
            // The save lambda copies the form into document before inserting, so after Accepted it
            // holds exactly what was saved.
            if (platform::runSaving(window_.platform().modal, form, [&] {
                    document = form.document();
                    documents::insertDocument(window_.dqd, DocumentKind::Quote, document,
                                              window_.money);
                }) != QDialog::Accepted)
                return;
            // The customer is offered only when the refresh statement found the new quote.
            if (refreshList(window_, DocumentKind::Quote, document.num, -1))
                offerCustomer(window_, document);
        });
    }

    void modifyquote() {
        const int row = window_.selectedRow();
        if (row < 0)
            return;
        const QString num = window_.listModel().key(row);
        guard([&] {
            documents::Tquoteform& form = *windows_.quote;
            form.selectedQuoteNumber = toInteger(num);
            form.quote_modifying = true;
            const std::optional<Document> stored =
                documents::readDocument(window_.dqd, DocumentKind::Quote, num);
            if (!stored)
                return;
            form.fill(*stored);
            Document document;
            if (platform::runSaving(window_.platform().modal, form, [&] {
                    document = form.document();
                    // The update keys on the number the row had, while the refresh uses the number
                    // the form saved, so the edited row itself is replaced or removed.
                    documents::updateDocument(window_.dqd, DocumentKind::Quote, document, num,
                                              window_.money);
                }) != QDialog::Accepted)
                return;
            refreshList(window_, DocumentKind::Quote, document.num, row);
        });
    }

    // The quote-number key is read before the guarded block, so the label hide below runs after
    // every early return in it.
    void BUCONVERTClick() {
        const int row = window_.selectedRow();
        if (row < 0)
            return;
        const QString quoteNum = window_.listModel().key(row);
        documents::TInvForm& form = *windows_.invoice;
        guard([&] {
            // Only the exact text "Oui" counts as already invoiced; any other value goes on to the
            // transfer.
            if (documents::quoteInvoicedFlag(window_.dqd, quoteNum) == QLatin1String("Oui")) {
                window_.platform().prompts.warning(documents::messages::quoteAlreadyInvoiced);
                return;
            }
            const std::optional<Document> quote =
                documents::readDocument(window_.dqd, DocumentKind::Quote, quoteNum);
            if (!quote)
                return;
            Document invoice;
            invoice.num = QString::number(documents::getnewnum(window_.dqd));
            invoice.customer = quote->customer;
            invoice.address = quote->address;
            // Dated today, unless the quote had no date (the field then keeps its own).
            if (!quote->date.trimmed().isEmpty())
                invoice.date = dateText(window_.platform().clock.today());
            invoice.tel = quote->tel;
            invoice.fax = quote->fax;
            invoice.email = quote->email;
            invoice.bottom = quote->bottom;
            invoice.notes = quote->notes;
            invoice.items = quote->items; // their stored texts, not recomputed
            form.modifying = false;
            form.fill(invoice);
            form.convertlab()->show();
            // The list here is the quote list; its cell is set to "Oui" in place, without reading
            // the database again.
            if (runInvoice(SaveMode::Transfer, -1, QString(), quoteNum)) {
                lists::ListRow cells = window_.listModel().rowAt(row);
                cells[lists::at(lists::DocumentColumn::PaidOrInvoiced)] = QStringLiteral("Oui");
                window_.listModel().updateRow(row, cells);
            }
        });
        form.convertlab()->hide();
    }

    void markaspaidClick() {
        const int row = window_.selectedRow();
        if (row < 0)
            return;
        const QString num = window_.listModel().key(row);
        // This command reports no error: a failed reading goes on to the marking, a
        // failed marking ends it silently.
        try {
            if (documents::invoicePaidFlag(window_.dqd, num) == QLatin1String("Oui")) {
                window_.platform().prompts.warning(documents::messages::alreadyPaid);
                return;
            }
        } catch (const Error&) {
        }
        // The cell and the confirmation follow only a marking that did not throw.
        try {
            documents::markInvoicePaid(window_.dqd, num);
        } catch (const Error&) {
            return;
        }
        lists::ListRow cells = window_.listModel().rowAt(row);
        cells[lists::at(lists::DocumentColumn::PaidOrInvoiced)] = QStringLiteral("Oui");
        window_.listModel().updateRow(row, cells);
        window_.platform().prompts.information(documents::messages::markedPaid);
    }

private:
    // Every dialog-based command body runs through platform::guardCommand with the window's
    // prompts.
    template <typename Command> void guard(Command&& command) {
        platform::guardCommand(window_.platform().prompts, std::forward<Command>(command));
    }

    // Shows the invoice dialog as prepared, its "&OK" saving; true when saved. What
    // follows a save runs once the dialog has closed on it.
    bool runInvoice(SaveMode mode, int editedRow, const QString& oldNum, const QString& quoteNum) {
        documents::TInvForm& form = *windows_.invoice;
        Document document;
        // Runs inside runSaving on "&OK"; Modify updates under oldNum, the other modes insert.
        const auto save = [&] {
            document = form.document();
            if (mode == SaveMode::Modify)
                documents::updateDocument(window_.dqd, DocumentKind::Invoice, document, oldNum,
                                          window_.money);
            else
                documents::insertDocument(window_.dqd, DocumentKind::Invoice, document,
                                          window_.money);
        };
        if (platform::runSaving(window_.platform().modal, form, save) != QDialog::Accepted)
            return false;
        // A transferred invoice is not offered, its customer having come from the quote.
        if (mode == SaveMode::New)
            offerCustomer(window_, document);
        // The quote is marked invoiced only after the invoice itself is saved.
        if (mode == SaveMode::Transfer)
            documents::markQuoteInvoiced(window_.dqd, quoteNum);
        // The invoice list is refreshed only while it is the folder last loaded; otherwise the
        // shown list is left alone.
        if (window_.lastLoadedFolder() == Folder::Invoices)
            refreshList(window_, DocumentKind::Invoice, document.num, editedRow);
        return true;
    }

    // Empty when the dialog closes without a save or the guarded block stops; a new line starts
    // from the database's VAT rate from db::getvatrate, an existing one from its own values.
    std::optional<LineItem> editItem(documents::TDocumentForm& form,
                                     const std::optional<LineItem>& existing) {
        documents::TAddArticleform& dialog = *windows_.lineItem;
        std::optional<LineItem> line;
        guard([&] {
            dialog.setTint(form.tint());
            dialog.setMoneyFormat(window_.money);
            if (existing)
                dialog.prepareChange(*existing);
            else
                dialog.prepareAdd(db::getvatrate(window_.dqd));
            // An amount that does not convert keeps the dialog open with what was typed.
            platform::runSaving(window_.platform().modal, dialog,
                                [&] { line = dialog.lineItem(window_.money); });
        });
        return line;
    }

    // The article code is the first cell of the chosen row; nothing chosen gives an empty result.
    std::optional<QString> pickArticle(QWidget* anchor, const QColor& tint) {
        documents::THintform& pick = *windows_.articlePick;
        std::optional<QString> code;
        guard([&] {
            pick.fill();
            pick.setListColour(tint);
            pick.placeBelow(anchor);
            window_.platform().modal.runModal(pick);
            if (const std::optional<QStringList> row = pick.chosen())
                code = row->value(0);
        });
        return code;
    }

    // The chosen row's first cell is the key readContact reads the full contact by.
    std::optional<catalogue::Contact> pickCustomer(QWidget* anchor, const QColor& tint) {
        catalogue::Tcusthintform& pick = *catalogue_.customerPick;
        std::optional<catalogue::Contact> contact;
        guard([&] {
            pick.fill();
            pick.setListColour(tint);
            pick.placeBelow(anchor);
            window_.platform().modal.runModal(pick);
            if (const std::optional<QStringList> row = pick.chosen())
                contact = catalogue::readContact(window_.dqd, row->value(0));
        });
        return contact;
    }

    TMainForm& window_;
    CatalogueWindows catalogue_;
    DocumentWindows windows_;
};

} // namespace

// The four dialogs are children of the window, sharing its connection and prompts; their pointers
// are returned to the caller as well as kept by the commands.
DocumentWindows installDocumentCommands(TMainForm& window, const CatalogueWindows& catalogue) {
    const platform::Platform& p = window.platform();
    DocumentWindows windows{new documents::TInvForm(window.dqd, p.prompts, &window),
                            new documents::Tquoteform(window.dqd, p.prompts, &window),
                            new documents::TAddArticleform(window.dqd, p.prompts, &window),
                            new documents::THintform(window.dqd, &window)};
    // The commands live as long as the window; their dialogs are its children.
    auto* commands = new DocumentCommands(window, catalogue, windows);
    // The commands are deleted when the window is destroyed, so no route or form callback outlives
    // them.
    QObject::connect(&window, &QObject::destroyed, [commands] { delete commands; });
    // Called before any route is plugged, so the forms' callbacks are set before a command can
    // open them.
    commands->connectForms();

    // Invoices get New, Modify and MarkPaid; Quotes get New, Modify and Transfer.
    window.routes.plug(Folder::Invoices, Command::New, [commands] { commands->pmnewinvClick(); });
    window.routes.plug(Folder::Invoices, Command::Modify,
                       [commands] { commands->tbmodifyClick(); });
    window.routes.plug(Folder::Quotes, Command::New, [commands] { commands->newquote(); });
    window.routes.plug(Folder::Quotes, Command::Modify, [commands] { commands->modifyquote(); });
    window.routes.plug(Folder::Quotes, Command::Transfer,
                       [commands] { commands->BUCONVERTClick(); });
    window.routes.plug(Folder::Invoices, Command::MarkPaid,
                       [commands] { commands->markaspaidClick(); });
    return windows;
}

} // namespace vantrel::app
