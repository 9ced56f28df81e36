#pragma once
// Prepares the pages of a report template over named datasets: title and
// summary, page header and footer, master/detail/subdetail data bands with
// their headers, footers and groups, child bands, stretching memos with the
// shift of the objects below them, page breaks, aggregates, system
// variables (with a second pass when TotalPages# is asked for), display and
// inline formats, and the template's script with its event handlers.
//
// Every run is bounded: the script by its step bound, the pages by
// maxPages, and a band too tall for an empty page is printed cut rather than
// retried. Faults come as ReportError naming the file and the object.

#include "documents/report/prepared.h"
#include "documents/report/report_data.h"
#include "documents/report/report_model.h"
#include "script/value.h"

#include <QDateTime>
#include <QFont>
#include <QString>

#include <memory>

namespace velta::documents {
class ScriptDataAccess;
}

namespace velta::report {

struct EngineOptions {
    int maxPages = 5000;
    qint64 maxScriptSteps = 2'000'000; // per event handler or expression
    QDateTime now;                     // the report's Date and Time; current time when invalid
};

class ReportEngine {
public:
    // data must outlive the engine; scriptData (may be null) serves the
    // report function library's data functions.
    ReportEngine(Report report, ReportDataSource& data, documents::ScriptDataAccess* scriptData = nullptr,
                 EngineOptions options = {});
    ~ReportEngine();
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    // A script variable seen by the template (StartPath, FirmName...): an
    // existing one takes the value, a new one is a String variable.
    void setVariable(const QString& name, const script::Value& value);

    PreparedReport prepare();

    // Warnings of the run (an event handler the script lacks...).
    const QStringList& warnings() const;

    class Impl; // public so that the script's view of the engine can reach it

private:
    std::unique_ptr<Impl> m;
};

// The font that paints a template font: Arial, Times New Roman and Courier
// New become their metric-compatible Liberation families.
QString resolveFontFamily(const QString& templateFamily);
// A font for a device of dpi dots per inch whose painter is scaled from the
// template's 96 dpi: point sizes are corrected so text keeps its size.
QFont makeFont(const TextStyle& style, double deviceDpi = 96);

// Formats a value as a memo shows it: display format kinds, FormatFloat and
// Format patterns, separators, HideZeros. Exposed for tests.
QString formatValue(const script::Value& value, const DisplayFormat& format, bool hideZeros);

} // namespace velta::report
