#pragma once
// The estimate search behind the search window "Пошук", its "Продовжити" and `velta2-cli search`:
// twelve criteria over the columns of Cost, the result set QbSelect, its totals and the step
// through the found estimates.
//
// A criterion is active when its text, trimmed, is not empty. A text criterion finds the estimates
// whose column contains the text as typed (the database's LIKE, so case matters and % and _ keep
// their LIKE meaning); a date or area criterion holds one value or a range "a-b", either end of
// which may be left out ("01.03.2026-" is from that day on, "-5000" up to 5000 m²). Every value goes
// to the database as a parameter of the statement, never as a piece of its text, and a date or an
// area that cannot be read is refused here with a message naming the row, before anything is run.
//
// The found estimates are ordered by the column of the last active criterion (by ID_Cost when none
// is active); estimates equal in that column follow in the order of their keys.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <memory>
#include <stdexcept>

class QObject;

namespace velta::data {
class Dataset;
class SqlExecutor;
} // namespace velta::data

namespace velta::calc {

enum class CostSearchKind { Contains, Date, Area };

struct CostSearchField {
    const char* caption; // the row's caption in the search form
    const char* column;  // the Cost column it is compared with
    CostSearchKind kind;
};

inline constexpr int kCostSearchFieldCount = 12;
// The twelve rows of the search form, in order.
const std::array<CostSearchField, kCostSearchFieldCount>& CostSearchFields();

// Row indexes of the criteria the command line and the tests name.
namespace search_row {
inline constexpr int Number = 0;
inline constexpr int Customer = 1;
inline constexpr int Address = 2;
inline constexpr int CustomerAddress = 3;
inline constexpr int Agreement = 4;
inline constexpr int Date = 5;
inline constexpr int Area = 6;
inline constexpr int TypePrivate = 7;
inline constexpr int TypeUses = 8;
inline constexpr int TypeTake = 9;
inline constexpr int DateFinish = 10;
inline constexpr int PaymentDate = 11;
} // namespace search_row

// The criteria texts as typed, one per row of the form.
struct CostSearchCriteria {
    std::array<QString, kCostSearchFieldCount> texts;
};

// A criterion that cannot be searched for, with the text the user reads.
class CostSearchError : public std::runtime_error {
public:
    explicit CostSearchError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The statement of a search and its parameter values. Throws CostSearchError for a date or an
// area that cannot be read.
struct CostSearchQuery {
    QString sql;
    QVariantMap params;
};
CostSearchQuery BuildCostSearchQuery(const CostSearchCriteria& criteria);

struct CostSearchTotals {
    int count = 0;
    double areaHa = 0; // the found areas in hectares
    double sum = 0;    // Sum_Real where the estimate has a contract price, Sum_Full otherwise
};

// The three status panels: "Кількість:", "Площа, га:" and "Сума, грн:", each followed by its value
// when there are totals (the area to four decimals, the sum to two, halves to even, in general
// decimal text with the user's separator).
QStringList CostSearchPanelTexts(const CostSearchTotals* totals);
// The three panels on one line, separated by tabs.
QString CostSearchTotalsLine(const CostSearchTotals& totals);

// The result set QbSelect over the estimates database: every column of Cost and the calculated
// "S", the area in hectares.
std::unique_ptr<data::Dataset> MakeCostSearchDataset(data::SqlExecutor& estimates, QObject* parent = nullptr);

// Search: closes `found`, reads the criteria (a CostSearchError leaves it closed), opens it on the
// matching estimates and returns their totals. A database error propagates with `found` closed.
CostSearchTotals SearchCosts(data::Dataset& found, const CostSearchCriteria& criteria);
// The totals of the rows `found` holds.
CostSearchTotals CostSearchTotalsOf(const data::Dataset& found);

// Step: when `found` is open and not empty, makes the estimate of its current row current in
// `costs` (located by ID_Cost) and moves `found` to its next row, or back to the first after the
// last, so that successive steps visit the results in order and wrap around. The key of the
// estimate stepped to, or 0 when there was nothing to step through; an estimate that `costs` does
// not show (its filter hides it, or it was deleted since) is stepped over without moving `costs`.
qint64 StepCostSearch(data::Dataset& found, data::Dataset& costs);

} // namespace velta::calc
