#pragma once

#include <QDialog>
#include <functional>

namespace vantrel::platform {

class ModalRunner;
class Prompts;

// An editing dialog whose "&OK" stores what it holds while it is still on screen.
// The command that shows it hands over the save; accept() runs it once the dialog's own
// checks have passed. A save that throws shows its message and leaves the dialog open
// with every value as typed, so that nothing is lost to a locked file or a full disk:
// the user presses "&OK" again or cancels.
class SavingDialog : public QDialog {
    Q_OBJECT
public:
    SavingDialog(Prompts& prompts, QWidget* parent);

    void accept() override;

private:
    friend int runSaving(ModalRunner& modal, SavingDialog& dialog, std::function<void()> save);
    Prompts& savePrompts_;
    std::function<void()> save_;
};

// Shows `dialog` through `modal` with `save` as what its "&OK" stores, and returns the
// dialog's result: Accepted only once the save went through.
int runSaving(ModalRunner& modal, SavingDialog& dialog, std::function<void()> save);

} // namespace vantrel::platform
