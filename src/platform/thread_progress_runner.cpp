#include "platform/thread_progress_runner.h"

#include "platform/modal_runner.h"
#include "platform/progress_dialog.h"

#include <QApplication>
#include <QCursor>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace vantrel::platform {
namespace {

// How the work's thread hands a task to the windows' thread and waits for it. Before the
// dialog is shown the windows' thread only serves these tasks and handles no other
// event: nothing else of the program (a file handed over by a second start, a timer)
// can run while the work holds what the caller gave it, such as the open database.
// Once the dialog is up, it is modal, and each task also arrives as an event of the
// dialog, served by the dialog's own event loop.
class Mailbox {
public:
    explicit Mailbox(QObject& receiver) : receiver_(receiver) {}

    // On the work's thread: returns once the task has run on the windows' thread.
    void call(const std::function<void()>& task) {
        {
            std::lock_guard lock(mutex_);
            pending_ = &task;
            served_ = false;
        }
        changed_.notify_all();
        QMetaObject::invokeMethod(
            &receiver_, [this] { serve(); }, Qt::QueuedConnection);
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return served_; });
    }

    // On the work's thread, as its last act.
    void finish() {
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
        }
        changed_.notify_all();
    }

    // On the windows' thread: runs the waiting task, if any.
    void serve() {
        const std::function<void()>* task = nullptr;
        {
            std::lock_guard lock(mutex_);
            task = std::exchange(pending_, nullptr);
        }
        if (!task)
            return;
        (*task)(); // the tasks of ThreadSteps throw nothing
        {
            std::lock_guard lock(mutex_);
            served_ = true;
        }
        changed_.notify_all();
    }

    // On the windows' thread: serves tasks until the work has ended (true) or the
    // deadline has passed (false).
    bool serveUntil(std::optional<std::chrono::steady_clock::time_point> deadline) {
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                const auto ready = [this] { return pending_ != nullptr || ended_; };
                if (!deadline)
                    changed_.wait(lock, ready);
                else if (!changed_.wait_until(lock, *deadline, ready))
                    return false;
                if (ended_ && pending_ == nullptr)
                    return true;
            }
            serve();
        }
    }

private:
    QObject& receiver_;
    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()>* pending_ = nullptr;
    bool served_ = false;
    bool ended_ = false;
};

// The work's side of a threaded run. Each report whose thousandth of the total differs
// from the last one shown waits until the dialog has shown it and answered; the others
// only read whether the user has asked to stop, so that a work reporting every few
// bytes is not slowed down by the windows.
class ThreadSteps : public WorkSteps {
public:
    ThreadSteps(ProgressDialog& dialog, Mailbox& mailbox) : dialog_(dialog), mailbox_(mailbox) {
        QObject::connect(&dialog_, &ProgressDialog::stopRequested, &dialog_,
                         [this] { stop_ = true; });
    }

    bool report(qint64 done, qint64 total) override {
        if (stop_)
            return false;
        const qint64 step = total > 0 ? qint64(double(done) / double(total) * 1000.0) : 0;
        if (shown_ && step == lastStep_ && total == lastTotal_ && done != total)
            return true;
        shown_ = true;
        lastStep_ = step;
        lastTotal_ = total;
        bool goOn = true;
        mailbox_.call([&] { goOn = dialog_.setProgress(done, total); });
        return goOn && !stop_;
    }

    void onWindowThread(const std::function<void()>& task) override {
        std::exception_ptr failure;
        mailbox_.call([&] {
            try {
                task();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        if (failure)
            std::rethrow_exception(failure);
    }

    void stop() { stop_ = true; }

private:
    ProgressDialog& dialog_;
    Mailbox& mailbox_;
    std::atomic<bool> stop_{false};
    // Only the work's thread reads and writes these.
    bool shown_ = false;
    qint64 lastStep_ = 0;
    qint64 lastTotal_ = 0;
};

// The arrow pointer over the dialog while it is shown: the caller's busy pointer would
// hide that "Annuler" can be pressed.
class ArrowPointer {
public:
    ArrowPointer() { QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor)); }
    ~ArrowPointer() { QGuiApplication::restoreOverrideCursor(); }
    ArrowPointer(const ArrowPointer&) = delete;
    ArrowPointer& operator=(const ArrowPointer&) = delete;
};

// The dialog belongs to the window the user works in, so that it is shown over it.
QWidget* ownerWindow() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

ThreadProgressRunner::ThreadProgressRunner(ModalRunner& modal, std::chrono::milliseconds delay)
    : modal_(modal), delay_(delay) {}

void ThreadProgressRunner::run(const ProgressRequest& request, const Work& work) {
    ProgressDialog dialog(request, ownerWindow());
    Mailbox mailbox(dialog);
    ThreadSteps steps(dialog, mailbox);
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(steps);
        } catch (...) {
            failure = std::current_exception();
        }
        mailbox.finish();
        QMetaObject::invokeMethod(
            &dialog, [&dialog] { dialog.workEnded(); }, Qt::QueuedConnection);
    });
    // From here the work may be waiting for this thread: whatever happens, its tasks are
    // served until it has ended, and only then is its thread joined.
    try {
        const bool ended =
            delay_.count() > 0 && mailbox.serveUntil(std::chrono::steady_clock::now() + delay_);
        if (!ended) {
            ArrowPointer pointer;
            modal_.runModal(dialog);
        }
    } catch (...) {
        steps.stop();
        mailbox.serveUntil(std::nullopt);
        worker.join();
        throw;
    }
    if (!dialog.hasEnded())
        steps.stop(); // the dialog went away before the work: it is not left running
    mailbox.serveUntil(std::nullopt);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vantrel::platform
