/*
 * Backup dialog: it shows the open database's path, takes the archive's path, and on the backup
 * button closes the connection, writes and tests the archive through writeTestedArchive inside a
 * progress run, reports the outcome and reopens the database with the access it had. Its settings
 * are read from the user's store on construction and written back in done(), so every way of
 * closing the dialog saves them; the two radio flags are only carried through. mnbackupClick must
 * start each use: it records the source path the backup button later reads, then runs the dialog
 * modally.
 */
#include "backup/backup_form.h"

#include "backup/backup.h"
#include "backup/form_frame.h"
#include "backup/messages.h"
#include "backup/registry_keys.h"
#include "core/error.h"
#include "db/connection.h"
#include "platform/busy_cursor.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::backup {
namespace {

QLabel* boldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Both buttons are off while the database is closed and the archive is written.
class ButtonsOff {
public:
    // Disables both buttons at once and enables them again on destruction; restore may be called
    // earlier, and the destructor's second call then changes nothing.
    ButtonsOff(QPushButton* a, QPushButton* b) : a_(a), b_(b) {
        a_->setEnabled(false);
        b_->setEnabled(false);
    }
    ~ButtonsOff() { restore(); }
    ButtonsOff(const ButtonsOff&) = delete;
    ButtonsOff& operator=(const ButtonsOff&) = delete;
    void restore() {
        a_->setEnabled(true);
        b_->setEnabled(true);
    }

private:
    QPushButton* a_;
    QPushButton* b_;
};

} // namespace

void MouseUpCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    // The hit is tested before the base handler, which toggles the box, runs; mouseUp comes after
    // it, so a listener reads the new state. A release outside the box or with another mouse
    // button emits nothing, and neither does toggling from the keyboard.
    const bool over = event->button() == Qt::LeftButton && hitButton(event->position().toPoint());
    QCheckBox::mouseReleaseEvent(event);
    if (over)
        emit mouseUp();
}

TBackupForm::TBackupForm(const platform::Platform& platform, db::Connection& dqd, QWidget* parent)
    : QDialog(parent), platform_(platform), dqd_(dqd) {
    setWindowTitle(messages::backupTitle);
    setModal(true);

    auto* data = new QGroupBox(messages::dataGroup, this);
    source_ = new QLabel(data);
    source_->setObjectName(QStringLiteral("source"));
    source_->setWordWrap(true);
    // Plain text, so a path is shown literally whatever characters it holds.
    source_->setTextFormat(Qt::PlainText);
    source_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A fixed three-line height lets a long path wrap inside the box without resizing the dialog.
    source_->setFixedHeight(source_->fontMetrics().lineSpacing() * 3);
    source_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* dataLayout = new QVBoxLayout(data);
    dataLayout->addWidget(boldLabel(messages::openDatabaseCaption, data));
    dataLayout->addWidget(source_);

    auto* destination = new QGroupBox(messages::destinationGroup, this);
    dest_ = new QLineEdit(destination);
    dest_->setObjectName(QStringLiteral("dest"));
    browse_ = new QPushButton(messages::browseButton, destination);
    // Never the default button when focused, so Enter in the destination field does not open the
    // file dialog.
    browse_->setAutoDefault(false);
    browse_->setFixedWidth(32);
    remindPath_ = new MouseUpCheckBox(messages::rememberPath, destination);
    remindPath_->setObjectName(QStringLiteral("RemindPathCheck"));
    auto* remark = new QLabel(messages::removableRemark, destination);
    remark->setWordWrap(true);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(dest_, 1);
    pathRow->addWidget(browse_);
    auto* destinationLayout = new QVBoxLayout(destination);
    destinationLayout->addWidget(boldLabel(messages::saveAsLabel, destination));
    destinationLayout->addLayout(pathRow);
    destinationLayout->addWidget(remindPath_);
    destinationLayout->addWidget(remark);

    showAtExit_ = new QCheckBox(messages::showAtExit, this);
    showAtExit_->setObjectName(QStringLiteral("ShowAtExit_NameChanged_v25"));

    const FormButtons buttons =
        frameForm(*this, {data, destination, showAtExit_}, messages::backupButton);
    backup_ = buttons.action;
    close_ = buttons.close;

    connect(backup_, &QPushButton::clicked, this, &TBackupForm::BackupButtonClick);
    connect(browse_, &QPushButton::clicked, this, &TBackupForm::browseClick);
    connect(remindPath_, &MouseUpCheckBox::mouseUp, this, &TBackupForm::RemindPathCheckMouseUp);

    // Runs after every widget exists, since it fills them.
    loadSettings();
}

