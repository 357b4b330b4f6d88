// Times what the user waits for in the main window, against the same work done the
// simplest fast way:
//  - loading the invoice list (query, rows, the previous rows freed, the visible rows
//    painted) next to the sqlite3 tool running the same query, warm and in a fresh
//    process (cold);
//  - one keystroke in the customer search next to the sqlite3 tool running the same
//    filter (LIKE, which folds only A to Z) in the same order;
//  - a click on the customer column header next to a one-thread stable sort of the
//    shown columns as plain byte strings: the first click after the list is read, and
//    the clicks after it;
//  - starting the program on the company file next to an empty Qt main window
//    started the same way plus one and a half times the list query.
// Usage: bench_lists ROWS=FILE ...   (rows of each generated company file)
//        bench_lists --cold FILE     (one first load in this fresh process; prints ms)
#include "app/folder_tree.h"
#include "app/main_form.h"
#include "app/registry_keys.h"
#include "app/work_area.h"
#include "db/table_names.h"
#include "lists/periods.h"
#include "pairs.h"
#include "platform/desktop_platform.h"
#include "window_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vantrel;

namespace {

constexpr int invoiceFolderY = int(lists::Folder::Invoices) * 60 + 1;
constexpr int sortedColumn = 2; // "Client / Entreprise"

QString invoiceQuery() {
    return QStringLiteral("SELECT Num, Dat, Customer, Printed, Paid, Total, Articles  FROM ") +
           db::tables::invoices + QStringLiteral(" Where ") +
           lists::getfilter1(0, QDate::currentDate()) + QStringLiteral(" AND ") +
           lists::getfilter2(0) + QLatin1Char(';');
}

QString customerQuery(const QString& filter) {
    return QStringLiteral("SELECT Account, Customer, Address, Tel  FROM ") + db::tables::customers +
           QStringLiteral(" WHERE Customer LIKE '%") + filter +
           QStringLiteral("%' ORDER BY Account COLLATE NoCase;");
}

void remember(platform::Registry& registry, const QString& database) {
    const QString& group = app::keys::mainGroup;
    registry.writeInt(platform::Store::User, group, app::keys::selectedY, invoiceFolderY);
    registry.writeInt(platform::Store::User, group, app::keys::periodIndex, 0);
    registry.writeInt(platform::Store::User, group, app::keys::filterIndex, 0);
    registry.writeBool(platform::Store::User, group, app::keys::firstUse, false);
    registry.write(platform::Store::User, group, app::keys::databaseName, database);
    registry.write(platform::Store::Machine, app::keys::firstRunGroup, app::keys::firstRunName,
                   QStringLiteral("0"));
    registry.sync();
}

// The main window as the user has it, opened on `database` with the invoices shown.
class Window {
public:
    explicit Window(const QString& database) {
        remember(platform_.platform().registry, database);
        form_ = std::make_unique<app::TMainForm>(platform_.platform(),
                                                 QCoreApplication::applicationDirPath());
        form_->resize(1000, 700);
        form_->show();
        bench::waitForPaint(form_.get());
    }
    ~Window() {
        if (form_->hasDatabase())
            form_->ClosedbClick();
    }

    // The open sequence, up to the list painted; milliseconds.
    double open(const QString& database) {
        return bench::timeMs([&] {
            if (form_->okbtnClick(database) != app::TMainForm::OpenResult::Opened) {
                std::fprintf(stderr, "cannot open %s\n", qPrintable(database));
                std::exit(1);
            }
            waitForList();
        });
    }

    void showFolder(lists::Folder folder) {
        {
            const QSignalBlocker quiet(form_->workArea()->TreeView());
            form_->workArea()->TreeView()->selectFolder(folder);
        }
        form_->TreeViewClick(false);
        waitForList();
    }

    // The list read again, as a change of period does.
    double reload() {
        return bench::timeMs([&] {
            form_->TreeViewClick(false);
            waitForList();
        });
    }

    void setSearch(const QString& text) {
        form_->workArea()->custedit()->setText(text);
        waitForList();
    }

    double type(char letter) {
        QLineEdit* edit = form_->workArea()->custedit();
        edit->setFocus();
        edit->end(false);
        const QString text(QChar::fromLatin1(letter));
        const int key = Qt::Key_A + (letter - 'a');
        return bench::timeMs([&] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(edit, &press);
            QCoreApplication::sendEvent(edit, &release);
            waitForList();
        });
    }

    double clickHeader(int column) {
        QHeaderView* header = form_->listview()->horizontalHeader();
        const QPointF at(
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                   header->height() / 2));
        return bench::timeMs([&] {
            QMouseEvent press(QEvent::MouseButtonPress, at, header->viewport()->mapToGlobal(at),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, header->viewport()->mapToGlobal(at),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(header->viewport(), &press);
            QCoreApplication::sendEvent(header->viewport(), &release);
            waitForList();
        });
    }

    const lists::MainListModel& model() const { return form_->listModel(); }

private:
    void waitForList() { bench::waitForPaint(form_->listview()->viewport()); }

    platform::DesktopPlatform platform_;
    std::unique_ptr<app::TMainForm> form_;
};

