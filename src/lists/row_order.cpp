#include "lists/row_order.h"

#include <QChar>
#include <QHash>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace vantrel::lists {
namespace {

// The sort keys of one row: the rank of its cell among the column's distinct texts,
// and the first characters of its folded first cell packed into an integer, so that
// most comparisons are integer comparisons; the folded texts decide only the rest.
struct Entry {
    std::uint64_t cellRank;
    std::uint64_t keyHead;
    int row;
};

QStringView cellOf(const ListRow& row, int column) {
    return column < row.size() ? QStringView(row[column]) : QStringView();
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

// Three folded characters of 21 bits each, the first highest; zeros as for headOf.
std::uint64_t foldedHead(const char32_t* begin, const char32_t* end) {
    std::uint64_t head = 0;
    for (int i = 0; i < 3; ++i)
        head = (head << 21) | (begin + i < end ? std::uint64_t(begin[i]) : 0u);
    return head;
}

// For each row, the rank of its cell among the distinct texts of the column ordered by
// character codes. A list has few distinct names, dates or flags: each is compared once
// and not once per row.
std::vector<std::uint64_t> cellRanks(const QList<ListRow>& rows, int column) {
    const qsizetype count = rows.size();
    QHash<QStringView, int> ids; // a text's id + 1
    std::vector<QStringView> distinct;
    std::vector<int> idOfRow(static_cast<size_t>(count));
    for (qsizetype r = 0; r < count; ++r) {
        const QStringView cell = cellOf(rows[r], column);
        int& id = ids[cell];
        if (id == 0) {
            distinct.push_back(cell);
            id = int(distinct.size());
        }
        idOfRow[size_t(r)] = id - 1;
    }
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
    std::vector<std::uint64_t> ranks(static_cast<size_t>(count));
    for (size_t r = 0; r < ranks.size(); ++r)
        ranks[r] = rankOfId[size_t(idOfRow[r])];
    return ranks;
}

} // namespace

std::vector<int> sortedRowOrder(const QList<ListRow>& rows, int column, Qt::SortOrder order) {
    const qsizetype count = rows.size();
    const bool tieBreak = column != 0;
    std::vector<char32_t> folded;
    std::vector<qsizetype> foldedStart;
    if (tieBreak) {
        folded.reserve(size_t(count) * 8);
        foldedStart.reserve(size_t(count) + 1);
        for (const ListRow& row : rows) {
            foldedStart.push_back(qsizetype(folded.size()));
            appendFolded(cellOf(row, 0), folded);
        }
        foldedStart.push_back(qsizetype(folded.size()));
    }
    const std::vector<std::uint64_t> ranks = cellRanks(rows, column);
    std::vector<Entry> entries(static_cast<size_t>(count));
    for (qsizetype r = 0; r < count; ++r) {
        Entry& e = entries[size_t(r)];
        e.row = int(r);
        e.cellRank = ranks[size_t(r)];
        e.keyHead = tieBreak ? foldedHead(folded.data() + foldedStart[size_t(r)],
                                          folded.data() + foldedStart[size_t(r) + 1])
                             : 0;
    }

    const auto ascending = [&](const Entry& a, const Entry& b) {
        if (a.cellRank != b.cellRank || !tieBreak)
            return a.cellRank < b.cellRank;
        if (a.keyHead != b.keyHead)
            return a.keyHead < b.keyHead;
        const size_t ra = size_t(a.row), rb = size_t(b.row);
        return std::lexicographical_compare(
            folded.data() + foldedStart[ra], folded.data() + foldedStart[ra + 1],
            folded.data() + foldedStart[rb], folded.data() + foldedStart[rb + 1]);
    };
    if (order == Qt::DescendingOrder)
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const Entry& a, const Entry& b) { return ascending(b, a); });
    else
        std::stable_sort(entries.begin(), entries.end(), ascending);

    std::vector<int> permutation;
    permutation.reserve(entries.size());
    for (const Entry& e : entries)
        permutation.push_back(e.row);
    return permutation;
}

} // namespace vantrel::lists
