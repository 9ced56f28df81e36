// velta2-cli eval EXPRESSION [--workdir DIR]: the value of an expression of
// the script language with the standard library and the report function
// library, as a report template would compute it. With a working folder the
// data module opens its two databases, so that the data functions
// (RecordCount('DM4.TbCost'), GetValue, QuerySQL...) reach real datasets;
// without one they answer as for an unknown dataset.

#include "commands.h"
#include "working_folder.h"

#include "data/tdm4.h"
#include "documents/main_report_script.h"
#include "script/script.h"

#include <memory>

namespace {

int runEval(velta::cli::CommandContext& c) {
    QStringList args = c.args;
    bool ok = true;
    const QString workdir = velta::cli::takeOption(args, QStringLiteral("--workdir"), QString(), &ok);
    if (!ok || args.size() != 1) {
        c.err << "виклик: velta2-cli eval ВИРАЗ [--workdir ТЕКА]\n";
        return 2;
    }

    std::unique_ptr<velta::data::TDM4> dm;
    if (!workdir.isEmpty()) {
        dm = velta::cli::openWorkingFolder(workdir, QStringLiteral("eval"), c.err);
        if (!dm)
            return 1;
    }

    // The program's own main report script, so that the expression sees what
    // a template sees and Evaluate('...') works in this same script.
    velta::documents::MainReportScript report(dm.get());
    velta::script::Script& script = report.script();
    try {
        const velta::script::Value v = script.evaluate(args.first());
        // Rows an expression wrote (SetValue) are kept, as after any completed
        // command; after a fault nothing is committed.
        if (dm)
            dm->commit();
        c.out << v.toString() << '\n';
    } catch (const velta::script::ScriptError& e) {
        c.err << e.message() << '\n';
        return 1;
    }
    return 0;
}

velta::cli::CommandRegistration reg{{QStringLiteral("eval"), QStringLiteral("ВИРАЗ [--workdir ТЕКА]"),
                                     QStringLiteral("надрукувати значення виразу мови сценаріїв; з --workdir "
                                                    "функції даних працюють з базами цієї теки"),
                                     runEval}};

} // namespace
