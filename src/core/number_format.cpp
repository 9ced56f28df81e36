#include "core/number_format.h"

#include <QLocale>

namespace velta::core {
namespace {
NumberFormat& instance() {
    static NumberFormat format = NumberFormat::fromSystemLocale();
    return format;
}
} // namespace

const NumberFormat& NumberFormat::current() {
    return instance();
}

void NumberFormat::setCurrent(const NumberFormat& format) {
    instance() = format;
}

NumberFormat NumberFormat::ukrainian() {
    return NumberFormat{};
}

NumberFormat NumberFormat::fromSystemLocale() {
    return fromLocale(QLocale::system());
}

NumberFormat NumberFormat::fromLocale(const QLocale& locale) {
    NumberFormat f;
    if (locale.language() == QLocale::C) {
        // An unset locale (LANG=C) would give a full stop and US dates; the
        // program is made for Ukrainian settings, so those stay the default.
        return f;
    }
    const QString dec = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    if (!dec.isEmpty())
        f.decimalSeparator = dec.at(0);
    if (!group.isEmpty())
        f.thousandSeparator = group.at(0);
    // Dates keep "dd.MM.yyyy" whatever the locale's short format says: a two-digit year (as
    // uk_UA's "dd.MM.yy") would go into estimate numbers and documents that outlive a century's
    // doubt, and every date the estimator types is read in this one shape.
    f.longTimeFormat = locale.timeFormat(QLocale::LongFormat);
    return f;
}

} // namespace velta::core
