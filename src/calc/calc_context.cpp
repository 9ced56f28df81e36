/*
 * Provides the calculation's error type, the conversion from the program settings to the
 * calculation settings, and the default formula evaluator.
 */
#include "calc/calc_context.h"

#include "core/settings.h"
#include "core/text_functions.h"
#include "script/evaluate.h"

namespace velta::calc {

// The message is also kept as a QString, so a caller can show it without converting back from the
// std::string that what() returns.
CalcError::CalcError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

// The flags are copied as they are; the percentages and the expertise minimum are stored as text
// and are parsed here by TxtToFloat.
CalcSettings CalcSettingsFrom(const core::Settings& s) {
    CalcSettings out;
    out.vat = s.nds;
    out.vatPercent = core::TxtToFloat(s.percentNDS, 0);
    out.singleTax = s.edp;
    out.singleTaxPercent = core::TxtToFloat(s.percentEDP, 0);
    out.expertise = s.expertise;
    out.expertisePercent = core::TxtToFloat(s.percentExpertise, 0);
    out.expertiseMinSum = core::TxtToFloat(s.minSumExpertise, 0);
    out.index = s.index;
    out.autoAppend = s.autoGeneralProvisions;
    return out;
}

// Each call to the returned function passes the formula text to the script evaluator.
Evaluator defaultEvaluator() {
    return [](const QString& formula) { return velta::script::Evaluate(formula); };
}

} // namespace velta::calc
