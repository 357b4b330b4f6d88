#include "app/file_hand_over.h"

#include "app/command_line.h"
#include "app/main_form.h"

#include <QApplication>
#include <QWidget>

namespace vantrel::app {

namespace {
// How often a waiting file looks again whether its dialog has closed.
constexpr int retryMilliseconds = 200;
} // namespace

FileHandOver::FileHandOver(std::function<bool()> busy, QObject* parent)
    : QObject(parent), busy_(std::move(busy)) {
    if (!busy_)
        busy_ = [] {
            return QApplication::activeModalWidget() != nullptr ||
                   QApplication::activePopupWidget() != nullptr;
        };
    retry_.setSingleShot(true);
    retry_.setInterval(retryMilliseconds);
    connect(&retry_, &QTimer::timeout, this, &FileHandOver::openWhenFree);
}

void FileHandOver::setWindow(TMainForm* window) {
    window_ = window;
    openWhenFree();
}

void FileHandOver::receive(const QStringList& arguments) {
    // The path is absolute already: the later start resolved it in its own folder.
    const QString file = fileToOpen(arguments.mid(1), QString());
    bringToFront();
    if (file.isEmpty())
        return;
    waiting_ = file;
    openWhenFree();
}

void FileHandOver::openWhenFree() {
    if (waiting_.isEmpty())
        return;
    if (!window_ || busy_()) {
        retry_.start();
        return;
    }
    const QString file = waiting_;
    waiting_.clear();
    window_->openGivenFile(file);
}

void FileHandOver::bringToFront() {
    if (!window_)
        return;
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window_->show();
    window_->raise();
    window_->activateWindow();
    // A dialog that is up stays in front of its window, and keeps the keyboard.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

} // namespace vantrel::app
