/*
 * Registers a one-time handler for the next ProgressDialog with the modal runner. The handler
 * records each progressed signal and the closing result into seen, and it can click cancel at a
 * chosen step. It then runs a local event loop until the dialog finishes, so the runner finds it
 * closed. seen is captured by reference and must outlive the dialog.
 */
#include "support/progress_script.h"

#include "platform/progress_dialog.h"
#include "support/scripted_modal_runner.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace vantrel::testing {

void runProgressDialog(ScriptedModalRunner& modal, ProgressSeen& seen, int stopAt) {
    modal.once(QStringLiteral("vantrel::platform::ProgressDialog"),
               [&seen, stopAt](QDialog& shown) {
                   auto* dialog = qobject_cast<platform::ProgressDialog*>(&shown);
                   // On failure QVERIFY returns from the handler, so nothing after it runs.
                   QVERIFY(dialog);
                   seen.shown = true;
                   QObject::connect(dialog, &platform::ProgressDialog::progressed, dialog,
                                    [&seen, dialog, stopAt](qint64 done, qint64 total) {
                                        seen.steps.append({done, total});
                                        seen.amounts << dialog->amountLabel()->text();
                                        seen.lastBarValue = dialog->bar()->value();
                                        // A stopAt of 0 or less never cancels; with stopAt 3 the
                                        // click comes right after the third step is recorded.
                                        if (stopAt > 0 && seen.steps.size() == stopAt)
                                            dialog->cancelButton()->click();
                                    });
                   // The dialog is the context object, so these connections go away with it.
                   QObject::connect(dialog, &QDialog::finished, dialog,
                                    [&seen](int result) { seen.result = result; });
                   QEventLoop untilClosed;
                   QObject::connect(dialog, &QDialog::finished, &untilClosed, &QEventLoop::quit);
                   // If the dialog already finished before this point, waiting would hang for a
                   // signal that already came.
                   if (dialog->isVisible())
                       untilClosed.exec();
               });
}

} // namespace vantrel::testing
