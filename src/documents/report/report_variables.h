#pragma once
// The script variables the program gives every template before a run: the
// folders, the organisation's fifteen settings, and the four rates whose
// value the current estimate's flags or, when a flag is NULL, the settings decide.

#include "script/value.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace velta::core {
struct Settings;
}

namespace velta::report {

struct EstimateFlags {
    QVariant fPDV, fEDP, fExpert; // the estimate's "T"/"F" flags; NULL or empty = follow the settings
};

// In the order they are set: StartPath, ReportPath, the fifteen organisation
// variables, PercentNDS, PercentEDP, PercentExpertise, MinSumExpertise. A
// rate is its settings text when it applies and the number 0 when it does not.
std::vector<std::pair<QString, script::Value>> programVariables(const core::Settings& settings,
                                                                const QString& startPath,
                                                                const QString& reportPath,
                                                                const EstimateFlags& flags);

} // namespace velta::report
