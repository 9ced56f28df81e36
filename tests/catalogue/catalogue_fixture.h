#pragma once
// Fresh databases with a started data module for the catalogue tests, and quick ways to put a
// collection, its sections, subsections and price rows into service.fdb and to make a subsection
// the current one of the catalogue datasets, as the subsection list does.

#include "common/db_fixture.h"
#include "data/tdm4.h"

#include <QVariantMap>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace velta::test {

class CatalogueFixture : public DbFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    data::TDM4& dm() { return *m_dm; }

    // Inserts one row with the given columns.
    void insert(const QString& table, const QVariantMap& values);
    // A collection, then a section of it, then a subsection under a parent; return the keys.
    int addCollection(const QString& name = QStringLiteral("Збірник"));
    int addSection(int collection, int number, const QString& name, const QVariant& parent = {});
    int addPriceRow(int subsection, const QVariantMap& values);
    int addParam(int subsection, int number, int role);
    // Positions TbService on the collection, reopens TbServiceLnk with the parent's children and
    // makes the subsection current, so its categories, parameters, price rows and notes follow.
    void openSubsection(int collection, int parent, int subsection);

    // One value of the first row of a query on the catalogue.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    int count(const QString& table, int subsection);
    // The same count through a second attachment, which sees only what was committed.
    int committedCount(const QString& table, int subsection);
    QVariant committedScalar(const QString& sql, const QVariantMap& params = {});

private:
    std::unique_ptr<data::TDM4> m_dm;
};

} // namespace velta::test
