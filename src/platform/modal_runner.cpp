/*
 * Runs the dialog in its own modal event loop and returns its result code.
 */
#include "platform/modal_runner.h"

#include <QDialog>

namespace vantrel::platform {

int ExecModalRunner::runModal(QDialog& dialog) {
    return dialog.exec();
}

} // namespace vantrel::platform
