/*
 * Builds the report script: wraps a given data module for script access, registers the standard
 * and ORVIK libraries on the member script, then installs it as the main one.
 */
#include "documents/main_report_script.h"

#include "documents/orvik_library.h"
#include "documents/tdm4_script_access.h"
#include "script/standard_library.h"

namespace velta::documents {

MainReportScript::MainReportScript(data::TDM4* dm) {
    if (dm)
        m_data = std::make_unique<Tdm4ScriptAccess>(*dm);
    script::registerStandardLibrary(m_script);
    registerOrvikLibrary(m_script, m_data.get());
    setMainReportScript(&m_script);
}

MainReportScript::~MainReportScript() {
    // A newer main report script stays installed.
    if (mainReportScript() == &m_script)
        setMainReportScript(nullptr);
}

} // namespace velta::documents
