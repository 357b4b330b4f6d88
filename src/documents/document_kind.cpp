/*
 * Maps a document kind to the table that stores it, and a list folder to a kind, where any folder
 * but Quotes means invoices.
 */
#include "documents/document_kind.h"

#include "db/table_names.h"

namespace vantrel::documents {

const QString& table(DocumentKind kind) {
    return kind == DocumentKind::Quote ? db::tables::quotes : db::tables::invoices;
}

DocumentKind kindOf(lists::Folder folder) {
    return folder == lists::Folder::Quotes ? DocumentKind::Quote : DocumentKind::Invoice;
}

} // namespace vantrel::documents
