#pragma once
// What the commands of the price-table window do, without a window: the clipboard layouts of
// price rows (the thirteen-cell copy, the bar layout of man-days and prices, the tab layout by cell
// count), the bulk repairs (swap A and B, rotate the bound columns, clear the columns no parameter
// uses) as plain functions over rows, and the commands that apply them to a subsection's table.
//
// The commands change many rows at once, so each runs inside one savepoint: a failure part-way
// leaves the table as it was, re-read from the database, and reaches the caller as an exception
// whose text is the message to show. A completed command commits the catalogue.

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace velta::data {
class Dataset;
class TDM4;
} // namespace velta::data

namespace velta::catalogue {

// The thirteen columns of a price row in grid order (the order of the copy layout).
enum PriceColumn {
    kNumber,
    kUnit,
    kCategory,
    kParameter1,
    kParameter2,
    kParameter3,
    kParameter4,
    kParameter5,
    kParameter6,
    kA,
    kDaysA,
    kB,
    kDaysB,
    kPriceColumnCount
};

// The ServiceTbl field of each column.
const std::array<QString, kPriceColumnCount>& PriceFieldNames();
// Number, ID_Unit and ID_Category hold integers, the rest floats.
bool IsIntegerColumn(int column);

// One price row's values; an empty optional is a NULL field. In a pasted row an empty optional
// means "not set": the new row keeps its default there (its number, NULL elsewhere).
struct PriceRow {
    std::array<std::optional<double>, kPriceColumnCount> v{};
    bool operator==(const PriceRow&) const = default;
};

// --- clipboard ---

// A paste refused before any row was touched: the text is the message to show.
class PasteError : public std::runtime_error {
public:
    explicit PasteError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Limits beyond which a clipboard text is taken for something other than a price table (a file's
// bytes, a log pasted by mistake) and refused whole.
inline constexpr int kMaxPastedLines = 5000;
inline constexpr int kMaxPastedLineLength = 4000; // thirteen cells of 255 characters fit easily
inline constexpr int kMaxCellLength = 255;

// The copy layout: one line per row, thirteen values each followed by a tab, lines joined by
// CR LF with none after the last. Numbers in their general text with the current decimal
// separator; an empty field gives an empty value.
QString PriceRowsText(const std::vector<PriceRow>& rows);

// The rows a clipboard text adds, in order: the bar layout when the text holds "|", else the tab
// layout when it holds a tab or two blanks in a row, else none. Throws PasteError for text that
// is not a table at all (control bytes, too many lines, a line too long) and, in the bar layout,
// for a man-days or price part that is not a number in the current number format.
std::vector<PriceRow> ParsePriceRows(const QString& text);

// --- bulk repairs of one row ---

// A and B exchanged, DaysA and DaysB exchanged; each of the four that is 0 becomes empty.
void SwapAB(PriceRow& row);
// Parameter1..6 become Parameter2..6, Parameter1 (left) or Parameter6, Parameter1..5 (right);
// a bound that is 0 becomes empty.
void RotateLeft(PriceRow& row);
void RotateRight(PriceRow& row);

// The column roles of a subsection's parameters (ServiceParam.ID_TypeValue).
inline constexpr int kRoleCategory = 0;
// The role code of each bound column Parameter1..6.
inline constexpr std::array<int, 6> kBoundRoles{9, 1, 2, 3, 7, 8};
// Without a category role a category of 0 becomes empty; a bound column whose role no parameter
// has becomes empty whatever it holds.
void ClearUnused(PriceRow& row, const QSet<int>& roles);

// --- the commands on the current subsection's table (TbSrvTable) ---

// The rows at the given indexes of the table, in table order (the copy's rows).
std::vector<PriceRow> ReadPriceRows(const data::Dataset& table, QList<int> rows);

// "Вставити": appends the rows of the clipboard text after the current row, numbered on from it,
// posting each; all or nothing. Returns the number of rows added. Throws PasteError (nothing
// added) or the database's error (nothing added).
int PastePriceRows(data::TDM4& dm, const QString& text);

// The question before "Видалити" of a price row.
QString PriceDeleteQuestion(const QVariant& number);

// "Сохранить": posts the row being typed, if any, and commits.
void PostPriceRow(data::TDM4& dm);
// Closing the window while a row is typed or edited: the row is posted (and committed) when A or
// B is above 0, otherwise its changes are dropped (a new row with them).
void ClosePriceRow(data::TDM4& dm);

// The questions the window asks before a bulk command (none is asked of an empty table).
QString SwapQuestion();
QString RotateLeftQuestion();
QString RotateRightQuestion();
QString ClearUnusedQuestion();

// The bulk commands over every row of the table, each row posted; all or nothing.
void SwapPriceAB(data::TDM4& dm);
void RotatePriceBounds(data::TDM4& dm, bool left);
// The roles are those of the subsection's parameters (TbSrvParam).
void ClearUnusedPriceColumns(data::TDM4& dm);

} // namespace velta::catalogue
