#pragma once
// Reads a report template in the .fr3 layout as the original engine's
// versions wrote it: UTF-8 or Windows-1251 bytes (whatever the declaration
// says), raw control bytes, attribute names in any case, numbers with a comma
// or a full stop, enumerations by name or ordinal, omitted defaults, datasets
// and variables as child elements or as hex property data. Objects it does
// not know keep their class name and rectangle. The band tree is built before
// the report is returned.

#include "documents/report/report_model.h"

#include <QByteArray>
#include <QString>

namespace velta::report {

// Bytes to text: a UTF-8 byte order mark is dropped; text that is not valid
// UTF-8 is Windows-1251. C0 control characters other than tab, CR and LF
// become spaces, as no XML reader accepts them.
QString decodeTemplateBytes(const QByteArray& bytes);

// Throws ReportError naming fileName (and the line) when the text is not a
// report template.
Report readFr3(const QByteArray& bytes, const QString& fileName);
Report loadFr3File(const QString& path);

// A number written with either decimal separator; fallback when it is none.
double parseFr3Number(const QString& text, double fallback);

// Builds the band tree of a page from the vertical order of its bands: group
// headers chained onto the data band below them, group footers onto the
// nearest open group header above, headers and footers onto the adjacent
// data band, detail levels under the nearest data band one level up.
void buildBandTree(Page& page);

} // namespace velta::report
