/*
 * Checks, without writing anything, whether a file already has the current layout. Each of the
 * eight current tables is looked up by name in the engine's catalogue, stopping at the first one
 * missing. The version stamp must then exist and differ from the previous generation's.
 */
#include "db/schema_state.h"

#include "db/schema.h"

#include <QStringList>

namespace vantrel::db {

bool schemaIsCurrent(Connection& dqd) {
    static const QStringList tables = {
        QStringLiteral("Invoices15"), QStringLiteral("Settings15"),
        QStringLiteral("Articles15"), QStringLiteral("Customers15"),
        QStringLiteral("Quotes15"),   QStringLiteral("Informations20"),
        QStringLiteral("Footer25"),   QStringLiteral("VerInfo"),
    };
    // Table names are matched as the engine matches them, without regard to case.
    for (const QString& table : tables) {
        const QString sql =
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='%1' "
                           "COLLATE NOCASE;")
                .arg(table);
        if (!dqd.scalar(sql))
            return false;
    }
    const std::optional<QString> stamp = dqd.scalar(QStringLiteral("SELECT * From VerInfo"));
    // A stamp query that gives no value fails the check, just as the previous generation's stamp
    // does.
    return stamp && *stamp != previousVersion;
}

} // namespace vantrel::db
