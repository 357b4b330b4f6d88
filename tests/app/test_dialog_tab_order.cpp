// Tab in every dialog of the program goes through the fields the way they are laid out
// on screen: rows from top to bottom, each row from left to right, then back to the
// first field. Each dialog is opened by its own command from the main window and walked
// with real Tab key presses; the screen order is worked out from where the widgets are.
#include "app/commands.h"
#include "app/first_use_form.h"
#include "app/main_form.h"
#include "app/work_area.h"
#include "catalogue/art_form.h"
#include "documents/add_article_form.h"
#include "documents/document_form.h"
#include "settings/settings_form.h"
#include "support/company_file.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace vantrel;
using lists::Folder;

namespace {

// Company tables plus one settings row, two customers and two articles, so the dialogs that list
// or look up customers and articles have rows to show.
QString fixtureSql() {
    return testing::companyTablesSql() +
           QStringLiteral(
               "INSERT INTO Settings15 VALUES ('Garnier','','','','','','€','20,00','','2','5,50');"
               "INSERT INTO Customers15 VALUES ('CL001','Dupont SA','12 rue "
               "Haute','0102','','','');"
               "INSERT INTO Customers15 VALUES ('CL002','Martin','','','','','');"
               "INSERT INTO Articles15 VALUES ('ART001','Câble 2 m','4,99 €','40','20,00');"
               "INSERT INTO Articles15 VALUES ('ART002','Prise','2,50 €','10','20,00');");
}

// The widget the user sees as one field: the focus inside a date field, an editable
// list or the tabs of a tab widget belongs to that field.
QWidget* fieldOf(QWidget* widget, const QWidget& dialog) {
    // Climbs from the focused widget while its parent owns it as focus proxy or is a spin box or
    // combo box, and stops below the dialog. For example, the line edit inside a date field climbs
    // to the date field, and an editable combo box's editor climbs to the combo box.
    while (QWidget* parent = widget->parentWidget()) {
        if (parent == &dialog)
            break;
        const bool inside = parent->focusProxy() == widget ||
                            qobject_cast<QAbstractSpinBox*>(parent) ||
                            qobject_cast<QComboBox*>(parent);
        if (!inside)
            break;
        widget = parent;
    }
    return widget;
}

// The widget's rectangle in dialog coordinates, so widgets in different containers compare on one
// grid.
QRect placeOf(const QWidget* widget, const QWidget& dialog) {
    return {widget->mapTo(&dialog, QPoint(0, 0)), widget->size()};
}

// Failure text for one field: its class name, its text when it is a button, and its position in
// the dialog, so a mismatch in the compared lists points at a widget.
QString describe(const QWidget* widget, const QWidget& dialog) {
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    const QRect at = placeOf(widget, dialog);
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(widget->metaObject()->className()), text)
        .arg(at.left())
        .arg(at.top());
}

// The fields that Tab can reach, in reading order: sorted by their top edge, fields
// whose tops lie within half a field's height of each other form one row, and a row
// reads from left to right.
QList<QWidget*> screenOrder(QWidget& dialog) {
    QList<QWidget*> fields;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // Skips widgets of other windows and widgets hidden within the dialog, such as tab pages
        // not shown. It also skips disabled widgets, widgets that hand their focus to a proxy (the
        // proxy is found instead) and widgets Tab cannot reach.
        if (w->window() != &dialog || !w->isVisibleTo(&dialog) || !w->isEnabled() ||
            w->focusProxy() || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        QWidget* field = fieldOf(w, dialog);
        // Several parts of one field map to the same field, which is kept once.
        if (!fields.contains(field))
            fields << field;
    }
    // This first pass orders by top edge only, so the row grouping below can go from top to
    // bottom.
    std::sort(fields.begin(), fields.end(), [&](QWidget* a, QWidget* b) {
        return placeOf(a, dialog).top() < placeOf(b, dialog).top();
    });
    QHash<QWidget*, int> rowOf;
    int row = -1;
    QRect rowStart;
    for (QWidget* field : fields) {
        const QRect place = placeOf(field, dialog);
        // A new row starts when this top lies at least half the smaller height below the row's
        // first field, not below the previous field. With a row starting at top 10 and height 20,
        // a field at top 18 with height 24 gives 8 < 10 and joins the row. A field at top 40 gives
        // 30 ≥ 10 and starts the next row.
        if (row < 0 ||
            place.top() - rowStart.top() >= std::min(place.height(), rowStart.height()) / 2) {
            ++row;
            rowStart = place;
        }
        rowOf[field] = row;
    }
    // Stable, so fields with equal row and left edge keep their top-edge order.
    std::stable_sort(fields.begin(), fields.end(), [&](QWidget* a, QWidget* b) {
        if (rowOf[a] != rowOf[b])
            return rowOf[a] < rowOf[b];
        return placeOf(a, dialog).left() < placeOf(b, dialog).left();
    });
    return fields;
}

