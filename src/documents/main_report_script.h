#pragma once
// The script of the main report: the one report script the program keeps,
// with the standard library and the nineteen functions of the report function
// library registered, and installed as the script in whose context the
// library's Evaluate works. The program makes one at start, once its data
// module is up, and keeps it until exit:
//
//     #include "documents/main_report_script.h"   // link velta_documents
//     m_reportScript = std::make_unique<documents::MainReportScript>(m_dm.get());
//
// velta2-cli eval makes one the same way for the expression it prints. The
// report engine, when it comes, loads templates and sets the report's
// variables in script().

#include "script/script.h"

#include <memory>

namespace velta::data {
class TDM4;
}

namespace velta::documents {

class ScriptDataAccess;

class MainReportScript {
public:
    // The data functions reach dm's datasets by name; dm must outlive this
    // object. Without a data module they answer as for an unknown dataset.
    // The newest main report script is the one Evaluate uses.
    explicit MainReportScript(data::TDM4* dm = nullptr);
    // Evaluate gives Null again once the installed script is gone.
    ~MainReportScript();
    MainReportScript(const MainReportScript&) = delete;
    MainReportScript& operator=(const MainReportScript&) = delete;

    script::Script& script() { return m_script; }

private:
    std::unique_ptr<ScriptDataAccess> m_data; // outlives the script whose functions use it
    script::Script m_script;
};

} // namespace velta::documents
