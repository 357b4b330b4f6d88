/*
 * Builds the modal "Extraire une sauvegarde" dialog and extracts a backup archive into a new
 * database file. The constructor puts two path groups, the source archive and the destination
 * database, into the shared frame from frameForm and connects the action and browse buttons. Each
 * browse button fills its field through the platform's open or save prompt. ExtractButtonClick
 * checks both paths, runs extractArchive inside the platform progress dialog with its byte counts
 * passed to the progress steps, and then reports an error, a cancel or success through the
 * prompts.
 */
#include "backup/extract_backup_form.h"

#include "backup/backup.h"
#include "backup/form_frame.h"
#include "backup/messages.h"
#include "core/error.h"
#include "platform/busy_cursor.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::backup {
namespace {

// Created without a parent, because pathGroup later gives it to its group box. Auto-default is
// off, so a focused browse button does not take Enter away from the dialog's default action
// button.
QPushButton* browseButton(QWidget* parent) {
    auto* button = new QPushButton(messages::browseButton, parent);
    button->setAutoDefault(false);
    button->setFixedWidth(32);
    return button;
}

// Re-parents the field and button into the new box, which then owns them. The label goes above a
// row where the field takes the spare width and the button keeps its fixed width.
QGroupBox* pathGroup(const QString& title, const QString& label, QLineEdit* field,
                     QPushButton* browse, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    field->setParent(box);
    browse->setParent(box);
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(label, box));
    layout->addLayout(row);
    return box;
}

} // namespace

TExtractBackupForm::TExtractBackupForm(const platform::Platform& platform, QWidget* parent)
    : QDialog(parent), platform_(platform) {
    setWindowTitle(messages::extractTitle);
    setModal(true);

    auto* explanation = new QLabel(messages::extractExplanation, this);
    explanation->setWordWrap(true);

    // The fields and browse buttons start without a parent; pathGroup hands them to group boxes,
    // and those boxes belong to this dialog.
    source_ = new QLineEdit;
    sourceBrowse_ = browseButton(nullptr);
    destination_ = new QLineEdit;
    destinationBrowse_ = browseButton(nullptr);
    QGroupBox* sourceBox =
        pathGroup(messages::sourceGroup, messages::backupFileLabel, source_, sourceBrowse_, this);
    QGroupBox* destinationBox = pathGroup(messages::destinationGroup, messages::saveDatabaseAsLabel,
                                          destination_, destinationBrowse_, this);

    // frameForm puts the explanation above the two groups, adds the default action button and
    // Fermer (wired to reject) and fixes the size. The returned buttons are kept so they can be
    // disabled while an extraction runs.
    const FormButtons buttons =
        frameForm(*this, {explanation, sourceBox, destinationBox}, messages::extractButton);
    extract_ = buttons.action;
    close_ = buttons.close;

    connect(extract_, &QPushButton::clicked, this, &TExtractBackupForm::ExtractButtonClick);
    connect(sourceBrowse_, &QPushButton::clicked, this, &TExtractBackupForm::browseSourceClick);
    connect(destinationBrowse_, &QPushButton::clicked, this,
            &TExtractBackupForm::browseDestinationClick);
}

// Focus goes to the action button before showing, so Enter starts the extraction at once.
void TExtractBackupForm::mnextractbackupClick() {
    extract_->setFocus();
    platform_.modal.runModal(*this);
}

// An empty optional means the prompt closed without a choice; the field then keeps its text.
void TExtractBackupForm::browseSourceClick() {
    platform::FileDialogRequest request;
    request.filter = messages::backupFilter;
    request.initialPath = source_->text();
    if (const std::optional<QString> chosen = platform_.prompts.openFile(request))
        source_->setText(*chosen);
}

// The default extension is handed to the save prompt along with the filter and the current text as
// the starting path.
void TExtractBackupForm::browseDestinationClick() {
    platform::FileDialogRequest request;
    request.filter = messages::databaseFilter;
    request.defaultExtension = messages::databaseExtension;
    request.initialPath = destination_->text();
    if (const std::optional<QString> chosen = platform_.prompts.saveFile(request))
        destination_->setText(*chosen);
}

// Each check stops with its own message, in this order: a blank field (whitespace alone counts as
// blank), a source that is not a regular file, then a destination that exists in any form. An
// existing file is therefore never overwritten.
void TExtractBackupForm::ExtractButtonClick() {
    platform::Prompts& prompts = platform_.prompts;
    if (source_->text().trimmed().isEmpty()) {
        prompts.information(messages::noSource);
        return;
    }
    if (destination_->text().trimmed().isEmpty()) {
        prompts.information(messages::noExtractDestination);
        return;
    }
    // Trimming only decided whether anything was typed; from here on the paths are used exactly as
    // entered.
    const QString source = source_->text();
    const QString destination = destination_->text();
    if (!QFileInfo(source).isFile()) {
        prompts.warning(messages::sourceMissing);
        return;
    }
    if (QFileInfo::exists(destination)) {
        prompts.warning(messages::destinationExists);
        return;
    }
    {
        // The busy cursor and the disabled buttons cover the whole run, so neither a second
        // extraction nor closing the dialog can start meanwhile.
        platform::BusyCursor busy;
        extract_->setEnabled(false);
        close_->setEnabled(false);
        QString failure;
        bool extracted = false;
        try {
            // extractArchive's result is captured by reference. Whatever steps.report returns goes
            // back to extractArchive as the callback's answer.
            platform_.progress.run({messages::extractTitle, messages::extractProgress},
                                   [&](platform::WorkSteps& steps) {
                                       extracted =
                                           extractArchive(source, destination,
                                                          [&steps](qint64 done, qint64 total) {
                                                              return steps.report(done, total);
                                                          });
                                   });
        } catch (const std::exception& error) {
            // The error is turned into display text here, so the cursor and the buttons are
            // restored before the message appears.
            failure = shownText(error);
        }
        // Released explicitly instead of at the end of the scope, so the message boxes below show
        // the normal cursor.
        busy.release();
        extract_->setEnabled(true);
        close_->setEnabled(true);
        if (!failure.isEmpty()) {
            prompts.error(failure);
            return;
        }
        // No error but a false result is reported as a cancel.
        if (!extracted) {
            prompts.information(messages::extractCancelled);
            return;
        }
    }
    prompts.information(messages::extractDone);
}

} // namespace vantrel::backup
