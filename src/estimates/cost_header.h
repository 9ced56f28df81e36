#pragma once
// The rules of the estimate header editor TNewCost without its window: what Save does, the number
// columns of the header, the pick lists of the drop-down boxes, the automatic start and end dates
// of the work, the refresh of the area parameters, the extra fields of CostField and the file
// velta.vle with their captions.

#include "core/number_input.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace velta::core {
struct Settings;
}

namespace velta::data {
class Dataset;
class TDM4;
} // namespace velta::data

namespace velta::estimates {

inline constexpr int kExtraFieldCount = 20;
inline const QString kValueListFileName = QStringLiteral("velta.vle");

// The eight fields edited through editable drop-down lists, in the editor's order.
const QStringList& PickListFields();
// The kinds listed first in a field's pick list ("Форма власності", "Умови надання").
QStringList FixedKinds(const QString& field);
// A field's pick list: its fixed kinds, then the values earlier estimates hold in it (listed only
// when the column has at least two distinct values, empty ones skipped).
QStringList PickList(data::TDM4& dm, const QString& field);
// The previous values of extra field i (1 to 20) among all estimates, by the same rule.
QStringList ExtraFieldPickList(data::TDM4& dm, int i);
// "Field01" ... "Field20".
QString ExtraFieldName(int i);

// The number of days a contract term stands for: the integer in the text times 365 when it
// contains "рік" or "рок", else 30 when it contains "міс", else 1.
int TermDays(const QString& termin);
// On the row being edited: DateFirst from Cost_Date and DateLast from DateFirst
// and Termin, each only when its setting is on and the date is still empty.
void FillWorkDates(data::Dataset& cost, const core::Settings& settings);
// The area parameters of the sections TbCostLnk shows take the estimate's Area in their unit (m²,
// ha, thousand ha, million ha), by the calculation's own rule; other parameters are left alone.
void RefreshAreaParameters(data::TDM4& dm);
// The twenty values into the estimate's CostField row, made when it has none.
void StoreExtraFields(data::TDM4& dm, const QStringList& values);
// The twenty values of the current estimate's CostField row (empty texts when it has none).
QStringList ExtraFieldValues(data::TDM4& dm);

// One row of the value list: a caption and its value.
struct ValueRow {
    QString caption;
    QString value;
    bool operator==(const ValueRow&) const = default;
};
// The caption of a row without one: "Значення № " and the row number.
QString DefaultCaption(int i);
// velta.vle: one "caption=value" line per row, Windows-1251. Reading a missing file gives no rows.
QList<ValueRow> ReadValueList(const QString& path);
bool WriteValueList(const QString& path, const QList<ValueRow>& rows);
// On opening, the first twenty rows show the estimate's values; missing rows are added with the
// default captions. Rows beyond the twentieth stay as they are.
void MergeExtraFields(QList<ValueRow>& rows, const QStringList& values);

// The number columns of the header: areas and lengths are DOUBLE PRECISION and counts INTEGER,
// neither ever negative; sums DOUBLE PRECISION, the payment NUMERIC(16,6).
core::NumberColumn CostNumberColumn(const QString& field);

// --- Save ---

// What the header editor's inputs hold when Save is pressed.
struct CostHeaderInput {
    struct Entry {
        enum class Kind { Text, Number, Date };
        QString field;
        Kind kind = Kind::Text;
        QString text; // as the input shows it
        // Date: the day read from the text (an invalid date for an empty input); none when the
        // text is no date.
        std::optional<QDate> date;
    };
    QList<Entry> entries;                     // the bound inputs, in the window's order
    QList<std::pair<QString, QString>> picks; // the drop-down lists: field, text
    std::optional<QDate> costDate;            // the estimate's date, when its box is ticked
    QList<ValueRow> valueRows;
    int valueListHeight = 0;
};

// What Save has to tell the user.
struct SaveMessage {
    QString text;
    QString field;      // the input the user is taken back to; empty for none
    bool saved = false; // the estimate was saved all the same, only something around it failed
};

// Writes one input into the current row of TbCost (putting it in edit state); the message when
// its text is no value of its field, and the row keeps its previous value. Nothing happens
// without a current row.
std::optional<QString> WriteHeaderEntry(data::Dataset& cost, const CostHeaderInput::Entry& entry);

// "Зберегти" of the header editor, on the current row of TbCost (in insert or edit state): every
// input is written into the row, the estimate must have a number, the drop-down lists and the
// date are written, the work dates filled, the key taken from the generator, the row posted; then,
// on the saved estimate even when the list's filter hides it, the area parameters are refreshed,
// the captions written to velta.vle, the extra fields stored, the list height kept in velta.ini,
// the estimates database committed and the estimate made current. Nothing to say when all of it
// went through.
std::optional<SaveMessage> SaveCostHeader(data::TDM4& dm, const CostHeaderInput& input);

} // namespace velta::estimates
