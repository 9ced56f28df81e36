// The Calculate command on a large estimate: 20 collections of 25 priced
// sections each (every section with 5 parameters, 3 notes and a 20-row price
// table) and one general-provisions section per collection with a sum
// parameter and an index line, so the command runs its second pass. The
// catalogue and the estimate live in a working folder of their own.
//
// BM_Calculate is one whole command through the databases after the plot's
// area has changed (untimed): the estimate and the catalogue rows read, both
// passes, the changed rows written inside a savepoint and the commit.
// BM_BareWrites is the database work the command cannot avoid, done by hand
// with prepared statements: as many value lines updated, inserted and deleted
// as the recalculation writes (measured first), sections, sum parameters,
// collections and the estimate updated, in one savepoint, then the commit.
// Their ratio is what the calculation costs beyond its writes.

#include "calc/calculate_command.h"
#include "calc/sql_estimate_store.h"
#include "data/database.h"
#include "data/fb/statement.h"
#include "data/schema/database_files.h"
#include "data/schema/schema.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using velta::data::Database;

namespace {

constexpr int kCollections = 20;
constexpr int kSections = 25;
constexpr int kRows = 20;

// Parameter kinds: QA, category, traverse from, traverse to, QB (the price
// lookup), a logical, a count and an amount (the notes' parameters), the
// estimate sum (the general provisions).
enum Kind { kArea = 1, kCategory, kFrom, kTo, kQb, kBuilt, kCount, kExtra, kSum };

QString user() {
    return QStringLiteral("SYSDBA");
}
QString password() {
    return QStringLiteral("masterkey");
}

struct Folder {
    QTemporaryDir dir;
    std::unique_ptr<Database> catalogue;
    std::unique_ptr<Database> estimates;
};

void buildCatalogue(Database& db) {
    db.run(R"(INSERT INTO "TypeUnit" VALUES (1, 'га'))", {});
    const struct {
        int id;
        const char* name;
        int format;
        int unit;
    } kinds[] = {{kArea, "Площа, га", 9, 1},
                 {kCategory, "Категорія складності", 4, 0},
                 {kFrom, "Довжина ходу від", 0, 0},
                 {kTo, "Довжина ходу до", 0, 0},
                 {kQb, "Кількість планшетів", 1, 0},
                 {kBuilt, "Забудована територія", 2, 0},
                 {kCount, "Кількість суміжників", 1, 0},
                 {kExtra, "Додаткові витрати", 0, 0},
                 {kSum, "Сума кошторису", 19, 0}};
    for (const auto& k : kinds)
        db.run(R"(INSERT INTO "TypeParameter" VALUES (:ID, :N, :F, :U))",
               {{"ID", k.id},
                {"N", QString::fromUtf8(k.name)},
                {"F", k.format},
                {"U", k.unit ? QVariant(k.unit) : QVariant()}});

    int sectionKey = 0, paramKey = 0, rowKey = 0, noteKey = 0;
    const QString insertSection = QStringLiteral(
        R"(INSERT INTO "ServiceList" ("ID_ServiceList", "ID_Service", "ID_ServiceType", "Number",
            "Table", "Name") VALUES (:ID, :S, :T, :N, :TB, :NM))");
    const QString insertParam =
        QStringLiteral(R"(INSERT INTO "ServiceParam" ("ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter",
            "ID_TypeValue", "Number", "Name", "Default") VALUES (:ID, :L, :K, :C, :N, :NM, :D))");
    const QString insertRow = QStringLiteral(
        R"(INSERT INTO "ServiceTbl" ("ID_ServiceTbl", "ID_ServiceList", "Number", "ID_Category",
            "Parameter1", "Parameter2", "A", "B", "DaysA", "DaysB") VALUES (:ID, :L, :N, :C, :P1, :P2, :A, :B,
            :DA, :DB))");
    const QString insertNote = QStringLiteral(
        R"(INSERT INTO "ServiceNote" ("ID_ServiceNote", "ID_ServiceList", "ID_TypeParameter", "ID_TypeCalc",
            "ID_TypeValue", "Number", "ValueFrom", "Kof", "Formula", "NameParameter", "Default", "ID_TypeKof",
            "CountParameters") VALUES (:ID, :L, :K, :TC, :TV, :N, :VF, :KOF, :F, :NP, :D, 0, 0))");
    for (int c = 1; c <= kCollections; ++c) {
        db.run(R"(INSERT INTO "Service" ("ID_Service", "Name", "Date") VALUES (:ID, :N, '2024-01-01'))",
               {{"ID", c}, {"N", QStringLiteral("Збірник %1").arg(c)}});
        db.run(
            R"(INSERT INTO "ServiceKof" ("ID_ServiceKof", "ID_Service", "Date", "Name", "Description", "Kof",
               "fPassive") VALUES (:ID, :S, '2024-01-01', 'Індекс 2024', 'Лист Мінрегіону', 1.1, 'F'))",
            {{"ID", c}, {"S", c}});
        for (int s = 1; s <= kSections; ++s) {
            const int list = ++sectionKey;
            db.run(insertSection, {{"ID", list},
                                   {"S", c},
                                   {"T", 0},
                                   {"N", s},
                                   {"TB", QStringLiteral("т. %1").arg(s)},
                                   {"NM", QStringLiteral("Розділ %1.%2").arg(c).arg(s)}});
            const struct {
                int kind, column;
                double def;
            } params[] = {{kArea, 4, 12}, {kCategory, 0, 2}, {kFrom, 9, 5.5}, {kTo, 1, 5.5}, {kQb, 5, 3}};
            int n = 0;
            for (const auto& p : params)
                db.run(insertParam, {{"ID", ++paramKey},
                                     {"L", list},
                                     {"K", p.kind},
                                     {"C", p.column},
                                     {"N", ++n},
                                     {"NM", QStringLiteral("Параметр %1").arg(p.kind)},
                                     {"D", p.def}});
            // Two categories of ten ranges each; the parameters pick the
            // sixth range of the second category.
            for (int r = 0; r < kRows; ++r)
                db.run(insertRow, {{"ID", ++rowKey},
                                   {"L", list},
                                   {"N", r + 1},
                                   {"C", r / 10 + 1},
                                   {"P1", r % 10},
                                   {"P2", r % 10 + 1},
                                   {"A", 100.0 + r},
                                   {"B", 40.0 + r},
                                   {"DA", 80},
                                   {"DB", 60}});
            const struct {
                int kind, typeCalc, typeValue;
                QVariant from;
                double kof;
                const char* formula;
                double def;
            } notes[] = {{kBuilt, 1, 0, 1, 1.2, "", 1},
                         {kCount, 0, 0, QVariant(), 0, "1+0.1*(n-1)", 3},
                         {kExtra, 3, 2, 0, 150, "", 1}};
            n = 0;
            for (const auto& t : notes)
                db.run(insertNote, {{"ID", ++noteKey},
                                    {"L", list},
                                    {"K", t.kind},
                                    {"TC", t.typeCalc},
                                    {"TV", t.typeValue},
                                    {"N", ++n},
                                    {"VF", t.from},
                                    {"KOF", t.kof},
                                    {"F", QString::fromLatin1(t.formula)},
                                    {"NP", QStringLiteral("Параметр %1").arg(t.kind)},
                                    {"D", t.def}});
        }
        const int general = ++sectionKey;
        db.run(
            insertSection,
            {{"ID", general}, {"S", c}, {"T", 1}, {"N", 90}, {"NM", QStringLiteral("Загальні положення")}});
        db.run(insertParam, {{"ID", ++paramKey},
                             {"L", general},
                             {"K", kSum},
                             {"C", 4},
                             {"N", 1},
                             {"NM", QStringLiteral("Сума кошторису")},
                             {"D", 0}});
        db.run(insertNote, {{"ID", ++noteKey},
                            {"L", general},
                            {"K", kSum},
                            {"TC", 0},
                            {"TV", 0},
                            {"N", 1},
                            {"KOF", 1},
                            {"F", QStringLiteral("n*0.01")},
                            {"NP", QStringLiteral("Сума кошторису")},
                            {"D", 0}});
    }
    db.commit();
}

