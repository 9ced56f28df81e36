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
// BM_CalculateAgainstBareSql is the honest baseline: the bare SQL of one
// Calculate is the same reads (the estimate's rows and exactly the catalogue
// statements the command ran, replayed through prepared statements with every
// row fetched), the same writes and one commit, on the same database,
// alternating with the real command in one process; it reports the medians
// and their ratio. The estimates database holds 2,000 estimates of five
// sections besides the one calculated, as an office does after some years.

#include "calc/calculate_command.h"
#include "calc/calculation.h"
#include "calc/sql_catalogue.h"
#include "calc/sql_estimate_store.h"
#include "common/calc_catalogue.h"
#include "common/office_fill.h"
#include "data/database.h"
#include "data/fb/statement.h"
#include "data/schema/database_files.h"
#include "data/schema/schema.h"
#include "data/schema/statistics.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

using velta::bench::kArea;
using velta::bench::settings;
using velta::data::Database;

namespace {

constexpr int kCollections = 20;
constexpr int kSections = 25;
constexpr int kRows = 20;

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
    velta::bench::buildCatalogue(*f->catalogue, kCollections, kSections, kRows);
    buildEstimate(*f->estimates);
    // The office around it: estimate 1 was made with its key by hand.
    f->estimates->connection().execute(f->estimates->transaction(),
                                       QStringLiteral("SET GENERATOR \"ID_GEN_COST\" TO 1"));
    f->estimates->commit();
    velta::test::fillOffice(*f->estimates, 2000, 1, {1, 2, 3, 4, 5});
    // As the next start of the program finds them.
    velta::data::schema::refreshStaleStatistics(*f->catalogue, velta::data::schema::DatabaseKind::Catalogue);
    velta::data::schema::refreshStaleStatistics(*f->estimates, velta::data::schema::DatabaseKind::Estimates);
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

// The writes of one recalculation done by hand with prepared statements: the
// estimate's sections, sum parameters, as many value lines updated, inserted
// and deleted as the command writes, the collections and the estimate, in one
// savepoint. The caller commits.
class BareWrites {
public:
    BareWrites(Database& db, const velta::calc::Estimate& e,
               velta::calc::SqlEstimateStore::ValueWrites writes)
        : m_db(db), m_e(e), m_writes(writes),
          m_del(db.connection(), db.transaction(), R"(DELETE FROM "CostValue" WHERE "ID_CostValue" = :V)"),
          m_updValue(db.connection(), db.transaction(),
                     R"(UPDATE "CostValue" SET "ID_CostLnk" = :L, "ID_TypeValue" = :TV, "ID_TypeCalc" = :TC,
                     "ID_ServiceTbl" = :TBL, "ID_TypeParameter" = :TP, "Name" = :NM, "A" = :A, "B" = :B,
                     "DaysA" = :DA, "DaysB" = :DB, "Formula" = :F, "Kof" = :K, "ParamA" = :PA,
                     "ParamB" = :PB, "Description" = :DS, "Calculation" = :CL, "SumValue" = :SV,
                     "ID_ServiceKof" = :SK, "ID_TypeKof" = :TK WHERE "ID_CostValue" = :ID)"),
          m_ins(db.connection(), db.transaction(),
                R"(INSERT INTO "CostValue" ("ID_CostValue", "ID_CostLnk", "ID_TypeValue", "ID_TypeCalc",
                "ID_ServiceTbl", "ID_TypeParameter", "Name", "A", "B", "DaysA", "DaysB", "Formula", "Kof",
                "ParamA", "ParamB", "Description", "Calculation", "SumValue", "ID_ServiceKof", "ID_TypeKof")
                VALUES (GEN_ID("ID_GEN_COSTVALUE", 1), :L, :TV, :TC, :TBL, :TP, :NM, :A, :B, :DA, :DB, :F, :K,
                :PA, :PB, :DS, :CL, :SV, :SK, :TK) RETURNING "ID_CostValue")"),
          m_updLnk(db.connection(), db.transaction(),
                   R"(UPDATE "CostLnk" SET "ID_ServiceType" = :T, "Sum" = :S, "Sum_Field" = :SF,
                   "Sum_Cameral" = :SC, "Kof" = :K, "KofA" = :KA, "KofB" = :KB, "Calculation" = :C,
                   "KofDaysA" = :KDA, "DaysA" = :DA, "KofDaysB" = :KDB, "DaysB" = :DB WHERE "ID_CostLnk" = :ID)"),
          m_updParam(db.connection(), db.transaction(),
                     R"(UPDATE "CostParam" SET "PValue" = :V WHERE "ID_CostParam" = :ID)"),
          m_updSrv(db.connection(), db.transaction(),
                   R"(UPDATE "CostSrv" SET "Summ" = :S WHERE "ID_CostSrv" = :ID)"),
          m_updCost(db.connection(), db.transaction(),
                    R"(UPDATE "Cost" SET "fSumParam" = :F, "PDV" = :P, "Sum_Full" = :S, "Sum" = :A
                    WHERE "ID_Cost" = :ID)") {}

