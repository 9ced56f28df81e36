#pragma once
// The roles a section parameter plays in its price table (ServiceParam.ID_TypeValue): the caption
// the catalogue editor shows, the code stored, and the price-table column the lookup tests it
// against.

#include <QString>

#include <optional>
#include <vector>

namespace velta::calc {

struct ParameterRole {
    QString caption;
    int code = 0;
    // "ID_Category", "Parameter1".."Parameter6"; empty for the quantity roles, which name none.
    QString column;
    // The bound column's place among Parameter1..Parameter6 (0..5); -1 for the others.
    int bound = -1;
};

// The ten roles in the order the editor offers them.
const std::vector<ParameterRole>& ParameterRoles();
// The role of a code; none for a code no role has.
std::optional<ParameterRole> RoleOf(int code);

} // namespace velta::calc