// The estimate: every priced section of every collection; the general
// provisions and the parameter values come from the first calculation.
void buildEstimate(Database& db) {
    db.run(R"(INSERT INTO "Cost" ("ID_Cost", "Cost_Number", "Area") VALUES (1, '1/2024', 120000))", {});
    int sectionKey = 0, lnk = 0;
    for (int c = 1; c <= kCollections; ++c) {
        db.run(R"(INSERT INTO "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number", "Name")
               VALUES (:ID, 1, :S, :N, :NM))",
               {{"ID", c}, {"S", c}, {"N", c}, {"NM", QStringLiteral("Збірник %1").arg(c)}});
        for (int s = 1; s <= kSections; ++s)
            db.run(
                R"(INSERT INTO "CostLnk" ("ID_CostLnk", "ID_Cost", "Number", "ID_Service", "ID_ServiceList",
                   "ID_ServiceType", "Name") VALUES (:ID, 1, :N, :S, :L, 0, :NM))",
                {{"ID", ++lnk},
                 {"N", s},
                 {"S", c},
                 {"L", ++sectionKey},
                 {"NM", QStringLiteral("Розділ %1.%2").arg(c).arg(s)}});
        ++sectionKey; // the general provisions
    }
    for (const char* g : {"ID_GEN_COSTSRV", "ID_GEN_COSTLNK"})
        db.connection().execute(db.transaction(), QStringLiteral("SET GENERATOR \"%1\" TO 100000").arg(g));
    db.commit();
}

