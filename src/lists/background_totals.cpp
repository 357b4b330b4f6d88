#include "lists/background_totals.h"

#include "core/document_total.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace vantrel::lists {
namespace {

// Rows handed over at once: enough that the threads rarely wait on each other, few
// enough that a short list never starts the second thread.
constexpr size_t batchRows = 4096;

} // namespace

struct BackgroundTotals::Batch {
    std::string bytes;           // the blocks one after the other
    std::vector<qsizetype> ends; // where each block ends in `bytes`; -1 for a NULL
    std::vector<QString> totals; // filled by compute()
    std::exception_ptr error;    // the first row's conversion error, if any

    // A batch after the first one is sized like the one before it, so that a long list's
    // blocks are copied once; a short list sets nothing aside.
    explicit Batch(size_t expectedBytes) { bytes.reserve(expectedBytes); }

    void add(QByteArrayView block) {
        if (!block.data()) {
            ends.push_back(-1);
            return;
        }
        bytes.append(block.data(), size_t(block.size()));
        ends.push_back(qsizetype(bytes.size()));
    }

    void compute(const MoneyFormat& money) {
        totals.reserve(ends.size());
        qsizetype begin = 0;
        try {
            for (const qsizetype end : ends) {
                const char* block = end < 0 ? nullptr : bytes.data() + begin;
                const qsizetype size = end < 0 ? 0 : end - begin;
                totals.push_back(getcurstring(gettotalUtf8(block, size), money));
                if (end >= 0)
                    begin = end;
            }
        } catch (...) {
            error = std::current_exception();
        }
        bytes = std::string(); // the blocks are no longer needed
    }
};

// One thread that computes the batches in the order they are handed over.
struct BackgroundTotals::Worker {
    explicit Worker(const MoneyFormat& money) : thread([this, money] { run(money); }) {}
    ~Worker() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    void hand(Batch* batch) {
        {
            const std::lock_guard lock(mutex);
            waiting.push_back(batch);
        }
        wake.notify_all();
    }

    // Waits until every batch handed over is computed.
    void drain() {
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return waiting.empty() && !busy; });
    }

    void run(const MoneyFormat& money) {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !waiting.empty(); });
            if (stopping)
                return; // the list is given up: what is left is not needed
            Batch* batch = waiting.front();
            waiting.pop_front();
            busy = true;
            const bool skip = failed;
            lock.unlock();
            if (!skip)
                batch->compute(money);
            lock.lock();
            failed = failed || batch->error != nullptr; // later rows do not matter then
            busy = false;
            if (waiting.empty())
                done.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<Batch*> waiting;
    bool busy = false;
    bool stopping = false;
    bool failed = false;
    std::thread thread; // last: starts once the members above exist
};

BackgroundTotals::BackgroundTotals(const MoneyFormat& money) : money_(money) {}

BackgroundTotals::~BackgroundTotals() = default;

void BackgroundTotals::add(QByteArrayView block) {
    if (!filling_)
        filling_ = std::make_unique<Batch>(lastBatchBytes_);
    filling_->add(block);
    if (filling_->ends.size() == batchRows) {
        lastBatchBytes_ = filling_->bytes.size();
        hand(std::move(filling_));
    }
}

void BackgroundTotals::hand(std::unique_ptr<Batch> batch) {
    if (!worker_)
        worker_ = std::make_unique<Worker>(money_);
    worker_->hand(batch.get());
    handed_.push_back(std::move(batch));
}

BackgroundTotals::Result BackgroundTotals::finish() {
    if (worker_)
        worker_->drain();
    if (filling_) {
        filling_->compute(money_);
        handed_.push_back(std::move(filling_));
    }
    Result result;
    for (const std::unique_ptr<Batch>& batch : handed_) {
        result.texts.insert(result.texts.end(), std::make_move_iterator(batch->totals.begin()),
                            std::make_move_iterator(batch->totals.end()));
        if (batch->error) {
            result.error = batch->error;
            break;
        }
    }
    handed_.clear();
    return result;
}

} // namespace vantrel::lists
