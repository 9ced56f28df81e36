// The parameter editor opened on an estimate of 50 sections, as the main window's command opens
// it: the header quantities copied into the parameter values, the tree of the collection and its
// 50 sections built, the first section's parameter list loaded with its notes and drop-down
// entries from the catalogue, the window shown. And the whole command with the close: the list
// saved, the value lines and totals of all 50 sections rebuilt.

#include "common/large_office.h"
#include "data/database.h"
#include "data/note_cipher.h"
#include "data/tdm4.h"
#include "estimates/teditparam.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

using velta::data::TDM4;
using velta::estimates::TEditParam;

namespace {

constexpr int kSections = 50;

// One collection of 50 catalogue sections, each with an area, a category and a kind with a value
// list, categories, 20 price rows and a note; one estimate using all 50 sections.
const QString& folder() {
    static const QString path = [] {
        const QString folder = velta::bench::emptyFolder();
        auto service = velta::bench::openDatabase(folder, velta::data::schema::catalogueFileName);
        service->run(R"(Insert Into "Service" ("ID_Service", "Name") Values (1, 'Збірник'))", {});
        service->run(
            R"(Insert Into "TypeParameter" ("ID_TypeParameter", "Name", "ID_TypeValue") Values (1, 'Площа, га', 9))",
            {});
        service->run(
            R"(Insert Into "TypeParameter" ("ID_TypeParameter", "Name", "ID_TypeValue") Values (2, 'Категорія складності', 4))",
            {});
        service->run(
            R"(Insert Into "TypeParameter" ("ID_TypeParameter", "Name", "ID_TypeValue") Values (3, 'Вид робіт', 1))",
            {});
        int key = 1;
        for (int s = 1; s <= kSections; ++s) {
            service->run(
                R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "Number", "Name", "Note") )"
                R"(Values (:S, 1, :S, 'Розділ каталогу', 'Пояснення до розділу: площа в гектарах, категорія за таблицею.'))",
                {{"S", s}});
            service->run(
                R"(Insert Into "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter", "ID_TypeValue", "Number") Values (:K, :S, 1, 9, 1))",
                {{"K", key++}, {"S", s}});
            service->run(
                R"(Insert Into "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter", "ID_TypeValue", "Number") Values (:K, :S, 2, 0, 2))",
                {{"K", key++}, {"S", s}});
            service->run(
                R"(Insert Into "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter", "ID_TypeValue", "Number", "ListParam") )"
                R"(Values (:K, :S, 3, 1, 3, '1 - топографічна зйомка' || ascii_char(13) || ascii_char(10) || '2 - інвентаризація'))",
                {{"K", key++}, {"S", s}});
            for (int c = 1; c <= 3; ++c)
                service->run(
                    R"(Insert Into "ServiceCat" ("ID_ServiceCat", "ID_ServiceList", "Number", "Name") Values (:K, :S, :C, 'Категорія'))",
                    {{"K", key++}, {"S", s}, {"C", c}});
            for (int r = 1; r <= 20; ++r)
                service->run(
                    R"(Insert Into "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number", "ID_Category", "Parameter1", "Parameter2", "A", "B") )"
                    R"(Values (:K, :S, :R, :C, :P1, :P2, :A, :B))",
                    {{"K", key++},
                     {"S", s},
                     {"R", r},
                     {"C", 1 + r % 3},
                     {"P1", r - 1},
                     {"P2", r},
                     {"A", 100.0 * r},
                     {"B", 60.0 * r}});
        }
        service->commit();

        auto velta = velta::bench::openDatabase(folder, velta::data::schema::estimatesFileName);
        velta->run(R"(Insert Into "Cost" ("ID_Cost", "Cost_Number", "Area") Values (1, '1', 25000))", {});
        velta->run(
            R"(Insert Into "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number", "Name") Values (1, 1, 1, 1, 'Збірник'))",
            {});
        int param = 1;
        for (int s = 1; s <= kSections; ++s) {
            velta->run(
                R"(Insert Into "CostLnk" ("ID_CostLnk", "ID_Cost", "ID_Service", "ID_ServiceList", "Number", "Name") )"
                R"(Values (:S, 1, 1, :S, :S, 'Розділ каталогу'))",
                {{"S", s}});
            for (auto [kind, value] : {std::pair(1, 2.5), std::pair(2, 2.0), std::pair(3, 1.0)})
                velta->run(
                    R"(Insert Into "CostParam" ("ID_CostParam", "ID_CostLnk", "ID_TypeParameter", "Number", "PValue") Values (:P, :S, :K, :K, :V))",
                    {{"P", param++}, {"S", s}, {"K", kind}, {"V", value}});
        }
        velta->run(QStringLiteral(R"(Set Generator "ID_GEN_COSTPARAM" To %1)").arg(param), {});
        velta->commit();
        return folder;
    }();
    return path;
}

struct Editor {
    velta::ui::ScriptedPrompter prompter;
    std::unique_ptr<TDM4> dm;
    std::unique_ptr<TEditParam> editor;

    Editor() {
        velta::data::noteKey().clear();
        TDM4::Options o;
        o.workingFolder = folder();
        dm = std::make_unique<TDM4>(o);
        if (!dm->start())
            throw std::runtime_error(dm->connectionError().toStdString());
        editor = std::make_unique<TEditParam>(*dm, prompter);
        editor->resize(1000, 600);
    }
    // Runs the command; the window closes as soon as its event loop runs. Returns the seconds
    // until it stood shown with its list loaded.
    double run() {
        QElapsedTimer clock;
        double opened = 0;
        QTimer::singleShot(0, editor.get(), [&] {
            opened = clock.nsecsElapsed() / 1e9;
            editor->reject();
        });
        clock.start();
        editor->run();
        return opened;
    }
};

// Made on first use, gone before the application object.
std::unique_ptr<Editor>& editorSlot() {
    static std::unique_ptr<Editor> e;
    return e;
}

Editor& editor() {
    if (!editorSlot())
        editorSlot() = std::make_unique<Editor>();
    return *editorSlot();
}

void check(benchmark::State& state, Editor& e) {
    if (e.editor->tree()->topLevelItemCount() != 1 ||
        e.editor->tree()->topLevelItem(0)->childCount() != kSections)
        state.SkipWithError("the tree does not hold the 50 sections");
    else if (e.editor->list()->rowCount() != 3)
        state.SkipWithError("the first section's list does not hold its three parameters");
    else if (!e.prompter.questions().isEmpty())
        state.SkipWithError(e.prompter.questions().front().text.toStdString().c_str());
}

// From the command to the window shown with the first section's list.
void BM_OpenEditor50Sections(benchmark::State& state) {
    Editor& e = editor();
    for (auto _ : state)
        state.SetIterationTime(e.run());
    check(state, e);
    state.counters["peak_MiB"] = velta::bench::peakMemoryMiB();
}
BENCHMARK(BM_OpenEditor50Sections)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The whole command: opened, closed, the 50 sections priced again.
void BM_OpenAndCloseEditor50Sections(benchmark::State& state) {
    Editor& e = editor();
    for (auto _ : state)
        e.run();
    check(state, e);
    const QVariant sum = e.dm->TbCost().value(QStringLiteral("Sum_Full"));
    if (sum.toDouble() <= 0)
        state.SkipWithError("the estimate was not priced when the editor closed");
    state.counters["peak_MiB"] = velta::bench::peakMemoryMiB();
}
BENCHMARK(BM_OpenAndCloseEditor50Sections)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    editorSlot().reset();
    return 0;
}
