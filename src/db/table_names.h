#pragma once

#include <QString>

// The names of the tables a company file holds. They are part of the file format: files
// written by every earlier version use them, so they never change.
namespace vantrel::db::tables {

inline const QString invoices = QStringLiteral("Invoices15");
inline const QString quotes = QStringLiteral("Quotes15");
inline const QString customers = QStringLiteral("Customers15");
inline const QString articles = QStringLiteral("Articles15");
inline const QString settings = QStringLiteral("Settings15");
inline const QString informations = QStringLiteral("Informations20");
inline const QString footer = QStringLiteral("Footer25");
// The one-row table that holds the format stamp of the file.
inline const QString version = QStringLiteral("VerInfo");

// The tables of the previous generation of files, read once by the upgrade.
inline const QString previousInvoices = QStringLiteral("Invoices");
inline const QString previousQuotes = QStringLiteral("Quotes");
inline const QString previousCustomers = QStringLiteral("Customers");
inline const QString previousArticles = QStringLiteral("Articles");
inline const QString previousSettings = QStringLiteral("Settings");

// Makes the stamp's table where it is missing; a new file is stamped right after.
inline const QString createVersionTable =
    QStringLiteral("CREATE TABLE IF NOT EXISTS ") + version + QStringLiteral(" (VerNum Text);");

} // namespace vantrel::db::tables
