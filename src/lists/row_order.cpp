#include "lists/row_order.h"

#include <QChar>
#include <QStringView>
#include <algorithm>
#include <cstdint>

namespace vantrel::lists {
namespace {

// The sort keys of one row: the first characters of the sorted cell and of the folded
// first cell packed into integers, so that most comparisons are one integer
// comparison; the full texts decide only when those are equal.
struct Entry {
    std::uint64_t cellHead;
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
    std::vector<Entry> entries(static_cast<size_t>(count));
    for (qsizetype r = 0; r < count; ++r) {
        Entry& e = entries[size_t(r)];
        e.row = int(r);
        e.cellHead = headOf(cellOf(rows[r], column));
        e.keyHead = tieBreak ? foldedHead(folded.data() + foldedStart[size_t(r)],
                                          folded.data() + foldedStart[size_t(r) + 1])
                             : 0;
    }

    const auto ascending = [&](const Entry& a, const Entry& b) {
        if (a.cellHead != b.cellHead)
            return a.cellHead < b.cellHead;
        const int byCell = cellOf(rows[a.row], column).compare(cellOf(rows[b.row], column));
        if (byCell != 0 || !tieBreak)
            return byCell < 0;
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