    void run() {
        deleted = inserted = updated = 0;
        const QString sp = qEnvironmentVariableIsSet("NOSP") ? QString() : m_db.savepoint();
        for (const auto& s : m_e.sections) {
            bindAll(m_updLnk, {opt(s.idServiceType), opt(s.sum), opt(s.sumField), opt(s.sumCameral),
                               opt(s.kof), opt(s.kofA), opt(s.kofB), nonEmpty(s.calculation), opt(s.kofDaysA),
                               opt(s.daysA), opt(s.kofDaysB), opt(s.daysB), s.idCostLnk});
            m_updLnk.execute();
            ++updated;
        }
        for (const auto& s : m_e.sections)
            if (s.type() == 1)
                for (const auto& p : s.params) {
                    bindAll(m_updParam, {opt(p.pValue), p.idCostParam});
                    m_updParam.execute();
                    ++updated;
                }
        // As many value lines updated in place as the recalculation updates,
        // each to a value it does not hold yet, then inserted and deleted
        // lines to the recalculation's numbers.
        int toUpdate = m_writes.updated;
        m_flip = -m_flip;
        for (const auto& s : m_e.sections)
            for (const auto& v : s.values) {
                if (toUpdate-- <= 0)
                    break;
                bindAll(m_updValue, {s.idCostLnk,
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
                                     v.sumValue.value_or(0) + m_flip,
                                     opt(v.idServiceKof),
                                     opt(v.idTypeKof),
                                     v.idCostValue});
                m_updValue.execute();
                ++updated;
            }
        const auto& first = m_e.sections.front();
        for (int i = 0; i < m_writes.inserted; ++i) {
            bindAll(m_ins, {first.idCostLnk, 0, 0, 0, 0, QStringLiteral("рядок"), 0.0, 0.0, 0.0, 0.0,
                            QVariant(), 1.0, 0.0, 0.0, QVariant(), QVariant(), 0.0, QVariant(), QVariant()});
            m_ins.execute();
            m_added.push_back(m_ins.returned().at(0).toInt());
            ++inserted;
        }
        for (int i = 0; i < m_writes.deleted && !m_added.empty(); ++i) {
            bindAll(m_del, {m_added.back()});
            m_del.execute();
            m_added.pop_back();
            ++deleted;
        }
        for (const auto& c : m_e.collections) {
            bindAll(m_updSrv, {opt(c.summ), c.idCostSrv});
            m_updSrv.execute();
            ++updated;
        }
        bindAll(m_updCost, {nonEmpty(m_e.cost.fSumParam), opt(m_e.cost.pdv), opt(m_e.cost.sumFull),
                            opt(m_e.cost.sumFull), m_e.cost.idCost});
        m_updCost.execute();
        ++updated;
        if (!sp.isEmpty())
            m_db.releaseSavepoint(sp);
    }

    int deleted = 0, inserted = 0, updated = 0;

private:
    Database& m_db;
    const velta::calc::Estimate& m_e;
    velta::calc::SqlEstimateStore::ValueWrites m_writes;
    velta::data::fb::Statement m_del, m_updValue, m_ins, m_updLnk, m_updParam, m_updSrv, m_updCost;
    std::vector<int> m_added;
    double m_flip = 0.5;
};

void BM_BareWrites(benchmark::State& state) {
    Folder& f = folder();
    Database& db = *f.estimates;
    velta::calc::SqlEstimateStore store(db, false);
    const velta::calc::Estimate e = *store.load(1); // as calculated
    // What one recalculation writes of the value lines, measured first.
    velta::calc::SqlEstimateStore calc(db);
    BareWrites writes(db, e, calculateOnce(f, calc));
    for (auto _ : state) {
        writes.run();
        db.commit();
    }
    state.counters["deleted"] = writes.deleted;
    state.counters["inserted"] = writes.inserted;
    state.counters["updated"] = writes.updated;
}

