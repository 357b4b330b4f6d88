// One start of the program on the company file named on its command line, ended as
// soon as the main thread is idle with the list painted; or, with --empty, the same for
// an empty Qt main window. The caller times the whole process, which ends right there
// on both sides: taking the window and its list down belongs to closing the program,
// which the user does not wait for at start-up. --prepare FILE writes
// the remembered values that make the program show the invoice list without any
// first-use step.
#include "app/command_line.h"
#include "app/main_form.h"
#include "app/registry_keys.h"
#include "app/startup.h"
#include "platform/desktop_platform.h"
#include "platform/single_instance.h"
#include "window_support.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocalServer>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTableView>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

using namespace vantrel;

namespace {

// The start is over: the process ends without taking anything down but the
// single-instance socket it listens on, if any, so that the next start finds no one.
[[noreturn]] void endStart(const QString& socket = {}) {
    if (!socket.isEmpty())
        QLocalServer::removeServer(socket);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv) {
    bench::privateSettingsFolders();
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--empty")) {
        QMainWindow window;
        window.resize(1000, 700);
        window.show();
        bench::waitForPaint(&window);
        endStart();
    }
    if (arguments.value(0) == QLatin1String("--prepare") && arguments.size() == 2) {
        platform::DesktopPlatform desktop;
        platform::Registry& registry = desktop.platform().registry;
        const QString& group = app::keys::mainGroup;
        registry.writeInt(platform::Store::User, group, app::keys::selectedY,
                          int(lists::Folder::Invoices) * 60 + 1);
        registry.writeInt(platform::Store::User, group, app::keys::periodIndex, 0);
        registry.writeInt(platform::Store::User, group, app::keys::filterIndex, 0);
        registry.writeBool(platform::Store::User, group, app::keys::firstUse, false);
        registry.write(platform::Store::User, group, app::keys::databaseName, arguments[1]);
        registry.write(platform::Store::Machine, app::keys::firstRunGroup, app::keys::firstRunName,
                       QStringLiteral("0"));
        registry.sync();
        return 0;
    }
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: bench_startup FILE | --empty | --prepare FILE\n");
        return 2;
    }

    // As the program's own start, with the file named on its command line.
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationVersion(QStringLiteral("3.0.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.vantrel.Vantrel"));
    const QString file = app::fileToOpen(arguments, QDir::currentPath());
    platform::SingleInstanceGuard guard(platform::SingleInstanceGuard::defaultKey());
    if (!guard.claim({QApplication::applicationFilePath(), file}))
        return 1;
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);
    platform::DesktopPlatform desktop;
    platform::Platform platform = desktop.platform();
    app::StartOptions options;
    options.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    options.file = file;
    auto window =
        app::startVantrel(platform, QLocale::system(), QApplication::applicationDirPath(), options);
    if (!window || !window->hasDatabase())
        return 1;
    desktop.prompts().setParentWindow(window.get());
    const lists::MainListModel& model = window->listModel();
    bench::waitForPaint(window->listview()->viewport(), [&] { return model.rowCount() > 0; });
    endStart(platform::SingleInstanceGuard::defaultKey());
}
