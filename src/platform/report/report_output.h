#pragma once

#include "platform/report/report.h"

#include <QFont>

class QPagedPaintDevice;

namespace vantrel::report {

// The Qt font of a report font, as the painting uses it.
QFont qtFont(const Font& font);
// A memo's text with every line break made a line feed, as the painting wraps it.
QString memoLines(QString text);

// The one painting routine of paper and PDF: every page of the report in order on the
// device, positions measured from the paper's top-left corner, fonts in points. A text
// too wide for its element ends in "…" rather than running into its neighbour.
// Throws ReportError naming `deviceName` (the report's own name when empty) when the
// device cannot be painted on.
void paintReport(const Report& report, QPagedPaintDevice& device,
                 const QString& deviceName = QString());

// The report as a PDF file: real text in embedded fonts, the report's title and
// creator as document information. The file is written beside its final name and only
// then put in place, so a failed export keeps what was there. Throws ReportError
// naming the file when it cannot be written.
void writePdf(const Report& report, const QString& pdfPath);

// The same PDF held in memory, for a step that transforms it before anything is
// written to disk.
QByteArray pdfData(const Report& report);

} // namespace vantrel::report
