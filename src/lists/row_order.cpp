#include "lists/row_order.h"

#include <QChar>
#include <QHash>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace vantrel::lists {
namespace {

// A row among those equal in the sorted column: the first characters of its folded
// first cell packed into an integer, so that most comparisons are integer comparisons;
// the folded texts decide only the rest.
struct Entry {
    std::uint64_t keyHead;
    int row;
};

const QString& cellOf(const ListRow& row, int column) {
    static const QString missing;
    return column < row.size() ? row[column] : missing;
}

// Four UTF-16 code units, the first in the highest bits; a text shorter than that
// leaves zeros, which sort before any character (a real U+0000 ties and is settled by
// the full comparison).
std::uint64_t headOf(QStringView text) {
    std::uint64_t head = 0;
    for (qsizetype i = 0; i < 4; ++i)
        head = (head << 16) | (i < text.size() ? text[i].unicode() : 0u);
    return head;
}

// The case folding Qt's case-insensitive comparison applies, unit by unit: a low
// surrogate after a high one stands for the whole character, folded; any other unit is
// folded on its own.
void appendFolded(QStringView text, std::vector<char32_t>& out) {
    char32_t last = 0;
    for (const QChar unit : text) {
        char32_t code = unit.unicode();
        if (code < 0x80) { // in ASCII, folding maps A to Z only
            out.push_back(code >= u'A' && code <= u'Z' ? code + (u'a' - u'A') : code);
            last = code;
            continue;
        }
        if (QChar::isLowSurrogate(code) && QChar::isHighSurrogate(last))
            code = QChar::surrogateToUcs4(char16_t(last), char16_t(code));
        last = unit.unicode();
        out.push_back(QChar::toCaseFolded(code));
    }
}

// The first units of each folded text packed into an integer, the first highest, as
// many as fit at the width the largest unit needs (eight of 8 bits for texts in
// Latin-1, four of 16 bits, or three of 21 bits); zeros as for headOf.
void packHeads(RowKeys::FoldedCells& folded) {
    char32_t largest = 0;
    for (const char32_t unit : folded.units)
        largest = std::max(largest, unit);
    const int bits = largest <= 0xFF ? 8 : largest <= 0xFFFF ? 16 : 21;
    const int count = 64 / bits;
    folded.heads.resize(folded.spans.size());
    for (size_t row = 0; row < folded.spans.size(); ++row) {
        const char32_t* begin = folded.begin(row);
        const char32_t* end = folded.end(row);
        std::uint64_t head = 0;
        for (int i = 0; i < count; ++i)
            head = (head << bits) | (begin + i < end ? std::uint64_t(begin[i]) : 0u);
        folded.heads[row] = head;
    }
}

// The id of each distinct text of a column, found first by where the text is stored:
// the list loading shares one copy of each repeated date or name, so a row's cell is
// mostly found by its address without reading the text. The same address and length
// mean the same text; anything else goes to the hash of the texts.
class DistinctTexts {
public:
    int idOf(const QString& cell) {
        Slot& slot = slots_[(quintptr(cell.constData()) >> 4) % slotCount];
        if (slot.data == cell.constData() && slot.size == cell.size() && slot.id >= 0)
            return slot.id;
        int& id = ids_[QStringView(cell)]; // the id + 1
        if (id == 0) {
            distinct_.push_back(cell);
            id = int(distinct_.size());
        }
        slot = {cell.constData(), cell.size(), id - 1};
        return id - 1;
    }
    std::vector<QString> take() { return std::move(distinct_); }

private:
    struct Slot {
        const QChar* data = nullptr;
        qsizetype size = 0;
        int id = -1;
    };
    static constexpr size_t slotCount = 251;
    Slot slots_[slotCount];
    QHash<QStringView, int> ids_; // views of the rows' own texts
    std::vector<QString> distinct_;
};

// How many rows ahead the pass over the rows asks for a row's cells, and for the text
// of its first cell: a row's cells and texts lie anywhere in memory, and waiting for
// each in turn would cost more than the work done on them.
constexpr qsizetype rowsAhead = 16;
constexpr qsizetype textsAhead = 8;

// For each row, the rank of its text among the distinct texts of the column ordered by
// character codes, and the number of distinct texts. A list has few distinct names,
// dates or flags: each is compared once and not once per row.
std::vector<std::uint64_t> cellRanks(const RowKeys::ColumnTexts& texts, size_t& rankCount) {
    const std::vector<QString>& distinct = texts.distinct;
    std::vector<std::pair<std::uint64_t, int>> order; // (head, id)
    order.reserve(distinct.size());
    for (size_t id = 0; id < distinct.size(); ++id)
        order.emplace_back(headOf(distinct[id]), int(id));
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return distinct[size_t(a.second)].compare(distinct[size_t(b.second)]) < 0;
    });
    std::vector<std::uint64_t> rankOfId(distinct.size());
    for (size_t at = 0; at < order.size(); ++at)
        rankOfId[size_t(order[at].second)] = at;
    std::vector<std::uint64_t> ranks(texts.idOfRow.size());
    for (size_t r = 0; r < ranks.size(); ++r)
        ranks[r] = rankOfId[size_t(texts.idOfRow[r])];
    rankCount = distinct.size();
    return ranks;
}

