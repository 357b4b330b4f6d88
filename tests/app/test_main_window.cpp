// The main window with a database open: folders, lists, command availability and
// routing, and the layout that survives a restart.
#include "app/folder_tree.h"
#include "app/main_form.h"
#include "app/registry_keys.h"
#include "app/window_fixture.h"
#include "app/work_area.h"
#include "lists/select_period_form.h"
#include "support/company_file.h"
#include "support/test_files.h"
#include "support/test_platform.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

using namespace vantrel;
using lists::Folder;

namespace {

// Key by which test->modal.once attaches its handler to the period dialog, and under which
// shownClasses lists it, namespace included.
const QString periodFormClass = QStringLiteral("vantrel::lists::TSelectPeriodForm");

// Finds a context-menu item by its exact text, mnemonic ampersands included; returns nullptr when
// nothing matches, and callers use the result without checking, so each caption they pass must
// exist in the popup.
QAction* popItem(app::TMainForm& w, const QString& caption) {
    for (QAction* a : w.Lvpop()->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

// Returns the separator at zero-based position which; seen is compared before it is incremented,
// so which 0 is the first separator and 1 the second; nullptr when there are fewer.
QAction* separator(app::TMainForm& w, int which) {
    int seen = 0;
    for (QAction* a : w.Lvpop()->actions())
        if (a->isSeparator() && seen++ == which)
            return a;
    return nullptr;
}

// The relative luminance and contrast ratio by which text is judged readable.
double luminance(const QColor& c) {
    // Linearises one channel given from 0 to 1: small values are scaled straight down, others
    // raised to the 2.4 power; 0.5, for example, gives about 0.214.
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // Green weighs most and blue least; white gives 1 and black 0.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // Ratio of the lighter luminance to the darker, each offset by 0.05 so black never divides by
    // zero: white on black gives 1.05 / 0.05 = 21, identical colours give 1, and the tests demand
    // at least 4.5.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of an entry as drawn: its background is the colour most of its pixels
// have, its text the pixel that stands out most from that background.
double drawnContrast(const QImage& entry) {
    // Counts every pixel's colour so that the commonest can be taken as the entry's background.
    QHash<QRgb, int> counts;
    for (int y = 0; y < entry.height(); ++y)
        for (int x = 0; x < entry.width(); ++x)
            ++counts[entry.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    // Strictly greater keeps the first of equally common colours in the hash's iteration order.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    // Starting at 1 means an entry of a single colour, with no text drawn, scores 1 and fails the
    // 4.5 bar.
    double best = 1;
    // Compares the background with every colour present, itself included, so paler anti-aliased
    // edge pixels cannot lower the result; only the most distinct pixel counts.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(QColor(background), QColor(it.key())));
    return best;
}

} // namespace

// Drives a real main window over the sample company database, clicking tree rows, buttons, popups
// and headers as a user would, with the inherited window, test, database and dir.
class MainWindowTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

    app::WorkArea& area() { return *window->workArea(); }

    // Builds a window over the test platform with dir as its folder and opens no database, so
    // menusWithoutDatabase and firstStartCentresTheWindow see the state before any opening.
    void newWindow() { window = std::make_unique<app::TMainForm>(test->platform(), dir.path()); }

    void openFixture() {
        newWindow();
        // A failing QCOMPARE returns only from this helper, so the calling test goes on with a
        // window that may hold no database.
        QCOMPARE(window->okbtnClick(database), app::TMainForm::OpenResult::Opened);
    }

    void clickFolder(Folder folder) {
        app::FolderTree* tree = area().TreeView();
        // Uses the enum value as the tree's top-level row, so Quotes 0, Invoices 1, Customers 2
        // and Articles 3 must stay in the tree's order; the mouse click goes through the same path
        // as a user's.
        const QRect row = tree->visualItemRect(tree->topLevelItem(int(folder)));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center());
    }

    QStringList column(int c) {
        QStringList cells;
        // Cell c of every row in model order, so comparisons also check sorting and filtering;
        // value() yields an empty string for a row with fewer than c+1 cells.
        for (int r = 0; r < window->listModel().rowCount(); ++r)
            cells << window->listModel().rowAt(r).value(c);
        return cells;
    }

    void selectRow(int row) { window->listview()->selectRow(row); }

private Q_SLOTS:
    void initTestCase() {
        // One database serves the whole run, built by the sqlite3 command-line tool from the
        // sample company script; a test that changes its rows undoes the change itself.
        database = dir.filePath(QStringLiteral("garnier.vtdb"));
        testing::sqlite3Cli(database, testing::sampleCompanySql());
    }

    // Each test gets a new TestPlatform and writes the registry values it needs before openFixture
    // lets the window read them.
    void init() { test = std::make_unique<testing::TestPlatform>(); }

    void cleanup() { finish(); }

    void openingShowsTheRememberedFolder_data() {
        QTest::addColumn<int>("selectedY");
        QTest::addColumn<int>("folder");
        // selectedY is the stored vertical position of the chosen folder row: 61, 121 and 181 pick
        // Invoices, Customers and Articles, while no value or a position below the last folder
        // falls back to Quotes.
        QTest::newRow("nothing stored") << -1 << int(Folder::Quotes);
        QTest::newRow("invoices") << 61 << int(Folder::Invoices);
        QTest::newRow("customers") << 121 << int(Folder::Customers);
        QTest::newRow("articles") << 181 << int(Folder::Articles);
        QTest::newRow("below the folders") << 500 << int(Folder::Quotes);
    }

    void openingShowsTheRememberedFolder() {
        QFETCH(int, selectedY);
        QFETCH(int, folder);
        // -1 means nothing is written, so the window has to choose by itself.
        if (selectedY >= 0)
            test->registry.writeInt(platform::Store::User, app::keys::mainGroup,
                                    app::keys::selectedY, selectedY);
        openFixture();
        QCOMPARE(window->selectedFolder(), Folder(folder));
        QCOMPARE(window->lastLoadedFolder(), Folder(folder));
        QCOMPARE(area().Dirlabel()->text(), lists::folderName(Folder(folder)));
        QCOMPARE(window->listModel().folder(), Folder(folder));
        QCOMPARE(area().companyName(), QStringLiteral("Plomberie Garnier"));
        // Folder ints follow the enum, so folder <= 1 on the next line means a document folder,
        // quotes or invoices.
        QCOMPARE(area().Filterbox()->isVisibleTo(&area()), folder == int(Folder::Invoices));
        QCOMPARE(area().periodPanel()->isVisibleTo(&area()), folder <= 1);
        QCOMPARE(area().customerSearchPanel()->isVisibleTo(&area()),
                 folder == int(Folder::Customers));
        QCOMPARE(area().articleSearchPanel()->isVisibleTo(&area()),
                 folder == int(Folder::Articles));
        // The transfer button's visibility is read from its toolbar action, found by matching the
        // widget the toolbar shows for it, because a widget placed in a toolbar is hidden through
        // its action.
        bool transferShown = false;
        for (QAction* a : area().ToolBar2()->actions())
            if (area().ToolBar2()->widgetForAction(a) == area().BUCONVERT())
                transferShown = a->isVisible();
        QCOMPARE(transferShown, folder == int(Folder::Quotes));
    }

    // A click on the folder already shown does not read the database again; another
    // folder is loaded once.
    void clickingTheShownFolderDoesNotReload() {
        test->registry.writeInt(platform::Store::User, app::keys::mainGroup, app::keys::selectedY,
                                61);
        openFixture();
        QCOMPARE(window->listModel().rowCount(), 3);
        QCOMPARE(window->listModel().rowAt(0).last(), QStringLiteral("120,00 €"));
        // Adds a fourth invoice directly; the count staying at 3 after clicking Invoices again
        // shows the list was not reread, and 4 after the detour through Quotes shows another
        // folder click does read it.
        window->dqd.exec(QStringLiteral(
            "INSERT INTO Invoices15 (Num, Dat, Articles) VALUES ('4','01/01/2026','');"));
        clickFolder(Folder::Invoices);
        QCOMPARE(window->listModel().rowCount(), 3);
        clickFolder(Folder::Quotes);
        QCOMPARE(window->listModel().folder(), Folder::Quotes);
        QCOMPARE(area().Dirlabel()->text(), QStringLiteral("Devis"));
        clickFolder(Folder::Invoices);
        QCOMPARE(window->listModel().rowCount(), 4);
        // Removes the row so that the shared database again holds three invoices for later tests.
        window->dqd.exec(QStringLiteral("DELETE FROM Invoices15 WHERE Num='4';"));
    }

    // Which commands a folder offers, and which need a selected row.
    void availability_data() {
        QTest::addColumn<int>("folder");
        QTest::newRow("Devis") << int(Folder::Quotes);
        QTest::newRow("Factures") << int(Folder::Invoices);
        QTest::newRow("Clients") << int(Folder::Customers);
        QTest::newRow("Articles") << int(Folder::Articles);
    }

    void availability() {
        QFETCH(int, folder);
        // Quotes and Invoices are the document folders, ints 0 and 1.
        const bool documents = folder <= 1;
        openFixture();
        clickFolder(Folder(folder));
        QCOMPARE(window->selectedRow(), -1);
        // With nothing selected every row command is disabled; the message names a failing button
        // by its tooltip and text.
        for (QToolButton* b :
             {window->tbmodify(), window->tbdelete(), area().buprint(), area().buexport(),
              area().bufacturx(), area().BUCONVERT(), area().bumail()})
            QVERIFY2(!b->isEnabled(), qPrintable(b->toolTip() + b->text()));
        // The Factur-X button stands beside the export button for invoices only.
        QCOMPARE(area().bufacturx()->isVisibleTo(window.get()), folder == 1);
        QCOMPARE(area().buexport()->isVisibleTo(window.get()), documents);
        QVERIFY(window->Tbnew()->isEnabled());

        // Popup items are checked after LvpopPopup, which is called again once a row is selected
        // so the items reflect the new state.
        window->LvpopPopup();
        QVERIFY(popItem(*window, QStringLiteral("Nouveau"))->isEnabled());
        QVERIFY(!popItem(*window, QStringLiteral("Modifier"))->isEnabled());
        QCOMPARE(popItem(*window, QStringLiteral("Transférer en facture"))->isVisible(),
                 folder == 0);
        QCOMPARE(popItem(*window, QStringLiteral("Marquer comme payée"))->isVisible(), folder == 1);
        QCOMPARE(popItem(*window, QStringLiteral("Exporter"))->isVisible(), documents);
        QCOMPARE(popItem(*window, QStringLiteral("Exporter en &Factur-X..."))->isVisible(),
                 folder == 1);
        QCOMPARE(popItem(*window, QStringLiteral("&Envoyer par e-mail..."))->isVisible(),
                 documents);
        QCOMPARE(popItem(*window, QStringLiteral("Imprimer"))->isVisible(), documents);
        // The first separator, the one before the transfer and payment items, shows only in
        // document folders.
        QCOMPARE(separator(*window, 0)->isVisible(), documents);

        selectRow(0);
        QCOMPARE(window->selectedRow(), 0);
        // Once a row is selected all these buttons are enabled, even in folders that hide some of
        // them, so visibility rather than enablement keeps those out of the other folders.
        for (QToolButton* b :
             {window->tbmodify(), window->tbdelete(), area().buprint(), area().buexport(),
              area().bufacturx(), area().BUCONVERT(), area().bumail()})
            QVERIFY(b->isEnabled());
        window->LvpopPopup();
        QVERIFY(popItem(*window, QStringLiteral("Modifier"))->isEnabled());
        QVERIFY(popItem(*window, QStringLiteral("Supprimer"))->isEnabled());
        QCOMPARE(popItem(*window, QStringLiteral("Exporter"))->isEnabled(), documents);
        QCOMPARE(popItem(*window, QStringLiteral("Exporter en &Factur-X..."))->isEnabled(),
                 folder == 1);
        QCOMPARE(popItem(*window, QStringLiteral("&Envoyer par e-mail..."))->isEnabled(),
                 documents);
        QCOMPARE(popItem(*window, QStringLiteral("Imprimer"))->isEnabled(), documents);

        // As with the popup, each menu's items are checked after its opening handler is called.
        window->editionClick();
        QVERIFY(window->mnNew()->isEnabled());
        QVERIFY(window->mnModify()->isEnabled());
        QVERIFY(window->mnDelete()->isEnabled());
        QCOMPARE(window->mnExport()->isEnabled(), documents);
        QCOMPARE(window->mnExportFacturx()->isEnabled(), folder == 1);
        QCOMPARE(window->mnSendPdf()->isEnabled(), documents);
        QCOMPARE(window->mnPrint()->isEnabled(), documents);
        window->outilsClick();
        QVERIFY(window->mnbackup()->isEnabled());
        QVERIFY(window->mnsettings()->isEnabled());
        QVERIFY(window->mnextractbackup()->isEnabled());

        // Another folder: the selection is gone and the commands with it.
        clickFolder(Folder((folder + 1) % lists::folderCount));
        QVERIFY(!window->tbmodify()->isEnabled());
        QVERIFY(!area().buprint()->isEnabled());
    }

    // The path in the status bar stays while a database is open, also after a menu has
    // been opened and closed (its items' status tips replace any status message).
    void statusPathStaysAfterAMenu() {
        openFixture();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Text of the visible status-bar label that carries the database path, or an empty string
        // when none shows.
        auto shownPath = [this] {
            for (QLabel* label : window->statusBar()->findChildren<QLabel*>())
                if (label->isVisible() &&
                    label->text().startsWith(QStringLiteral("Chemin de base de données :  ")))
                    return label->text();
            return QString();
        };
        const QString expected = QStringLiteral("Chemin de base de données :  ") + database;
        QCOMPARE(shownPath(), expected);
        QMenu* menu = window->editionMenu();
        menu->popup(window->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(window->mnNew()); // the first item lit, as Alt+E does
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        // An empty status tip, like those hovered menu items produce, is sent straight to the
        // window; the path label must survive it.
        QStatusTipEvent tip{QString()};
        QCoreApplication::sendEvent(window.get(), &tip);
        QCOMPARE(shownPath(), expected);
        // Closing the database removes the path label, so shownPath then finds nothing.
        window->ClosedbClick();
        QCOMPARE(shownPath(), QString());
    }

    void menusWithoutDatabase() {
        newWindow();
        window->editionClick();
        // Without a database every Edit command is off; in Tools only the backup extraction and
        // the calculator stay usable.
        for (QAction* a :
             {window->mnNew(), window->mnModify(), window->mnDelete(), window->mnExport(),
              window->mnExportFacturx(), window->mnSendPdf(), window->mnPrint()})
            QVERIFY(!a->isEnabled());
        window->outilsClick();
        QVERIFY(!window->mnbackup()->isEnabled());
        QVERIFY(!window->mnsettings()->isEnabled());
        QVERIFY(window->mnextractbackup()->isEnabled());
        QVERIFY(window->mnCalc()->isEnabled());
    }

    void menuItemsInOrder() {
        newWindow();
        // Separators become "-" and captions keep their &, so the expected lists also pin the
        // keyboard mnemonics.
        auto captions = [](QMenu* menu) {
            QStringList texts;
            for (QAction* a : menu->actions())
                texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return texts;
        };
        QCOMPARE(captions(window->editionMenu()),
                 (QStringList{"Nouveau", "Modifier", "&Supprimer", "-", "Exporter",
                              "Exporter en &Factur-X...", "&Envoyer par e-mail...", "Imprimer"}));
        QCOMPARE(captions(window->toolsMenu()),
                 (QStringList{"Calculatice", "Bloc-notes", "-", "Sauvegarde",
                              "Extraction de sauvegarde", "-", "Informations / Paramètres"}));
        QCOMPARE(captions(window->helpMenu()),
                 (QStringList{"Site web", "Contact", "-", "À propos..."}));
        QCOMPARE(captions(window->Lvpop()),
                 (QStringList{"Nouveau", "Modifier", "Supprimer", "-", "Transférer en facture",
                              "Marquer comme payée", "-", "Exporter", "Exporter en &Factur-X...",
                              "&Envoyer par e-mail...", "Imprimer"}));
    }

    // Every entry point reaches the operation the folder shown has plugged in.
    void routing() {
        openFixture();
        // Every folder and command pair is plugged with a recorder appending "folder:command", so
        // ran lists in order which operation each entry point reached, and an entry that reaches
        // none adds nothing.
        QStringList ran;
        for (int f = 0; f < lists::folderCount; ++f)
            for (int c = 0; c < app::commandCount; ++c)
                window->routes.plug(Folder(f), app::Command(c),
                                    [&ran, f, c] { ran << QStringLiteral("%1:%2").arg(f).arg(c); });

        clickFolder(Folder::Customers);
        window->Tbnew()->click();
        selectRow(0);
        window->tbmodify()->click();
        window->tbdelete()->click();
        Q_EMIT window->listview()->activated(window->listModel().index(0, 0));
        popItem(*window, QStringLiteral("Nouveau"))->trigger();
        // New gives 2:0, modify 2:1, delete 2:2, activating a row acts as modify 2:1, and the
        // popup's new 2:0 again.
        QCOMPARE(ran, (QStringList{"2:0", "2:1", "2:2", "2:1", "2:0"}));

        ran.clear();
        clickFolder(Folder::Invoices);
        selectRow(0);
        area().buprint()->click();
        area().buexport()->click();
        area().bumail()->click();
        window->mnPrint()->trigger();
        popItem(*window, QStringLiteral("Marquer comme payée"))->trigger();
        // Triggering it anyway must record nothing: the expected list below has no transfer entry.
        popItem(*window, QStringLiteral("Transférer en facture"))
            ->trigger(); // not offered for invoices
        area().bufacturx()->click();
        window->mnExportFacturx()->trigger();
        popItem(*window, QStringLiteral("Exporter en &Factur-X..."))->trigger();
        window->mnSendPdf()->trigger();
        popItem(*window, QStringLiteral("&Envoyer par e-mail..."))->trigger();
        // Twelve entry points give ten entries: print 3 from button and menu, export 4, the mail
        // button 6, mark as paid 7, each Factur-X entry 8, the menu and popup send 9, and the
        // transfer none.
        QCOMPARE(ran, (QStringList{"1:3", "1:4", "1:6", "1:3", "1:7", "1:8", "1:8", "1:8", "1:9",
                                   "1:9"}));

        // A quote has no structured invoice: none of the Factur-X entry points reaches it.
        ran.clear();
        clickFolder(Folder::Quotes);
        selectRow(0);
        area().bufacturx()->click();
        window->mnExportFacturx()->trigger();
        popItem(*window, QStringLiteral("Exporter en &Factur-X..."))->trigger();
        area().buexport()->click();
        window->mnSendPdf()->trigger();
        // Only the export button (0:4) and the send menu (0:9) reach an operation; the three
        // Factur-X entries record nothing.
        QCOMPARE(ran, (QStringList{"0:4", "0:9"}));
    }

    void periodAndFilterChoices() {
        test->registry.writeInt(platform::Store::User, app::keys::mainGroup, app::keys::selectedY,
                                61);
        openFixture();
        area().Filterbox()->setCurrentIndex(1); // "Factures payées"
        // The paid filter keeps invoices 1 and 3 of the sample's three.
        QCOMPARE(column(0), (QStringList{"1", "3"}));
        area().Filterbox()->setCurrentIndex(4); // "Payées et envoyées"
        QCOMPARE(column(0), QStringList{"3"});
        area().Filterbox()->setCurrentIndex(0);
        area().Periodbox()->setCurrentIndex(4); // "Ce mois-ci" on 11/12/2026
        QCOMPARE(column(0), (QStringList{"1", "3"}));

        // The next period dialog is answered once by this handler, which sets 15 November to 2
        // December 2026 and accepts, as a user would.
        test->modal.once(periodFormClass, [](QDialog& dialog) {
            auto& form = static_cast<lists::TSelectPeriodForm&>(dialog);
            form.begindate()->setDate(QDate(2026, 11, 15));
            form.enddate()->setDate(QDate(2026, 12, 2));
            form.okButton()->click();
        });
        area().Periodbox()->setCurrentIndex(5); // "Entre deux dates"
        // Between those dates only invoices 1 and 2 remain.
        QCOMPARE(column(0), (QStringList{"1", "2"}));
        area().Filterbox()->setCurrentIndex(2); // the dialog is not shown again
        // The filter narrows the stored period to invoice 2 without asking for dates again.
        QCOMPARE(column(0), QStringList{"2"});
        QCOMPARE(test->modal.shownClasses, QStringList{periodFormClass});

        // The choices come back at the next start.
        window->close();
        // A new window with no database restores both lists from the registry, and restoring index
        // 5 opens no dialog: shownClasses still holds one entry.
        newWindow();
        QCOMPARE(area().Periodbox()->currentIndex(), 5);
        QCOMPARE(area().Filterbox()->currentIndex(), 2);
        QVERIFY(test->modal.shownClasses.size() == 1);
    }

    // The open "Période :" and "Filtre :" lists show every entry, the highlighted one
    // too, readably on the tint of the folder: at least 4.5:1, judged from the colours
    // the list is given and from the pixels it draws.
    void choiceListsReadable_data() {
        QTest::addColumn<int>("folder");
        QTest::addColumn<bool>("filterList");
        QTest::newRow("invoices, period") << int(Folder::Invoices) << false;
        QTest::newRow("invoices, filter") << int(Folder::Invoices) << true;
        QTest::newRow("quotes, period") << int(Folder::Quotes) << false;
    }

    void choiceListsReadable() {
        QFETCH(int, folder);
        QFETCH(bool, filterList);
        // folder * 60 + 1 gives 1 for quotes and 61 for invoices, the stored positions of those
        // folder rows.
        test->registry.writeInt(platform::Store::User, app::keys::mainGroup, app::keys::selectedY,
                                folder * 60 + 1);
        openFixture();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QComboBox* box = filterList ? area().Filterbox() : area().Periodbox();
        // A non-first entry is made current so that the highlighted row is not simply the first
        // one drawn.
        box->setCurrentIndex(filterList ? 2 : 3);
        box->showPopup();
        QAbstractItemView* view = box->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QModelIndex current = view->currentIndex();
        // The popup's current row must be the chosen one and selected, so the grab below includes
        // a highlighted entry.
        QCOMPARE(current.row(), box->currentIndex());
        QVERIFY(view->selectionModel()->isSelected(current));

        // Converting to RGB32 gives pixel() plain colour values to count.
        const QImage drawn =
            view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int row = 0; row < box->count(); ++row) {
            // Each entry's rectangle is clipped to the grabbed image so no pixel outside it is
            // read.
            const QRect entry = view->visualRect(view->model()->index(row, 0)) & drawn.rect();
            const double seen = drawnContrast(drawn.copy(entry));
            QVERIFY2(seen >= 4.5,
                     qPrintable(QStringLiteral("entry %1 drawn at %2:1").arg(row).arg(seen)));
        }
        box->hidePopup();

        // Beyond the drawn pixels, the palette given to the list must itself reach 4.5:1 for both
        // highlighted and plain entries.
        const QPalette colours = view->palette();
        QVERIFY2(contrast(colours.color(QPalette::Highlight),
                          colours.color(QPalette::HighlightedText)) >= 4.5,
                 "highlighted entry");
        QVERIFY2(contrast(colours.color(QPalette::Base), colours.color(QPalette::Text)) >= 4.5,
                 "other entries");
    }

    void searchFieldsStayWhileOtherFoldersAreShown() {
        openFixture();
        clickFolder(Folder::Customers);
        // The sample holds customers CL001 and CL002, the second without an address.
        QCOMPARE(column(0), (QStringList{"CL001", "CL002"}));
        QCOMPARE(column(2), (QStringList{"3 rue Haute", ""}));
        // Typing "dur" filters the customers down to Durand; the text and the filter must both
        // survive a visit to another folder.
        QTest::keyClicks(area().custedit(), QStringLiteral("dur"));
        QCOMPARE(column(1), QStringList{"Durand"});
        clickFolder(Folder::Invoices);
        clickFolder(Folder::Customers);
        QCOMPARE(area().custedit()->text(), QStringLiteral("dur"));
        QCOMPARE(column(1), QStringList{"Durand"});
    }

    void sortingByHeaderClicks() {
        test->registry.writeInt(platform::Store::User, app::keys::mainGroup, app::keys::selectedY,
                                61);
        openFixture();
        QHeaderView* header = window->listview()->horizontalHeader();
        // Clicks 5 pixels inside the section's left edge, at mid-height, away from the border a
        // drag would resize.
        auto clickHeader = [&](int section) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        };
        clickHeader(2); // first click: descending
        QCOMPARE(column(2), (QStringList{"Martin", "Dupont", "Bernard"}));
        QCOMPARE(header->sortIndicatorSection(), 2);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        clickHeader(2); // the same header reverses
        QCOMPARE(column(2), (QStringList{"Bernard", "Dupont", "Martin"}));
        clickHeader(0); // another header keeps the direction
        // After the reversal the direction is ascending, so sorting by number gives 1, 2, 3.
        QCOMPARE(column(0), (QStringList{"1", "2", "3"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    // Two quick clicks on a header are two clicks: each reverses the direction, as two
    // slow ones do, although the system reports the second as a double-click.
    void quickHeaderClicks() {
        test->registry.writeInt(platform::Store::User, app::keys::mainGroup, app::keys::selectedY,
                                61);
        openFixture();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QHeaderView* header = window->listview()->horizontalHeader();
        // The point is mapped to window coordinates because the events go to the window handle, as
        // the system would deliver them.
        const QPoint customer = header->viewport()->mapTo(
            window.get(), QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        // Counted as two clicks, descending then ascending, the double-click leaves Bernard first.
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, customer);
        QCOMPARE(column(2), (QStringList{"Bernard", "Dupont", "Martin"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        // One click reverses to descending.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, customer);
        QCOMPARE(column(2), (QStringList{"Martin", "Dupont", "Bernard"}));
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, customer);
        // Two more reversals bring it back to descending, so the order is unchanged.
        QCOMPARE(column(2), (QStringList{"Martin", "Dupont", "Bernard"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    // Quitting with "Clients" shown stores 121 and the next start comes back to it; a
    // column resized in "Factures" comes back, the other folders keep theirs.
    void layoutRoundTrip() {
        test->registry.writeInt(platform::Store::User, app::keys::mainGroup, app::keys::selectedY,
                                61);
        // A width that is not a number, stored for the customers' first column.
        test->registry.write(platform::Store::User, app::keys::mainGroup,
                             QStringLiteral("clients_compte"), QStringLiteral("large"));
        openFixture();
        QHeaderView* header = window->listview()->horizontalHeader();
        // 80 is the first column's default width.
        QCOMPARE(header->sectionSize(0), 80);
        header->resizeSection(0, 133); // as the user drags the border
        // The new width is written under factures_no as soon as the section is resized, before any
        // close.
        QCOMPARE(test->registry.readInt(platform::Store::User, app::keys::mainGroup,
                                        QStringLiteral("factures_no"), 0),
                 133);
        clickFolder(Folder::Customers);
        QCOMPARE(header->sectionSize(0),
                 80); // a stored width that is not a number gives the default
        clickFolder(Folder::Invoices);
        QCOMPARE(header->sectionSize(0), 133);
        clickFolder(Folder::Quotes);
        QCOMPARE(header->sectionSize(0), 80);
        clickFolder(Folder::Customers);
        window->setGeometry(40, 50, 900, 700);
        // Closing with Customers shown stores its position 121 and the database path.
        window->close();
        QCOMPARE(test->registry.readInt(platform::Store::User, app::keys::mainGroup,
                                        app::keys::selectedY, 0),
                 121);
        QCOMPARE(test->registry.readString(platform::Store::User, app::keys::mainGroup,
                                           app::keys::databaseName),
                 database);

        // The next start must bring back Customers, the set geometry and the invoices' width of
        // 133.
        openFixture();
        QCOMPARE(window->selectedFolder(), Folder::Customers);
        QCOMPARE(window->geometry(), QRect(40, 50, 900, 700));
        clickFolder(Folder::Invoices);
        QCOMPARE(window->listview()->horizontalHeader()->sectionSize(0), 133);

        window->ClosedbClick();
        window->close();
        // After the database is closed, quitting stores 0; the fallback of -1 tells a stored 0
        // from a missing key.
        QCOMPARE(test->registry.readInt(platform::Store::User, app::keys::mainGroup,
                                        app::keys::selectedY, -1),
                 0);
    }

    void firstStartCentresTheWindow() {
        newWindow();
        // With no stored geometry the first window is 871 by 681; only the size is checked here.
        QCOMPARE(window->size(), QSize(871, 681));
    }
};

// Creates the application object and runs each private slot as a test, with init and cleanup
// around each one.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
