#pragma once

#include "platform/progress_runner.h"

#include <chrono>

namespace vantrel::platform {

class ModalRunner;

// Runs the work on a thread of its own while the windows go on being drawn. Once the
// work has lasted `delay`, the progress dialog is shown through `modal` until the work
// ends; its "Annuler" asks the work to stop, and the dialog stays until the work has
// returned, so that the caller sees everything undone before it carries on. The work
// waits for the windows at most once per thousandth of its total, so a test that presses
// "Annuler" while a step is shown stops the work at exactly that step.
class ThreadProgressRunner : public ProgressRunner {
public:
    explicit ThreadProgressRunner(ModalRunner& modal,
                                  std::chrono::milliseconds delay = std::chrono::milliseconds(500));
    void setDelay(std::chrono::milliseconds delay) { delay_ = delay; }
    void run(const ProgressRequest& request, const Work& work) override;

private:
    ModalRunner& modal_;
    std::chrono::milliseconds delay_;
};

} // namespace vantrel::platform
