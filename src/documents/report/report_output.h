#pragma once
// Output of prepared pages. One routine paints a page with QPainter for
// every device (preview, printer, PDF, images); HTML is written from the same
// primitives. Every file is written to a temporary file first and renamed
// into place, so a failure leaves no half-written output.

#include "documents/report/prepared.h"

#include <QImage>
#include <QString>

class QPainter;

namespace velta::report {

// Paints page so that one template pixel (96 dpi) is scale device units;
// deviceDpi is the painter's device resolution (fonts keep their size).
void paintPage(QPainter& painter, const PreparedPage& page, double scale, double deviceDpi);

// The page on white at dpi dots per inch.
QImage renderPageImage(const PreparedPage& page, int dpi);

// Throw ReportError naming the file when it cannot be written.
void writePdf(const PreparedReport& report, const QString& path);
// One PNG per page, page_001.png... in folder (created when missing); returns the files.
QStringList writePng(const PreparedReport& report, const QString& folder, int dpi = 150);
void writeHtml(const PreparedReport& report, const QString& path);

} // namespace velta::report
