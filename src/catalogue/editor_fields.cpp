/*
 * Prepares editor field values on their way into a row. Texts are cut to their column's size and
 * become NULL when empty; integers and numbers are read strictly, with one shared message naming
 * the field. EnsureEditing and StampRow put the row into edit state and stamp it.
 */
#include "catalogue/editor_fields.h"

#include "catalogue/typed_values.h"
#include "data/dataset.h"

#include <QDateTime>

namespace velta::catalogue {

QVariant FittedText(const data::Dataset& ds, const QString& field, const QString& text) {
    const int size = ds.fieldSize(field);
    // A size of zero or less means no cut. With size 5, "abcdefg" becomes "abcde".
    const QString t = size > 0 ? text.left(size) : text;
    return t.isEmpty() ? QVariant() : QVariant(t);
}

void EnsureEditing(data::Dataset& ds) {
    // Only Browse becomes Edit; a row already in insert or edit state is left as it is.
    if (ds.state() == data::Dataset::State::Browse)
        ds.edit();
}

void StampRow(data::Dataset& ds) {
    const QString created = QStringLiteral("Created");
    const QDateTime now = QDateTime::currentDateTime();
    // Both stamps take the same `now`, so a new row's created and edited times match.
    if (ds.state() == data::Dataset::State::Insert && ds.value(created).isNull())
        ds.setValue(created, now);
    ds.setValue(QStringLiteral("Edited"), now);
}

QString NotANumber(const QString& caption, const QString& text) {
    // The quoted text is trimmed and cut to 40 characters.
    return QStringLiteral("Поле \"%1\": \"%2\" не є числом.").arg(caption, text.trimmed().left(40));
}

std::optional<QString> ReadIntegerField(const QString& caption, const QString& text, QVariant& out) {
    // out is cleared first, so a blank or refused field leaves NULL behind.
    out = QVariant();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<int> v = StrictInteger(text);
    if (!v)
        return NotANumber(caption, text);
    out = *v;
    return std::nullopt;
}

std::optional<QString> ReadNumberField(const QString& caption, const QString& text, QVariant& out) {
    out = QVariant();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> v = StrictNumber(text);
    if (!v)
        return NotANumber(caption, text);
    out = *v;
    return std::nullopt;
}

} // namespace velta::catalogue
