/*
 * Stands in for running dialogs modally. Handlers are looked up by the dialog's meta-object class
 * name, and one-time handlers, taken in the order queued, come before the lasting one. The dialog
 * is shown, passed to the handler, and its result returned. A dialog with no handler, or one still
 * open afterwards, fails the test.
 */
#include "support/scripted_modal_runner.h"

#include <QDialog>
#include <QTest>

namespace vantrel::testing {

void ScriptedModalRunner::once(const QString& className, Handler handler) {
    once_[className].push_back(std::move(handler));
}

void ScriptedModalRunner::always(const QString& className, Handler handler) {
    // A second lasting handler for the same class replaces the first.
    always_[className] = std::move(handler);
}

int ScriptedModalRunner::runModal(QDialog& dialog) {
    // The name is fully qualified, such as "vantrel::platform::ProgressDialog".
    const QString name = QString::fromLatin1(dialog.metaObject()->className());
    shownClasses << name;
    Handler handler;
    // A queue emptied by earlier dialogs falls through to the lasting handler.
    if (auto it = once_.find(name); it != once_.end() && !it->empty()) {
        handler = std::move(it->front());
        it->pop_front();
    } else if (auto lasting = always_.find(name); lasting != always_.end()) {
        handler = *lasting;
    }
    if (!handler) {
        QTest::qFail(qPrintable(QStringLiteral("no handler for dialog %1").arg(name)), __FILE__,
                     __LINE__);
        return QDialog::Rejected;
    }
    // Preset so a handler that closes the dialog without choosing a result yields Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    handler(dialog);
    if (dialog.isVisible()) {
        QTest::qFail(qPrintable(QStringLiteral("dialog %1 left open by its handler").arg(name)),
                     __FILE__, __LINE__);
        // Rejected here so the dialog does not stay open into the next test step.
        dialog.reject();
    }
    return dialog.result();
}

} // namespace vantrel::testing
