/*
 * Turns typed text into a double or an int only when the whole trimmed text matches a strict
 * pattern; any other text gives no value.
 */
#include "catalogue/typed_values.h"

#include "core/number_format.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

namespace velta::catalogue {

std::optional<double> StrictNumber(const QString& text) {
    const QString t = text.trimmed();
    const QChar sep = core::NumberFormat::current().decimalSeparator;
    // Escaping makes a full-stop separator match only itself. The pattern is rebuilt on each call
    // because the current format can be changed.
    const QString s = QRegularExpression::escape(QString(sep));
    // With a comma separator it accepts "12", "12,", ",5" and "-1,5e3", and rejects "1 000" and
    // "1,2,3".
    const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$").arg(s));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    QString plain = t;
    plain.replace(sep, QLatin1Char('.'));
    const QByteArray bytes = plain.toLatin1();
    const double v = std::strtod(bytes.constData(), nullptr);
    // A magnitude beyond double range, such as "1e400", comes back infinite and is refused.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> StrictInteger(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
    if (!integer.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    // toInt fails beyond the 32-bit range, as for "2147483648".
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace velta::catalogue
