// Browsing a large catalogue: 30,000 price rows in 60 subsections of 500 rows, one subsection with
// 200 notes. Measures what a person waits for when a subsection's window comes up: the price
// table (TListSrvTable) on a 500-row table and the note list (TListSrvNote) on 200 notes, from the
// subsection chosen in its list to the window shown with its grid drawn (and, for the notes, the
// comment previewed). Each round comes from another subsection, so the rows are read anew.

#include "catalogue/catalogue_browser.h"
#include "catalogue/service_rules.h"
#include "catalogue/tlist_srv_note.h"
#include "catalogue/tlist_srv_table.h"
#include "common/large_office.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/note_cipher.h"
#include "data/tdm4.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QImage>
#include <QTableView>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

using velta::data::TDM4;

namespace {

// Price-row keys run on across subsections (see row below), so these two counts fix the key range
// of every subsection's table.
constexpr int kSubsections = 60;
constexpr int kRowsEach = 500;
constexpr int kNotes = 200;
constexpr int kSection = 1;
// Subsection keys are kSection + 1 .. kSection + kSubsections; the notes belong to the first.
constexpr int kFirst = kSection + 1;

// The catalogue is built once per process: the static path stays empty until the first call and is
// returned as it stands on every later one.
const QString& folder() {
    static QString path;
    if (!path.isEmpty())
        return path;
    path = velta::bench::emptyFolder();
    // Every insert below goes through this one database and stays uncommitted until the single
    // commit at the end.
    auto service = velta::bench::openDatabase(path, velta::data::schema::catalogueFileName);
    service->run(
        R"(Insert Into "Service" ("ID_Service", "Name", "Date") Values (1, 'Збірник', '2024-01-01'))", {});
    service->run(R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "Number", "Name") )"
                 R"(Values (:ID, 1, 1, 'Розділ'))",
                 {{"ID", kSection}});
    // Parameter kinds get keys 1001 to 1020; each note's KIND is 1001 + n % 20, so it always names
    // one of them (n = 20 gives 1001, n = 7 gives 1008).
    for (int p = 1; p <= 20; ++p)
        service->run(R"(Insert Into "TypeParameter" ("ID_TypeParameter", "Name") Values (:ID, :NAME))",
                     {{"ID", 1000 + p}, {"NAME", QStringLiteral("Вид параметру %1").arg(p)}});
    // Counts price rows over all subsections so ServiceTbl keys stay unique: subsection s (from 0)
    // holds keys 500·s+1 to 500·s+500, e.g. s = 2 gives 1001 to 1500.
    int row = 0;
    for (int s = 0; s < kSubsections; ++s) {
        // Subsection keys run from 2 to 61, each a child of section 1 through ID_ServiceLnk.
        const int id = kFirst + s;
        service->run(
            R"(Insert Into "ServiceList" ("ID_ServiceList", "ID_Service", "ID_ServiceLnk", "Number", "Name", )"
            R"("ID_ServiceType", "Note") Values (:ID, 1, :PARENT, :N, :NAME, 0, :NOTE))",
            {{"ID", id},
             {"PARENT", kSection},
             {"N", s + 1},
             {"NAME", QStringLiteral("Підрозділ %1").arg(s + 1)},
             {"NOTE", QStringLiteral("Коментар підрозділу %1\r\n").arg(s + 1)}});
        // Every value depends on r: for r = 3 the category is 1 + 3 % 5 = 4, the parameter range
        // 30 to 40, A = 103.75, DaysA = 3.5, B = 82.25 and DaysB = 0.25.
        for (int r = 1; r <= kRowsEach; ++r) {
            ++row;
            service->run(
                R"(Insert Into "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number", "ID_Unit", )"
                R"("ID_Category", "Parameter1", "Parameter2", "A", "DaysA", "B", "DaysB") )"
                R"(Values (:ID, :S, :N, 1, :CAT, :P1, :P2, :A, :DA, :B, :DB))",
                {{"ID", row},
                 {"S", id},
                 {"N", r},
                 {"CAT", 1 + r % 5},
                 {"P1", double(r * 10)},
                 {"P2", double(r * 10 + 10)},
                 {"A", 100.0 + r * 1.25},
                 {"DA", 0.5 + r % 7},
                 {"B", 80.0 + r * 0.75},
                 {"DB", 0.25 + r % 3}});
        }
    }
    // All 200 notes belong to the first subsection, so every other subsection has none; every
    // fourth comment is HTML, the rest two-line plain text, and every third note carries a
    // formula.
    for (int n = 1; n <= kNotes; ++n) {
        const QString comment =
            n % 4 == 0 ? QStringLiteral("<html><body><p>Примітка <b>%1</b></p></body></html>\r\n").arg(n)
                       : QStringLiteral("Коефіцієнт застосовується при умові %1\r\nдругий рядок\r\n").arg(n);
        service->run(
            R"(Insert Into "ServiceNote" ("ID_ServiceNote", "ID_ServiceList", "Number", "ID_TypeCalc", )"
            R"("CountParameters", "ID_TypeParameter", "ID_TypeValue", "ValueFrom", "ValueTo", "Kof", )"
            R"("NameParameter", "Formula", "Name") Values (:ID, :S, :N, 0, 0, :KIND, 4, :FROM, :TO, 1.15, )"
            R"(:NAME, :FORMULA, :NOTE))",
            {{"ID", n},
             {"S", kFirst},
             {"N", n},
             {"KIND", 1001 + n % 20},
             {"FROM", double(n)},
             {"TO", double(n + 5)},
             {"NAME", QStringLiteral("Вид параметру %1").arg(1 + n % 20)},
             {"FORMULA", n % 3 == 0 ? QVariant(QStringLiteral("Kof*1,1")) : QVariant()},
             {"NOTE", comment}});
    }
    // The one commit comes before the path is returned, so the data module opened on this folder
    // finds the whole catalogue.
    service->commit();
    return path;
}

