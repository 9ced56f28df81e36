#include "documents/report/prepared_find.h"

namespace velta::report {

namespace {

bool holds(const Primitive& p, const QString& text) {
    if (p.kind != Primitive::Kind::Text)
        return false;
    for (const QString& line : p.lines)
        if (line.contains(text, Qt::CaseInsensitive))
            return true;
    // A phrase may run over a line break of the report.
    return p.lines.size() > 1 && p.lines.join(QLatin1Char(' ')).contains(text, Qt::CaseInsensitive);
}

} // namespace

std::optional<TextHit> findText(const PreparedReport& report, const QString& text,
                                std::optional<TextHit> after) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty() || report.pages.empty())
        return std::nullopt;
    const int pages = int(report.pages.size());
    int startPage = 0, startItem = 0;
    if (after && after->page >= 0 && after->page < pages) {
        startPage = after->page;
        startItem = after->item + 1;
    }
    // Every page once from the start position, then the start page's items before it.
    for (int step = 0; step <= pages; ++step) {
        const int page = (startPage + step) % pages;
        const auto& items = report.pages[size_t(page)].items;
        const int from = step == 0 ? startItem : 0;
        const int to = step == pages ? std::min(startItem, int(items.size())) : int(items.size());
        for (int i = from; i < to; ++i)
            if (holds(items[size_t(i)], wanted))
                return TextHit{page, i};
    }
    return std::nullopt;
}

} // namespace velta::report
