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
    totalsLeft_ = false;
    blocks_.clear();
    blockCells_.clear();
}

bool BackgroundRows::Batch::computeTotal(qsizetype row, const char* block, qsizetype size) {
    try {
        totals_[size_t(row)] = gettotalUtf8(block, size);
        return true;
    } catch (...) {
        totalErrors_.resize(totals_.size());
        totalErrors_[size_t(row)] = std::current_exception();
        return false;
    }
}

qsizetype BackgroundRows::Batch::computeLeftTotals() {
    qsizetype firstError = -1;
    for (qsizetype row = 0, count = rowCount(); row < count; ++row) {
        const Cell& block = blockCells_[size_t(row)];
        const char* bytes = block.size < 0 ? nullptr : blocks_.data() + block.begin;
        if (!computeTotal(row, bytes, block.size < 0 ? 0 : block.size) && firstError < 0)
            firstError = row;
    }
    totalsLeft_ = false;
    return firstError;
}

struct BackgroundRows::State {
    State(sqlite3* db, Columns columns, bool stopAtUnreadableTotal, Totals totals)
        : db(db), columns(columns), stopAtUnreadableTotal(stopAtUnreadableTotal), totals(totals) {}
    ~State() { sqlite3_finalize(stmt); }

    // An empty batch to fill. Its totals are left to the calling thread when that one
    // is waiting for rows: it then has time for them, and this thread has not.
    std::unique_ptr<Batch> spareBatch() {
        std::unique_ptr<Batch> batch;
        bool takerWaits = false;
        {
            const std::lock_guard lock(mutex);
            if (!spare.empty()) {
                batch = std::move(spare.back());
                spare.pop_back();
            }
            takerWaits = takerWaiting;
        }
        if (!batch)
            batch = std::make_unique<Batch>();
        batch->keptColumns_ = columns.keptColumns;
        batch->totalsLeft_ =
            totals == Totals::CallingThread || (totals == Totals::Balanced && takerWaits);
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

    // Keeps the row's cells and computes its total, or keeps its block for the taker to
    // compute it; false when the total cannot be read.
    bool keep(Batch& batch) {
        for (int c = 0; c < columns.keptColumns; ++c)
            keepCell(batch.bytes_, batch.cells_, c);
        batch.totals_.push_back(0);
        if (!batch.totalErrors_.empty())
            batch.totalErrors_.emplace_back();
        if (columns.blockColumn == noBlock)
            return true;
        if (batch.totalsLeft_) {
            keepCell(batch.blocks_, batch.blockCells_, columns.blockColumn);
            return true;
        }
        // The block is read in place: its bytes stay valid until the next step.
        const auto* block =
            reinterpret_cast<const char*>(sqlite3_column_text(stmt, columns.blockColumn));
        const qsizetype blockSize = block ? sqlite3_column_bytes(stmt, columns.blockColumn) : 0;
        return batch.computeTotal(batch.rowCount() - 1, block, blockSize);
    }

    void keepCell(std::string& bytes, std::vector<Batch::Cell>& cells, int column) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        if (!chars) {
            cells.push_back({0, -1});
            return;
        }
        const int size = sqlite3_column_bytes(stmt, column);
        cells.push_back({std::uint32_t(bytes.size()), size});
        bytes.append(chars, size_t(size));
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
        // The file is let go as soon as the reading ends, not when the statement goes.
        sqlite3_reset(stmt);
        hand(std::move(batch), true);
    }

    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
    const Columns columns;
    const bool stopAtUnreadableTotal;
    const Totals totals;

    std::mutex mutex;
    std::condition_variable handed;
    std::deque<std::unique_ptr<Batch>> filled; // read, not yet taken
    std::vector<std::unique_ptr<Batch>> spare; // taken and given back, to be filled again
    std::unique_ptr<Batch> current;            // the one the calling thread works on
    bool ended = true;                         // until the second thread runs
    bool takerWaiting = false;                 // the calling thread waits for rows
    bool stoppedAtTotal = false;               // a total left to the taker was unreadable
    std::atomic<bool> stopping = false;
    std::thread thread;
};

BackgroundRows::BackgroundRows(db::Connection& dqd, const QString& sql, Columns columns,
                               bool stopAtUnreadableTotal, Totals totals,
                               const QList<QByteArray>& parameters)
    : state_(std::make_unique<State>(dqd.handle(), columns, stopAtUnreadableTotal, totals)) {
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
    for (int i = 0; i < parameters.size(); ++i) {
        const QByteArray& parameter = parameters[i];
        if (sqlite3_bind_text(state_->stmt, i + 1, parameter.constData(), int(parameter.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            throw db::engineError(db, sqlite3_errcode(db));
    }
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
    if (state.stoppedAtTotal)
        return nullptr;
    state.takerWaiting = true;
    state.handed.wait(lock, [&] { return !state.filled.empty() || state.ended; });
    state.takerWaiting = false;
    if (state.filled.empty())
        return nullptr;
    state.current = std::move(state.filled.front());
    state.filled.pop_front();
    lock.unlock();

    Batch& batch = *state.current;
    if (!batch.totalsLeft_)
        return &batch;
    const qsizetype firstError = batch.computeLeftTotals();
    if (firstError >= 0 && state.stopAtUnreadableTotal) {
        // As if the second thread had stopped there: the rows after it, and any error
        // the engine met after it, are not handed out, and no later batch is.
        batch.cells_.resize(size_t((firstError + 1) * batch.keptColumns_));
        batch.totals_.resize(size_t(firstError + 1));
        batch.totalErrors_.resize(size_t(firstError + 1));
        batch.failure_ = nullptr;
        state.stopping = true;
        lock.lock();
        state.stoppedAtTotal = true;
    }
    return &batch;
}

} // namespace vantrel::lists
