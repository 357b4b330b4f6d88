#pragma once

#include <QString>

namespace vantrel::db {

class Connection;

// The tables that hold the company's, the customers' and the invoices' legal data, kept
// beside the older tables and keyed by their keys, so that a file without them (or
// without some of their rows) still opens and works, and a file that has them still
// opens in a build that does not know them. Every column is text.
inline const QString companyLegalTable = QStringLiteral("CompanyLegal30");
inline const QString customersLegalTable = QStringLiteral("CustomersLegal30");
inline const QString invoicesLegalTable = QStringLiteral("InvoicesLegal30");

// The CREATE TABLE IF NOT EXISTS statement of one of the three tables.
QString legalTableStatement(const QString& table);

// Creates the three tables where they are missing. A connection that cannot write
// (a file opened read-only) is left as it is: its readers find no table and take the
// defaults.
void createLegalTables(Connection& dqd);

// Creates that one table when it is missing, before a writer uses it.
void ensureLegalTable(Connection& dqd, const QString& table);

// True when the file holds that table; readers take a missing table for a missing row.
bool tableExists(Connection& dqd, const QString& table);

} // namespace vantrel::db
