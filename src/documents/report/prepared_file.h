#pragma once
// Save and open of a prepared report in the program's own format (file
// ending ".fp3"): XML of the pages and their primitives, pictures as PNG.
// It is not the original engine's prepared-report layout; only this program
// reads it back.

#include "documents/report/prepared.h"

#include <QString>

namespace velta::report {

// Written through a temporary file: a failure leaves no half-written file.
// Both throw ReportError naming the file.
void savePrepared(const PreparedReport& report, const QString& path);
PreparedReport openPrepared(const QString& path);

} // namespace velta::report
