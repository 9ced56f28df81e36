#pragma once
// The criteria of the estimate search as command-line options, for every command that works on
// found estimates (search, and printing a list of them). Each of the twelve criteria of the search
// window has an option taking the text as it would be typed there; a date or area criterion also
// takes its two ends as options of their own, either of which may be left out.

#include "calc/cost_search.h"

#include <QString>
#include <QStringList>

namespace velta::cli {

// Takes the search options out of args and returns the criteria they give (an option given twice:
// the last one). Throws calc::CostSearchError, with the text the user reads, for an option without
// a value or an end of a range given together with the whole criterion. The values themselves are
// read when the search runs.
calc::CostSearchCriteria takeSearchOptions(QStringList& args);

// The options for a usage line: "[--number ТЕКСТ] [--customer ТЕКСТ] ...".
QString searchOptionsUsage();

} // namespace velta::cli
