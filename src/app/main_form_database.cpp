// The database file commands of the main window: the open sequence, the close step,
// and the Open, Create and path commands of "Fichier" > "Base de données".
#include "app/main_form.h"

#include "app/lock_question.h"
#include "app/messages.h"
#include "app/work_area.h"
#include "core/error.h"
#include "db/current_db_form.h"
#include "db/open_database_form.h"
#include "db/remembered_paths.h"
#include "db/schema.h"
#include "platform/busy_cursor.h"
#include "platform/command_guard.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

namespace vantrel::app {

namespace {

platform::FileDialogRequest databaseDialog(const QString& title) {
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = messages::databaseFilter;
    request.defaultExtension = messages::databaseExtension;
    return request;
}

bool isKnownVersion(const QString& tag) {
    return tag == db::previousVersion || tag == db::currentVersion;
}

} // namespace

void TMainForm::rememberPath(const QString& path) {
    if (!db::path_existing(platform_.registry, path))
        db::addpath(platform_.registry, path);
}

bool TMainForm::connectAndLock(const QString& path, OpenResult& result, bool& tellReadOnly) {
    // The connection comes first, so that a name that is not there fails before a lock
    // is written beside it.
    try {
        dqd.open(path);
    } catch (const Error&) {
        // A failed open leaves no path behind, so that the same file can be tried again.
        dqd.close();
        platform_.prompts.warning(messages::openFailed);
        result = OpenResult::ConnectFailed;
        return false;
    }
    const db::FileLock::Outcome lock = dqdLock_.take(path);
    if (lock == db::FileLock::Outcome::HeldElsewhere) {
        // The box shows the normal pointer while it is up.
        const platform::Answer answer = platform_.prompts.question(
            lockedQuestion(dqdLock_.holder(), path), platform::QuestionButtons::ReadOnlyCancel,
            platform::QuestionKind::Warning);
        if (answer != platform::Answer::ReadOnly) {
            dqd.close();
            result = OpenResult::Cancelled;
            return false;
        }
    }
    if (lock == db::FileLock::Outcome::Taken && !dqd.isReadOnly())
        return true;
    // Only read from here on. A program that only reads does not hold the lock, so that
    // it never keeps another from writing; and the file is reopened for reading only,
    // so that every later reconnect (the backup's) reads only as well. The user is told
    // unless reading only was their own answer.
    dqdLock_.release();
    tellReadOnly = lock != db::FileLock::Outcome::HeldElsewhere;
    try {
        dqd.open(path, db::Connection::Access::ReadOnly);
    } catch (const Error&) {
        dqd.close();
        platform_.prompts.warning(messages::openFailed);
        result = OpenResult::ConnectFailed;
        return false;
    }
    readOnly_ = true;
    return true;
}

TMainForm::OpenResult TMainForm::okbtnClick(const QString& path) {
    platform::BusyCursor busy;
    OpenResult result = OpenResult::Opened;
    bool tellReadOnly = false;
    readOnly_ = false;
    if (!connectAndLock(path, result, tellReadOnly)) {
        busy.release();
        showNoDatabaseState();
        return result;
    }
    try {
        if (!readOnly_) {
            db::Create_Tables(dqd, platform_.prompts, platform_.progress);
        } else if (!db::useReadOnly(dqd)) {
            // Making the tables or upgrading would write: the file is not opened at all.
            busy.release();
            ClosedbClick();
            platform_.prompts.warning(messages::readOnlyCannotUpgrade);
            return OpenResult::SchemaFailed;
        }
        setWindowTitle(windowTitleFor(path) +
                       (readOnly_ ? messages::readOnlyTitleSuffix : QString()));
        busy.release();
        // The settings and the money format come before the list, so that its totals
        // are written in this company's currency and decimals.
        currentSettings = settings::loadsettings(dqd);
        workArea_->setCompanyName(currentSettings.businessName);
        money = currentSettings.moneyFormat(); // setcur
        body_->setCurrentWidget(workArea_);
        selectRememberedFolder();
        updateActions();
        status();
        rememberPath(path);
    } catch (const db::UpgradeCancelled& cancelled) {
        // Stopped by the user: the file is as it was, and not opened.
        busy.release();
        ClosedbClick();
        platform_.prompts.information(cancelled.message());
        return OpenResult::Cancelled;
    } catch (const Error& error) {
        // A file the engine cannot work with (not a database, a failed upgrade) is not
        // left half-open: the window goes back to its no-database state.
        busy.release();
        ClosedbClick();
        platform_.prompts.error(shownText(error));
        return OpenResult::SchemaFailed;
    }
    if (tellReadOnly)
        platform_.prompts.information(messages::readOnlyNotice);
    return OpenResult::Opened;
}

void TMainForm::ClosedbClick() {
    body_->setCurrentWidget(noDatabaseLabel_);
    model_->setRows({});
    {
        platform::BusyCursor busy;
        dqd.close();
        dqdLock_.release();
        readOnly_ = false;
    }
    showNoDatabaseState();
    updateActions();
}

void TMainForm::opendbClick() {
    openDatabaseForm_->loadpaths(db::rememberedPaths(platform_.registry), dqd.path());
    const int outcome = platform_.modal.runModal(*openDatabaseForm_);
    QString chosen;
    if (outcome == db::TOpendatabaseFrm::OpenSelected) {
        chosen = openDatabaseForm_->get_selected_db_path();
    } else if (outcome == db::TOpendatabaseFrm::OpenOther) {
        const std::optional<QString> file =
            platform_.prompts.openFile(databaseDialog(messages::openDialogTitle));
        if (!file)
            return;
        chosen = *file;
    } else {
        return;
    }
    if (hasDatabase() && chosen == dqd.path()) {
        platform_.prompts.warning(messages::alreadyOpen);
        return;
    }
    openChosenPath(chosen, messages::opened);
}

void TMainForm::openChosenPath(const QString& path, const QString& note) {
    ClosedbClick();
    if (okbtnClick(path) != OpenResult::Opened)
        return;
    QString tag;
    if (!platform::guardCommand(platform_.prompts, [&] { tag = db::get_db_version(dqd); })) {
        ClosedbClick();
        return;
    }
    if (!isKnownVersion(tag)) {
        ClosedbClick();
        platform_.prompts.warning(messages::laterVersion);
        return;
    }
    updateActions();
    rememberPath(path);
    if (!note.isEmpty())
        platform_.prompts.information(note);
}

bool TMainForm::openGivenFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile()) {
        platform_.prompts.warning(messages::databaseMissing.arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (hasDatabase() && file == QFileInfo(dqd.path()))
        return true;
    openChosenPath(path, QString());
    return true;
}

void TMainForm::Crer1Click() {
    ClosedbClick();
    const std::optional<QString> file =
        platform_.prompts.saveFile(databaseDialog(messages::createDialogTitle));
    if (!file)
        return;
    if (QFileInfo::exists(*file)) {
        platform_.prompts.warning(messages::fileExists);
        return;
    }
    const bool made = platform::guardCommand(platform_.prompts, [&] {
        platform::BusyCursor busy;
        dqd.create(*file);
        db::stampNewFile(dqd);
    });
    if (!made) {
        dqd.close();
        return;
    }
    openChosenPath(*file, messages::createdAndOpened);
    if (hasDatabase() && dqd.path() == *file && afterCreatingDatabase) {
        platform_.prompts.information(messages::fillInSettings);
        afterCreatingDatabase();
    }
}

void TMainForm::Chemindelabaseencours1Click() {
    currentDbForm_->setPath(dqd.path());
    platform_.modal.runModal(*currentDbForm_);
}

} // namespace vantrel::app
