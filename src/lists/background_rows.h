#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::db {
class Connection;
}

namespace vantrel::lists {

// A list query stepped on a second thread while the calling thread makes the list rows
// from the rows already read: the engine's work (and, for documents, the totals
// recomputed from the line items) runs beside the making of the texts. The totals of a
// batch are computed by the second thread or, when the calling thread is waiting for
// rows, left to it when it takes the batch, so that neither thread idles while the
// other has work. From the start of the reading until its end (or the object's end),
// the second thread is the only one that uses the connection.
class BackgroundRows {
public:
    // The query's first `keptColumns` columns are kept as their bytes; the column
    // `blockColumn` holds the line-item block each row's total is computed from, or is
    // `noBlock` for a list without totals.
    struct Columns {
        int keptColumns;
        int blockColumn;
    };

    static constexpr int noBlock = -1;

    // Which thread computes the totals: as above, or always one of them.
    enum class Totals { Balanced, SecondThread, CallingThread };

    // Some rows read, in query order.
    class Batch {
    public:
        qsizetype rowCount() const { return qsizetype(totals_.size()); }
        // A kept cell's UTF-8 bytes; a null view for a NULL.
        QByteArrayView cell(qsizetype row, int column) const;
        // The row's total, when its block can be read.
        long double total(qsizetype row) const { return totals_[size_t(row)]; }
        // The conversion error of the row's total, if its block cannot be read.
        std::exception_ptr totalError(qsizetype row) const;
        // The engine's error that ended the query after the batch's last row, if any.
        std::exception_ptr failure() const { return failure_; }

    private:
        friend class BackgroundRows;
        struct Cell {
            std::uint32_t begin;
            std::int32_t size; // -1 for a NULL
        };
        void clear();
        // Computes the total of `row` from its block; false when it cannot be read.
        bool computeTotal(qsizetype row, const char* block, qsizetype size);
        // Computes the totals left to the taker from the blocks kept; returns the first
        // row whose total cannot be read, or -1.
        qsizetype computeLeftTotals();

        int keptColumns_ = 0;
        std::string bytes_; // the kept cells one after the other
        std::vector<Cell> cells_;
        std::vector<long double> totals_;
        std::vector<std::exception_ptr> totalErrors_; // empty, or one per row
        std::exception_ptr failure_;
        bool totalsLeft_ = false; // the totals are computed from `blocks_` when taken
        std::string blocks_;
        std::vector<Cell> blockCells_;
    };

    // Prepares `sql` on the calling thread, where a statement the engine refuses throws
    // its error, binds `parameters` to ?1, ?2 ... as texts, then starts stepping it on
    // the second thread. When `stopAtUnreadableTotal` is set, a row whose total cannot
    // be read is the last one handed out.
    BackgroundRows(db::Connection& dqd, const QString& sql, Columns columns,
                   bool stopAtUnreadableTotal, Totals totals = Totals::Balanced,
                   const QList<QByteArray>& parameters = {});
    ~BackgroundRows(); // stops the second thread and waits for it
    BackgroundRows(const BackgroundRows&) = delete;
    BackgroundRows& operator=(const BackgroundRows&) = delete;

    // The next rows in query order, once read, with their totals; null when the query
    // has no more. The batch stays valid until the next call.
    Batch* next();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace vantrel::lists
