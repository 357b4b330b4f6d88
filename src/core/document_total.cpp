#include "core/document_total.h"

#include "core/line_items.h"
#include "core/money.h"
#include "core/numbers.h"
#include "core/rounding.h"

#include <QStringDecoder>

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantrel {
namespace {

// The lists recompute this total for every row they show, so it reads the block in
// place: no line list, no item copies. The numbers it reads itself are the stored
// forms ("12,50", "-3", "20,00"); any other text goes to toFloat, which gives the
// same value or the same conversion error as it always has.

template <typename Char> bool isBlank(Char c) {
    return c == Char(' ') || c == Char('\t');
}

constexpr int maxQuickDigits = 19; // below 2^64: the digits are held exactly

// 10^k, all exact in extended precision.
constexpr long double powersOfTen[maxQuickDigits + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
};

// [sign] digits [, digits] between blanks. The value is digits / 10^decimals with both
// operands exact, so the one correctly rounded division gives what the converter gives
// for the same decimal text. False for any other shape.
template <typename Char> bool quickNumber(const Char* begin, const Char* end, long double& value) {
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    bool negative = false;
    if (begin < end && (*begin == Char('-') || *begin == Char('+')))
        negative = *begin++ == Char('-');
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool comma = false;
    for (; begin < end; ++begin) {
        const Char c = *begin;
        if (c >= Char('0') && c <= Char('9')) {
            if (++count > maxQuickDigits)
                return false;
            digits = digits * 10 + std::uint64_t(c - Char('0'));
            if (comma)
                ++decimals;
        } else if (c == Char(',') && !comma) {
            comma = true;
        } else {
            return false;
        }
    }
    if (count == 0)
        return false;
    const long double magnitude = static_cast<long double>(digits) / powersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

QString text(const char16_t* begin, const char16_t* end) {
    return QString(reinterpret_cast<const QChar*>(begin), end - begin);
}

// Line breaks are single bytes in UTF-8, so a line decoded alone reads as the same
// line of the decoded block, provided a byte order mark at its start is kept as the
// character it is inside the block (QString::fromUtf8 would drop it) and a character cut
// short by the line's end is decoded as the replacement character, not held back.
QString text(const char* begin, const char* end) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(begin, end - begin));
}

// The number part of a money text: the characters before its first blank.
template <typename Char> long double netValue(const Char* begin, const Char* end) {
    const Char* blank = begin;
    while (blank < end && *blank != Char(' '))
        ++blank;
    long double value;
    if (blank < end && quickNumber(begin, blank, value))
        return value;
    return moneyValue(text(begin, end));
}

template <typename Char> long double rateValue(const Char* begin, const Char* end) {
    long double value;
    if (quickNumber(begin, end, value))
        return value;
    return toFloat(text(begin, end));
}

constexpr int maskWidth = 16; // characters whose line breaks are found at once

#if defined(__SSE2__)
// Bit i set when begin[i] is a CR or a LF, for the 16 characters from `begin`.
unsigned breakMask(const char* begin) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
    const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    return unsigned(_mm_movemask_epi8(breaks));
}

unsigned breakMask(const char16_t* begin) {
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + 8));
    const __m128i lowBreaks = _mm_or_si128(_mm_cmpeq_epi16(low, cr), _mm_cmpeq_epi16(low, lf));
    const __m128i highBreaks = _mm_or_si128(_mm_cmpeq_epi16(high, cr), _mm_cmpeq_epi16(high, lf));
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(lowBreaks, highBreaks)));
}
#else
template <typename Char> unsigned breakMask(const Char* begin) {
    unsigned mask = 0;
    for (int i = 0; i < maskWidth; ++i) {
        if (begin[i] == Char('\r') || begin[i] == Char('\n'))
            mask |= 1u << i;
    }
    return mask;
}
#endif

// Lines end at CR LF, a lone CR or a lone LF; a break at the very end starts no
// further line. Field 5 of each item is the net, field 7 the rate; an item is
// counted once its seventh line is there, so an incomplete last item is ignored.
// A block has a line break about every ten characters at irregular places: they are
// found sixteen characters at a time, and the characters between them are never
// looked at except in the net and rate lines.
template <typename Char> long double totalOf(const Char* const p, const Char* const end) {
    constexpr int net = 4;
    constexpr int rate = 6;
    const Char* netBegin = nullptr;
    const Char* netEnd = nullptr;
    long double sum = 0.0L;
    int field = 0;
    const Char* start = p; // of the current line
    auto line = [&](const Char* lineEnd) {
        if (field == net) {
            netBegin = start;
            netEnd = lineEnd;
        } else if (field == rate) {
            const long double n = netValue(netBegin, netEnd);
            sum += n * (rateValue(start, lineEnd) / 100.0L + 1.0L);
        }
        field = field == lineItemFieldCount - 1 ? 0 : field + 1;
    };
    // A CR ends a line and takes a LF right after it along: the next line starts after
    // that LF, and a break before the line's start is that LF.
    auto lineBreak = [&](const Char* at) {
        if (at < start)
            return;
        line(at);
        start = at + 1;
        if (*at == Char('\r') && start < end && *start == Char('\n'))
            ++start;
    };
    const Char* from = p;
    for (; end - from >= maskWidth; from += maskWidth) {
        for (unsigned mask = breakMask(from); mask != 0; mask &= mask - 1)
            lineBreak(from + std::countr_zero(mask));
    }
    for (; from < end; ++from) {
        if (*from == Char('\r') || *from == Char('\n'))
            lineBreak(from);
    }
    if (start < end)
        line(end);
    return round2(sum);
}

} // namespace

long double gettotal(const QString& articlesBlock) {
    const auto* p = reinterpret_cast<const char16_t*>(articlesBlock.constData());
    return totalOf(p, p + articlesBlock.size());
}

long double gettotalUtf8(const char* block, qsizetype size) {
    return block ? totalOf(block, block + size) : 0.0L;
}

} // namespace vantrel
