#pragma once
// The Calculate command over the databases: the estimate is read from the
// estimates database, the catalogue rows its collections need are read in
// set queries, the calculation runs on the structs and the result is written
// back inside one savepoint and committed. On a formula error or a sum that
// is no number or too large to store (CalcError, naming the section and the
// formula or the value; raised before anything is written) or a database
// error (fb::Error) the estimate's rows stay exactly as they were and the
// error is thrown on.

#include "calc/calc_context.h"
#include "calc/model.h"

#include <QString>

#include <functional>

namespace velta::data {
class Database;
class SqlExecutor;
class TDM4;
} // namespace velta::data

namespace velta::calc {

class EstimateStore;

// One stored estimate. Returns false when no estimate has the key.
bool CalculateEstimate(EstimateStore& store, data::SqlExecutor& catalogue, int idCost,
                       const CalcSettings& settings, const Evaluator& evaluate = defaultEvaluator());

// The command of the main window and the parameter editor on the estimate
// current in TbCost. Does nothing and returns false when there is none.
// Pending edits of the visible estimate lists are posted first, so the
// calculation sees them and a later post cannot write stale sums back.
// Afterwards the estimate row is re-read, the visible collection, section,
// parameter and value-line lists (and the batch cursors over the same tables
// that are open) are reloaded, and the rows current before are current again
// by their keys; a value line, whose key a rebuild may hand to another line,
// is found first by what it prices (kind, effect, parameter kind, price row,
// index coefficient), then by its key, then by its place.
// The settings are read from velta.ini of workingFolder at every call.
bool CalculateCurrentEstimate(data::TDM4& dm, const QString& workingFolder);
// The same with the settings given.
bool CalculateCurrentEstimate(data::TDM4& dm, const CalcSettings& settings,
                              const Evaluator& evaluate = defaultEvaluator());

// The parameter editor's two runs of the engine on the current estimate, with the same posting,
// reloading and finding again as the command: before it opens, the header's area, perimeter and
// counts copied into the parameter values (ApplyHeaderQuantities); when it closes, the value lines
// and the totals once, with neither the set-up nor the general provisions nor a second pass.
bool ApplyHeaderQuantitiesToCurrentEstimate(data::TDM4& dm);
bool RecalculateCurrentEstimateOnce(data::TDM4& dm, const QString& workingFolder);

// The steps run on the loaded estimate by the three commands above.
using EstimateStep = std::function<void(Estimate&, const CalcContext&)>;
bool RunOnCurrentEstimate(data::TDM4& dm, const CalcSettings& settings, const EstimateStep& step,
                          const Evaluator& evaluate = defaultEvaluator());

} // namespace velta::calc
