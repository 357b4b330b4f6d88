/*
 * Opens the company settings dialog, from the settings menu item or right after a company file is
 * made, and applies what was saved to the main window. One dialog form, parented to the window,
 * serves both triggers. The command loads the stored settings into the form, saves them only when
 * the dialog is accepted, then reads them back so the company name, money format and shown list
 * follow the stored values.
 */
#include "app/settings_commands.h"

#include "app/main_form.h"
#include "app/work_area.h"
#include "platform/command_guard.h"
#include "settings/company_settings.h"
#include "settings/settings_form.h"

#include <QAction>
#include <QTableView>

namespace vantrel::app {

void mnsettingsClick(TMainForm& window, settings::TsettingsForm& form) {
    const platform::Platform& platform = window.platform();
    // A read-only company file ends the command before anything is loaded or shown.
    if (window.refuseWhenReadOnly())
        return;
    platform::guardCommand(platform.prompts, [&] {
        window.currentSettings = settings::loadsettings(window.dqd);
        form.showSettings(window.currentSettings);
        // Any result but Accepted returns here, so the window keeps its former settings.
        if (platform::runSaving(platform.modal, form, [&] {
                settings::savesettings(window.dqd, form.fieldSettings());
            }) != QDialog::Accepted)
            return;
        // Read back from the file rather than taken from the form, so the window holds what was
        // actually stored.
        window.currentSettings = settings::loadsettings(window.dqd);
        window.workArea()->setCompanyName(window.currentSettings.businessName);
        window.money = window.currentSettings.moneyFormat(); // setcur
        // The list shown writes its amounts again in the new currency and decimals.
        window.TreeViewClick(false);
        window.listview()->setFocus();
    });
}

void installSettingsCommands(TMainForm& window) {
    auto* form = new settings::TsettingsForm(window.platform().prompts, &window);
    QObject::connect(window.mnsettings(), &QAction::triggered, &window,
                     [&window, form] { mnsettingsClick(window, *form); });
    // The same command follows the making of a new company file.
    window.afterCreatingDatabase = [&window, form] { mnsettingsClick(window, *form); };
}

} // namespace vantrel::app
