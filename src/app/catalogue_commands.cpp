// The customer and article commands of the main window, and the deletion of the
// selected row in every folder.
#include "app/catalogue_commands.h"

#include "app/main_form.h"
#include "catalogue/account_numbers.h"
#include "catalogue/art_form.h"
#include "catalogue/cust_form.h"
#include "catalogue/cust_hint_form.h"
#include "catalogue/customer_save.h"
#include "catalogue/vat_hint_form.h"
#include "documents/deletion.h"
#include "platform/command_guard.h"
#include "platform/saving_dialog.h"

namespace vantrel::app {

namespace {

// Puts the rows read back after a save into the main list: added, or in place of the
// edited row.
void showSavedRows(TMainForm& window, const QList<lists::ListRow>& rows, int editedRow) {
    // Every row goes to the same place when editedRow is set, so a read-back list of several rows
    // leaves only the last one in that row; an empty list leaves the main list as it was.
    for (const lists::ListRow& row : rows) {
        if (editedRow >= 0)
            window.listModel().updateRow(editedRow, row);
        else
            window.listModel().appendRow(row);
    }
}

// The proposed account number is taken before the dialog opens. The list is later refreshed by the
// account the form held when it was saved, which is read inside the save callback.
void newcust(TMainForm& window, catalogue::Tcustform& form) {
    const platform::Platform& p = window.platform();
    platform::guardCommand(p.prompts, [&] {
        form.prepareNew(catalogue::getnew_custnum(window.dqd));
        catalogue::Customer customer;
        // Only an Accepted result reaches the list refresh; any other result returns from the
        // guarded block and leaves the list untouched.
        if (platform::runSaving(p.modal, form, [&] {
                customer = form.customer();
                catalogue::insertCustomerWithIdentity(window.dqd, customer, form.identity());
            }) != QDialog::Accepted)
            return;
        showSavedRows(window, catalogue::customerListRows(window.dqd, customer.account), -1);
    });
}

void modifycustomer(TMainForm& window, catalogue::Tcustform& form) {
    // The row and its key are read before the guarded block, so with no selection nothing runs and
    // no dialog appears.
    const int row = window.selectedRow();
    if (row < 0)
        return;
    // The old account is kept because the form may change it: the update finds the stored customer
    // by the old account, and the refresh reads rows by the new one to replace the same list row.
    const QString oldAccount = window.listModel().key(row);
    const platform::Platform& p = window.platform();
    platform::guardCommand(p.prompts, [&] {
        const std::optional<catalogue::Customer> stored =
            catalogue::readCustomer(window.dqd, oldAccount);
        // A customer that can no longer be read is skipped without any message.
        if (!stored)
            return;
        form.prepareModify(*stored);
        catalogue::Customer customer;
        if (platform::runSaving(p.modal, form, [&] {
                customer = form.customer();
                catalogue::updateCustomerWithIdentity(window.dqd, customer, oldAccount,
                                                      form.identity());
            }) != QDialog::Accepted)
            return;
        showSavedRows(window, catalogue::customerListRows(window.dqd, customer.account), row);
    });
}

void newarticle(TMainForm& window, catalogue::TArtForm& form) {
    const platform::Platform& p = window.platform();
    platform::guardCommand(p.prompts, [&] {
        const int number = catalogue::getnew_artnum(window.dqd);
        // The settings are reloaded on each new article so that the form's default rate and the
        // rates offered by pickVatRate are the latest ones saved; modifyarticle does not reload
        // them and uses those of the last load.
        window.currentSettings = settings::loadsettings(window.dqd);
        form.setMoneyFormat(window.money);
        form.prepareNew(number, window.currentSettings.rate1);
        catalogue::Article article;
        if (platform::runSaving(p.modal, form, [&] {
                article = form.article();
                catalogue::insertArticle(window.dqd, article);
            }) != QDialog::Accepted)
            return;
        showSavedRows(window, catalogue::articleListRows(window.dqd, article.code), -1);
    });
}

void modifyarticle(TMainForm& window, catalogue::TArtForm& form) {
    const int row = window.selectedRow();
    if (row < 0)
        return;
    // As with customers, the stored article is found by its old code and the list row is refreshed
    // by the code it was saved under.
    const QString oldCode = window.listModel().key(row);
    const platform::Platform& p = window.platform();
    platform::guardCommand(p.prompts, [&] {
        const std::optional<catalogue::Article> stored =
            catalogue::readArticle(window.dqd, oldCode);
        if (!stored)
            return;
        form.setMoneyFormat(window.money);
        form.prepareModify(*stored);
        catalogue::Article article;
        if (platform::runSaving(p.modal, form, [&] {
                article = form.article();
                catalogue::updateArticle(window.dqd, article, oldCode);
            }) != QDialog::Accepted)
            return;
        showSavedRows(window, catalogue::articleListRows(window.dqd, article.code), row);
    });
}

// Both an unselected row and an empty list return before the question is asked.
void DelFactClick(TMainForm& window, lists::Folder folder) {
    const int row = window.selectedRow();
    if (row < 0 || window.listModel().rowCount() == 0)
        return;
    const platform::Platform& p = window.platform();
    // Only an explicit No cancels; with Yes and No as the only buttons, Yes goes on to the
    // deletion.
    if (p.prompts.question(documents::deletionQuestion(folder), platform::QuestionButtons::YesNo,
                           platform::QuestionKind::Warning) == platform::Answer::No)
        return;
    platform::guardCommand(p.prompts, [&] {
        // The list row is removed only after deleteByKey returns, so a deletion that leaves the
        // guarded block with an error keeps the row on screen.
        documents::deleteByKey(window.dqd, folder, window.listModel().key(row));
        window.listModel().removeListRow(row);
    });
    // Reached after every confirmed deletion, whether or not it succeeded.
    window.blvSelectItem();
}

} // namespace

// Offers the two rates from the last loaded settings and blocks until the list closes. The chosen
// row's second entry is returned, and QStringList::value gives an empty string if the row is
// shorter.
std::optional<QString> pickVatRate(TMainForm& window, catalogue::TVatHintForm& pick,
                                   QWidget* anchor, const QColor& tint) {
    pick.fill(window.currentSettings.rate1, window.currentSettings.rate2);
    pick.setListColour(tint);
    pick.placeBelow(anchor);
    window.platform().modal.runModal(pick);
    if (const std::optional<QStringList> row = pick.chosen())
        return row->value(1);
    return std::nullopt;
}

// The four windows are made once with the main window as their parent. Each lambda copies the
// struct of pointers and refers to the window, which owns the routes that hold those lambdas. The
// customer pick window is not plugged here but is returned for the document commands.
CatalogueWindows installCatalogueCommands(TMainForm& window) {
    const platform::Platform& p = window.platform();
    CatalogueWindows windows{new catalogue::Tcustform(window.dqd, p.prompts, &window),
                             new catalogue::TArtForm(window.dqd, p.prompts, &window),
                             new catalogue::TVatHintForm(&window),
                             new catalogue::Tcusthintform(window.dqd, &window)};

    using lists::Folder;
    window.routes.plug(Folder::Customers, Command::New,
                       [&window, windows] { newcust(window, *windows.customer); });
    window.routes.plug(Folder::Customers, Command::Modify,
                       [&window, windows] { modifycustomer(window, *windows.customer); });
    window.routes.plug(Folder::Articles, Command::New,
                       [&window, windows] { newarticle(window, *windows.article); });
    window.routes.plug(Folder::Articles, Command::Modify,
                       [&window, windows] { modifyarticle(window, *windows.article); });
    // Delete is plugged for all four folders, and each lambda keeps its own copy of the folder.
    for (Folder folder : {Folder::Quotes, Folder::Invoices, Folder::Customers, Folder::Articles})
        window.routes.plug(folder, Command::Delete,
                           [&window, folder] { DelFactClick(window, folder); });

    // The article form asks the main window for a rate through this hook, which always uses the
    // shared VAT pick window.
    windows.article->pickVat = [&window, windows](QWidget* anchor, const QColor& tint) {
        return pickVatRate(window, *windows.vatPick, anchor, tint);
    };
    return windows;
}

} // namespace vantrel::app
