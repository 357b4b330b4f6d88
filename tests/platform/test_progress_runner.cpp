// Long work run off the windows' thread with its progress dialog: the amounts it shows,
// "Annuler" (and Escape) stopping the work at the step on screen, errors thrown by the
// work reaching the caller, and short work showing no dialog at all.
#include "platform/progress_dialog.h"
#include "platform/progress_text.h"
#include "platform/thread_progress_runner.h"
#include "support/progress_script.h"
#include "support/test_platform.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <stdexcept>
#include <thread>

using namespace vantrel;
using platform::ProgressUnit;

namespace {

constexpr qint64 mo = qint64(1024) * 1024;
const QString dialogClass = QStringLiteral("vantrel::platform::ProgressDialog");

// A work of `count` equal steps of `unit` bytes (or things) that reports each one and
// stops at the first "stop", recording what it was answered and where it ran.
struct CountingWork {
    qint64 count = 100;
    qint64 unit = 1;
    int asked = 0;
    bool stopped = false;
    std::thread::id thread;

    platform::ProgressRunner::Work work() {
        return [this](platform::WorkSteps& steps) {
            thread = std::this_thread::get_id();
            for (qint64 i = 0; i <= count; ++i) {
                ++asked;
                if (!steps.report(i * unit, count * unit)) {
                    stopped = true;
                    return;
                }
            }
        };
    }
};

} // namespace

class ProgressRunnerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> test;