// Passes the catalogue's statements on and keeps them, to be replayed bare.
class Recorder : public velta::data::SqlExecutor {
public:
    explicit Recorder(velta::data::SqlExecutor& db) : m_db(db) {}
    velta::data::QueryResult run(const QString& sql, const QVariantMap& params) override {
        statements.emplace_back(sql, params);
        return m_db.run(sql, params);
    }
    qint64 nextValue(const QString& generator) override { return m_db.nextValue(generator); }
    std::vector<std::pair<QString, QVariantMap>> statements;

private:
    velta::data::SqlExecutor& m_db;
};

// One prepared SELECT with its parameters, every row fetched and every value touched.
struct BareRead {
    BareRead(Database& db, const QString& sql, const QVariantMap& params)
        : statement(db.connection(), db.transaction(), sql) {
        for (auto it = params.begin(); it != params.end(); ++it)
            if (statement.hasParameter(it.key()))
                statement.set(it.key(), *it);
    }
    qint64 run() {
        qint64 cells = 0;
        velta::data::fb::ResultSet rows = statement.openCursor();
        while (rows.next())
            for (const auto& v : rows.row())
                cells += v.isNull() ? 0 : 1;
        return cells;
    }
    velta::data::fb::Statement statement;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_CalculateAgainstBareSql(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Folder& f = folder();
    Database& db = *f.estimates;
    velta::calc::SqlEstimateStore store(db);

    // The statements of one command: the catalogue's as recorded, the estimate's as the store
    // prepared them (every SELECT it runs is by the estimate's key).
    Recorder recorder(*f.catalogue);
    changeArea(db);
    velta::calc::CalculateEstimate(store, recorder, 1, settings());
    const auto writesOfOne = store.lastValueWrites();
    std::vector<std::unique_ptr<BareRead>> reads;
    for (const QString& sql : db.preparedSql())
        if (sql.trimmed().startsWith(QStringLiteral("SELECT")) && sql.contains(QStringLiteral(":ID_Cost")))
            reads.push_back(std::make_unique<BareRead>(db, sql, QVariantMap{{QStringLiteral("ID_Cost"), 1}}));
    for (const auto& [sql, params] : recorder.statements)
        reads.push_back(std::make_unique<BareRead>(*f.catalogue, sql, params));
    velta::calc::SqlEstimateStore loader(db, false);
    const velta::calc::Estimate e = *loader.load(1);
    BareWrites writes(db, e, writesOfOne);

    // Wall time, and the processor time of the process (the embedded engine's threads included),
    // which a busy disk or machine disturbs less.
    std::vector<double> real, bare, realCpu, bareCpu;
    const auto cpuMs = [] { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; };
    qint64 cells = 0;
    for (auto _ : state) {
        changeArea(db);
        auto t0 = Clock::now();
        double c0 = cpuMs();
        velta::calc::CalculateEstimate(store, *f.catalogue, 1, settings());
        real.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        realCpu.push_back(cpuMs() - c0);

        changeArea(db);
        t0 = Clock::now();
        c0 = cpuMs();
        cells = 0;
        for (const auto& r : reads)
            cells += r->run();
        writes.run();
        db.commit();
        bare.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        bareCpu.push_back(cpuMs() - c0);
    }
    state.counters["calculate_ms"] = median(real);
    state.counters["bare_sql_ms"] = median(bare);
    state.counters["ratio"] = median(real) / median(bare);
    state.counters["calculate_cpu_ms"] = median(realCpu);
    state.counters["bare_sql_cpu_ms"] = median(bareCpu);
    state.counters["cpu_ratio"] = median(realCpu) / median(bareCpu);
    state.counters["reads"] = double(reads.size());
    state.counters["cells_read"] = double(cells);
    state.counters["lines_written"] = writesOfOne.updated + writesOfOne.inserted + writesOfOne.deleted;
    state.counters["other_estimates"] =
        db.run(QStringLiteral(R"(SELECT COUNT(*) - 1 FROM "Cost")"), {}).rows.front().front().toDouble();
}

BENCHMARK(BM_Calculate)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_BareWrites)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_CalculateAgainstBareSql)->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace

BENCHMARK_MAIN();