// The fields the focus goes through when the user presses Tab from `first`, until it
// comes back to `first` (a date field takes one Tab per part of the date).
QList<QWidget*> tabWalk(QWidget& dialog, QWidget* first, int fieldCount) {
    // Putting the focus on the first expected field makes the walk and the expected list begin at
    // the same field.
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> walked{first};
    // Four presses per field plus four leaves room for fields that take several presses, while a
    // cycle that never reaches the first field still ends.
    for (int press = 0; press < 4 * fieldCount + 4; ++press) {
        QWidget* focus = dialog.focusWidget();
        if (!focus)
            break;
        // The key goes to the widget holding focus, as a real key press would.
        QTest::keyClick(focus, Qt::Key_Tab);
        QWidget* now = dialog.focusWidget() ? fieldOf(dialog.focusWidget(), dialog) : nullptr;
        if (now == walked.last())
            continue; // still inside the same field
        // Back at the start: the list holds each field once, the same shape as the expected list.
        if (now == first)
            return walked;
        walked << now;
        // Focus left the dialog; the trailing null shows up in the comparison.
        if (!now)
            return walked;
    }
    walked << nullptr; // never came back
    return walked;
}

void checkTabOrder(QDialog& dialog) {
    // Positions are final only once the dialog is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QWidget*> expected = screenOrder(dialog);
    // The walk needs a first field to start from.
    QVERIFY(expected.size() >= 1);
    const QList<QWidget*> walked = tabWalk(dialog, expected.first(), int(expected.size()));
    QStringList expectedNames, walkedNames;
    for (QWidget* w : expected)
        expectedNames << describe(w, dialog);
    for (QWidget* w : walked)
        walkedNames << (w ? describe(w, dialog)
                          : QStringLiteral("(Tab never came back to the first field)"));
    // Comparing descriptions rather than pointers makes a failure print both orders readably.
    QCOMPARE(walkedNames, expectedNames);
}

} // namespace

class DialogTabOrderTest : public QObject, public testing::WindowFixture {
    Q_OBJECT

private Q_SLOTS:
    // Each test starts from a new database file filled by fixtureSql.
    void init() { freshDatabase(QStringLiteral("tabs.vtdb"), fixtureSql()); }

    void cleanup() { finish(); }

