#pragma once

#include "core/money.h"
#include "lists/folders.h"
#include "lists/periods.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace vantrel::db {
class Connection;
}

namespace vantrel::lists {

// One row of the main list, its cells in column order; the first cell is the key.
using ListRow = QStringList;

// The choices that narrow a document list.
struct DocumentChoices {
    int period = 0; // index in periodEntries()
    int filter = 0; // index in filterEntries(); invoices only
    DateSpan span;  // for "Entre deux dates"
    QDate today;
};

class EarlyList;

// The loaders append to `rows` as they go: when the engine or a conversion fails, the
// error is thrown and the rows read so far stay in `rows`.

// The invoice list: number, date, customer, printed, paid, and the total recomputed
// from the line items as money text. The connection is stepped on a second thread
// while this one makes the rows; `meanwhile`, when given, runs on this thread once the
// reading has started (or has failed to), before any row is made: the caller can drop
// its previous list there, beside the reading. It must not use the connection. When
// `early` is the reading of this same list from the connection's file (readAhead), its
// rows are taken, unless the file changed since it began.
void Selecting(db::Connection& dqd, const DocumentChoices& choices, const MoneyFormat& money,
               QList<ListRow>& rows, const std::function<void()>& meanwhile = {},
               EarlyList* early = nullptr);
// The quote list, the same with the invoiced flag in the fifth column.
void readquotes(db::Connection& dqd, const DocumentChoices& choices, const MoneyFormat& money,
                QList<ListRow>& rows, const std::function<void()>& meanwhile = {},
                EarlyList* early = nullptr);

// Starts reading the document list `folder` shows with `choices` from the file at
// `path`, on a connection of its own, for a later Selecting or readquotes to take. Null
// for the customers and articles. A file that cannot be read is left to the window's
// own opening, which tells why.
std::unique_ptr<EarlyList> readAhead(const QString& path, Folder folder,
                                     const DocumentChoices& choices);

// The customer list (account, name, first address line, telephone) and the article
// list (code, description, price, stock), in key order, narrowed to the rows whose name
// or description contains the trimmed filter text with only A to Z folded to a to z.
// Read on a second thread as the document lists are, with `meanwhile` run the same way.
void ReadCustomers(db::Connection& dqd, const QString& filter, QList<ListRow>& rows,
                   const std::function<void()>& meanwhile = {});
void readarticles(db::Connection& dqd, const QString& filter, QList<ListRow>& rows,
                  const std::function<void()>& meanwhile = {});

// The folding rule of the catalogue filters.
bool foldedContains(const QString& text, const QString& filter);
// The text up to the first CR or LF.
QString firstLine(const QString& text);

} // namespace vantrel::lists
