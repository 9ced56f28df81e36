#include "script/evaluate.h"

#include "script/script.h"
#include "script/standard_library.h"

#include <memory>

namespace velta::script {
namespace {

// One script per thread holds the standard library; formulas carry no state
// of their own, so it serves every call.
Script& formulaScript() {
    thread_local std::unique_ptr<Script> script;
    if (!script) {
        script = std::make_unique<Script>();
        registerStandardLibrary(*script);
    }
    return *script;
}

ScriptError formulaError(const QString& formula, const ScriptError& e) {
    ScriptError error(e.detail(), e.offset(), e.kind());
    const int position = e.offset() >= 0 ? e.offset() + 1 : 1;
    // Filled in one pass, so that a "%1" in the formula or in the detail
    // stays text and is not taken for the next placeholder.
    error.setMessage(QStringLiteral("Помилка у формулі «%1», позиція %2: %3")
                         .arg(formula, QString::number(position), e.detail()));
    return error;
}

} // namespace

double Evaluate(const QString& formula) {
    Script& script = formulaScript();
    Value v;
    try {
        v = script.evaluate(script.compile(formula));
    } catch (const ScriptError& e) {
        throw formulaError(formula, e);
    }
    if (!v.isNumber()) {
        ScriptError e(QStringLiteral("результат не є числом (%1)").arg(v.kindName()), 0);
        throw formulaError(formula, e);
    }
    return v.toFloat();
}

void CompileFormula(const QString& formula) {
    try {
        (void)formulaScript().compile(formula);
    } catch (const ScriptError& e) {
        throw formulaError(formula, e);
    }
}

} // namespace velta::script
