// Feeds arbitrary text to the dataset filter language: parsing either gives
// an expression or a runtime_error with a message, never a crash or a stack
// overflow, and an expression evaluates on any record. An expression and its
// negation must disagree on every record.

#include "data/filter_expression.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

using velta::data::FilterExpression;

namespace {

// A record with a field of each kind the datasets hold; a name chosen by the
// input's first byte is missing, so the "no such field" path runs too.
bool lookup(const QString& name, QVariant& value, unsigned missing) {
    const QString n = name.toLower();
    const unsigned kind = unsigned(qHash(n)) % 6;
    if (kind == missing % 6)
        return false;
    switch (kind) {
    case 0:
        value = 2500.5;
        break;
    case 1:
        value = QStringLiteral("Київ");
        break;
    case 2:
        value = QDate(2024, 5, 10);
        break;
    case 3:
        value = QVariant(); // an empty field
        break;
    case 4:
        value = 12;
        break;
    default:
        value = QString();
        break;
    }
    return true;
}

// The outcome of an evaluation: 0 false, 1 true, 2 an error.
int outcome(const FilterExpression& e, unsigned missing) {
    try {
        return e.matches([missing](const QString& name, QVariant& v) { return lookup(name, v, missing); })
                   ? 1
                   : 0;
    } catch (const std::runtime_error&) {
        return 2;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const unsigned missing = size > 0 ? data[0] : 0;
    FilterExpression e;
    try {
        e = FilterExpression::parse(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const int plain = outcome(e, missing);
    if (e.isEmpty())
        return 0;
    FilterExpression negated;
    try {
        negated = FilterExpression::parse(QStringLiteral("Not (") + text + QLatin1Char(')'));
    } catch (const std::runtime_error&) {
        return 0; // one level too deep, or a text that only parses alone
    }
    const int inverse = outcome(negated, missing);
    // Both fail on a missing field in the same place, or they disagree.
    if (plain == 2 ? inverse != 2 : inverse != 1 - plain)
        std::abort();
    return 0;
}
