/*
 * Helpers for timing windows and outside programs. waitForPaint installs a temporary event filter
 * that notices a paint once a condition holds. It spins the event loop until then and drains
 * whatever is left queued. runProgram times a child process until it exits and stops the whole
 * benchmark if the child fails; sqlite3Tool is one use of it. privateSettingsFolders points
 * environment variables, which child processes inherit, at a temporary folder.
 */
#include "window_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

class PaintWatch : public QObject {
public:
    explicit PaintWatch(const std::function<bool()>& ready) : ready_(ready) {}
    bool painted = false;

protected:
    // Returns false so the paint still reaches the widget. A paint that arrives while ready() is
    // false is not counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && (!ready_ || ready_()))
            painted = true;
        return false;
    }

private:
    std::function<bool()> ready_;
};

} // namespace

void waitForPaint(QWidget* widget, const std::function<bool()>& ready) {
    PaintWatch watch(ready);
    widget->installEventFilter(&watch);
    QElapsedTimer limit;
    limit.start();
    // Gives up and exits with status 1 after 60 s without a counted paint.
    while (!watch.painted) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (limit.elapsed() > 60000) {
            std::fprintf(stderr, "no repaint within a minute\n");
            std::exit(1);
        }
    }
    // The filter is removed before the watch object on the stack goes out of scope.
    widget->removeEventFilter(&watch);
    // Deletions queued with deleteLater are carried out first, then the remaining events are
    // handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

double runProgram(const QString& program, const QStringList& arguments, QByteArray* output) {
    QProcess process;
    // Only standard output is discarded; standard error stays readable for the failure message.
    if (!output)
        process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    // The time includes starting the process, and waitForFinished(-1) waits with no limit.
    timer.start();
    process.start(program, arguments);
    const bool finished = process.waitForFinished(-1);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        std::exit(1);
    }
    if (output)
        *output = process.readAllStandardOutput();
    return ms;
}

double sqlite3Tool(const QString& database, const QString& sql) {
    return runProgram(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), database, sql});
}

void privateSettingsFolders() {
    if (!qEnvironmentVariableIsEmpty("VANTREL_BENCH_HOME"))
        return; // a child of a benchmark: uses its parent's folders
    // Static, so the folder lasts until the program ends and is removed then.
    static QTemporaryDir home;
    const QString root = home.path();
    for (const char* name : {"config", "run", "tmp"})
        QDir(root).mkpath(QString::fromLatin1(name));
    // Gives owner-only access, as the XDG base directory rules require for a runtime folder.
    QFile::setPermissions(root + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set first so that child processes see it and keep these folders instead of making their own.
    qputenv("VANTREL_BENCH_HOME", root.toLocal8Bit());
    qputenv("HOME", root.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/run")).toLocal8Bit());
}

} // namespace bench
