#pragma once
// How the parameter editor shows a parameter value and reads it back, by the format of its
// parameter kind (TypeParameter.ID_TypeValue): the text of a stored value, the fixed entries of
// the drop-down list, the value list of the catalogue (ServiceParam.ListParam) whose lines stand
// for the values, and the reading of what the user typed or chose. No database and no widgets.
//
// Reading is strict where the text is a number: "12a" or "1:50x0" are refused with a message and
// the stored value stays, instead of being guessed into some other number. A text taken from the
// row's own drop-down list is always read, by the tolerant readers the lists were written for.

#include <QString>
#include <QStringList>

#include <optional>

namespace velta::estimates {

// Formats of parameter kinds, as the catalogue codes them.
namespace param_format {
inline constexpr int Fraction = 0;
inline constexpr int Whole = 1;
inline constexpr int Logical = 2;
inline constexpr int Money = 3;
inline constexpr int Category = 4;
inline constexpr int Scale = 5;
inline constexpr int AccuracyClass = 6;
inline constexpr int TraverseAccuracy = 7;
inline constexpr int AreaSqM = 8;
inline constexpr int AreaHa = 9;
inline constexpr int AreaThousandHa = 10;
inline constexpr int PerimeterM = 11;
inline constexpr int PerimeterKm = 12;
inline constexpr int AreaMillionHa = 13;
inline constexpr int CountObjects = 14;
inline constexpr int CountPoints = 15;
inline constexpr int Percent = 16;
inline constexpr int SumField = 17;
inline constexpr int SumCameral = 18;
inline constexpr int SumEstimate = 19;
} // namespace param_format

// The text of a stored value (nullopt: NULL) by the kind's format. A variable coefficient shows
// the general decimal text whatever its format.
QString ParamDisplayText(int format, bool variableCoefficient, std::optional<double> value);

// The lines of a ListParam text: cut at line breaks, each trimmed, empty ones dropped.
QStringList ListParamLines(const QString& listParam);
// The line of the value list standing for a value: the first that begins with the value's general
// text followed by no further digit or decimal mark (so 1 is not shown as "10 - ..."); empty when
// none does.
QString ListParamLine(const QString& listParam, double value);

// The entries the format adds to a drop-down list already holding `entries` (the scale only
// adds its entries to an empty list; the logical format replaces the list).
QStringList WithFormatEntries(int format, const QStringList& entries);

// What a typed or chosen text gives.
struct ParamReading {
    bool ok = true;
    // ok: the value to store; nullopt for the sums, which are never read back (the stored value
    // stays).
    std::optional<double> value;
    QString message; // not ok: why the text is refused
};
// Reads the text of a row back: an ordinary row by its format, after trimming and cutting at the
// first blank ("2 - середня" reads as 2, "II (друга)" as II); a variable coefficient as a number
// of the whole text. An empty text reads as 0. `entries` are the row's drop-down entries.
ParamReading ReadParamText(int format, bool variableCoefficient, const QString& text,
                           const QStringList& entries = {});

// The six contract prices offered for an estimate sum, formatted "0.00": its integer part, the
// integer part of a tenth and of a hundredth times 10 and 100, and the sum taken to the nearest
// whole, tenth and hundredth (halves to even).
QStringList PriceSuggestions(double sumFull);

} // namespace velta::estimates