// The rows grouped by rank, in the direction asked, each group in loading order: a
// stable counting sort, linear in the rows.
std::vector<int> groupedByRank(const std::vector<std::uint64_t>& ranks, size_t rankCount,
                               Qt::SortOrder order, std::vector<size_t>& groupStart) {
    groupStart.assign(rankCount + 1, 0);
    for (const std::uint64_t rank : ranks) {
        const size_t group = order == Qt::AscendingOrder ? rank : rankCount - 1 - rank;
        ++groupStart[group + 1];
    }
    for (size_t g = 0; g < rankCount; ++g)
        groupStart[g + 1] += groupStart[g];
    std::vector<size_t> next(groupStart.begin(), groupStart.end() - 1);
    std::vector<int> grouped(ranks.size());
    for (size_t r = 0; r < ranks.size(); ++r) {
        const size_t group = order == Qt::AscendingOrder ? ranks[r] : rankCount - 1 - ranks[r];
        grouped[next[group]++] = int(r);
    }
    return grouped;
}

} // namespace

namespace {

// What one pass over a range of rows makes: the ids of the column's texts and the
// folded first cells, for the rows of that range in order.
struct RangeKeys {
    DistinctTexts distinct;
    std::vector<int> ids;
    RowKeys::FoldedCells folded;
};

void readRange(const QList<ListRow>& rows, qsizetype begin, qsizetype end, int column,
               bool makeTexts, bool makeFolded, RangeKeys& keys) {
    if (makeTexts)
        keys.ids.reserve(size_t(end - begin));
    if (makeFolded) {
        keys.folded.units.reserve(size_t(end - begin) * 8);
        keys.folded.spans.reserve(size_t(end - begin));
    }
    for (qsizetype r = begin; r < end; ++r) {
        if (r + rowsAhead < end) {
            const QString* cells = rows[r + rowsAhead].constData();
            __builtin_prefetch(cells);
            __builtin_prefetch(cells + column);
        }
        if (makeFolded && r + textsAhead < end && !rows[r + textsAhead].isEmpty())
            __builtin_prefetch(rows[r + textsAhead].constFirst().constData());
        const ListRow& row = rows[r];
        if (makeTexts)
            keys.ids.push_back(keys.distinct.idOf(cellOf(row, column)));
        if (makeFolded) {
            const size_t at = keys.folded.units.size();
            appendFolded(cellOf(row, 0), keys.folded.units);
            keys.folded.spans.push_back(
                {std::uint32_t(at), std::uint32_t(keys.folded.units.size() - at)});
        }
    }
}

// Adds the keys of the rows after `first`'s to it: the texts new to it get their ids
// after its own.
void appendRange(RangeKeys& first, RangeKeys& second) {
    const std::vector<QString> texts = second.distinct.take();
    std::vector<int> idInFirst(texts.size());
    for (size_t id = 0; id < texts.size(); ++id)
        idInFirst[id] = first.distinct.idOf(texts[id]);
    for (const int id : second.ids)
        first.ids.push_back(idInFirst[size_t(id)]);
    const auto offset = std::uint32_t(first.folded.units.size());
    first.folded.units.insert(first.folded.units.end(), second.folded.units.begin(),
                              second.folded.units.end());
    for (const RowKeys::FoldedCells::Span span : second.folded.spans)
        first.folded.spans.push_back({span.begin + offset, span.size});
}

// From this many rows on, two threads read half of the rows each: the pass mostly waits
// for memory, and each core waits on its own.
constexpr qsizetype splitFrom = 20000;

} // namespace