// The shown columns of each row as one byte string, the sorted column first.
std::vector<std::string> shownColumns(const lists::MainListModel& model) {
    std::vector<std::string> lines;
    lines.reserve(size_t(model.rowCount()));
    for (int r = 0; r < model.rowCount(); ++r) {
        const lists::ListRow& row = model.rowAt(r);
        std::string line = row[sortedColumn].toStdString();
        for (int c = 0; c < row.size(); ++c) {
            if (c == sortedColumn)
                continue;
            line += '\t';
            line += row[c].toStdString();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

struct Figures {
    std::map<std::string, double> program; // median ms by measure name
};

void measureSize(const QString& label, const QString& database, int pairs, Figures& figures) {
    const QString self = QCoreApplication::applicationFilePath();
    const QString invoices = invoiceQuery();
    const auto keep = [&](const std::string& name, const bench::PairTimes& times) {
        bench::report(name + "_" + label.toStdString(), times);
        figures.program[name] = times.programMedian();
    };

    // Cold first: no window of this process holds the file while the fresh ones open it.
    keep("invoice_list_load_cold",
         bench::interleave(
             pairs,
             [&] {
                 QByteArray out;
                 bench::runProgram(self, {QStringLiteral("--cold"), database}, &out);
                 return out.trimmed().toDouble();
             },
             [&] { return bench::sqlite3Tool(database, invoices); }));

    Window window(database);
    window.open(database);
    std::printf("%s: %d invoices\n", qPrintable(label), window.model().rowCount());
    keep("invoice_list_load_warm", bench::interleave(
                                       pairs, [&] { return window.reload(); },
                                       [&] { return bench::sqlite3Tool(database, invoices); }));

    std::vector<std::string> lines = shownColumns(window.model());
    bool descending = true;
    const auto plainSort = [&] {
        descending = !descending;
        return bench::timeMs([&] {
            if (descending)
                std::stable_sort(lines.begin(), lines.end(), std::greater<>());
            else
                std::stable_sort(lines.begin(), lines.end());
        });
    };
    // The window keeps what a sort reads of the rows for the next sorts: the first click
    // after the list is read is measured apart from the clicks that follow it.
    keep("header_sort_first", bench::interleave(
                                  pairs,
                                  [&] {
                                      window.reload();
                                      return window.clickHeader(sortedColumn);
                                  },
                                  plainSort));
    keep("header_sort", bench::interleave(
                            pairs, [&] { return window.clickHeader(sortedColumn); }, plainSort));
    lines = {};

    window.showFolder(lists::Folder::Customers);
    int shown = 0;
    keep("customer_filter_keystroke",
         bench::interleave(
             pairs,
             [&] {
                 window.setSearch(QStringLiteral("du"));
                 const double ms = window.type('p');
                 shown = window.model().rowCount();
                 return ms;
             },
             [&] { return bench::sqlite3Tool(database, customerQuery(QStringLiteral("dup"))); }));
    std::printf("%s: %d customers shown for \"dup\"\n", qPrintable(label), shown);
    window.setSearch(QString());
}

void measureStartup(const QString& label, const QString& database, int pairs) {
    const QString startup =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_startup"));
    bench::runProgram(startup, {QStringLiteral("--prepare"), database});
    std::vector<double> program, empty, query, ratios;
    for (int i = -1; i < pairs; ++i) { // the first round warms the caches
        const double p = bench::runProgram(startup, {database});
        const double e = bench::runProgram(startup, {QStringLiteral("--empty")});
        const double q = bench::sqlite3Tool(database, invoiceQuery());
        if (i < 0)
            continue;
        program.push_back(p);
        empty.push_back(e);
        query.push_back(q);
        ratios.push_back(p / (e + 1.5 * q));
    }
    const std::string name = "startup_" + label.toStdString();
    std::printf("%s: program median %.1f ms, empty main window median %.1f ms, list query median "
                "%.1f ms, limit %.1f ms, %d rounds, ratios %.2f..%.2f\n",
                name.c_str(), bench::median(program), bench::median(empty), bench::median(query),
                bench::median(empty) + 1.5 * bench::median(query), pairs,
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf("ratio %s: %.2f\n", name.c_str(), bench::median(ratios));
    std::fflush(stdout);
}

int coldLoad(const QString& database) {
    Window window(database);
    std::printf("%.3f\n", window.open(database));
    return 0;
}

QString sizeLabel(int rows) {
    return rows % 1000 == 0 ? QString::number(rows / 1000) + QLatin1Char('k')
                            : QString::number(rows);
}

} // namespace

int main(int argc, char** argv) {
    bench::privateSettingsFolders();
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the figures are printed with a decimal point
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == QLatin1String("--cold"))
        return coldLoad(arguments[1]);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: bench_lists ROWS=FILE ...\n");
        return 2;
    }
    std::map<int, Figures> bySize;
    for (const QString& argument : arguments) {
        const int at = int(argument.indexOf(QLatin1Char('=')));
        const int rows = argument.left(at).toInt();
        const QString database = argument.mid(at + 1);
        const QString label = sizeLabel(rows);
        // Fewer rounds on the largest file keep a full run to a few minutes.
        const int pairs = rows >= 300000 ? 5 : 7;
        measureSize(label, database, pairs, bySize[rows]);
        if (rows >= 100000)
            measureStartup(label, database, pairs);
    }
    if (bySize.count(100000) && bySize.count(300000)) {
        for (const auto& [name, ms] : bySize[300000].program)
            std::printf("growth %s: %.2f\n", name.c_str(), ms / bySize[100000].program[name]);
    }
    return 0;
}
