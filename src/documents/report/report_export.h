#pragma once
// The export formats of the preview beside the painter's own (PDF, PNG) and
// HTML: a spreadsheet (XLSX), a rich-text document of positioned frames
// (RTF) and GIF images. Each walks the same primitives the painter paints.
// Every file goes under a temporary name first and is renamed into place, so
// a failure leaves no half-written output; faults come as ReportError naming
// the file.

#include "documents/report/prepared.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velta::report {

enum class ExportFormat { Pdf, Html, Xlsx, Png, Rtf, Gif, Prepared };

struct ExportChoice {
    ExportFormat format;
    QString description; // as the file chooser shows it
    QString suffix;      // without the dot
};
// The formats in the order the preview's export menu lists them.
const std::vector<ExportChoice>& exportChoices();

// A spreadsheet of one sheet: the pages one below the other with a page
// break between them, every text in the cells its rectangle covers (merged),
// fills as cell backgrounds, horizontal and vertical lines as cell borders,
// pictures where they stand. Texts stay texts: a number keeps its display format.
void writeXlsx(const PreparedReport& report, const QString& path);
// One section per page; every text is a frame at its place on the page with
// its font, lines and fills are drawing shapes, pictures are PNG frames.
void writeRtf(const PreparedReport& report, const QString& path);
// One image per page in format "PNG" or "GIF". A single page is written to
// path itself; more pages go beside it as name_001.ext, name_002.ext... A
// failure removes the pages already written. Returns the files.
QStringList writePageImages(const PreparedReport& report, const QString& path, const char* format,
                            int dpi = 150);

// Writes report in format to path (Prepared: the program's .fp3); returns the files written.
QStringList exportReport(const PreparedReport& report, ExportFormat format, const QString& path);

} // namespace velta::report
