#include "platform/progress_runner.h"

namespace vantrel::platform {
namespace {

// Never asked to stop; what must touch a widget runs at once (it is the same thread).
class DirectSteps : public WorkSteps {
public:
    bool report(qint64, qint64) override { return true; }
    void onWindowThread(const std::function<void()>& task) override { task(); }
};

} // namespace

void DirectProgressRunner::run(const ProgressRequest&, const Work& work) {
    DirectSteps steps;
    work(steps);
}

} // namespace vantrel::platform