velta::calc::CalcSettings settings() {
    velta::calc::CalcSettings s;
    s.vat = true;
    s.vatPercent = 20;
    s.expertise = true;
    s.expertisePercent = 3;
    s.expertiseMinSum = 20;
    s.index = true;
    s.autoAppend = true;
    return s;
}

Folder& folder() {
    static std::unique_ptr<Folder> f;
    if (f)
        return *f;
    f = std::make_unique<Folder>();
    velta::data::schema::CreateOptions options;
    options.emptyCatalogue = true;
    velta::data::schema::createDatabases(f->dir.path(), options);
    const QDir dir(f->dir.path());
    f->catalogue = std::make_unique<Database>(
        dir.filePath(QString::fromLatin1(velta::data::schema::catalogueFileName)), user(), password());
    f->estimates = std::make_unique<Database>(
        dir.filePath(QString::fromLatin1(velta::data::schema::estimatesFileName)), user(), password());
    buildCatalogue(*f->catalogue);
    buildEstimate(*f->estimates);
    // The first run adds the general provisions and every parameter value;
    // the measured runs are the ones a user repeats.
    velta::calc::SqlEstimateStore store(*f->estimates);
    velta::calc::CalculateEstimate(store, *f->catalogue, 1, settings());
    return *f;
}

// The estimator changes the plot's area and presses F5: every priced
// section's price line, the sums and the index lines change, the notes' lines
// stay as they were.
void changeArea(Database& db) {
    static bool larger = false;
    larger = !larger;
    db.run(R"(UPDATE "CostParam" SET "PValue" = :V WHERE "ID_TypeParameter" = :K)",
           {{"V", larger ? 13.0 : 12.0}, {"K", int(kArea)}});
    db.commit();
}

// The value-line writes of one recalculation after changeArea.
velta::calc::SqlEstimateStore::ValueWrites calculateOnce(Folder& f, velta::calc::SqlEstimateStore& store) {
    changeArea(*f.estimates);
    velta::calc::CalculateEstimate(store, *f.catalogue, 1, settings());
    return store.lastValueWrites();
}