    void tabFollowsTheScreen_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("folder");
        QTest::addColumn<QString>("dialogClass");
        QTest::addColumn<int>("page"); // the settings tab shown, -1 for other dialogs
        // Every row except the settings rows gets page -1. The class name gets the namespace
        // prefix that the modal handlers are registered under.
        const auto row = [](const char* name, const char* command, Folder folder,
                            const char* dialogClass, int page = -1) {
            QTest::newRow(name) << QString::fromLatin1(command) << int(folder)
                                << QStringLiteral("vantrel::") + QString::fromLatin1(dialogClass)
                                << page;
        };
        row("invoice", "new", Folder::Invoices, "documents::TInvForm");
        row("quote", "new", Folder::Quotes, "documents::Tquoteform");
        row("line item", "line item", Folder::Invoices, "documents::TAddArticleform");
        row("customer", "new", Folder::Customers, "catalogue::Tcustform");
        row("article", "new", Folder::Articles, "catalogue::TArtForm");
        // The settings dialog is checked once for each of its five tabs, because only the shown
        // tab's fields are visible and so only they are walked.
        for (int page = 0; page < 5; ++page)
            QTest::newRow(qPrintable(QStringLiteral("settings, tab %1").arg(page + 1)))
                << QStringLiteral("settings") << int(Folder::Invoices)
                << QStringLiteral("vantrel::settings::TsettingsForm") << page;
        row("period", "period", Folder::Invoices, "lists::TSelectPeriodForm");
        row("backup", "backup", Folder::Invoices, "backup::TBackupForm");
        row("extraction", "extract", Folder::Invoices, "backup::TExtractBackupForm");
        row("open database", "open", Folder::Invoices, "db::TOpendatabaseFrm");
        row("database path", "path", Folder::Invoices, "db::Tcurrentdbfrm");
        row("about", "about", Folder::Invoices, "app::TAboutBox");
        row("customer pick list", "customer pick", Folder::Invoices, "catalogue::Tcusthintform");
        row("article pick list", "article pick", Folder::Invoices, "documents::THintform");
        // Opened from the Articles list, because the VAT pick is reached through the article
        // dialog.
        row("VAT pick list", "VAT pick", Folder::Articles, "catalogue::TVatHintForm");
        row("first use", "first use", Folder::Invoices, "app::TfirstUseInfoForm");
    }

    void tabFollowsTheScreen() {
        QFETCH(QString, command);
        QFETCH(int, folder);
        QFETCH(QString, dialogClass);
        QFETCH(int, page);
        // The window opens on the row's folder with the commands installed, so its buttons and
        // menus open the dialogs.
        openWindow(Folder(folder), [](app::TMainForm& w) { app::installCommands(w); });

        bool checked = false;
        // Runs when a dialog of the checked class is shown: it first selects the settings tab when
        // a page is given, then checks the order and closes the dialog.
        test->modal.once(dialogClass, [&](QDialog& dialog) {
            if (page >= 0)
                static_cast<settings::TsettingsForm&>(dialog).tabs()->setCurrentIndex(page);
            checkTabOrder(dialog);
            checked = true;
            if (auto* firstUse = qobject_cast<app::TfirstUseInfoForm*>(&dialog))
                firstUse->understood()->setChecked(true); // it closes only when ticked
            dialog.reject();
        });
        // The dialogs on the way to the one checked open it and close again.
        const auto passOn = [this](const char* dialogClass, auto open) {
            test->modal.once(QStringLiteral("vantrel::") + QLatin1String(dialogClass),
                             [open](QDialog& dialog) {
                                 open(dialog);
                                 dialog.reject();
                             });
        };
        using documents::TDocumentForm;
        // The article pick is two dialogs deep: the invoice dialog's add button opens the
        // line-item dialog, whose code button opens the pick list.
        if (command == QLatin1String("line item") || command == QLatin1String("article pick"))
            passOn("documents::TInvForm",
                   [](QDialog& d) { static_cast<TDocumentForm&>(d).addButton()->click(); });
        if (command == QLatin1String("article pick"))
            passOn("documents::TAddArticleform", [](QDialog& d) {
                static_cast<documents::TAddArticleform&>(d).codeButton()->click();
            });
        if (command == QLatin1String("customer pick"))
            passOn("documents::TInvForm",
                   [](QDialog& d) { static_cast<TDocumentForm&>(d).customerButton()->click(); });
        if (command == QLatin1String("VAT pick"))
            passOn("catalogue::TArtForm",
                   [](QDialog& d) { static_cast<catalogue::TArtForm&>(d).vatButton()->click(); });

        // Line items and pick lists are reached from a new invoice or article, so they start from
        // the New button like the new-document rows.
        const bool fromNew = command == QLatin1String("new") ||
                             command == QLatin1String("line item") ||
                             command.endsWith(QLatin1String("pick"));
        if (fromNew) {
            window->Tbnew()->click();
        } else if (command == QLatin1String("settings")) {
            window->mnsettings()->trigger();
        } else if (command == QLatin1String("period")) {
            // Choosing the between-two-dates period is what opens the period dialog.
            window->workArea()->Periodbox()->setCurrentIndex(lists::betweenTwoDates);
        } else if (command == QLatin1String("backup")) {
            window->mnbackup()->trigger();
        } else if (command == QLatin1String("extract")) {
            window->mnextractbackup()->trigger();
        } else if (command == QLatin1String("open")) {
            window->mnOpen()->trigger();
        } else if (command == QLatin1String("path")) {
            window->mnPath()->trigger();
        } else if (command == QLatin1String("about")) {
            window->mnAbout()->trigger();
        } else if (command == QLatin1String("first use")) {
            // The first-use dialog is built here with the test prompts and run through the same
            // modal runner, so the registered handler still sees it.
            app::TfirstUseInfoForm form(test->prompts);
            test->modal.runModal(form);
        }
        // Fails when no handler ran, as when the command opened nothing or opened a dialog of
        // another class.
        QVERIFY2(checked, "the dialog was not shown");
    }
};

QTEST_MAIN(DialogTabOrderTest)
#include "test_dialog_tab_order.moc"
