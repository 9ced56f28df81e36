// Parameter set-up: every estimate section gets a parameter value for each
// quantity its catalogue section, its notes and the notes of its type-2
// ancestors ask for. Existing values are never touched, so what the user has
// typed survives every run; a deleted value comes back with its default.

#include "calc/calculation.h"

#include "calc/area_units.h"

namespace velta::calc {

namespace {

// Prefix for the name of a coefficient parameter, so that it reads differently from the condition
// parameter of the same kind that the same note adds.
const QString kValuePrefix = QStringLiteral("Значення - ");

// Every add below is gated on this check. Existing values are therefore never replaced, and each
// kind is added to a section at most once.
bool hasKind(const CostLnk& section, int kind) {
    for (const auto& p : section.params)
        if (p.idTypeParameter == kind)
            return true;
    return false;
}

// Like hasKind, but a value counts only if it also carries the note's coefficient type. This lets
// a coefficient value sit beside a plain value of the same kind.
bool hasKindAndKof(const CostLnk& section, int kind, int typeKof) {
    for (const auto& p : section.params)
        if (p.idTypeParameter == kind && p.idTypeKof == typeKof)
            return true;
    return false;
}

// Builds a fresh value and hands it to the estimate, which takes it into the section. The name is
// cut to 250 characters, the width the store writes it with.
void add(Estimate& estimate, CostLnk& section, int kind, int number, const QString& name,
         std::optional<double> value, std::optional<int> typeKof, std::optional<int> serviceList) {
    CostParam p;
    p.idTypeParameter = kind;
    p.number = number;
    p.name = name.left(250);
    p.pValue = value;
    p.idTypeKof = typeKof;
    p.idServiceList = serviceList;
    estimate.addParam(section, std::move(p));
}

void applyNoteRule(Estimate& estimate, CostLnk& section, const ServiceNote& note, int offset,
                   std::optional<int> serviceList, const CatalogueView& catalogue) {
    const int kind = note.idTypeParameter[0].value_or(0);
    // The offset keeps note parameters apart from catalogue ones in number order: section notes
    // add 10 and ancestor notes add 100, so note number 2 becomes 12 or 102.
    const int number = note.number + offset;
    // The first condition parameter is created even when its kind is missing
    // from the reference list: the note names it, so the user must see it.
    if (!hasKind(section, kind))
        add(estimate, section, kind, number, note.nameParameter, note.defaultValue[0], std::nullopt,
            serviceList);
    // A coefficient value is added only when the note names a positive coefficient type. Its value
    // is the note's coefficient, not a default.
    const int typeKof = note.idTypeKof.value_or(0);
    if (typeKof > 0 && !hasKindAndKof(section, kind, typeKof))
        add(estimate, section, kind, number, kValuePrefix + note.nameParameter, note.kof, typeKof,
            serviceList);
    // Slots 1 to 3 hold up to three further conditions, and CountParameters says how many to read;
    // values above 3 are capped by the loop. Unlike the first condition, these are added only when
    // the kind is in the reference list, and they take its name.
    const int extra = note.countParameters.value_or(0);
    for (int i = 1; i <= 3 && i <= extra; ++i) {
        const int k = note.idTypeParameter[i].value_or(0);
        if (hasKind(section, k))
            continue;
        if (const TypeParameter* t = catalogue.parameterKind(k))
            add(estimate, section, k, number, t->name, note.defaultValue[i], std::nullopt, serviceList);
    }
}

const ServiceList* findIn(const std::vector<const ServiceList*>& list, int id) {
    for (const ServiceList* s : list)
        if (s->idServiceList == id)
            return s;
    return nullptr;
}

} // namespace

void CreateSectionParameters(Estimate& estimate, const CatalogueView& catalogue) {
    for (CostSrv* collection : estimate.orderedCollections()) {
        for (CostLnk* section : estimate.sectionsOf(collection->idService)) {
            // A section whose catalogue section or collection is absent from the loaded catalogue
            // gets no parameters at all.
            const ServiceList* cs = catalogue.section(section->idServiceList);
            if (!cs || !catalogue.service(section->idService))
                continue;
            for (const ServiceParam& sp : catalogue.parameters(cs->idServiceList)) {
                if (hasKind(*section, sp.idTypeParameter))
                    continue;
                const TypeParameter* kind = catalogue.parameterKind(sp.idTypeParameter);
                // Kinds in the money format get no value, and neither do kinds missing from the
                // reference list.
                if (kind && kind->idTypeValue.value_or(0) != format::Money)
                    add(estimate, *section, sp.idTypeParameter, sp.number, sp.name, sp.defaultValue,
                        std::nullopt, std::nullopt);
            }
            for (const ServiceNote& note : catalogue.notes(cs->idServiceList))
                applyNoteRule(estimate, *section, note, 10, std::nullopt, catalogue);

            // Up to three levels above the section; a parent of another kind
            // adds nothing but does not stop the walk.
            const auto& all = catalogue.sectionsOfService(section->idService);
            // The walk starts at the section's own catalogue row among the sections of its
            // collection, so a parent outside that collection ends it.
            const ServiceList* current = findIn(all, cs->idServiceList);
            for (int level = 0; current && level < 3; ++level) {
                const int parentId = current->idServiceLnk.value_or(0);
                current = parentId > 0 ? findIn(all, parentId) : nullptr;
                if (!current)
                    break;
                // Values made from an ancestor's notes carry that note's section id, which the
                // catalogue loader later reads to know which ancestor sections to load.
                if (current->idServiceType.value_or(0) == section_type::PercentOfSection)
                    for (const ServiceNote& note : catalogue.notes(current->idServiceList))
                        applyNoteRule(estimate, *section, note, 100, note.idServiceList, catalogue);
            }
        }
    }
}

void ApplyHeaderQuantities(Estimate& estimate, const CatalogueView& catalogue) {
    // A header quantity of zero or none leaves the matching values as they are.
    const double area = estimate.cost.area.value_or(0);
    const double perimeter = estimate.cost.perimetr.value_or(0);
    const int objects = estimate.cost.countObject.value_or(0);
    const int points = estimate.cost.countPoint.value_or(0);
    for (CostSrv* collection : estimate.orderedCollections()) {
        for (CostLnk* section : estimate.sectionsOf(collection->idService)) {
            for (CostParam& p : section->params) {
                const TypeParameter* kind = catalogue.parameterKind(p.idTypeParameter);
                if (!kind)
                    continue;
                const int f = kind->idTypeValue.value_or(0);
                // Formats 7 and below are skipped entirely and are not marked dirty; only higher
                // formats can take a header quantity.
                if (f <= 7)
                    continue;
                if (area > 0) {
                    // When AreaInFormat yields none, the value stays as it was, and the checks
                    // below test the same format.
                    if (const std::optional<double> v = AreaInFormat(f, area))
                        p.pValue = *v;
                }
                if (perimeter > 0) {
                    if (f == format::PerimeterM)
                        p.pValue = perimeter;
                    else if (f == format::PerimeterKm)
                        p.pValue = perimeter / 1000;
                }
                if (objects > 0 && f == format::CountObjects)
                    p.pValue = objects;
                if (points > 0 && f == format::CountPoints)
                    p.pValue = points;
                // Stored again even when unchanged: its edit time stamp moves.
                p.state.dirty = true;
            }
        }
    }
}

} // namespace velta::calc
