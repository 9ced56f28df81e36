#pragma once
// Finding a text in prepared pages, as the preview's find command walks them:
// page by page, each page's texts in their painting order.

#include "documents/report/prepared.h"

#include <QString>

#include <optional>

namespace velta::report {

struct TextHit {
    int page = 0;
    int item = 0; // index of the text primitive in the page's items
};

// The first text primitive after `after` (or from the start when none)
// whose lines contain text, ignoring case; the search goes round to the
// start once. Nothing for an empty text or when no text holds it.
std::optional<TextHit> findText(const PreparedReport& report, const QString& text,
                                std::optional<TextHit> after = std::nullopt);

} // namespace velta::report
