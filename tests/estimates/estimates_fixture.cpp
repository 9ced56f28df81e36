/*
 * Gives each estimates test a started data module on the base fixture's folder, plus helpers that
 * write Cost rows (and optionally a collection, a section and its parameters) into the estimates
 * database and read single values back. SetUp runs the base fixture before start, and TearDown
 * drops the module before the base teardown, the reverse of the build order. addCost re-reads
 * TbCost after every insert so the dataset matches the table. stored reads through the module's
 * own connection, while committed opens a separate Database on the estimates file, so the two
 * answers can differ until the module commits.
 */
#include "estimates/estimates_fixture.h"

#include "data/database.h"
#include "estimates/cost_rules.h"

namespace velta::test {

void EstimatesFixture::SetUp() {
    DbFixture::SetUp();
    start();
}

void EstimatesFixture::TearDown() {
    m_dm.reset();
    DbFixture::TearDown();
}

void EstimatesFixture::start() {
    data::TDM4::Options o;
    o.workingFolder = folder().path();
    m_dm = std::make_unique<data::TDM4>(o);
    // ASSERT_TRUE in a void helper only returns from start, so SetUp carries on; gtest still
    // records the failure with the connection error appended.
    ASSERT_TRUE(m_dm->start()) << m_dm->connectionError().toStdString();
}

qint64 EstimatesFixture::addCost(QVariantMap columns) {
    // A caller-given ID_Cost is kept; otherwise the generator supplies the key, and that key is
    // what the method returns.
    if (!columns.contains(QStringLiteral("ID_Cost")))
        columns.insert(QStringLiteral("ID_Cost"), m_dm->velta()->nextValue(QStringLiteral("ID_GEN_COST")));
    QStringList names, values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        // Each key becomes both a quoted column and a named parameter of the same name; e.g.
        // {Cost_Number, Sum_Full} gives ("Cost_Number", "Sum_Full") Values (:Cost_Number,
        // :Sum_Full), in the map's sorted key order.
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        values << QLatin1Char(':') + it.key();
    }
    m_dm->velta()->run(QStringLiteral("Insert Into \"Cost\" (%1) Values (%2)")
                           .arg(names.join(QLatin1String(", ")), values.join(QLatin1String(", "))),
                       columns);
    m_dm->TbCost().refresh();
    return columns.value(QStringLiteral("ID_Cost")).toLongLong();
}

qint64 EstimatesFixture::addCostWithParameters(QVariantMap columns, const QList<std::pair<int, int>>& kinds) {
    // The kinds go into the catalogue through the service connection before the estimate rows that
    // reference them.
    for (const auto& [kind, type] : kinds)
        m_dm->service()->run(
            R"(Insert Into "TypeParameter" ("ID_TypeParameter", "ID_TypeValue") Values (:id, :t))",
            {{"id", kind}, {"t", type}});
    m_dm->TbTypeParameter().refresh();
    const qint64 cost = addCost(std::move(columns));
    // The collection and the section both take key 1 and service 5, and every parameter below
    // hangs off section 1.
    m_dm->velta()->run(
        R"(Insert Into "CostSrv" ("ID_CostSrv", "ID_Cost", "ID_Service", "Number") Values (1, :c, 5, 1))",
        {{"c", cost}});
    m_dm->velta()->run(
        R"(Insert Into "CostLnk" ("ID_CostLnk", "ID_Cost", "ID_Service", "Number") Values (1, :c, 5, 1))",
        {{"c", cost}});
    int param = 1;
    // Each parameter's key and Number come from the same counter, so the first pair gives key 1
    // and Number 1, and every PValue is 7.
    for (const auto& [kind, type] : kinds)
        m_dm->velta()->run(
            R"(Insert Into "CostParam" ("ID_CostParam", "ID_CostLnk", "ID_TypeParameter", "Number", "PValue") Values (:p, 1, :k, :p, 7))",
            {{"p", param++}, {"k", kind}});
    estimates::ApplyCostOrder(*m_dm, 0);
    return cost;
}

QVariant EstimatesFixture::scalar(const QString& sql, const QVariantMap& params) {
    const data::QueryResult r = m_dm->velta()->run(sql, params);
    // An empty result gives a null QVariant, never a failure.
    return r.rows.empty() ? QVariant() : r.rows.front().front();
}

QVariant EstimatesFixture::stored(qint64 id, const QString& column) {
    return scalar(QStringLiteral("Select \"%1\" From \"Cost\" Where \"ID_Cost\" = :id").arg(column),
                  {{QStringLiteral("id"), id}});
}

QVariant EstimatesFixture::committed(qint64 id, const QString& column) {
    data::Database other(folder().estimatesPath(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    const data::QueryResult r =
        other.run(QStringLiteral("Select \"%1\" From \"Cost\" Where \"ID_Cost\" = :id").arg(column),
                  {{QStringLiteral("id"), id}});
    return r.rows.empty() ? QVariant() : r.rows.front().front();
}

QList<qint64> EstimatesFixture::visibleKeys() {
    data::Dataset& cost = m_dm->TbCost();
    QList<qint64> keys;
    const int f = cost.fieldIndex(QStringLiteral("ID_Cost"));
    // Keys come out in the dataset's record order, which is the order the tests compare against.
    for (int i = 0; i < cost.recordCount(); ++i)
        keys << cost.valueAt(i, f).toLongLong();
    return keys;
}

} // namespace velta::test
