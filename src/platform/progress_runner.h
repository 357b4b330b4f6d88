#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace vantrel::platform {

// What a long piece of work sees of the runner that carries it out. The work may run on
// a thread of its own: it reaches the windows only through here.
class WorkSteps {
public:
    virtual ~WorkSteps() = default;
    // How far the work has come. False once the user has asked to stop: the work then
    // undoes what it did and returns.
    virtual bool report(qint64 done, qint64 total) = 0;
    // Runs `task` on the thread of the windows while the work waits for it; whatever
    // touches a widget goes through here. What the task throws is thrown here.
    virtual void onWindowThread(const std::function<void()>& task) = 0;
};

// How the progress is shown: the dialog's title, the line above the bar, and whether
// the amounts are bytes (written as sizes) or things counted one by one.
enum class ProgressUnit { Bytes, Items };

struct ProgressRequest {
    QString title;
    QString text;
    ProgressUnit unit = ProgressUnit::Bytes;
};

// Every piece of work long enough to need a progress dialog goes through here.
class ProgressRunner {
public:
    using Work = std::function<void(WorkSteps& steps)>;
    virtual ~ProgressRunner() = default;
    // Returns once the work has returned; what the work throws is thrown here, on the
    // caller's thread.
    virtual void run(const ProgressRequest& request, const Work& work) = 0;
};

// Runs the work on the caller's thread, showing nothing and never asking it to stop:
// for programs without windows and callers that need no progress.
class DirectProgressRunner : public ProgressRunner {
public:
    void run(const ProgressRequest& request, const Work& work) override;
};

} // namespace vantrel::platform
