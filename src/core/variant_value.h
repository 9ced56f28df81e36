#pragma once
// What a QVariant from the database or a grid holds, asked the same way everywhere: the data
// layer's filters, the grids and the report scripts each decide on these questions, and they
// must agree (a BIGINT key is a whole number to all of them, a DATE and a TIMESTAMP both a day).

#include <QDate>
#include <QVariant>

namespace velta::core {

// A whole or a real number of any of Qt's numeric types; a bool is not a number here.
bool IsNumber(const QVariant& v);
// A number of one of the whole types (int, long long, short and their unsigned kinds).
bool IsWholeNumber(const QVariant& v);
// The day of a date or a time stamp (its time dropped); an invalid date for NULL. Other values
// convert as QVariant converts them (an ISO text "2024-05-01" is that day).
QDate DateOf(const QVariant& v);

} // namespace velta::core
