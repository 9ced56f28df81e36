/*
 * Builds an estimate's collections and sections in memory, and loads the saved templates that
 * describe such sections. Adding a section first makes sure its collection exists, and numbers new
 * collections and priced sections one past the highest number already present. ApplyTemplate
 * appends every template section this way and then calls CreateSectionParameters once for the
 * whole estimate. LoadTemplates reads the template headers and then their section rows in two
 * queries, and attaches each section to its header through a map from key to position.
 */
#include "calc/templates.h"

#include "calc/calculation.h"
#include "calc/sql_rows.h"
#include "data/dataset.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace velta::calc {

namespace {

using sql::forEachRow;
using sql::Row;

} // namespace

// Returns the estimate's existing collection for idService when there is one; otherwise appends a
// collection numbered one past the highest number present (numbers 1 and 3 give 4) and names it
// from the catalogue when the catalogue knows the service. The reference points into
// estimate.collections.
CostSrv& EnsureEstimateCollection(Estimate& estimate, const CatalogueView& catalogue, int idService) {
    for (auto& c : estimate.collections)
        if (c.idService == idService)
            return c;
    int last = 0;
    for (const auto& c : estimate.collections)
        last = std::max(last, c.number);
    CostSrv c;
    c.idService = idService;
    c.number = last + 1;
    if (const Service* s = catalogue.service(idService))
        c.name = s->name;
    c.state.isNew = true;
    c.state.dirty = true;
    // Each new collection takes the estimate's counter and advances it, so no two new rows share a
    // seq.
    c.state.seq = estimate.nextSeq++;
    estimate.collections.push_back(std::move(c));
    return estimate.collections.back();
}

namespace {

// Only priced sections of the same service count, so other section types never move the numbering;
// with none present the first section gets 1.
int nextSectionNumber(const Estimate& estimate, int idService) {
    int last = 0;
    for (const auto& s : estimate.sections)
        if (s.idService == idService && s.type() == section_type::Priced)
            last = std::max(last, s.number);
    return last + 1;
}

CostLnk& appendSection(Estimate& estimate, const CatalogueView& catalogue, int idService, int idServiceList,
                       std::optional<int> idServiceType, const QString& name, std::optional<int> number) {
    // The section's collection is created first when missing; the returned reference is not needed
    // here.
    EnsureEstimateCollection(estimate, catalogue, idService);
    CostLnk section;
    section.idCost = estimate.cost.idCost;
    // An explicit number, as a template gives, is used as it is and is not checked against numbers
    // already in use.
    section.number = number.value_or(nextSectionNumber(estimate, idService));
    section.idService = idService;
    section.idServiceList = idServiceList;
    section.idServiceType = idServiceType;
    // Names longer than 250 characters are cut.
    section.name = name.left(250);
    return estimate.addSection(std::move(section));
}

} // namespace

CostLnk& AddEstimateSection(Estimate& estimate, const CatalogueView& catalogue, int idService,
                            int idServiceList, std::optional<int> idServiceType, const QString& name) {
    return appendSection(estimate, catalogue, idService, idServiceList, idServiceType, name, std::nullopt);
}

void ApplyTemplate(Estimate& estimate, const CatalogueView& catalogue,
                   const EstimateTemplate& estimateTemplate) {
    // The header is marked dirty only when the agreement actually changes, so applying the same
    // template again leaves the header unchanged.
    if (estimate.cost.agreement != estimateTemplate.name) {
        estimate.cost.agreement = estimateTemplate.name;
        estimate.cost.dirty = true;
    }
    for (const TemplateSection& t : estimateTemplate.sections) {
        // A section saved without a name would be a blank line in the
        // estimate; the template editor gives it the catalogue row's name.
        QString name = t.name.trimmed();
        // The catalogue is asked only when the trimmed name is empty; if it has no such row the
        // section stays nameless.
        if (name.isEmpty())
            if (const ServiceList* row = catalogue.section(t.idServiceList))
                name = row->name;
        CostLnk& added =
            appendSection(estimate, catalogue, t.idService, t.idServiceList, t.idServiceType, name, t.number);
        added.note = t.note.left(250);
    }
    // Parameters are created once, after all template sections have been appended.
    CreateSectionParameters(estimate, catalogue);
}

std::vector<EstimateTemplate> LoadTemplates(data::SqlExecutor& estimates) {
    std::vector<EstimateTemplate> out;
    std::map<int, std::size_t> byKey;
    forEachRow(estimates, QStringLiteral(R"(SELECT * FROM "ListService" ORDER BY "Name", "ID_ListService")"),
               {}, [&](const Row& r) {
                   EstimateTemplate t;
                   t.idListService = r.optInt("ID_ListService").value_or(0);
                   t.name = r.text("Name");
                   t.note = r.text("Note");
                   // A duplicate template key points at the later row, so that row receives the
                   // sections; a NULL key reads as 0.
                   byKey[t.idListService] = out.size();
                   out.push_back(std::move(t));
               });
    forEachRow(
        estimates,
        QStringLiteral(
            R"(SELECT * FROM "ListServiceLnk" ORDER BY "ID_ListService", "Number", "ID_ListServiceLnk")"),
        {}, [&](const Row& r) {
            // Sections whose template was not read are skipped; within a template they arrive in
            // Number order, then by key.
            const auto owner = byKey.find(r.optInt("ID_ListService").value_or(0));
            if (owner == byKey.end())
                return;
            TemplateSection s;
            s.idListServiceLnk = r.optInt("ID_ListServiceLnk").value_or(0);
            // Number stays optional, so a NULL lets appendSection number the section itself.
            s.number = r.optInt("Number");
            s.idService = r.optInt("ID_Service").value_or(0);
            s.idServiceList = r.optInt("ID_ServiceList").value_or(0);
            s.idServiceType = r.optInt("ID_ServiceType");
            s.name = r.text("Name");
            s.note = r.text("Note");
            out[owner->second].sections.push_back(std::move(s));
        });
    return out;
}

} // namespace velta::calc