// The data module and the two windows at their working size, the subsection list positioned.
struct Catalogue {
    velta::ui::ScriptedPrompter prompter;
    std::unique_ptr<TDM4> dm;
    std::unique_ptr<QWidget> main;
    // A raw pointer that this struct does not delete: the windows are made with the main widget as
    // parent and go with it, as BM_FirstOpen also relies on.
    velta::catalogue::CatalogueWindows* windows = nullptr;

    // Calling folder() here builds the catalogue on first use; a failed start throws with the
    // connection error, before any window exists.
    Catalogue() {
        velta::data::noteKey().clear(); // as the main window leaves it
        TDM4::Options o;
        o.workingFolder = folder();
        dm = std::make_unique<TDM4>(o);
        if (!dm->start())
            throw std::runtime_error(dm->connectionError().toStdString());
        main = std::make_unique<QWidget>();
        windows = new velta::catalogue::CatalogueWindows(*dm, prompter, main.get());
        // Collection 1 is made current and the section's children opened with the first subsection
        // current, so the subsection list is positioned before any benchmark chooses.
        dm->TbService().locate(QStringLiteral("ID_Service"), 1);
        velta::catalogue::OpenChildren(*dm, kSection, kFirst);
    }
    void choose(int subsection) {
        // A key that is not found throws, so no round is timed on the wrong subsection's rows.
        if (!dm->TbServiceLnk().locate(QStringLiteral("ID_ServiceList"), subsection))
            throw std::runtime_error("no such subsection");
    }
};

Catalogue& catalogue() {
    // Built by whichever benchmark runs first and shared by all three until exit.
    static Catalogue c;
    return c;
}

