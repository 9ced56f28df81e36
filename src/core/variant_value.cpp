/*
 * Sorts QVariant values by their Qt meta type into whole numbers, any numbers (whole, double and
 * float), and the calendar day of a date or time stamp.
 */
#include "core/variant_value.h"

#include <QDateTime>

namespace velta::core {

// Bool and the char types fall to default, so they count as neither.
bool IsWholeNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool IsNumber(const QVariant& v) {
    return IsWholeNumber(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

QDate DateOf(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

} // namespace velta::core
