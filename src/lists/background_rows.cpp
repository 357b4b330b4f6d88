#include "lists/background_rows.h"

#include "core/document_total.h"
#include "db/connection.h"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vantrel::lists {
namespace {

// Rows handed over at once: enough that the threads rarely wait on each other, few
// enough that the calling thread starts making rows early and waits little at the end.
constexpr qsizetype batchRows = 2048;

} // namespace

QByteArrayView BackgroundRows::Batch::cell(qsizetype row, int column) const {
    const Cell& cell = cells_[size_t(row * keptColumns_ + column)];
    if (cell.size < 0)
        return {};
    return QByteArrayView(bytes_.data() + cell.begin, cell.size);
}

std::exception_ptr BackgroundRows::Batch::totalError(qsizetype row) const {
    return totalErrors_.empty() ? nullptr : totalErrors_[size_t(row)];
}

void BackgroundRows::Batch::clear() {
    bytes_.clear();
    cells_.clear();
    totals_.clear();
    totalErrors_.clear();
    failure_ = nullptr;
}

struct BackgroundRows::State {
    State(sqlite3* db, Columns columns, bool stopAtUnreadableTotal)
        : db(db), columns(columns), stopAtUnreadableTotal(stopAtUnreadableTotal) {}
    ~State() { sqlite3_finalize(stmt); }

    std::unique_ptr<Batch> spareBatch() {
        std::unique_ptr<Batch> batch;
        {
            const std::lock_guard lock(mutex);
            if (!spare.empty()) {
                batch = std::move(spare.back());
                spare.pop_back();
            }
        }
        if (!batch)
            batch = std::make_unique<Batch>();
        batch->keptColumns_ = columns.keptColumns;
        return batch;
    }

    void hand(std::unique_ptr<Batch> batch, bool last) {
        {
            const std::lock_guard lock(mutex);
            if (batch && batch->rowCount() + (batch->failure_ ? 1 : 0) > 0)
                filled.push_back(std::move(batch));
            ended = last;
        }
        handed.notify_all();
    }

    // Keeps the row's cells and computes its total; false when the total cannot be read.
    bool keep(Batch& batch) {
        for (int c = 0; c < columns.keptColumns; ++c) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            if (!chars) {
                batch.cells_.push_back({0, -1});
                continue;
            }
            const int size = sqlite3_column_bytes(stmt, c);
            batch.cells_.push_back({std::uint32_t(batch.bytes_.size()), size});
            batch.bytes_.append(chars, size_t(size));
        }
        // The block is read in place: its bytes stay valid until the next step.
        const auto* block =
            reinterpret_cast<const char*>(sqlite3_column_text(stmt, columns.blockColumn));
        const qsizetype blockSize = block ? sqlite3_column_bytes(stmt, columns.blockColumn) : 0;
        try {
            batch.totals_.push_back(gettotalUtf8(block, blockSize));
        } catch (...) {
            batch.totalErrors_.resize(batch.totals_.size() + 1);
            batch.totalErrors_.back() = std::current_exception();
            batch.totals_.push_back(0);
            return false;
        }
        if (!batch.totalErrors_.empty())
            batch.totalErrors_.emplace_back();
        return true;
    }

    void run() {
        std::unique_ptr<Batch> batch = spareBatch();
        try {
            while (!stopping.load(std::memory_order_relaxed)) {
                const int rc = sqlite3_step(stmt);
                if (rc == SQLITE_DONE)
                    break;
                if (rc != SQLITE_ROW)
                    throw db::engineError(db, sqlite3_errcode(db));
                if (!keep(*batch) && stopAtUnreadableTotal)
                    break;
                if (batch->rowCount() == batchRows) {
                    hand(std::move(batch), false);
                    batch = spareBatch();
                }
            }
        } catch (...) {
            batch->failure_ = std::current_exception();
        }
        hand(std::move(batch), true);
    }

    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
    const Columns columns;
    const bool stopAtUnreadableTotal;

    std::mutex mutex;
    std::condition_variable handed;
    std::deque<std::unique_ptr<Batch>> filled; // read, not yet taken
    std::vector<std::unique_ptr<Batch>> spare; // taken and given back, to be filled again
    std::unique_ptr<Batch> current;            // the one the calling thread works on
    bool ended = true;                         // until the second thread runs
    std::atomic<bool> stopping = false;
    std::thread thread;
};

BackgroundRows::BackgroundRows(db::Connection& dqd, const QString& sql, Columns columns,
                               bool stopAtUnreadableTotal)
    : state_(std::make_unique<State>(dqd.handle(), columns, stopAtUnreadableTotal)) {
    sqlite3* db = dqd.handle();
    if (!db) {
        dqd.exec(sql); // throws the connection's own "not connected" error
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &state_->stmt, nullptr) !=
        SQLITE_OK)
        throw db::engineError(db, sqlite3_errcode(db));
    if (!state_->stmt)
        return; // no statement in the text: no rows
    state_->ended = false;
    state_->thread = std::thread([state = state_.get()] { state->run(); });
}

BackgroundRows::~BackgroundRows() {
    if (state_->thread.joinable()) {
        state_->stopping = true;
        state_->thread.join();
    }
}

BackgroundRows::Batch* BackgroundRows::next() {
    State& state = *state_;
    std::unique_lock lock(state.mutex);
    if (state.current) {
        state.current->clear();
        state.spare.push_back(std::move(state.current));
    }
    state.handed.wait(lock, [&] { return !state.filled.empty() || state.ended; });
    if (state.filled.empty())
        return nullptr;
    state.current = std::move(state.filled.front());
    state.filled.pop_front();
    return state.current.get();
}

} // namespace vantrel::lists
