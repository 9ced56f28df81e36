// Feeds arbitrary bytes to the report template reader and prepares what it
// reads over a small dataset: nothing may crash, hang or leak. Faults must
// come out as ReportError.

#include "core/number_format.h"
#include "documents/report/fr3_reader.h"
#include "documents/report/report_engine.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_report";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);
    static velta::report::MemoryDataSource source = [] {
        velta::report::MemoryDataSource s;
        s.add(QStringLiteral("d"), {QStringLiteral("N"), QStringLiteral("T")},
              {{1, QStringLiteral("a")}, {2, QStringLiteral("b")}, {3, QStringLiteral("c")}});
        return s;
    }();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        velta::report::EngineOptions options;
        options.maxPages = 20;
        options.maxScriptSteps = 20000;
        velta::report::ReportEngine engine(velta::report::readFr3(bytes, QStringLiteral("fuzz.fr3")), source,
                                           nullptr, options);
        engine.prepare();
    } catch (const velta::report::ReportError&) {
    }
    return 0;
}
