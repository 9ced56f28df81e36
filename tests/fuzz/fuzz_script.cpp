// Feeds arbitrary text to the script language as a program and as an
// expression, with the standard and the report function libraries: nothing
// may crash, hang or leak, whatever the text. Faults must come out as
// ScriptError.

#include "core/number_format.h"
#include "documents/main_report_script.h"
#include "script/script.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The program's main report script without a data module; Evaluate works
    // in this same script, so a text may reach itself through it.
    static std::unique_ptr<velta::documents::MainReportScript> report = [] {
        auto r = std::make_unique<velta::documents::MainReportScript>();
        // Small bounds keep each input quick; the bounds themselves are what is tested.
        velta::script::Script& s = r->script();
        s.limits().maxSteps = 20000;
        s.limits().maxStringLength = 1 << 20;
        s.limits().maxArrayLength = 100000;
        return r;
    }();
    velta::script::Script* script = &report->script();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        script->evaluate(script->compile(text));
    } catch (const velta::script::ScriptError&) {
    }
    try {
        script->load(text);
        script->run();
    } catch (const velta::script::ScriptError&) {
    }
    return 0;
}
