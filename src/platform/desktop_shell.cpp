#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
#include <optional>

namespace vantrel::platform {

namespace {

// How long the desktop's opener may take to say that it found no program for the
// text. One still running by then is taken to have started one: some openers stay
// until the program they started ends.
constexpr int openerVerdictMs = 3000;

// The text goes to xdg-open as one argument exactly as given. Qt's own route would
// percent-encode it ("mailto:h%C3%A9l%C3%A8ne...") and split it at blanks.
std::optional<bool> openWithXdgOpen(const QString& text) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return std::nullopt;
    auto process = std::make_unique<QProcess>();
    process->setProgram(opener);
    process->setArguments({text});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted())
        return false;
    if (process->waitForFinished(openerVerdictMs))
        return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    // Still running: it lives on by itself and goes once it ends.
    QProcess* running = process.release();
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return true;
}

} // namespace

bool DesktopShell::open(const QString& text) {
    const bool isFile = QFileInfo::exists(text);
    const QUrl url(text, QUrl::TolerantMode);
    if (!isFile && (!url.isValid() || url.scheme().isEmpty()))
        return QProcess::startDetached(text,
                                       {}); // a bare program name, as the shell would start it
    if (const std::optional<bool> opened = openWithXdgOpen(text))
        return *opened;
    return QDesktopServices::openUrl(isFile ? QUrl::fromLocalFile(text) : url);
}

} // namespace vantrel::platform
