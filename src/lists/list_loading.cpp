#include "lists/list_loading.h"

#include "lists/background_rows.h"
#include "lists/early_list.h"
#include "lists/list_columns.h"

#include "core/date_text.h"
#include "core/error.h"
#include "db/connection.h"
#include "db/table_names.h"

#include <QByteArrayView>
#include <QStringView>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::lists {
namespace {

char16_t foldAz(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

QString foldedAz(const QString& text) {
    QString folded = text;
    for (QChar& c : folded)
        c = QChar(foldAz(c.unicode()));
    return folded;
}

// Whether `text`, with A to Z folded, contains `folded` (already folded). Compares in
// place, so that a keystroke over a large catalogue makes no copy of each name.
bool containsFolded(QStringView text, QStringView folded) {
    const qsizetype n = folded.size();
    if (n == 0)
        return true;
    const char16_t* t = text.utf16();
    const char16_t* f = folded.utf16();
    const char16_t first = f[0];
    for (qsizetype i = 0, last = text.size() - n; i <= last; ++i) {
        if (foldAz(t[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < n && foldAz(t[i + k]) == f[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

// Blanks and control characters around the filter text do not count.
QString trimmedFilter(const QString& filter) {
    qsizetype begin = 0;
    qsizetype end = filter.size();
    while (begin < end && filter[begin].unicode() <= 32)
        ++begin;
    while (end > begin && filter[end - 1].unicode() <= 32)
        --end;
    return filter.mid(begin, end - begin);
}

// Texts that repeat down a list (dates, customer names) are made once and shared by
// the rows that show them: fewer allocations to make and, at the next load, to free.
// A small cache indexed by a hash of the bytes keeps the last text seen in each slot,
// so a column whose texts never repeat costs one hash and one comparison per row.
class SharedTexts {
public:
    QString text(QByteArrayView bytes) {
        if (!bytes.data())
            return {};
        Slot& slot = slots_[hashOf(bytes) % slotCount];
        if (slot.used && QByteArrayView(slot.bytes) == bytes)
            return slot.text;
        slot.used = true;
        slot.bytes.assign(bytes.data(), size_t(bytes.size()));
        slot.text = QString::fromUtf8(bytes);
        return slot.text;
    }

private:
    // Dates and names are short, and this runs for every row: the bytes are read in
    // whole words only, the last word overlapping the one before it, so that no word is
    // put together byte by byte.
    static std::uint64_t hashOf(QByteArrayView bytes) {
        constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;
        const char* p = bytes.data();
        const qsizetype size = bytes.size();
        std::uint64_t hash = std::uint64_t(size) * multiplier;
        const auto mix = [&hash](std::uint64_t word) {
            hash = (hash ^ word) * multiplier;
            hash ^= hash >> 29;
        };
        if (size >= 8) {
            for (qsizetype at = 0; at + 8 < size; at += 8)
                mix(load<std::uint64_t>(p + at));
            mix(load<std::uint64_t>(p + size - 8));
        } else if (size >= 4) {
            mix(std::uint64_t(load<std::uint32_t>(p)) << 32 | load<std::uint32_t>(p + size - 4));
        } else if (size > 0) {
            mix(std::uint64_t(std::uint8_t(p[0])) << 16 |
                std::uint64_t(std::uint8_t(p[size / 2])) << 8 | std::uint8_t(p[size - 1]));
        }
        return hash;
    }

    template <typename Word> static Word load(const char* p) {
        Word word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }

    static constexpr size_t slotCount = 2048;
    struct Slot {
        bool used = false;
        std::string bytes;
        QString text;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(slotCount);
};

// The queries' columns: Num, Dat, Customer, Printed, Paid or Invoiced, Total, Articles.
// The first five are shown; the total is recomputed from the Articles block, and the
// stored Total is read by the query but never shown.
enum QueryColumn {
    numColumn,
    datColumn,
    customerColumn,
    printedColumn,
    flagColumn,
    totalColumn,
    articlesColumn
};
constexpr BackgroundRows::Columns documentQueryColumns{flagColumn + 1, articlesColumn};

// A NULL reads as a null text, as everywhere else.
QString textOf(QByteArrayView bytes) {
    return bytes.data() ? QString::fromUtf8(bytes) : QString();
}

// The flag words share one text each.
QString flagOf(QByteArrayView bytes) {
    static const QString oui = QStringLiteral("Oui");
    static const QString non = QStringLiteral("Non");
    if (bytes.data()) {
        if (bytes == "Oui")
            return oui;
        if (bytes == "Non")
            return non;
    }
    return textOf(bytes);
}

// Starts `reading` with `arguments`, then runs `meanwhile` on this thread, also when the
// start fails: the caller's work beside the reading is done either way.
template <typename... Arguments>
void startReading(std::optional<BackgroundRows>& reading, const std::function<void()>& meanwhile,
                  Arguments&&... arguments) {
    try {
        reading.emplace(std::forward<Arguments>(arguments)...);
    } catch (...) {
        if (meanwhile)
            meanwhile();
        throw;
    }
    if (meanwhile)
        meanwhile();
}

// Makes the rows of the batches `reading` hands out, as the list shows them. The first
// row that cannot be read ends the list with its error, and the rows before it stay: a
// row left out by the dates does not count, whatever its block holds.
void makeRows(BackgroundRows& reading, bool betweenDates, const DateSpan& span,
              const MoneyFormat& money, QList<ListRow>& rows) {
    SharedTexts dates;
    SharedTexts customers;
    while (BackgroundRows::Batch* batch = reading.next()) {
        for (qsizetype i = 0, count = batch->rowCount(); i < count; ++i) {
            QString dat = dates.text(batch->cell(i, datColumn));
            if (betweenDates) {
                if (!span.contains(requireDateText(dat)))
                    continue;
            }
            if (const std::exception_ptr error = batch->totalError(i))
                std::rethrow_exception(error);
            ListRow row(documentColumnCount);
            row[at(DocumentColumn::Num)] = textOf(batch->cell(i, numColumn));
            row[at(DocumentColumn::Dat)] = std::move(dat);
            row[at(DocumentColumn::Customer)] = customers.text(batch->cell(i, customerColumn));
            row[at(DocumentColumn::Printed)] = flagOf(batch->cell(i, printedColumn));
            row[at(DocumentColumn::PaidOrInvoiced)] = flagOf(batch->cell(i, flagColumn));
            row[at(DocumentColumn::Total)] = getcurstring(batch->total(i), money);
            rows.append(std::move(row));
        }
        if (const std::exception_ptr failure = batch->failure())
            std::rethrow_exception(failure);
    }
}

// Whether every row of the early reading was made, and the file is still as it was
// when that reading began.
bool madeFromEarlyList(EarlyList& early, bool betweenDates, const DateSpan& span,
                       const MoneyFormat& money, QList<ListRow>& rows) {
    bool made = true;
    try {
        makeRows(early.rows(), betweenDates, span, money, rows);
    } catch (const Error&) {
        made = false;
    }
    return early.unchanged() && made;
}

// Number, date, customer and the two flags as stored, then the total recomputed from
// the line items. The query is stepped and the totals computed on a second thread while
// this one makes the rows; `meanwhile` runs here once that has started (or failed to).
// The rows of an early reading of the same statement on the same file are taken as they
// are, unless the file changed since it began or it met an error: the list is then read
// again here, so that what it shows and any message are this connection's.
void readDocuments(db::Connection& dqd, const QString& sql, bool betweenDates, const DateSpan& span,
                   const MoneyFormat& money, QList<ListRow>& rows,
                   const std::function<void()>& meanwhile, EarlyList* early) {
    const bool stopAtUnreadableTotal = !betweenDates;
    std::function<void()> afterStart = meanwhile;
    if (early && early->reads(dqd.path(), sql, stopAtUnreadableTotal)) {
        if (meanwhile)
            meanwhile();
        afterStart = nullptr; // done already
        const qsizetype before = rows.size();
        if (madeFromEarlyList(*early, betweenDates, span, money, rows))
            return;
        rows.resize(before);
    }
    std::optional<BackgroundRows> reading;
    startReading(reading, afterStart, dqd, sql, documentQueryColumns, stopAtUnreadableTotal);
    makeRows(*reading, betweenDates, span, money, rows);
}

// The statements of the two document lists; the quotes have no payment filter.
QString invoiceListQuery(const DocumentChoices& choices) {
    // Two blanks before FROM on purpose: the statement is kept as it has always been sent.
    QString sql =
        QStringLiteral("SELECT Num, Dat, Customer, Printed, Paid, Total, Articles  FROM ") +
        db::tables::invoices + QStringLiteral(" Where ");
    if (choices.period != betweenTwoDates)
        sql += getfilter1(choices.period, choices.today) + QStringLiteral(" AND ");
    return sql + getfilter2(choices.filter) + QLatin1Char(';');
}

QString quoteListQuery(const DocumentChoices& choices) {
    // Two blanks before FROM on purpose: the statement is kept as it has always been sent.
    const QString select =
        QStringLiteral("SELECT Num, Dat, Customer, Printed, Invoiced, Total, Articles  FROM ") +
        db::tables::quotes;
    if (choices.period == betweenTwoDates)
        return select + QStringLiteral(";");
    return select + QStringLiteral(" Where ") + getfilter1(choices.period, choices.today) +
           QLatin1Char(';');
}

// Whether the UTF-8 `text`, with A to Z folded, contains `folded` (UTF-8, already
// folded). Bytes of other characters are never in A to Z, and UTF-8 matches only on
// character boundaries, so this is the same test as on the decoded texts.
bool containsFoldedUtf8(QByteArrayView text, QByteArrayView folded) {
    const qsizetype n = folded.size();
    if (n == 0)
        return true;
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; };
    const char* t = text.data();
    const char* f = folded.data();
    for (qsizetype i = 0, last = text.size() - n; i <= last; ++i) {
        if (fold(t[i]) != f[0])
            continue;
        qsizetype k = 1;
        while (k < n && fold(t[i + k]) == f[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

// `text` as a LIKE pattern matching it anywhere, its wildcards and escape character
// escaped with a backslash.
QByteArray likeAnywhere(const QByteArray& text) {
    QByteArray pattern;
    pattern.reserve(text.size() + 2);
    pattern += '%';
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    return pattern;
}

// The text up to the first CR or LF, from its UTF-8 bytes.
QString firstLineUtf8(QByteArrayView bytes) {
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    return bytes.data() ? QString::fromUtf8(bytes.first(end)) : QString();
}

// `columns` are the key, the filtered name, the third and fourth columns; `table` and
// `key` name the table and its key. The filter narrows the rows in the query (LIKE
// folds A to Z too, and the engine then sorts only the rows kept); each row kept is
// checked again on its bytes, so the rule holds even with an engine whose LIKE would
// fold more letters. Nothing is decoded for a row that is left out. The query runs on a
// second thread; `meanwhile` runs here once it has started (or failed to).
void readCatalogue(db::Connection& dqd, const QString& columns, const QString& table,
                   const QString& name, const QString& key, const QString& filter,
                   bool firstLineOfThird, QList<ListRow>& rows,
                   const std::function<void()>& meanwhile) {
    const QByteArray folded = foldedAz(trimmedFilter(filter)).toUtf8();
    const bool filtering = !folded.isEmpty();
    // LIKE reads its pattern up to a NUL character: such a filter is left to the
    // byte check alone.
    const bool inQuery = filtering && !folded.contains('\0');
    // Two blanks before FROM on purpose: the statement is kept as it has always been sent.
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral("  FROM ") + table;
    if (inQuery)
        sql += QStringLiteral(" WHERE ") + name + QStringLiteral(" LIKE ?1 ESCAPE '\\'");
    sql += QStringLiteral(" ORDER BY ") + key + QStringLiteral(" COLLATE NoCase;");
    std::optional<BackgroundRows> reading;
    startReading(reading, meanwhile, dqd, sql,
                 BackgroundRows::Columns{int(catalogueColumnCount), BackgroundRows::noBlock}, false,
                 BackgroundRows::Totals::SecondThread,
                 inQuery ? QList<QByteArray>{likeAnywhere(folded)} : QList<QByteArray>{});
    while (BackgroundRows::Batch* batch = reading->next()) {
        for (qsizetype i = 0, count = batch->rowCount(); i < count; ++i) {
            if (filtering && !containsFoldedUtf8(batch->cell(i, 1), folded))
                continue;
            // The query reads the four columns in the list's order.
            ListRow row;
            row.reserve(catalogueColumnCount);
            row.append(textOf(batch->cell(i, 0)));
            row.append(textOf(batch->cell(i, 1)));
            row.append(firstLineOfThird ? firstLineUtf8(batch->cell(i, 2))
                                        : textOf(batch->cell(i, 2)));
            row.append(textOf(batch->cell(i, 3)));
            rows.append(std::move(row));
        }
        if (const std::exception_ptr failure = batch->failure())
            std::rethrow_exception(failure);
    }
}

} // namespace

void Selecting(db::Connection& dqd, const DocumentChoices& choices, const MoneyFormat& money,
               QList<ListRow>& rows, const std::function<void()>& meanwhile, EarlyList* early) {
    readDocuments(dqd, invoiceListQuery(choices), choices.period == betweenTwoDates, choices.span,
                  money, rows, meanwhile, early);
}

void readquotes(db::Connection& dqd, const DocumentChoices& choices, const MoneyFormat& money,
                QList<ListRow>& rows, const std::function<void()>& meanwhile, EarlyList* early) {
    readDocuments(dqd, quoteListQuery(choices), choices.period == betweenTwoDates, choices.span,
                  money, rows, meanwhile, early);
}

std::unique_ptr<EarlyList> readAhead(const QString& path, Folder folder,
                                     const DocumentChoices& choices) {
    if (!isDocumentFolder(folder))
        return nullptr;
    const QString sql =
        folder == Folder::Invoices ? invoiceListQuery(choices) : quoteListQuery(choices);
    return std::make_unique<EarlyList>(path, sql, documentQueryColumns,
                                       choices.period != betweenTwoDates);
}

void ReadCustomers(db::Connection& dqd, const QString& filter, QList<ListRow>& rows,
                   const std::function<void()>& meanwhile) {
    readCatalogue(dqd, QStringLiteral("Account, Customer, Address, Tel"), db::tables::customers,
                  QStringLiteral("Customer"), QStringLiteral("Account"), filter, true, rows,
                  meanwhile);
}

void readarticles(db::Connection& dqd, const QString& filter, QList<ListRow>& rows,
                  const std::function<void()>& meanwhile) {
    readCatalogue(dqd, QStringLiteral("Code, Description, Price, Quantity"), db::tables::articles,
                  QStringLiteral("Description"), QStringLiteral("Code"), filter, false, rows,
                  meanwhile);
}

bool foldedContains(const QString& text, const QString& filter) {
    return containsFolded(text, foldedAz(filter));
}

QString firstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))
            return text.left(i);
    }
    return text;
}

} // namespace vantrel::lists
