#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vantrel::platform {

namespace {

void report(const std::function<void()>& nothingOpened) {
    if (nothingOpened)
        nothingOpened();
}

// The text goes to xdg-open as one argument exactly as given. Qt's own route would
// percent-encode it ("mailto:h%C3%A9l%C3%A8ne...") and split it at blanks. The opener's
// verdict comes when it ends, which for some openers is when the program they started
// is closed: nothing waits for it. Returns false when there is no xdg-open.
bool openWithXdgOpen(const QString& text, const std::function<void()>& nothingOpened) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    // The process lives on by itself and goes once it ends.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({text});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, nothingOpened](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || exitCode != 0)
                             report(nothingOpened);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, nothingOpened](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return; // a crash also ends in finished()
                         process->deleteLater();
                         report(nothingOpened);
                     });
    process->start();
    return true;
}

} // namespace

void DesktopShell::open(const QString& text, std::function<void()> nothingOpened) {
    const bool isFile = QFileInfo::exists(text);
    const QUrl url(text, QUrl::TolerantMode);
    if (!isFile && (!url.isValid() || url.scheme().isEmpty())) {
        // A bare program name, started as the shell would start it.
        if (!QProcess::startDetached(text, {}))
            report(nothingOpened);
        return;
    }
    if (openWithXdgOpen(text, nothingOpened))
        return;
    if (!QDesktopServices::openUrl(isFile ? QUrl::fromLocalFile(text) : url))
        report(nothingOpened);
}

} // namespace vantrel::platform
