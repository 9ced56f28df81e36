/*
 * Picks the current estimate's key to keep at exit and makes a kept key current again, refusing
 * non-positive keys, a closed list or no connection.
 */
#include "data/saved_estimate.h"

#include "data/dataset.h"
#include "data/tdm4.h"

namespace velta::data {

bool locateSavedEstimate(Dataset& cost, int id) {
    if (id <= 0 || !cost.isOpen())
        return false;
    return cost.locate(QStringLiteral("ID_Cost"), id);
}

std::optional<int> estimateToSave(const TDM4& dm) {
    if (!dm.isServiceConnected() || !dm.TbCost().isOpen() || dm.TbCost().isEmpty())
        return std::nullopt;
    return dm.TbCost().value(QStringLiteral("ID_Cost")).toInt();
}

} // namespace velta::data
