/*
 * Holds the fixed table of parameter roles, built once on the first call and then shared by
 * reference, and finds a role by its stored code with a linear scan. The codes do not follow table
 * order: the first bound role stores 9, and the three roles with no column store 4, 5 and 6.
 */
#include "calc/parameter_roles.h"

namespace velta::calc {

const std::vector<ParameterRole>& ParameterRoles() {
    static const std::vector<ParameterRole> roles = {
        {QStringLiteral("категорія"), 0, QStringLiteral("ID_Category")},
        {QStringLiteral("параметр 1 (від)"), 9, QStringLiteral("Parameter1"), 0},
        {QStringLiteral("параметр 1 (до)"), 1, QStringLiteral("Parameter2"), 1},
        {QStringLiteral("параметр 2 (від)"), 2, QStringLiteral("Parameter3"), 2},
        {QStringLiteral("параметр 2 (до)"), 3, QStringLiteral("Parameter4"), 3},
        {QStringLiteral("параметр 3 (від)"), 7, QStringLiteral("Parameter5"), 4},
        {QStringLiteral("параметр 3 (до)"), 8, QStringLiteral("Parameter6"), 5},
        {QStringLiteral("вартість А"), 4, {}},
        {QStringLiteral("вартість В"), 5, {}},
        {QStringLiteral("вартість А та В"), 6, {}},
    };
    return roles;
}

// Returns a copy of the first role whose code matches. The codes 0 to 9 each appear once in the
// table, so any other code gives none.
std::optional<ParameterRole> RoleOf(int code) {
    for (const ParameterRole& r : ParameterRoles())
        if (r.code == code)
            return r;
    return std::nullopt;
}

} // namespace velta::calc
