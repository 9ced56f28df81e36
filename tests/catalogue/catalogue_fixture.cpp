/*
 * Gives catalogue tests a started data module on the fixture's folder, along with helpers that
 * insert rows into the catalogue and then read them back. Each add helper takes its key from
 * nextKey and writes the row through insert, which runs on the module's own service connection.
 * openSubsection then positions the module's datasets the way the subsection list does. Reads go
 * either through that same connection (scalar, count) or through a separate Database on the
 * catalogue path (committedScalar, committedCount).
 */
#include "catalogue/catalogue_fixture.h"

#include "data/database.h"

#include <QDate>

namespace velta::test {

// The base SetUp must run first, because the module's working folder is the folder it prepares; if
// start fails, the test stops and prints the module's connection error.
void CatalogueFixture::SetUp() {
    DbFixture::SetUp();
    data::TDM4::Options o;
    o.workingFolder = folder().path();
    m_dm = std::make_unique<data::TDM4>(o);
    ASSERT_TRUE(m_dm->start()) << m_dm->connectionError().toStdString();
}

// The module is released before the base TearDown, so its connection is gone before the base
// fixture's clean-up runs.
void CatalogueFixture::TearDown() {
    m_dm.reset();
    DbFixture::TearDown();
}

// Column names are quoted and each marker carries the same key, in QVariantMap key order. For
// example, {"Name": "x", "ID": 3} on table T gives Insert Into "T" ("ID", "Name") Values (:ID,
// :Name).
void CatalogueFixture::insert(const QString& table, const QVariantMap& values) {
    QStringList names, markers;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        markers << QLatin1Char(':') + it.key();
    }
    m_dm->service()->run(QStringLiteral("Insert Into \"%1\" (%2) Values (%3)")
                             .arg(table, names.join(QLatin1String(", ")), markers.join(QLatin1String(", "))),
                         values);
}

int CatalogueFixture::addCollection(const QString& name) {
    const int id = m_dm->nextKey(QStringLiteral("Service"), QStringLiteral("ID_Service"));
    insert(QStringLiteral("Service"), {{"ID_Service", id}, {"Date", QDate(2020, 1, 1)}, {"Name", name}});
    // Refreshing lets TbService hold the new row, so the row can be located later.
    m_dm->TbService().refresh();
    return id;
}

int CatalogueFixture::addSection(int collection, int number, const QString& name, const QVariant& parent) {
    const int id = m_dm->nextKey(QStringLiteral("ServiceList"), QStringLiteral("ID_ServiceList"));
    QVariantMap v{{"ID_ServiceList", id},
                  {"ID_Service", collection},
                  {"Number", number},
                  {"Name", name},
                  {"ID_ServiceType", 0}};
    // With a null parent, ID_ServiceLnk is left out and the row is a top-level section; otherwise
    // the row is a child of parent.
    if (!parent.isNull())
        v.insert(QStringLiteral("ID_ServiceLnk"), parent);
    insert(QStringLiteral("ServiceList"), v);
    return id;
}

int CatalogueFixture::addPriceRow(int subsection, const QVariantMap& values) {
    QVariantMap v = values;
    const int id = m_dm->nextKey(QStringLiteral("ServiceTbl"), QStringLiteral("ID_ServiceTbl"));
    // Inserted after the copy, so the key and the subsection replace any same-named entries in
    // values.
    v.insert(QStringLiteral("ID_ServiceTbl"), id);
    v.insert(QStringLiteral("ID_ServiceList"), subsection);
    insert(QStringLiteral("ServiceTbl"), v);
    return id;
}

int CatalogueFixture::addParam(int subsection, int number, int role) {
    const int id = m_dm->nextKey(QStringLiteral("ServiceParam"), QStringLiteral("ID_ServiceParam"));
    insert(QStringLiteral("ServiceParam"), {{"ID_ServiceParam", id},
                                            {"ID_ServiceList", subsection},
                                            {"Number", number},
                                            {"ID_TypeParameter", 1001},
                                            {"ID_TypeValue", role}});
    return id;
}

void CatalogueFixture::openSubsection(int collection, int parent, int subsection) {
    m_dm->TbService().refresh();
    m_dm->TbService().locate(QStringLiteral("ID_Service"), collection);
    data::Dataset& lnk = m_dm->TbServiceLnk();
    // The dataset is closed before its parameter changes, so open reloads the children of the new
    // parent; the subsection can only be located after that reload.
    lnk.close();
    lnk.setParam(QStringLiteral("idServiceList"), parent);
    lnk.open();
    lnk.locate(QStringLiteral("ID_ServiceList"), subsection);
}

QVariant CatalogueFixture::scalar(const QString& sql, const QVariantMap& params) {
    const data::QueryResult r = m_dm->service()->run(sql, params);
    // Gives a null QVariant when the query returns no rows. Because it runs on the module's
    // connection, it also sees that connection's uncommitted writes.
    return r.rows.empty() ? QVariant() : r.rows.front().front();
}

int CatalogueFixture::count(const QString& table, int subsection) {
    // With no matching rows, Count(*) gives 0, so the result is 0 and not null.
    return scalar(QStringLiteral("Select Count(*) From \"%1\" Where \"ID_ServiceList\" = :id").arg(table),
                  {{QStringLiteral("id"), subsection}})
        .toInt();
}

int CatalogueFixture::committedCount(const QString& table, int subsection) {
    return committedScalar(
               QStringLiteral("Select Count(*) From \"%1\" Where \"ID_ServiceList\" = :id").arg(table),
               {{QStringLiteral("id"), subsection}})
        .toInt();
}

QVariant CatalogueFixture::committedScalar(const QString& sql, const QVariantMap& params) {
    // Each call opens a fresh attachment and drops it on return.
    data::Database other(folder().cataloguePath(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    const data::QueryResult r = other.run(sql, params);
    return r.rows.empty() ? QVariant() : r.rows.front().front();
}

} // namespace velta::test
