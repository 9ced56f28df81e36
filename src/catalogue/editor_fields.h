#pragma once
// What every catalogue editor's save does with its fields on the way into the row: texts cut to
// their columns, typed numbers read strictly with one message for what is not a number, the row
// put into edit state and stamped. One home, so that every editor refuses and stores alike.

#include <QString>
#include <QVariant>

#include <optional>

namespace velta::data {
class Dataset;
}

namespace velta::catalogue {

// A typed text cut to what its column holds (one byte a character in the stored code page), so
// that an overlong paste never fails at the post; empty is NULL.
QVariant FittedText(const data::Dataset& ds, const QString& field, const QString& text);
// Puts a row the editor shows into edit state when nothing else did.
void EnsureEditing(data::Dataset& ds);
// "Created" on a new row that has none, "Edited" always.
void StampRow(data::Dataset& ds);

QString NotANumber(const QString& caption, const QString& text);
// A typed integer or number: empty gives NULL; anything else that is not one gives the message
// naming the field.
std::optional<QString> ReadIntegerField(const QString& caption, const QString& text, QVariant& out);
std::optional<QString> ReadNumberField(const QString& caption, const QString& text, QVariant& out);

} // namespace velta::catalogue