void TBackupForm::loadSettings() {
    const platform::Registry& registry = platform_.registry;
    // Defaults: show at exit on, remember path off, the online flag off, the disc flag on.
    showAtExit_->setChecked(
        registry.readBool(platform::Store::User, keys::formGroup, keys::showAtExit, true));
    remindPath_->setChecked(
        registry.readBool(platform::Store::User, keys::formGroup, keys::remindPath, false));
    dest_->setText(registry.readString(platform::Store::User, keys::formGroup, keys::destination));
    onlineRadio_ =
        registry.readBool(platform::Store::User, keys::formGroup, keys::onlineRadio, false);
    discRadio_ = registry.readBool(platform::Store::User, keys::formGroup, keys::discRadio, true);
}

void TBackupForm::saveSettings() {
    platform::Registry& registry = platform_.registry;
    registry.writeBool(platform::Store::User, keys::formGroup, keys::showAtExit,
                       showAtExit_->isChecked());
    registry.writeBool(platform::Store::User, keys::formGroup, keys::remindPath,
                       remindPath_->isChecked());
    registry.write(platform::Store::User, keys::formGroup, keys::destination, dest_->text());
    registry.writeBool(platform::Store::User, keys::formGroup, keys::onlineRadio, onlineRadio_);
    registry.writeBool(platform::Store::User, keys::formGroup, keys::discRadio, discRadio_);
}

// accept, reject, the close button and closing the window all end here, so the settings are saved
// whatever the result.
void TBackupForm::done(int result) {
    saveSettings();
    QDialog::done(result);
}

bool TBackupForm::showAtExit() const {
    return showAtExit_->isChecked();
}

QString TBackupForm::sourcePath() const {
    return sourceText_;
}

void TBackupForm::mnbackupClick() {
    // Taken from the connection at each opening and kept apart from the label, whose text holds
    // extra characters.
    sourceText_ = dqd_.path();
    // A path has no blanks to wrap at: let it break after each folder.
    QString shown = sourceText_;
    // For example "/data/firm.db" becomes "/" and a zero-width space before each folder name; the
    // tooltip keeps the path unchanged.
    shown.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    source_->setText(shown);
    source_->setToolTip(sourceText_);
    // Without remember-path each opening starts empty; done still saves whatever the field holds
    // when the dialog ends.
    if (!remindPath_->isChecked())
        dest_->clear();
    backup_->setFocus();
    platform_.modal.runModal(*this);
}

void TBackupForm::RemindPathCheckMouseUp() {
    // Only when the box has just been checked, as mouseUp follows the toggle; unchecking says
    // nothing.
    if (remindPath_->isChecked())
        platform_.prompts.warning(messages::rememberNote);
}

void TBackupForm::browseClick() {
    platform::FileDialogRequest request;
    request.title = messages::saveAsTitle;
    request.filter = messages::backupFilter;
    request.defaultExtension = messages::backupExtension;
    request.initialPath = dest_->text();
    // A cancelled file dialog gives no value and leaves the field as it was.
    if (const std::optional<QString> chosen = platform_.prompts.saveFile(request))
        dest_->setText(*chosen);
}

