#pragma once
// Printing prepared pages: the painter routine of the preview and the
// exports, on a printer, each page in its own paper size.

#include "documents/report/prepared.h"

class QPrinter;

namespace velta::docwin {

// Prints the pages of the printer's page range when one was chosen, else all; returns
// the number of pages printed. Throws report::ReportError when the printer
// cannot be started.
int printReport(const report::PreparedReport& report, QPrinter& printer);

} // namespace velta::docwin
