/*
 * Searches the catalogue by reading whole tables through the service connection and filtering the
 * rows in memory, then puts the catalogue datasets on a found row. Each criterion is a
 * case-insensitive substring test on the trimmed text. PositionOnRow walks the ServiceList parent
 * links upward, then locates TbService and TbServiceLst and reopens TbServiceLnk through
 * OpenChildren, so that the children shown belong to the parent that was found.
 */
#include "catalogue/search_rules.h"

#include "catalogue/service_rules.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"

namespace velta::catalogue {

namespace {

// A blank criterion accepts every value. Otherwise the value's text must contain the trimmed
// criterion in any letter case, so " geo " meets "Geodesy".
bool meets(const QVariant& value, const QString& criterion) {
    const QString wanted = criterion.trimmed();
    return wanted.isEmpty() || value.toString().contains(wanted, Qt::CaseInsensitive);
}

} // namespace

std::vector<KindFound> FindKinds(data::TDM4& dm, const QString& text) {
    const data::QueryResult r = dm.service()->run(
        QStringLiteral(
            R"(Select "ID_TypeParameter", "Name" From "TypeParameter" Order By "Name", "ID_TypeParameter")"),
        {});
    std::vector<KindFound> out;
    // meets would accept every name for a blank text, so the extra test makes FindKinds return
    // nothing in that case.
    for (const auto& row : r.rows) {
        if (meets(row.at(1), text) && !text.trimmed().isEmpty())
            out.push_back({row.at(0).toInt(), row.at(1).toString()});
    }
    return out;
}

std::vector<SectionFound> FindSections(data::TDM4& dm, const SectionCriteria& c) {
    const data::QueryResult r = dm.service()->run(
        QStringLiteral(
            R"(Select S."ID_Service", S."Date", S."Name", L."ID_ServiceList", L."Number", L."Name", )"
            R"(L."Table", L."Small" From "ServiceList" L Join "Service" S On S."ID_Service" = L."ID_Service" )"
            R"(Order By L."ID_Service", L."Number", L."ID_ServiceList")"),
        {});
    std::vector<SectionFound> out;
    for (const auto& row : r.rows) {
        // Indexes follow the select list: 2 is the collection name, 5 the row's Name, 7 Small and
        // 6 Table.
        if (meets(row.at(2), c.collection) && meets(row.at(5), c.name) && meets(row.at(7), c.small) &&
            meets(row.at(6), c.table))
            out.push_back({row.at(0).toInt(), row.at(1).toDate(), row.at(2).toString(), row.at(3).toInt(),
                           row.at(4).toInt(), row.at(5).toString(), row.at(6).toString()});
    }
    return out;
}

QStringList CollectionNames(data::TDM4& dm) {
    const data::QueryResult r =
        dm.service()->run(QStringLiteral(R"(Select "Name" From "Service" Order By "Name")"), {});
    QStringList out;
    for (const auto& row : r.rows)
        out << row.at(0).toString();
    return out;
}

std::optional<std::vector<int>> PositionOnRow(data::TDM4& dm, int row) {
    // The parents of the row, walked up to its top-level section (a loop stops the walk).
    std::vector<int> path{row};
    QVariant collection;
    // The walk stops after 1000 steps, so a cycle of parent links cannot loop forever; the walk
    // then goes on with the path it has built.
    for (int steps = 0; steps < 1000; ++steps) {
        const data::QueryResult r = dm.service()->run(
            QStringLiteral(
                R"(Select "ID_Service", "ID_ServiceLnk" From "ServiceList" Where "ID_ServiceList" = :id)"),
            {{QStringLiteral("id"), path.back()}});
        // A missing row, whether the starting one or a parent on the way up, means the row is
        // gone.
        if (r.rows.empty())
            return std::nullopt;
        collection = r.rows.front().at(0);
        const QVariant parent = r.rows.front().at(1);
        if (parent.isNull())
            break;
        path.push_back(parent.toInt());
    }
    data::Dataset& services = dm.TbService();
    if (!services.locate(QStringLiteral("ID_Service"), collection))
        return std::nullopt;
    data::Dataset& sections = dm.TbServiceLst();
    if (!sections.locate(QStringLiteral("ID_ServiceList"), path.back()))
        return std::nullopt;
    // path[1] is the row's direct parent, so the children list opens on that parent with the row
    // current. A top-level section needs no children list.
    if (path.size() > 1)
        OpenChildren(dm, path.at(1), row);
    // The path was built from the row upward, so it is reversed: {42, 17, 5} is returned as {5,
    // 17, 42}.
    return std::vector<int>(path.rbegin(), path.rend());
}

} // namespace velta::catalogue