void BM_Calculate(benchmark::State& state) {
    Folder& f = folder();
    velta::calc::SqlEstimateStore store(*f.estimates);
    for (auto _ : state) {
        state.PauseTiming();
        changeArea(*f.estimates);
        state.ResumeTiming();
        velta::calc::CalculateEstimate(store, *f.catalogue, 1, settings());
    }
    const auto e = store.load(1);
    int lines = 0;
    for (const auto& s : e->sections)
        lines += int(s.values.size());
    state.counters["sections"] = double(e->sections.size());
    state.counters["lines"] = lines;
    state.counters["lines_updated"] = store.lastValueWrites().updated;
    state.counters["lines_inserted"] = store.lastValueWrites().inserted;
    state.counters["lines_deleted"] = store.lastValueWrites().deleted;
    state.counters["Sum_Full"] = e->cost.sumFull.value_or(0);
}

void bindAll(velta::data::fb::Statement& st, std::initializer_list<QVariant> values) {
    int i = 0;
    for (const QVariant& v : values)
        st.setAt(i++, v);
}

QVariant opt(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}
QVariant opt(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}
QVariant nonEmpty(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

void BM_BareWrites(benchmark::State& state) {
    using velta::data::fb::Statement;
    Folder& f = folder();
    Database& db = *f.estimates;
    velta::calc::SqlEstimateStore store(db, false);
    const velta::calc::Estimate e = *store.load(1); // as calculated
    // What one recalculation writes of the value lines, measured first.
    velta::calc::SqlEstimateStore calc(db);
    const auto writes = calculateOnce(f, calc);
    std::vector<int> added;
    double flip = 0.5;
    Statement del(db.connection(), db.transaction(), R"(DELETE FROM "CostValue" WHERE "ID_CostValue" = :V)");
    Statement updValue(db.connection(), db.transaction(),
                       R"(UPDATE "CostValue" SET "ID_CostLnk" = :L, "ID_TypeValue" = :TV, "ID_TypeCalc" = :TC,
                       "ID_ServiceTbl" = :TBL, "ID_TypeParameter" = :TP, "Name" = :NM, "A" = :A, "B" = :B,
                       "DaysA" = :DA, "DaysB" = :DB, "Formula" = :F, "Kof" = :K, "ParamA" = :PA,
                       "ParamB" = :PB, "Description" = :DS, "Calculation" = :CL, "SumValue" = :SV,
                       "ID_ServiceKof" = :SK, "ID_TypeKof" = :TK WHERE "ID_CostValue" = :ID)");
    Statement ins(db.connection(), db.transaction(),
                  R"(INSERT INTO "CostValue" ("ID_CostValue", "ID_CostLnk", "ID_TypeValue", "ID_TypeCalc",
                  "ID_ServiceTbl", "ID_TypeParameter", "Name", "A", "B", "DaysA", "DaysB", "Formula", "Kof",
                  "ParamA", "ParamB", "Description", "Calculation", "SumValue", "ID_ServiceKof", "ID_TypeKof")
                  VALUES (GEN_ID("ID_GEN_COSTVALUE", 1), :L, :TV, :TC, :TBL, :TP, :NM, :A, :B, :DA, :DB, :F, :K,
                  :PA, :PB, :DS, :CL, :SV, :SK, :TK) RETURNING "ID_CostValue")");
    Statement updLnk(db.connection(), db.transaction(),
                     R"(UPDATE "CostLnk" SET "ID_ServiceType" = :T, "Sum" = :S, "Sum_Field" = :SF,
                     "Sum_Cameral" = :SC, "Kof" = :K, "KofA" = :KA, "KofB" = :KB, "Calculation" = :C,
                     "KofDaysA" = :KDA, "DaysA" = :DA, "KofDaysB" = :KDB, "DaysB" = :DB WHERE "ID_CostLnk" = :ID)");
    Statement updParam(db.connection(), db.transaction(),
                       R"(UPDATE "CostParam" SET "PValue" = :V WHERE "ID_CostParam" = :ID)");
    Statement updSrv(db.connection(), db.transaction(),
                     R"(UPDATE "CostSrv" SET "Summ" = :S WHERE "ID_CostSrv" = :ID)");
    Statement updCost(db.connection(), db.transaction(),
                      R"(UPDATE "Cost" SET "fSumParam" = :F, "PDV" = :P, "Sum_Full" = :S, "Sum" = :A
                      WHERE "ID_Cost" = :ID)");
    int deleted = 0, inserted = 0, updated = 0;
    for (auto _ : state) {
        deleted = inserted = updated = 0;
        const QString sp = qEnvironmentVariableIsSet("NOSP") ? QString() : db.savepoint();
        for (const auto& s : e.sections) {
            bindAll(updLnk, {opt(s.idServiceType), opt(s.sum), opt(s.sumField), opt(s.sumCameral), opt(s.kof),
                             opt(s.kofA), opt(s.kofB), nonEmpty(s.calculation), opt(s.kofDaysA), opt(s.daysA),
                             opt(s.kofDaysB), opt(s.daysB), s.idCostLnk});
            updLnk.execute();
            ++updated;
        }
        for (const auto& s : e.sections)
            if (s.type() == 1)
                for (const auto& p : s.params) {
                    bindAll(updParam, {opt(p.pValue), p.idCostParam});
                    updParam.execute();
                    ++updated;
                }
        // As many value lines updated in place as the recalculation updates,
        // each to a value it does not hold yet, then inserted and deleted
        // lines to the recalculation's numbers.
        int toUpdate = writes.updated;
        flip = -flip;
        for (const auto& s : e.sections)
            for (const auto& v : s.values) {
                if (toUpdate-- <= 0)
                    break;
                bindAll(updValue, {s.idCostLnk,
                                   v.idTypeValue,
                                   v.idTypeCalc,
                                   v.idServiceTbl,
                                   v.idTypeParameter,
                                   nonEmpty(v.name),
                                   v.a,
                                   v.b,
                                   v.daysA,
                                   v.daysB,
                                   nonEmpty(v.formula),
                                   v.kof,
                                   v.paramA,
                                   v.paramB,
                                   nonEmpty(v.description),
                                   nonEmpty(v.calculation),
                                   v.sumValue.value_or(0) + flip,
                                   opt(v.idServiceKof),
                                   opt(v.idTypeKof),
                                   v.idCostValue});
                updValue.execute();
                ++updated;
            }
        const auto& first = e.sections.front();
        for (int i = 0; i < writes.inserted; ++i) {
            bindAll(ins, {first.idCostLnk, 0, 0, 0, 0, QStringLiteral("рядок"), 0.0, 0.0, 0.0, 0.0,
                          QVariant(), 1.0, 0.0, 0.0, QVariant(), QVariant(), 0.0, QVariant(), QVariant()});
            ins.execute();
            added.push_back(ins.returned().at(0).toInt());
            ++inserted;
        }
        for (int i = 0; i < writes.deleted && !added.empty(); ++i) {
            bindAll(del, {added.back()});
            del.execute();
            added.pop_back();
            ++deleted;
        }
        for (const auto& c : e.collections) {
            bindAll(updSrv, {opt(c.summ), c.idCostSrv});
            updSrv.execute();
            ++updated;
        }
        bindAll(updCost, {nonEmpty(e.cost.fSumParam), opt(e.cost.pdv), opt(e.cost.sumFull),
                          opt(e.cost.sumFull), e.cost.idCost});
        updCost.execute();
        ++updated;
        if (!sp.isEmpty())
            db.releaseSavepoint(sp);
        db.commit();
    }
    state.counters["deleted"] = deleted;
    state.counters["inserted"] = inserted;
    state.counters["updated"] = updated;
}

BENCHMARK(BM_Calculate)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_BareWrites)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

BENCHMARK_MAIN();
