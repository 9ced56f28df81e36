#include "docwin/print_report.h"

#include "documents/report/report_model.h"
#include "documents/report/report_output.h"

#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace velta::docwin {

int printReport(const report::PreparedReport& report, QPrinter& printer) {
    // Only a range the user chose limits the pages; "all pages" (or the printer's other choices) prints all.
    const QPageRanges ranges =
        printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    std::vector<size_t> pages;
    for (size_t i = 0; i < report.pages.size(); ++i)
        if (ranges.isEmpty() || ranges.contains(int(i) + 1))
            pages.push_back(i);
    if (pages.empty())
        return 0;
    // The pages are laid out to the paper's edge: the printer's own margins are not added.
    printer.setFullPage(true);
    QPainter painter;
    for (size_t n = 0; n < pages.size(); ++n) {
        const report::PreparedPage& page = report.pages[pages[n]];
        // The size as laid out, wider than high for a landscape page, as the PDF has it.
        const QPageLayout layout(QPageSize(page.sizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                 QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        printer.setPageLayout(layout);
        if (n == 0) {
            if (!painter.begin(&printer))
                throw report::ReportError(
                    QStringLiteral("Не вдається почати друк на принтері %1").arg(printer.printerName()));
        } else {
            printer.newPage();
        }
        const double dpi = printer.resolution();
        report::paintPage(painter, page, dpi / 96.0, dpi);
    }
    painter.end();
    return int(pages.size());
}

} // namespace velta::docwin