void RowKeys::prepare(const QList<ListRow>& rows, int column) {
    if (columns_.size() <= size_t(column))
        columns_.resize(size_t(column) + 1);
    const bool makeTexts = !columns_[size_t(column)];
    // The first column has no tie-break.
    const bool makeFolded = column != 0 && !firstCells_;
    if (!makeTexts && !makeFolded)
        return;
    const qsizetype count = rows.size();
    RangeKeys keys;
    if (count < splitFrom) {
        readRange(rows, 0, count, column, makeTexts, makeFolded, keys);
    } else {
        const qsizetype half = count / 2;
        RangeKeys second;
        std::thread helper(
            [&] { readRange(rows, half, count, column, makeTexts, makeFolded, second); });
        readRange(rows, 0, half, column, makeTexts, makeFolded, keys);
        helper.join();
        appendRange(keys, second);
    }
    if (makeTexts)
        columns_[size_t(column)] = ColumnTexts{std::move(keys.ids), keys.distinct.take()};
    if (makeFolded) {
        packHeads(keys.folded);
        firstCells_ = std::move(keys.folded);
    }
}

void RowKeys::reorder(const std::vector<int>& permutation) {
    const auto follow = [&](auto& perRow) {
        std::remove_reference_t<decltype(perRow)> reordered(perRow.size());
        for (size_t at = 0; at < permutation.size(); ++at)
            reordered[at] = perRow[size_t(permutation[at])];
        perRow = std::move(reordered);
    };
    for (std::optional<ColumnTexts>& texts : columns_) {
        if (texts)
            follow(texts->idOfRow);
    }
    if (firstCells_) {
        follow(firstCells_->spans);
        follow(firstCells_->heads);
    }
}

void RowKeys::clear() {
    columns_.clear();
    firstCells_.reset();
}

std::vector<int> sortedRowOrder(const QList<ListRow>& rows, int column, Qt::SortOrder order) {
    RowKeys keys;
    return sortedRowOrder(rows, column, order, keys);
}

std::vector<int> sortedRowOrder(const QList<ListRow>& rows, int column, Qt::SortOrder order,
                                RowKeys& keys) {
    keys.prepare(rows, column);
    size_t rankCount = 0;
    const std::vector<std::uint64_t> ranks = cellRanks(keys.texts(column), rankCount);
    std::vector<size_t> groupStart;
    std::vector<int> permutation = groupedByRank(ranks, rankCount, order, groupStart);
    if (column == 0) // the first column has no tie-break
        return permutation;

    // Rows equal in the column are ordered by their folded first cell: its first units
    // packed into an integer decide most comparisons.
    const RowKeys::FoldedCells& folded = keys.firstCells();
    const auto foldedLess = [&](const Entry& a, const Entry& b) {
        if (a.keyHead != b.keyHead)
            return a.keyHead < b.keyHead;
        const size_t ra = size_t(a.row), rb = size_t(b.row);
        return std::lexicographical_compare(folded.begin(ra), folded.end(ra), folded.begin(rb),
                                            folded.end(rb));
    };

    std::vector<Entry> group;
    for (size_t g = 0; g + 1 < groupStart.size(); ++g) {
        const size_t begin = groupStart[g], end = groupStart[g + 1];
        if (end - begin < 2)
            continue;
        group.clear();
        for (size_t at = begin; at < end; ++at) {
            const size_t r = size_t(permutation[at]);
            group.push_back({folded.heads[r], permutation[at]});
        }
        if (order == Qt::DescendingOrder)
            std::stable_sort(group.begin(), group.end(),
                             [&](const Entry& a, const Entry& b) { return foldedLess(b, a); });
        else
            std::stable_sort(group.begin(), group.end(), foldedLess);
        for (size_t at = begin; at < end; ++at)
            permutation[at] = group[at - begin].row;
    }
    return permutation;
}

} // namespace vantrel::lists
