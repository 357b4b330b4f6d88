#include "app/command_line.h"
#include "app/main_form.h"
#include "app/pdf_export_command.h"
#include "app/startup.h"
#include "platform/desktop_platform.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

int main(int argc, char* argv[]) {
    // The command line is read before Qt starts: an export must start Qt without any
    // display, and neither it nor the help ever reaches the single-instance guard, so a
    // running program is left alone.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const vantrel::app::CommandLine command = vantrel::app::parseCommandLine(arguments);
    switch (command.mode) {
    case vantrel::app::CommandLine::Mode::Help:
        QTextStream(stdout) << vantrel::app::usageText();
        return 0;
    case vantrel::app::CommandLine::Mode::Refused:
        QTextStream(stderr) << command.error << '\n';
        return 2;
    case vantrel::app::CommandLine::Mode::ExportPdf:
    case vantrel::app::CommandLine::Mode::FacturxXml:
    case vantrel::app::CommandLine::Mode::ExportFacturx:
        return vantrel::app::runPdfExport(argc, argv, command);
    case vantrel::app::CommandLine::Mode::Window:
        break;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationVersion(QStringLiteral("3.0.0"));

    // At most one running program: a second start hands over its command line (which
    // the running one ignores), brings the running window to the front and ends.
    vantrel::platform::SingleInstanceGuard guard(
        vantrel::platform::SingleInstanceGuard::defaultKey());
    if (!guard.claim(QApplication::arguments()))
        return 0;

    // The standard dialogs (file, print, buttons of Qt's own boxes) speak French.
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);

    vantrel::platform::DesktopPlatform desktop;
    vantrel::platform::Platform platform = desktop.platform();
    auto window =
        vantrel::app::startVantrel(platform, QLocale::system(), QApplication::applicationDirPath());
    if (!window)
        return 0;
    desktop.prompts().setParentWindow(window.get());

    QObject::connect(&guard, &vantrel::platform::SingleInstanceGuard::anotherStart, window.get(),
                     [&window] {
                         window->setWindowState((window->windowState() & ~Qt::WindowMinimized) |
                                                Qt::WindowActive);
                         window->show();
                         window->raise();
                         window->activateWindow();
                     });
    return QApplication::exec();
}
