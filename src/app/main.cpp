#include "app/command_line.h"
#include "app/file_hand_over.h"
#include "app/main_form.h"
#include "app/pdf_export_command.h"
#include "app/startup.h"
#include "platform/desktop_platform.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QStandardPaths>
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
    // The desktop entry the window belongs to, for its icon and name in the task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.vantrel.Vantrel"));
    // Installed, the icon theme holds the program's icon under the same name.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("fr.vantrel.Vantrel")));

    // The company file this start names, resolved here: the running program (if any)
    // works in another folder.
    const QString file =
        vantrel::app::fileToOpen(QApplication::arguments().mid(1), QDir::currentPath());

    // At most one running program: a second start hands over its program name and its
    // file, brings the running window to the front (which opens the file) and ends.
    vantrel::platform::SingleInstanceGuard guard(
        vantrel::platform::SingleInstanceGuard::defaultKey());
    QStringList handedOver{QApplication::applicationFilePath()};
    if (!file.isEmpty())
        handedOver << file;
    if (!guard.claim(handedOver))
        return 0;
    // Starts handed over while this one is still starting wait for its window.
    vantrel::app::FileHandOver handOver;
    QObject::connect(&guard, &vantrel::platform::SingleInstanceGuard::anotherStart, &handOver,
                     &vantrel::app::FileHandOver::receive);

    // The standard dialogs (file, print, buttons of Qt's own boxes) speak French.
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);

    vantrel::platform::DesktopPlatform desktop;
    vantrel::platform::Platform platform = desktop.platform();
    vantrel::app::StartOptions options;
    options.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    options.file = file;
    auto window = vantrel::app::startVantrel(platform, QLocale::system(),
                                             QApplication::applicationDirPath(), options);
    if (!window)
        return 0;
    desktop.prompts().setParentWindow(window.get());
    handOver.setWindow(window.get());
    return QApplication::exec();
}
