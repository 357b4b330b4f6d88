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

// The program runs by itself and goes once it ends; `ended` learns whether it ended
// well. A program that cannot be started at all counts as ending badly.
void runDetachedWatched(const QString& program, const QStringList& arguments,
                        const std::function<void(bool)>& ended) {
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, ended](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         ended(status == QProcess::NormalExit && exitCode == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, ended](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return; // a crash also ends in finished()
                         process->deleteLater();
                         ended(false);
                     });
    process->start();
}

// The text goes to xdg-open as one argument exactly as given. Qt's own route would
// percent-encode it ("mailto:h%C3%A9l%C3%A8ne...") and split it at blanks. The opener's
// verdict comes when it ends, which for some openers is when the program they started
// is closed: nothing waits for it. Returns false when there is no xdg-open.
bool openWithXdgOpen(const QString& text, const std::function<void()>& nothingOpened) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    runDetachedWatched(opener, {text}, [nothingOpened](bool openedWell) {
        if (!openedWell)
            report(nothingOpened);
    });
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

// xdg-email starts the user's mail program on a new message. Each value goes as one
// argument exactly as given, so that blanks, quotes and accents in the file's path
// reach it whole. It ends with an error status when no mail program is set up.
void DesktopShell::email(const MailMessage& message, std::function<void(bool taken)> done) {
    const auto tell = [done](bool taken) {
        if (done)
            done(taken);
    };
    const QString mailer = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (mailer.isEmpty()) {
        tell(false);
        return;
    }
    QStringList arguments{QStringLiteral("--subject"), message.subject, QStringLiteral("--attach"),
                          message.attachment};
    if (!message.address.isEmpty())
        arguments << message.address;
    runDetachedWatched(mailer, arguments, tell);
}

} // namespace vantrel::platform
