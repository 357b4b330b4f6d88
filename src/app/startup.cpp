#include "app/startup.h"

#include "app/commands.h"
#include "app/demo_database.h"
#include "app/first_use_form.h"
#include "app/main_form.h"
#include "app/messages.h"
#include "app/registry_keys.h"
#include "app/splash_form.h"
#include "lists/early_list.h"
#include "lists/list_loading.h"
#include "platform/platform.h"
#include "starting.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel::app {

bool checkDecimalSeparator(const QLocale& system, platform::Prompts& prompts) {
    if (system.decimalPoint() == QLatin1String(","))
        return true;
    prompts.warning(messages::decimalSeparator);
    return false;
}

bool isFirstRun(platform::Registry& registry) {
    const QString& group = keys::firstRunGroup;
    const QString& name = keys::firstRunName;
    const QString stored = registry.readString(platform::Store::Machine, group, name).trimmed();
    bool ok = false;
    const int flag = stored.toInt(&ok);
    const bool first = stored.isEmpty() || !ok || flag != 0;
    if (first) {
        registry.write(platform::Store::Machine, group, name, QStringLiteral("0"));
        registry.sync();
    }
    return first;
}

namespace {

// Starts reading the list the window will show first, from the file it will open (the
// one named on the command line, else the remembered one), with the remembered folder,
// period and filter. A guess that turns out wrong costs nothing but the reading: the
// window takes the rows only for the very statement and file it loads.
std::unique_ptr<lists::EarlyList> readFirstListAhead(const platform::Platform& platform,
                                                     const StartOptions& options) {
    platform::Registry& registry = platform.registry;
    QString path = options.file;
    if (!QFileInfo(path).isFile()) {
        path = registry.readString(platform::Store::User, keys::mainGroup, keys::databaseName);
        if (!QFileInfo(path).isFile())
            return nullptr;
    }
    lists::DocumentChoices choices;
    choices.period =
        TMainForm::rememberedIndex(registry, keys::periodIndex, int(lists::periodEntries().size()));
    choices.filter =
        TMainForm::rememberedIndex(registry, keys::filterIndex, int(lists::filterEntries().size()));
    choices.today = platform.clock.today();
    return lists::readAhead(path, TMainForm::rememberedFolder(registry), choices);
}

} // namespace

std::unique_ptr<TMainForm> startVantrel(const platform::Platform& platform, const QLocale& system,
                                        const QString& programDir, const StartOptions& options) {
    // The engine reads the first list beside the making of the splash and the window.
    std::unique_ptr<lists::EarlyList> early = readFirstListAhead(platform, options);
    TSplashForm splash;
    splash.show();
    splash.repaintNow();

    if (!checkDecimalSeparator(system, platform.prompts))
        return nullptr;

    auto window = std::make_unique<TMainForm>(platform, programDir);
    window->takeEarlyList(std::move(early));
    installCommands(*window);
    splash.repaintNow();

    TfirstUseInfoForm firstUse(platform.prompts, window.get());
    starting(isFirstRun(platform.registry));
    splash.repaintNow();

    window->show();
    splash.repaintNow();
    splash.close();

    if (platform.registry.readBool(platform::Store::User, keys::mainGroup, keys::firstUse, true)) {
        platform.modal.runModal(firstUse);
        platform.registry.writeBool(platform::Store::User, keys::mainGroup, keys::firstUse, false);
        platform.registry.sync();
    }

    // A file that is not there gets its message, and the start goes on as a plain one.
    if (!options.file.isEmpty() && window->openGivenFile(options.file))
        return window;

    // The remembered path, even an empty one, replaces the demonstration database.
    QString rememberedPath;
    if (const std::optional<QString> remembered =
            platform.registry.read(platform::Store::User, keys::mainGroup, keys::databaseName)) {
        rememberedPath = *remembered;
    } else {
        const DemoDatabase demo = prepareDemoDatabase(programDir, options.dataDir);
        if (demo.outcome != DemoDatabase::Outcome::Ready) {
            window->ClosedbClick();
            platform.prompts.warning((demo.outcome == DemoDatabase::Outcome::NoDataFolder
                                          ? messages::dataFolderFailed
                                          : messages::demoCopyFailed)
                                         .arg(QDir::toNativeSeparators(options.dataDir)));
            return window;
        }
        rememberedPath = demo.path;
    }
    if (QFileInfo(rememberedPath).isFile()) {
        window->okbtnClick(rememberedPath);
    } else {
        window->ClosedbClick();
        if (!rememberedPath.trimmed().isEmpty())
            platform.prompts.warning(messages::databaseGone);
    }
    return window;
}

} // namespace vantrel::app
