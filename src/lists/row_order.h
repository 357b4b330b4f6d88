#pragma once

#include "lists/list_loading.h"

#include <QString>
#include <Qt>
#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel::lists {

// What a sort reads of each row, kept for the next sorts of the same rows: the rows'
// cells lie all over memory, these keys lie together, so that a sort after the first
// reads no row. The owner of the rows drops them whenever a row changes, and reorders
// them with the rows.
class RowKeys {
public:
    // The distinct texts of a column and, for each row, the index of its text.
    struct ColumnTexts {
        std::vector<int> idOfRow;
        std::vector<QString> distinct;
    };
    // Each row's first cell folded as the tie-break compares it, and its first units
    // packed into an integer that orders the rows as their whole texts do, or ties.
    struct FoldedCells {
        struct Span {
            std::uint32_t begin;
            std::uint32_t size;
        };
        std::vector<char32_t> units;
        std::vector<Span> spans;          // one per row, into `units`
        std::vector<std::uint64_t> heads; // one per row
        const char32_t* begin(size_t row) const { return units.data() + spans[row].begin; }
        const char32_t* end(size_t row) const { return begin(row) + spans[row].size; }
    };

    // Makes whatever `column`'s sort needs and is not kept yet, in one pass over the
    // rows.
    void prepare(const QList<ListRow>& rows, int column);
    const ColumnTexts& texts(int column) const { return columns_.at(size_t(column)).value(); }
    const FoldedCells& firstCells() const { return *firstCells_; }

    // The rows were put in the order `permutation` gives (for each new place, the old
    // row): the keys follow.
    void reorder(const std::vector<int>& permutation);
    void clear();

private:
    std::vector<std::optional<ColumnTexts>> columns_;
    std::optional<FoldedCells> firstCells_;
};

// The order of `rows` sorted by the text of `column` compared by character codes; when
// the column is not the first, rows equal in it are ordered by the first column
// compared without regard to case (Qt's case folding, character by character), in the
// same direction. Rows equal in both keep their order. A missing cell reads as empty.
// Returns, for each place in the sorted list, the index of the row that goes there.
std::vector<int> sortedRowOrder(const QList<ListRow>& rows, int column, Qt::SortOrder order);
// The same with the keys kept from earlier sorts of these rows, and kept for the next.
std::vector<int> sortedRowOrder(const QList<ListRow>& rows, int column, Qt::SortOrder order,
                                RowKeys& keys);

} // namespace vantrel::lists
