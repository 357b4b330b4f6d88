#pragma once

#include "lists/folders.h"

#include <QString>

namespace vantrel::documents {

// Invoices and quotes share one layout of columns, each kind in a table of its own.
enum class DocumentKind { Invoice, Quote };

// The table that holds the documents of a kind.
const QString& table(DocumentKind kind);

// The kind a document folder holds: quotes for "Devis", invoices for every other.
DocumentKind kindOf(lists::Folder folder);

} // namespace vantrel::documents
