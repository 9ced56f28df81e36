/*
 * Copies the "fPassive" flag of row 10 of "ServiceKof" between the catalogue and the registry.
 * indexCoefficientFlag() reads the flag, rememberIndexCoefficient() stores it under the registry
 * key, and restoreIndexCoefficient() writes the stored value back when the registry's version
 * differs from the running one.
 */
#include "data/index_coefficient.h"

#include "core/registry.h"
#include "data/dataset.h"

namespace velta::data {

namespace rk = core::registry_keys;

std::optional<QString> indexCoefficientFlag(SqlExecutor& catalogue) {
    const QueryResult r = catalogue.run(
        QStringLiteral(R"(Select "fPassive" From "ServiceKof" Where "ID_ServiceKof" = 10)"), {});
    // No row, or a row with no columns, means there is no flag; this differs from an empty flag.
    if (r.rows.empty() || r.rows.front().isEmpty())
        return std::nullopt;
    return r.rows.front().front().toString();
}

void rememberIndexCoefficient(SqlExecutor& catalogue, core::Registry& registry) {
    if (const std::optional<QString> flag = indexCoefficientFlag(catalogue))
        registry.writeString(rk::kVelta2, rk::kPasIdx2001, *flag);
}

void restoreIndexCoefficient(SqlExecutor& catalogue, const core::Registry& registry,
                             const QString& programVersion) {
    const QString version = registry.readString(rk::kVelta2, rk::kVersion);
    // Restoring happens only when some other version wrote the registry, so a same-version start
    // keeps the catalogue as it is.
    if (version.isEmpty() || version == programVersion)
        return;
    const std::optional<QString> current = indexCoefficientFlag(catalogue);
    if (!current)
        return;
    const QString saved = registry.readString(rk::kVelta2, rk::kPasIdx2001, QStringLiteral("T"));
    // The update runs only when the catalogue's flag is empty or differs from the saved one, which
    // defaults to "T".
    if (current->isEmpty() || *current != saved)
        catalogue.run(
            QStringLiteral(R"(Update "ServiceKof" Set "fPassive" = :fPassive Where "ID_ServiceKof" = 10)"),
            {{QStringLiteral("fPassive"), saved}});
}

} // namespace velta::data
