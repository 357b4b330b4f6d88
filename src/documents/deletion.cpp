/*
 * Deletes the selected row of one of the four lists and supplies the question asked before doing
 * so. A single DELETE removes the row from the folder's table, keyed by number, account or code.
 * For invoices and customers, their legal rows are deleted afterwards.
 */
#include "documents/deletion.h"

#include "catalogue/customer_identity.h"
#include "core/sql_quote.h"
#include "db/connection.h"
#include "db/table_names.h"
#include "documents/invoice_legal.h"

namespace vantrel::documents {

QString deletionQuestion(lists::Folder folder) {
    switch (folder) {
    case lists::Folder::Quotes:
        return QStringLiteral("Êtes-vous sûr de vouloir supprimer le devis sélectionné ?");
    case lists::Folder::Invoices:
        return QStringLiteral("Êtes-vous sûr de vouloir supprimer la facture sélectionnée ?");
    case lists::Folder::Customers:
        return QStringLiteral("Êtes-vous sûr de vouloir supprimer le client sélectionné ?");
    case lists::Folder::Articles:
        return QStringLiteral("Êtes-vous sûr de vouloir supprimer l'article sélectionné ?");
    }
    // A folder value outside the four cases gets an empty question.
    return {};
}

void deleteByKey(db::Connection& dqd, lists::Folder folder, const QString& key) {
    // The table of each folder, in the folders' order, with the column that keys its rows.
    static const struct {
        // References to the shared table-name constants, so the static table always names the same
        // tables as the rest of the program.
        const QString& table;
        const char* key;
    } rows[] = {{db::tables::quotes, "Num"},
                {db::tables::invoices, "Num"},
                {db::tables::customers, "Account"},
                {db::tables::articles, "Code"}};
    // The folder's integer value picks the entry directly; no bound is checked here.
    const auto& row = rows[int(folder)];
    // For an invoice, this reads DELETE FROM Invoices15 WHERE Num='…', with the key passed through
    // gvs before it is placed between the quotes.
    dqd.exec(QStringLiteral("DELETE FROM ") + row.table + QStringLiteral(" WHERE ") +
             QLatin1String(row.key) + QStringLiteral("='") + gvs(key) + QStringLiteral("';"));
    // The legal rows go with the invoice or the customer they belong to.
    if (folder == lists::Folder::Invoices)
        deleteInvoiceLegal(dqd, key);
    else if (folder == lists::Folder::Customers)
        catalogue::deleteCustomerIdentity(dqd, key);
}

} // namespace vantrel::documents
