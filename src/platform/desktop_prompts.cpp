/*
 * Shows the program's message boxes, questions, file and folder choosers and printer dialogs, each
 * modal over the window parentWindow() picks. Message boxes and questions are built by hand with
 * French button labels and run with exec(), with any busy pointer swapped for the arrow while they
 * are up. Open and save share runFileDialog, which turns a FileDialogRequest into QFileDialog
 * settings and gives nullopt when the user cancels.
 */
#include "platform/desktop_prompts.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

namespace vantrel::platform {
namespace {

// A message shown in the middle of busy work gets the normal pointer while it is up.
class NormalPointer {
public:
    // Pushes the arrow only when an override cursor is already set, so that outside busy work the
    // cursor stack is untouched; the destructor pops just what was pushed here.
    NormalPointer() : active_(QGuiApplication::overrideCursor() != nullptr) {
        if (active_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~NormalPointer() {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool active_;
};

// The only button, OK, is both the default and the escape button, so Enter and Escape both close
// the box; the text goes through screenLines first.
void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                 const QString& text) {
    NormalPointer pointer;
    QMessageBox box(icon, caption, screenLines(text), QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(qtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.initialPath.isEmpty())
        dialog.selectFile(request.initialPath);
    // A cancelled dialog, or an accepted one with nothing selected, gives nullopt; otherwise the
    // first selected path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

// An explicit parent_ wins; otherwise the active window, which is null when none of the program's
// windows is active.
QWidget* DesktopPrompts::parentWindow() const {
    if (parent_)
        return parent_;
    return QApplication::activeWindow();
}

void DesktopPrompts::warning(const QString& text) {
    showMessage(parentWindow(), QMessageBox::Warning, captions::warning, text);
}

void DesktopPrompts::error(const QString& text) {
    showMessage(parentWindow(), QMessageBox::Critical, captions::error, text);
}

void DesktopPrompts::information(const QString& text) {
    showMessage(parentWindow(), QMessageBox::Information, captions::information, text);
}

Answer DesktopPrompts::question(const QString& text, QuestionButtons buttons, QuestionKind kind) {
    NormalPointer pointer;
    const bool warning = kind == QuestionKind::Warning;
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Question,
                    warning ? captions::warning : captions::question, screenLines(text),
                    QMessageBox::NoButton, parentWindow());
    // The read-only question has its own pair of buttons: only a click on the read-only button
    // answers ReadOnly, so Escape or closing the box answers Cancel.
    if (buttons == QuestionButtons::ReadOnlyCancel) {
        QPushButton* readOnly = box.addButton(buttons::readOnly, QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(buttons::cancel, QMessageBox::RejectRole);
        box.setDefaultButton(readOnly);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == readOnly ? Answer::ReadOnly : Answer::Cancel;
    }
    QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    QPushButton* cancel = nullptr;
    if (buttons == QuestionButtons::YesNoCancel)
        cancel = box.addButton(buttons::cancel, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Escape answers Cancel when a cancel button exists, otherwise No; any close other than Yes or
    // Cancel falls through to No.
    box.setEscapeButton(cancel ? cancel : no);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (cancel && box.clickedButton() == cancel)
        return Answer::Cancel;
    return Answer::No;
}

std::optional<QString> DesktopPrompts::openFile(const FileDialogRequest& request) {
    return runFileDialog(parentWindow(), request, QFileDialog::AcceptOpen);
}

std::optional<QString> DesktopPrompts::saveFile(const FileDialogRequest& request) {
    return runFileDialog(parentWindow(), request, QFileDialog::AcceptSave);
}

std::optional<QString> DesktopPrompts::chooseFolder(const QString& title, const QString& start) {
    // An empty string means the user cancelled and becomes nullopt.
    const QString folder = QFileDialog::getExistingDirectory(parentWindow(), title, start);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

// The dialog writes the user's choices into the given printer; true only when it was accepted.
bool DesktopPrompts::printDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, parentWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool DesktopPrompts::printerSetup(QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parentWindow());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vantrel::platform
