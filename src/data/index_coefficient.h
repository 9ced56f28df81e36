#pragma once
// Whether index coefficient 10 (row 10 of "ServiceKof") is in force is the user's choice, kept
// in its "fPassive" flag. A newer catalogue replacing the old file would lose it, so the choice
// also lives in the registry: the exit copies it there, and the first start of another program
// version puts it back into the catalogue.

#include <QString>

#include <optional>

namespace velta::core {
class Registry;
}

namespace velta::data {

class SqlExecutor;

// The flag as the catalogue holds it; none when the row is missing.
std::optional<QString> indexCoefficientFlag(SqlExecutor& catalogue);

// At exit: the catalogue's flag into the registry (nothing when the row is missing).
void rememberIndexCoefficient(SqlExecutor& catalogue, core::Registry& registry);

// At start: when the registry names another program version than this one, the registry's flag
// ("T" when it holds none) goes into a catalogue whose flag is empty or different. A registry
// without a version (a first installation) changes nothing.
void restoreIndexCoefficient(SqlExecutor& catalogue, const core::Registry& registry,
                             const QString& programVersion);

} // namespace velta::data
