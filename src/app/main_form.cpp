/*
 * Builds and runs the main window. Its stacked body swaps a no-database message for the work area,
 * and its status line holds the open path and a read-only mark. Menus, toolbar and context menu
 * record their per-command entries in places_, and each entry calls runCommand. runCommand checks
 * for an open file, a listed folder and read-only writes before handing the command to routes.
 * updateActions recomputes every entry's state when the selection changes or a menu opens, and
 * closing stores the selected folder and the layout.
 */
#include "app/main_form.h"

#include "app/folder_tree.h"
#include "app/messages.h"
#include "app/registry_keys.h"
#include "app/work_area.h"
#include "db/current_db_form.h"
#include "db/open_database_form.h"
#include "lists/early_list.h"
#include "lists/select_period_form.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace vantrel::app {

QString windowTitleFor(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // lastIndexOf keeps the earlier dots: "archive.v2.vtdb" gives "archive.v2", while ".vtdb"
    // leaves nothing after the prefix.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return messages::titlePrefix + (dot < 0 ? name : name.left(dot));
}

TMainForm::TMainForm(const platform::Platform& platform, const QString& programDir)
    : platform_(platform), reportTemplate_(QDir(programDir).filePath(messages::reportTemplateName)),
      openDatabaseForm_(new db::TOpendatabaseFrm(platform.prompts, this)),
      currentDbForm_(new db::Tcurrentdbfrm(this)),
      periodForm_(new lists::TSelectPeriodForm(platform.prompts, platform.registry,
                                               platform.clock.today(), this)) {
    setWindowTitle(messages::programTitle);
    // Menus must exist before the context menu built below, which reuses the Edition actions that
    // buildMenus stores in places_ for New and Modify.
    buildMenus();
    buildToolbar();

    // The body shows either the no-database label or the work area; the show methods switch
    // between them with setCurrentWidget.
    body_ = new QStackedWidget(this);
    noDatabaseLabel_ = new QLabel(messages::noDatabase, body_);
    noDatabaseLabel_->setAlignment(Qt::AlignCenter);
    noDatabaseLabel_->setWordWrap(true);
    workArea_ = new WorkArea(body_);
    body_->addWidget(noDatabaseLabel_);
    body_->addWidget(workArea_);
    setCentralWidget(body_);
    statusBar()->setSizeGripEnabled(true);
    // The path is a lasting widget of the status bar, not a message: the status tips
    // shown while a menu is open would clear a message for good.
    // Both labels share one widget of their own, so that showing the read-only mark
    // lays the path out again beside it.
    auto* statusArea = new QWidget(statusBar());
    auto* statusLayout = new QHBoxLayout(statusArea);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusPath_ = new QLabel(statusArea);
    statusPath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The path takes the spare width (stretch 1) and the bold mark keeps its own width to its
    // right.
    statusLayout->addWidget(statusPath_, 1);
    statusReadOnly_ = new QLabel(messages::readOnlyStatus, statusArea);
    statusReadOnly_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    statusLayout->addWidget(statusReadOnly_);
    statusReadOnly_->hide();
    // Stretch 1 lets the status area fill the bar rather than shrink to its labels.
    statusBar()->addPermanentWidget(statusArea, 1);

    model_ = new lists::MainListModel(this);
    // setModel gives the list view its selection model, which selectedRow reads.
    workArea_->listview()->setModel(model_);
    buildContextMenu();
    connectWorkArea();

    restoreLayout();
    // Every start begins with no file: the title, the path and the read-only mark are reset until
    // a file is opened.
    showNoDatabaseState();
    // The early reading holds the file while it steps: a write gets it out of the way.
    dqd.setWhenBusy([this] { earlyList_.reset(); });
}

TMainForm::~TMainForm() = default;

