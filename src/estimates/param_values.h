#pragma once
// A parameter value of an estimate section as text and back: what a row of the parameter editor
// shows for a stored PValue and how the text a person typed or chose is read into PValue, by the
// format of the parameter kind (TypeParameter.ID_TypeValue). The editor and velta2-cli's
// new-estimate --param read values through the same rule.
//
// Reading is strict: a text that is no value of its format ("12,5 га" cut to "12,5" reads, "abc"
// does not) is refused with a message and the stored value stays. Drop-down entries such as
// "2 - середня" or "II (друга)" read by their first word.

#include "calc/model.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace velta::estimates {

// The formats of a parameter kind, by the calculation's names.
namespace param_format = calc::format;

// How a parameter row is shown and read: by its kind's format, or, for a variable coefficient
// (CostParam.ID_TypeKof = 1), always as a plain number.
struct ParamRow {
    std::optional<int> format; // the kind's ID_TypeValue; none reads as a fraction
    bool variableCoefficient = false;
};

// The text the row shows for a stored value (empty for NULL, except a logical row: "ні").
QString ParamDisplayText(const QVariant& pValue, const ParamRow& row);

// The row's text when the catalogue gives the kind a value list (ServiceParam.ListParam, lines
// separated by CR LF): the first line, trimmed, that starts with the general text of the value as
// a whole number (so 1 finds "1 - проста" and not "10 - ..."); none when no line does or the list
// is empty, and the row shows ParamDisplayText.
std::optional<QString> ParamListText(const QString& listParam, const QVariant& pValue);
// The lines of a value list, trimmed, empty ones dropped.
QStringList ParamListLines(const QString& listParam);

struct ParamReading {
    enum class Outcome {
        Value,   // `value` is the new PValue (NULL for an empty text)
        Keep,    // a sum the calculation fills: the text is not read and PValue stays
        Refused, // `message` says why; PValue stays
    };
    Outcome outcome = Outcome::Refused;
    QVariant value;
    QString message;
    bool ok() const { return outcome != Outcome::Refused; }
};

// Reads a row's text into PValue.
ParamReading ReadParamValue(const QString& text, const ParamRow& row);

// The entries every row of a format offers in its drop-down list; the scales only when the list
// has nothing else (listEmpty).
QStringList FixedParamEntries(int format, bool listEmpty);

} // namespace velta::estimates
