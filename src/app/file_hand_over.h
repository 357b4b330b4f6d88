#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace vantrel::app {

class TMainForm;

// What the running program does with a later start's command line: its window comes to
// the front and opens the company file the start names, if any. While a dialog or a
// message box is up, the file waits until it has closed, so that nothing is pulled
// from under it; a later file replaces one still waiting.
class FileHandOver : public QObject {
    Q_OBJECT
public:
    // `busy` says whether a dialog is up; by default, whether the application has a
    // modal window or a pop-up open.
    explicit FileHandOver(std::function<bool()> busy = {}, QObject* parent = nullptr);

    // The window that opens the files. Until it is set (during the start), files wait.
    void setWindow(TMainForm* window);

    // A later start's command line, as the single-instance guard hands it over: the
    // program's name, then an absolute path or URL.
    void receive(const QStringList& arguments);

    // The file waiting for its dialog to close, empty when none.
    QString waiting() const { return waiting_; }

private:
    void openWhenFree();
    void bringToFront();

    std::function<bool()> busy_;
    QPointer<TMainForm> window_;
    QString waiting_;
    QTimer retry_;
};

} // namespace vantrel::app