void TMainForm::buildMenus() {
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&Fichier"));
    QMenu* database = fileMenu_->addMenu(QStringLiteral("Base de données"));
    create_ = database->addAction(QStringLiteral("&Créer..."), this, &TMainForm::Crer1Click);
    database->addSeparator();
    open_ = database->addAction(QStringLiteral("Ouvrir..."), this, &TMainForm::opendbClick);
    database->addSeparator();
    close_ = database->addAction(QStringLiteral("&Fermer"), this, &TMainForm::ClosedbClick);
    database->addSeparator();
    path_ = database->addAction(QStringLiteral("Chemin de la base ouverte..."), this,
                                &TMainForm::Chemindelabaseencours1Click);
    fileMenu_->addSeparator();
    quit_ = fileMenu_->addAction(QStringLiteral("Quitter"), this, &TMainForm::Quitter1Click);

    editionMenu_ = menuBar()->addMenu(QStringLiteral("&Edition"));
    // Each Edition item runs its command through runCommand and is recorded in places_ so
    // updateActions can enable it by folder.
    auto item = [this](const QString& caption, Command command) {
        QAction* action =
            editionMenu_->addAction(caption, this, [this, command] { runCommand(command); });
        places_[int(command)].edition = action;
        return action;
    };
    mnNew_ = item(QStringLiteral("Nouveau"), Command::New);
    mnModify_ = item(QStringLiteral("Modifier"), Command::Modify);
    mnDelete_ = item(QStringLiteral("&Supprimer"), Command::Delete);
    editionMenu_->addSeparator();
    mnExport_ = item(QStringLiteral("Exporter"), Command::Export);
    mnExportFacturx_ = item(messages::facturxCommand, Command::ExportFacturx);
    mnSendPdf_ = item(messages::sendPdfCommand, Command::SendPdf);
    mnPrint_ = item(QStringLiteral("Imprimer"), Command::Print);
    // States are recomputed each time the menu is about to open.
    connect(editionMenu_, &QMenu::aboutToShow, this, &TMainForm::editionClick);

    // The tools and help commands are wired by the parts that carry them.
    toolsMenu_ = menuBar()->addMenu(QStringLiteral("&Outils"));
    mnCalc_ = toolsMenu_->addAction(QStringLiteral("Calculatice"));
    mnNotepad_ = toolsMenu_->addAction(QStringLiteral("Bloc-notes"));
    toolsMenu_->addSeparator();
    mnBackup_ = toolsMenu_->addAction(QStringLiteral("Sauvegarde"));
    mnExtract_ = toolsMenu_->addAction(QStringLiteral("Extraction de sauvegarde"));
    toolsMenu_->addSeparator();
    mnSettings_ = toolsMenu_->addAction(QStringLiteral("Informations / Paramètres"));
    connect(toolsMenu_, &QMenu::aboutToShow, this, &TMainForm::outilsClick);

    helpMenu_ = menuBar()->addMenu(QStringLiteral("Ai&de"));
    mnWebsite_ = helpMenu_->addAction(QStringLiteral("Site web"));
    mnContact_ = helpMenu_->addAction(QStringLiteral("Contact"));
    helpMenu_->addSeparator();
    mnAbout_ = helpMenu_->addAction(QStringLiteral("À propos..."));
}

void TMainForm::buildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Principale"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    // Buttons start disabled; updateActions then enables them by readiness alone, whatever the
    // folder offers.
    auto button = [this, bar](const QString& caption, QStyle::StandardPixmap icon,
                              Command command) {
        auto* b = new QToolButton(bar);
        b->setText(caption);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFixedSize(90, 30);
        b->setEnabled(false);
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, command] { runCommand(command); });
        places_[int(command)].toolbar = b;
        return b;
    };
    tbNew_ = button(QStringLiteral("&Nouveau"), QStyle::SP_FileIcon, Command::New);
    tbModify_ =
        button(QStringLiteral("&Modifier"), QStyle::SP_FileDialogDetailedView, Command::Modify);
    tbDelete_ = button(QStringLiteral("&Supprimer"), QStyle::SP_TrashIcon, Command::Delete);
}

void TMainForm::buildContextMenu() {
    lvpop_ = new QMenu(this);
    auto item = [this](const QString& caption, Command command) {
        places_[int(command)].popup =
            lvpop_->addAction(caption, this, [this, command] { runCommand(command); });
    };
    // "Nouveau" and "Modifier" read, show and enable alike in both menus: one action
    // each. The others differ in their caption or in being hidden here.
    auto shared = [this](Command command) {
        // The popup slot then equals the Edition slot, which makes updateActions skip the popup
        // rule for New and Modify: they stay visible and follow the Edition menu's enabling.
        QAction* action = places_[int(command)].edition;
        lvpop_->addAction(action);
        places_[int(command)].popup = action;
    };
    shared(Command::New);
    shared(Command::Modify);
    item(QStringLiteral("Supprimer"), Command::Delete);
    // The separators are kept so that updateActions can hide them when the folder listed is not a
    // document folder.
    popupDocumentSeparators_ << lvpop_->addSeparator();
    item(QStringLiteral("Transférer en facture"), Command::Transfer);
    item(QStringLiteral("Marquer comme payée"), Command::MarkPaid);
    popupDocumentSeparators_ << lvpop_->addSeparator();
    item(QStringLiteral("Exporter"), Command::Export);
    item(messages::facturxCommand, Command::ExportFacturx);
    item(messages::sendPdfCommand, Command::SendPdf);
    item(QStringLiteral("Imprimer"), Command::Print);
    connect(workArea_->listview(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // States are updated before the menu shows; the click position comes in viewport
                // coordinates and is mapped to the screen.
                LvpopPopup();
                lvpop_->popup(workArea_->listview()->viewport()->mapToGlobal(at));
            });
}

void TMainForm::runCommand(Command command) {
    // Nothing runs without an open file and a folder listed at least once.
    if (!hasDatabase() || !lastLoaded_)
        return;
    // Only a command the folder offers and that writes is refused on a read-only file; any other
    // goes straight to routes.run.
    if (CommandRoutes::offered(*lastLoaded_, command) && CommandRoutes::writes(command) &&
        refuseWhenReadOnly())
        return;
    routes.run(*lastLoaded_, command);
}

