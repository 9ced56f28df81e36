// The catalogue read from the shipped catalogue database: every row of a
// collection arrives, and every section of the shipped collections prices
// through the whole calculation with the real evaluator (so every shipped
// formula is one it accepts).

#include "calc/sql_catalogue.h"
#include "calc_fixture.h"
#include "common/db_fixture.h"
#include "data/database.h"

using namespace velta::calc;

namespace {

class SqlCatalogue : public velta::test::DbFixture {
protected:
    velta::test::Catalogue catalogue() const override { return velta::test::Catalogue::Shipped; }
};

int count(velta::data::SqlExecutor& db, const QString& sql) {
    return db.run(sql, {}).rows.at(0).at(0).toInt();
}

// Passes statements on and counts them.
class CountingExecutor : public velta::data::SqlExecutor {
public:
    explicit CountingExecutor(velta::data::SqlExecutor& db) : m_db(db) {}
    velta::data::QueryResult run(const QString& sql, const QVariantMap& params) override {
        ++statements;
        return m_db.run(sql, params);
    }
    qint64 nextValue(const QString& generator) override { return m_db.nextValue(generator); }
    int statements = 0;

private:
    velta::data::SqlExecutor& m_db;
};

// The keys of what the catalogue holds for one collection, list by list.
std::vector<int> keysOf(const InMemoryCatalogue& cat, int service) {
    std::vector<int> out;
    out.push_back(cat.service(service) ? service : 0);
    for (const ServiceList* l : cat.sectionsOfService(service)) {
        out.push_back(-l->idServiceList);
        for (const auto& p : cat.parameters(l->idServiceList))
            out.push_back(p.idServiceParam);
        for (const auto& n : cat.notes(l->idServiceList))
            out.push_back(n.idServiceNote);
        for (const auto& r : cat.priceRows(l->idServiceList))
            out.push_back(r.idServiceTbl);
        for (const auto& c : cat.categories(l->idServiceList))
            out.push_back(c.idServiceCat);
    }
    for (const auto& k : cat.indexCoefficients(service))
        out.push_back(k.idServiceKof);
    return out;
}

TEST_F(SqlCatalogue, LoadsEveryRowAndPricesEverySection) {
    velta::data::Database db(folder().cataloguePath(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    std::vector<int> services;
    for (const auto& row : db.run(QStringLiteral("SELECT \"ID_Service\" FROM \"Service\""), {}).rows)
        services.push_back(row.at(0).toInt());
    if (services.empty())
        GTEST_SKIP() << "no shipped catalogue";
    InMemoryCatalogue cat;
    CountingExecutor counting(db);
    LoadCatalogue(counting, services, cat);
    // Two reference lists, then one query per table for all collections.
    EXPECT_EQ(counting.statements, 9);

    int sections = 0, params = 0, notes = 0, rows = 0;
    for (int s : services)
        for (const ServiceList* l : cat.sectionsOfService(s)) {
            ++sections;
            params += int(cat.parameters(l->idServiceList).size());
            notes += int(cat.notes(l->idServiceList).size());
            rows += int(cat.priceRows(l->idServiceList).size());
        }
    EXPECT_EQ(sections, count(db, QStringLiteral("SELECT COUNT(*) FROM \"ServiceList\"")));
    EXPECT_EQ(params, count(db, QStringLiteral("SELECT COUNT(*) FROM \"ServiceParam\"")));
    EXPECT_EQ(notes, count(db, QStringLiteral("SELECT COUNT(*) FROM \"ServiceNote\"")));
    EXPECT_EQ(rows, count(db, QStringLiteral("SELECT COUNT(*) FROM \"ServiceTbl\"")));

    // Each collection read on its own holds exactly what it holds among all,
    // in the same order; a collection asked for twice counts once, and one
    // that does not exist brings nothing.
    for (int s : services) {
        SCOPED_TRACE(s);
        InMemoryCatalogue alone;
        CountingExecutor one(db);
        LoadCatalogue(one, {s, s, -1}, alone);
        EXPECT_EQ(one.statements, 9);
        EXPECT_EQ(keysOf(alone, s), keysOf(cat, s));
        for (int other : services) {
            if (other != s) {
                EXPECT_EQ(alone.service(other), nullptr);
            }
        }
    }

    Estimate est;
    est.cost.idCost = 1;
    est.cost.area = 25000;
    int id = 1;
    for (int s : services) {
        CostSrv srv;
        srv.idCostSrv = id++;
        srv.idService = s;
        srv.number = srv.idCostSrv;
        est.collections.push_back(srv);
        int number = 1;
        for (const ServiceList* l : cat.sectionsOfService(s)) {
            CostLnk lnk;
            lnk.idCostLnk = id++;
            lnk.idService = s;
            lnk.number = number++;
            lnk.idServiceList = l->idServiceList;
            lnk.name = l->name;
            est.sections.push_back(lnk);
        }
    }
    est.normalise();
    CalcSettings settings;
    settings.autoAppend = true;
    settings.index = true;
    CreateSectionParameters(est, cat);
    ApplyHeaderQuantities(est, cat);
    const CalcContext ctx{cat, settings};
    EXPECT_NO_THROW(Calculate(est, ctx));
    EXPECT_GT(est.cost.sumFull.value_or(0), 0);
}

// What an estimate's calculation leaves, line by line, to compare two runs.
QStringList outcome(const Estimate& e) {
    QStringList out{
        QStringLiteral("estimate %1 %2").arg(e.cost.sumFull.value_or(-1)).arg(e.cost.pdv.value_or(-1))};
    for (const CostLnk& s : e.sections) {
        out << QStringLiteral("section %1 %2 %3")
                   .arg(s.idServiceList)
                   .arg(s.sum.value_or(-1))
                   .arg(s.params.size());
        for (const CostValue& v : s.values)
            out << QStringLiteral("  %1 %2 %3 %4")
                       .arg(v.idTypeValue)
                       .arg(v.name, v.formula)
                       .arg(v.sumValue.value_or(-1));
    }
    return out;
}

int priceRowCount(const InMemoryCatalogue& cat, const std::vector<int>& services) {
    int rows = 0;
    for (int s : services)
        for (const ServiceList* l : cat.sectionsOfService(s))
            rows += int(cat.priceRows(l->idServiceList).size());
    return rows;
}

// The calculation reads only the rows of the sections an estimate names (with their parents and
// the general provisions) and must price exactly as with the whole catalogue in memory: at the
// first calculation and at the next, when stored values name the parents they came from.
TEST_F(SqlCatalogue, AnEstimatePricesTheSameFromOnlyTheRowsItCanUse) {
    velta::data::Database db(folder().cataloguePath(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    std::vector<int> services;
    for (const auto& row : db.run(QStringLiteral("SELECT \"ID_Service\" FROM \"Service\""), {}).rows)
        services.push_back(row.at(0).toInt());
    if (services.empty())
        GTEST_SKIP() << "no shipped catalogue";
    InMemoryCatalogue whole;
    LoadCatalogue(db, services, whole);

    // A few priced subsections spread over each collection, the later ones deep in the tree.
    Estimate est;
    est.cost.idCost = 1;
    est.cost.area = 25000;
    est.cost.perimetr = 700;
    int id = 1;
    for (int s : services) {
        std::vector<const ServiceList*> priced;
        for (const ServiceList* l : whole.sectionsOfService(s))
            if (l->idServiceType.value_or(0) == section_type::Priced &&
                !whole.priceRows(l->idServiceList).empty())
                priced.push_back(l);
        if (priced.empty())
            continue;
        CostSrv srv;
        srv.idCostSrv = id++;
        srv.idService = s;
        srv.number = srv.idCostSrv;
        est.collections.push_back(srv);
        int number = 1;
        for (std::size_t k : {std::size_t(0), priced.size() / 3, 2 * priced.size() / 3, priced.size() - 1}) {
            CostLnk lnk;
            lnk.idCostLnk = id++;
            lnk.idService = s;
            lnk.number = number++;
            lnk.idServiceList = priced[k]->idServiceList;
            lnk.idServiceType = priced[k]->idServiceType;
            lnk.name = priced[k]->name;
            est.sections.push_back(lnk);
        }
    }
    est.normalise();
    CalcSettings settings;
    settings.autoAppend = true;
    settings.index = true;
    settings.vat = true;
    settings.vatPercent = 20;

    Estimate fromWhole = est;
    Estimate fromOwn = est;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        InMemoryCatalogue own;
        CountingExecutor counting(db);
        LoadCatalogueFor(counting, fromOwn, own);
        EXPECT_LT(priceRowCount(own, services), priceRowCount(whole, services) / 2);
        for (auto [e, cat] : {std::pair(&fromWhole, &whole), std::pair(&fromOwn, &own)}) {
            if (run == 1)
                ApplyHeaderQuantities(*e, *cat);
            Calculate(*e, CalcContext{*cat, settings});
        }
        EXPECT_GT(fromWhole.cost.sumFull.value_or(0), 0);
        EXPECT_EQ(outcome(fromOwn), outcome(fromWhole));
    }
}

} // namespace