// The window shown and its grid drawn.
void showDrawn(QWidget& window, QTableView& grid, QImage& canvas) {
    window.show();
    // Lets the events queued by show() run before the grid's viewport is rendered.
    QApplication::processEvents();
    // The image is made again only when the viewport's size changes, so after the first round no
    // allocation falls in the timing.
    if (canvas.size() != grid.viewport()->size())
        canvas = QImage(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    grid.viewport()->render(&canvas);
}

void BM_PriceTableWindowOn500Rows(benchmark::State& state) {
    Catalogue& c = catalogue();
    velta::catalogue::TListSrvTable& window = c.windows->priceTable();
    QImage canvas;
    int next = kFirst;
    for (auto _ : state) {
        state.PauseTiming();
        window.hide();
        QApplication::processEvents();
        // Steps to the next subsection and wraps from the last (61) back to the first (2); with 20
        // rounds it visits 3 to 22, never the same one twice running.
        next = next == kFirst + kSubsections - 1 ? kFirst : next + 1;
        state.ResumeTiming();
        c.choose(next);
        showDrawn(window, *window.grid(), canvas);
    }
    window.hide();
    // After the last round the table must hold exactly that subsection's 500 rows, or the timings
    // are marked as an error.
    const int rows = c.dm->TbSrvTable().recordCount();
    if (rows != kRowsEach)
        state.SkipWithError("the price table did not hold the subsection's rows");
    state.counters["rows"] = rows;
    // Counts the whole ServiceTbl, the catalogue the subsection was picked from.
    state.counters["catalogue_rows"] = c.dm->service()
                                           ->run(QStringLiteral(R"(Select Count(*) From "ServiceTbl")"), {})
                                           .rows.front()
                                           .front()
                                           .toInt();
    state.counters["peak_MiB"] = velta::bench::peakMemoryMiB();
}
BENCHMARK(BM_PriceTableWindowOn500Rows)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_NoteListOn200Notes(benchmark::State& state) {
    Catalogue& c = catalogue();
    velta::catalogue::TListSrvNote& window = c.windows->notes();
    QImage canvas;
    for (auto _ : state) {
        state.PauseTiming();
        window.hide();
        // Leaving the noted subsection off the clock makes the timed choose a real change, so the
        // 200 notes are read again every round.
        c.choose(kFirst + 1); // a subsection without notes
        QApplication::processEvents();
        state.ResumeTiming();
        c.choose(kFirst);
        showDrawn(window, *window.grid(), canvas);
    }
    window.hide();
    const int notes = c.dm->TbSrvNote().recordCount();
    if (notes != kNotes)
        state.SkipWithError("the note list did not hold the subsection's notes");
    state.counters["notes"] = notes;
    state.counters["peak_MiB"] = velta::bench::peakMemoryMiB();
}
BENCHMARK(BM_NoteListOn200Notes)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// The first time in a run: the window made (its grid, commands and, for the notes, the preview)
// before it is shown, on the same tables.
void BM_FirstOpen(benchmark::State& state) {
    Catalogue& c = catalogue();
    // Argument 0 times the price table and 1 the note list, from the two Arg calls at
    // registration.
    const bool notes = state.range(0) == 1;
    QImage canvas;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh owner and window set each round, made off the clock, so the timed part covers
        // making the chosen window and showing it.
        auto owner = std::make_unique<QWidget>(); // the main window of a new run
        auto* fresh = new velta::catalogue::CatalogueWindows(*c.dm, c.prompter, owner.get());
        c.choose(kFirst + 1);
        QApplication::processEvents();
        state.ResumeTiming();
        c.choose(kFirst);
        if (notes) {
            velta::catalogue::TListSrvNote& w = fresh->notes();
            showDrawn(w, *w.grid(), canvas);
        } else {
            velta::catalogue::TListSrvTable& w = fresh->priceTable();
            showDrawn(w, *w.grid(), canvas);
        }
        // Tearing the windows down and running the events that follows stays off the clock.
        state.PauseTiming();
        owner.reset(); // the windows with it
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(notes ? "note list" : "price table");
}
// Real time, not processor time, as each round ends with event processing and drawing that a user
// waits through.
BENCHMARK(BM_FirstOpen)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("notes")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen unless the environment names one, so the benchmarks run
    // without a display; QApplication must exist before any widget is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown arguments end the run with 1 before any benchmark builds the catalogue.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