bool TMainForm::refuseWhenReadOnly() {
    if (!isReadOnly())
        return false;
    platform_.prompts.warning(messages::readOnlyRefusal);
    return true;
}

void TMainForm::blvSelectItem() {
    updateActions();
}

void TMainForm::LvpopPopup() {
    updateActions();
}

void TMainForm::editionClick() {
    updateActions();
}

namespace {
bool offeredEverywhere(Command command) {
    // True only when every folder offers the command; with no folder shown, the Edition menu
    // enables just these commands.
    for (int f = 0; f < lists::folderCount; ++f)
        if (!CommandRoutes::offered(lists::Folder(f), command))
            return false;
    return true;
}
} // namespace

void TMainForm::updateActions() {
    const bool open = hasDatabase();
    const bool selected = selectedRow() >= 0;
    // The Edition menu keeps every item and enables those the folder shown offers (with
    // no folder shown, those every folder offers). The context menu shows only the
    // commands of the folder last listed, the quotes' before any.
    const std::optional<lists::Folder> shown = open ? lastLoaded_ : std::nullopt;
    // Unlike shown, this ignores whether a file is open, so after a close the context menu keeps
    // the last folder's commands.
    const lists::Folder popupFolder = lastLoaded_.value_or(lists::Folder::Quotes);
    // Example: a file is open, invoices are listed and no row is selected. New is enabled in the
    // Edition menu if invoices offer it, every other Edition item is disabled, and only New is
    // enabled in the popup.
    for (int c = 0; c < commandCount; ++c) {
        const Command command = Command(c);
        const CommandPlaces& place = places_[size_t(c)];
        // New needs an open file, every other command a selected row.
        const bool ready = command == Command::New ? open : selected;
        const bool offered =
            shown ? CommandRoutes::offered(*shown, command) : offeredEverywhere(command);
        // Toolbar buttons follow readiness only, not what the folder offers.
        if (place.toolbar)
            place.toolbar->setEnabled(ready);
        // Document buttons need only a selected row, whatever the command.
        if (place.documentButton)
            place.documentButton->setEnabled(selected);
        if (place.edition)
            place.edition->setEnabled(ready && offered);
        // Shared actions are skipped, because the Edition rule above has already set them.
        if (place.popup && place.popup != place.edition) {
            place.popup->setVisible(CommandRoutes::offered(popupFolder, command));
            place.popup->setEnabled(command == Command::New || selected);
        }
    }
    // The separators only frame document commands, so they are hidden for a folder that is not a
    // document folder.
    for (QAction* separator : popupDocumentSeparators_)
        separator->setVisible(lists::isDocumentFolder(popupFolder));
}

void TMainForm::outilsClick() {
    // Settings and backup need an open file; the other tools keep whatever state they have.
    mnSettings_->setEnabled(hasDatabase());
    mnBackup_->setEnabled(hasDatabase());
}

int TMainForm::selectedRow() const {
    const QItemSelectionModel* selection = workArea_->listview()->selectionModel();
    // Returns -1 when the view has no selection model yet or nothing is selected.
    if (!selection || !selection->hasSelection())
        return -1;
    const QModelIndexList rows = selection->selectedRows();
    // selectedRows lists only rows selected in every column, so a partial selection also gives -1;
    // with several rows, the first one listed wins.
    return rows.isEmpty() ? -1 : rows.first().row();
}

QTableView* TMainForm::listview() const {
    return workArea_->listview();
}

void TMainForm::showNoDatabaseState() {
    body_->setCurrentWidget(noDatabaseLabel_);
    setWindowTitle(messages::programTitle);
    statusPath_->clear();
    statusReadOnly_->hide();
}

void TMainForm::status() {
    statusPath_->setText(messages::statusPrefix + dqd.path());
    // The mark follows isReadOnly, which is false whenever no file is open.
    statusReadOnly_->setVisible(isReadOnly());
}

QString TMainForm::statusText() const {
    return statusPath_->text();
}

QString TMainForm::noDatabaseText() const {
    // Empty while the work area is shown, so the text is only reported while the label is the
    // visible page.
    return body_->currentWidget() == noDatabaseLabel_ ? noDatabaseLabel_->text() : QString();
}

bool TMainForm::workAreaShown() const {
    return body_->currentWidget() == workArea_;
}

void TMainForm::Quitter1Click() {
    close();
}

void TMainForm::FormClose() {
    const std::optional<lists::Folder> folder = selectedFolder();
    // Folder f is stored as f * 60 + 1, one pixel below the top of its row: folder value 2 gives
    // 121. With no file open or no folder selected, 0 is stored.
    const int selectedY = hasDatabase() && folder ? int(*folder) * FolderTree::rowHeight + 1 : 0;
    platform_.registry.writeInt(platform::Store::User, keys::mainGroup, keys::selectedY, selectedY);
    // The closing hook runs only with a file open, after the position is written and before the
    // layout is saved.
    if (hasDatabase() && beforeClosingDatabase)
        beforeClosingDatabase();
    saveLayout();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose();
    // The close is always accepted: nothing here keeps the window open.
    event->accept();
}

} // namespace vantrel::app