private Q_SLOTS:
    void init() {
        test = std::make_unique<testing::TestPlatform>();
        test->progress.setDelay(std::chrono::milliseconds(0)); // the dialog from the start
    }
    void cleanup() { test.reset(); }

    // Sizes in the total's unit with a decimal comma, rounded to the nearest tenth; counts
    // in groups of three digits.
    void amountText_data() {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("megabytes")
            << qint64(13002342) << 210 * mo << true << QStringLiteral("12,4 Mo sur 210,0 Mo");
        QTest::newRow("just under half a tenth")
            << mo + 52428 << 2 * mo << true << QStringLiteral("1,0 Mo sur 2,0 Mo");
        QTest::newRow("just over half a tenth")
            << mo + 52429 << 2 * mo << true << QStringLiteral("1,1 Mo sur 2,0 Mo");
        QTest::newRow("rounded up into the next unit")
            << qint64(10443817) << 20 * mo << true << QStringLiteral("10,0 Mo sur 20,0 Mo");
        QTest::newRow("small file in Ko")
            << qint64(0) << qint64(512) << true << QStringLiteral("0,0 Ko sur 0,5 Ko");
        QTest::newRow("large file in Go")
            << 1536 * mo << 3072 * mo << true << QStringLiteral("1,5 Go sur 3,0 Go");
        QTest::newRow("documents") << qint64(1234) << qint64(300000) << false
                                   << QStringLiteral("1\u00A0234 sur 300\u00A0000");
        QTest::newRow("few documents")
            << qint64(0) << qint64(7) << false << QStringLiteral("0 sur 7");
    }
    void amountText() {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(bool, bytes);
        QFETCH(QString, expected);
        QCOMPARE(
            platform::amountText(done, total, bytes ? ProgressUnit::Bytes : ProgressUnit::Items),
            expected);
    }

    // A work left to its end: the dialog shows each step up to the whole total, closes by
    // itself, and the work ran on another thread than the windows; what it hands to the
    // windows' thread runs there.
    void completedWorkShowsEveryStep() {
        CountingWork counting;
        counting.count = 10;
        counting.unit = mo;
        std::thread::id windowTask;
        const platform::ProgressRunner::Work count = counting.work();
        testing::ProgressSeen seen;
        testing::runProgressDialog(test->modal, seen);
        test->progress.run(
            {QStringLiteral("Sauvegarde"), QStringLiteral("En cours"), ProgressUnit::Bytes},
            [&](platform::WorkSteps& steps) {
                steps.onWindowThread([&] { windowTask = std::this_thread::get_id(); });
                count(steps);
            });
        QVERIFY(seen.shown);
        QVERIFY(!counting.stopped);
        QCOMPARE(seen.steps.size(), 11);
        QCOMPARE(seen.steps.last(), std::make_pair(10 * mo, 10 * mo));
        QCOMPARE(seen.amounts.first(), QStringLiteral("0,0 Mo sur 10,0 Mo"));
        QCOMPARE(seen.amounts.last(), QStringLiteral("10,0 Mo sur 10,0 Mo"));
        QCOMPARE(seen.lastBarValue, 1000);
        QCOMPARE(seen.result, int(QDialog::Accepted));
        QVERIFY(counting.thread != std::this_thread::get_id());
        QCOMPARE(windowTask, std::this_thread::get_id());
    }

    // A work that reports every byte waits for the windows only once a thousandth; the
    // whole total is always shown.
    void smallReportsAreShownOncePerThousandth() {
        CountingWork counting;
        counting.count = 200000;
        testing::ProgressSeen seen;
        testing::runProgressDialog(test->modal, seen);
        test->progress.run({}, counting.work());
        QCOMPARE(counting.asked, 200001);
        QCOMPARE(seen.steps.size(), 1001);
        QCOMPARE(seen.steps.last(), std::make_pair(qint64(200000), qint64(200000)));
    }

    // "Annuler" pressed, or Escape, while a step is shown: that very report answers
    // "stop", and the dialog stays until the work has returned.
    void stopAtTheStepShown_data() {
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<bool>("escape");
        QTest::newRow("first step") << 1 << false;
        QTest::newRow("middle") << 51 << false;
        QTest::newRow("very end") << 101 << false;
        QTest::newRow("Escape in the middle") << 51 << true;
    }
    void stopAtTheStepShown() {
        QFETCH(int, stopAt);
        QFETCH(bool, escape);
        CountingWork counting;
        int shownSteps = 0;
        bool openAfterStop = false;
        bool askedAgainAnswersStop = false;
        test->modal.once(dialogClass, [&](QDialog& shown) {
            auto* dialog = qobject_cast<platform::ProgressDialog*>(&shown);
            QVERIFY(dialog);
            connect(dialog, &platform::ProgressDialog::progressed, dialog, [&, dialog] {
                if (++shownSteps != stopAt)
                    return;
                if (escape)
                    QTest::keyClick(dialog, Qt::Key_Escape);
                else
                    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
                openAfterStop = dialog->isVisible() && !dialog->cancelButton()->isEnabled();
            });
            QEventLoop untilClosed;
            connect(dialog, &QDialog::finished, &untilClosed, &QEventLoop::quit);
            untilClosed.exec();
        });
        const platform::ProgressRunner::Work count = counting.work();
        test->progress.run({}, [&](platform::WorkSteps& steps) {
            count(steps);
            askedAgainAnswersStop = !steps.report(0, 1);
        });
        QVERIFY(counting.stopped);
        QCOMPARE(counting.asked, stopAt);
        QCOMPARE(shownSteps, stopAt);
        QVERIFY(openAfterStop);
        QVERIFY(askedAgainAnswersStop);
    }

    // What the work throws, directly or from what it handed to the windows' thread, is
    // thrown to the caller, with the dialog shown or not.
    void errorsReachTheCaller_data() {
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<bool>("fromWindowTask");
        QTest::newRow("work, dialog shown") << true << false;
        QTest::newRow("window task, dialog shown") << true << true;
        QTest::newRow("work, no dialog") << false << false;
        QTest::newRow("window task, no dialog") << false << true;
    }
    void errorsReachTheCaller() {
        QFETCH(bool, dialogShown);
        QFETCH(bool, fromWindowTask);
        testing::ProgressSeen seen;
        if (dialogShown)
            testing::runProgressDialog(test->modal, seen);
        else
            test->progress.setDelay(std::chrono::hours(24));
        QString caught;
        try {
            test->progress.run({}, [&](platform::WorkSteps& steps) {
                steps.report(1, 4);
                const auto fail = [] { throw std::runtime_error("disque plein"); };
                if (fromWindowTask)
                    steps.onWindowThread(fail);
                else
                    fail();
            });
        } catch (const std::runtime_error& error) {
            caught = QString::fromUtf8(error.what());
        }
        QCOMPARE(caught, QStringLiteral("disque plein"));
        QCOMPARE(seen.shown, dialogShown);
        QCOMPARE(test->modal.shownClasses.size(), dialogShown ? 1 : 0);
    }

    // Work that ends before the delay shows no dialog: nothing is asked of the modal
    // runner, and every report is answered "go on".
    void workShorterThanTheDelayShowsNothing() {
        test->progress.setDelay(std::chrono::hours(24));
        CountingWork counting;
        test->progress.run({}, counting.work());
        QVERIFY(!counting.stopped);
        QCOMPARE(counting.asked, 101);
        QVERIFY(test->modal.shownClasses.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(ProgressRunnerTest)
#include "test_progress_runner.moc"