void TBackupForm::reconnect(const QString& database, db::Connection::Access access) {
    // A plain reconnect to the same file, for reading only when it was open that way:
    // nothing else of opening a database runs.
    try {
        dqd_.open(database, access);
    } catch (const std::exception& error) {
        // The error is shown, not thrown, so the backup handler goes on to close or keep the
        // dialog.
        platform_.prompts.error(shownText(error));
    }
}

std::function<void(const QString&)> TBackupForm::beforeTestOn(platform::WorkSteps& steps) const {
    // Without a hook the result is empty and writeTestedArchive skips the call.
    if (!beforeTest_)
        return {};
    // The archive is written off the windows' thread; the hook may look at the dialog.
    return [this, &steps](const QString& written) {
        // Captures this and steps by reference: valid only while steps exists, which holds for the
        // length of the progress run.
        steps.onWindowThread([&] { beforeTest_(written); });
    };
}

void TBackupForm::BackupButtonClick() {
    // A blank or space-only destination is refused before anything is closed.
    if (dest_->text().trimmed().isEmpty()) {
        platform_.prompts.warning(messages::noDestination);
        return;
    }
    const QString database = sourcePath();
    const QString archive = dest_->text();
    // Checked while the database is still open; a destination that does not exist yet never
    // matches.
    if (isSameFile(database, archive)) {
        platform_.prompts.warning(messages::destinationIsDatabase);
        return;
    }

    // A plain disconnect, so that the file is complete on disk and nobody writes to it;
    // the window keeps its title and lists.
    const db::Connection::Access access = dqd_.access();
    // The access is saved first so that reconnect reopens for reading only when the file was open
    // that way.
    dqd_.close();

    // Answering anything but Yes reopens the database and leaves the dialog open, nothing written.
    if (QFileInfo::exists(archive) &&
        platform_.prompts.question(messages::replaceQuestion(QFileInfo(archive).fileName()),
                                   platform::QuestionButtons::YesNo,
                                   platform::QuestionKind::Warning) != platform::Answer::Yes) {
        reconnect(database, access);
        return;
    }

    bool finished = false;
    {
        // This block ends the busy cursor and re-enables the buttons before the database is
        // reopened.
        platform::BusyCursor busy;
        ButtonsOff off(backup_, close_);
        try {
            // A bare file name or a folder that cannot be made throws here, ending in the error
            // message below.
            createFolders(archive);
            ArchiveTest test = ArchiveTest::Failed;
            platform_.progress.run(
                {messages::backupTitle, messages::backupProgress}, [&](platform::WorkSteps& steps) {
                    test = writeTestedArchive(
                        database, archive, beforeTestOn(steps),
                        // The engine counts the database's bytes twice, written and then
                        // tested; the user sees the size of the database, gone through once.
                        [&steps](qint64 done, qint64 total) {
                            // With a 10 MB database, writeTestedArchive's total is 20 MB; at 15 MB
                            // done, the bar shows 7.5 of 10.
                            return steps.report(done / 2, total / 2);
                        });
                });
            // Cursor and buttons come back before the outcome message, which the user answers with
            // the dialog usable.
            busy.release();
            off.restore();
            if (test == ArchiveTest::Failed)
                platform_.prompts.error(messages::archiveTestFailed);
            else if (test == ArchiveTest::Cancelled)
                platform_.prompts.information(messages::backupCancelled);
            else
                platform_.prompts.information(messages::backupDone);
            // A stopped backup leaves the dialog open, so that it can be run again.
            finished = test != ArchiveTest::Cancelled;
        } catch (const std::exception& error) {
            busy.release();
            off.restore();
            platform_.prompts.error(shownText(error));
        }
    }
    // Every path after the close reopens the database, whether the backup passed, failed, was
    // cancelled or threw.
    reconnect(database, access);
    // A failed test also closes the dialog after its error; only a cancel or an exception keeps it
    // open.
    if (finished)
        accept();
}

} // namespace vantrel::backup
