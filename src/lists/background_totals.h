#pragma once

#include "core/money.h"

#include <QByteArrayView>
#include <QString>

#include <exception>
#include <memory>
#include <vector>

namespace vantrel::lists {

// The totals of a document list, recomputed from the line-item blocks on a second
// thread while the rows are read, so that a long list waits for the slower of the two
// rather than for both. Short lists are computed on the calling thread at the end.
class BackgroundTotals {
public:
    explicit BackgroundTotals(const MoneyFormat& money);
    ~BackgroundTotals(); // stops the second thread: nothing runs on after the list is read
    BackgroundTotals(const BackgroundTotals&) = delete;
    BackgroundTotals& operator=(const BackgroundTotals&) = delete;

    // The next row's block, as the database hands it out (null for a NULL): its bytes
    // are copied.
    void add(QByteArrayView block);

    // What the rows' totals came to: the money text of each row's total, in the order
    // the blocks were added, up to the first row whose block cannot be read; that
    // row's conversion error, if any.
    struct Result {
        std::vector<QString> texts;
        std::exception_ptr error;
    };
    Result finish();

private:
    struct Batch;
    struct Worker;
    void hand(std::unique_ptr<Batch> batch);

    MoneyFormat money_;
    std::unique_ptr<Batch> filling_;
    size_t lastBatchBytes_ = 0;                  // the blocks' size in the last full batch
    std::vector<std::unique_ptr<Batch>> handed_; // in row order, done once finished
    std::unique_ptr<Worker> worker_;
};

} // namespace vantrel::lists
