#include "platform/saving_dialog.h"

#include "platform/command_guard.h"
#include "platform/modal_runner.h"

namespace vantrel::platform {

SavingDialog::SavingDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent), savePrompts_(prompts) {}

void SavingDialog::accept() {
    if (save_ && !guardCommand(savePrompts_, save_))
        return;
    QDialog::accept();
}

int runSaving(ModalRunner& modal, SavingDialog& dialog, std::function<void()> save) {
    // The save belongs to this showing only: a later one without a save must not run it.
    struct Reset {
        SavingDialog& dialog;
        ~Reset() { dialog.save_ = nullptr; }
    } reset{dialog};
    dialog.save_ = std::move(save);
    return modal.runModal(dialog);
}

} // namespace vantrel::platform
