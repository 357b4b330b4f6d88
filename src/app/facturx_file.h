#pragma once

#include "output/generate_report.h"

#include <QByteArray>
#include <QString>

namespace vantrel::db {
class Connection;
}

namespace vantrel::app {

// The Factur-X file of one invoice at `destination`: its pages, laid out exactly as the
// PDF export lays them out, with its structured invoice `xml` attached. The pages are
// kept in memory; the page file goes to `pageFile`, or into a scratch folder of its
// own when none is given. The file appears whole or not at all, so a failure
// leaves whatever file was at the destination. Throws einvoicing::FacturxRefusal with
// its French text when the file cannot be assembled or written, and the layout's errors
// as they come.
void writeFacturxFile(db::Connection& dqd, const output::ReportRequest& request,
                      const QByteArray& xml, const QString& destination,
                      const QString& pageFile = {});

} // namespace vantrel::app
