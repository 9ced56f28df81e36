/*
 * Reads catalogue tables into an InMemoryCatalogue with set queries: the two reference lists
 * whole, then each table for batches of up to 500 keys bound into an IN list. LoadCatalogue takes
 * every section of the collections it is given, joining the section-keyed tables to ServiceList by
 * collection. LoadCatalogueFor loads collections first and then uses those loaded sections to
 * choose which sections' rows to read, so its two loads must run in that order. Rows are read by
 * column name through sql::Row and passed to the catalogue's add methods, with nullable columns
 * kept as empty optionals.
 */
#include "calc/sql_catalogue.h"

#include "calc/sql_rows.h"

#include "data/dataset.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <set>

namespace velta::calc {

namespace {

using sql::forEachRow;
using sql::Row;

// The keys of one query, as many as the engine takes in one IN list with room
// to spare; an estimate names far fewer collections.
constexpr std::size_t kKeysPerQuery = 500;

// "IN (:S0, :S1, ...)" for a batch of collections, with the keys bound as
// parameters.
QString inList(const std::vector<int>& keys, QVariantMap& params) {
    QStringList names;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Names are numbered within the batch, so each batch starts again at S0. A batch of three
        // keys gives "IN (:S0, :S1, :S2)", with S0 to S2 bound to those keys.
        const QString name = QStringLiteral("S%1").arg(i);
        names << QLatin1Char(':') + name;
        params.insert(name, keys[i]);
    }
    // inBatches passes only non-empty batches, so the list always holds at least one name.
    return QStringLiteral("IN (") + names.join(QLatin1String(", ")) + QLatin1Char(')');
}

// "t."A", t."B", ...": only the columns the calculation reads. Texts kept in BLOBs (note texts,
// comments, lists) would cost a BLOB read per row, and the calculation needs none of them.
QString columnList(std::initializer_list<const char*> columns) {
    QStringList out;
    for (const char* c : columns)
        out << QStringLiteral("t.\"%1\"").arg(QLatin1String(c));
    return out.join(QLatin1String(", "));
}

// The rows of a table keyed by collection, of the collections given.
QString ofCollections(const char* table, std::initializer_list<const char*> columns, const QString& in) {
    // The table's own ID_Service holds the collection, so no join is needed.
    return QStringLiteral("SELECT %1 FROM \"%2\" t WHERE t.\"ID_Service\" %3")
        .arg(columnList(columns), QString::fromLatin1(table), in);
}

// The rows of a table keyed by section, of the sections of the collections given.
QString ofSectionsOf(const char* table, std::initializer_list<const char*> columns, const QString& in) {
    // Section rows carry no collection key, so the join to ServiceList supplies it. Only t's
    // columns are selected, so the join adds no columns.
    return QStringLiteral("SELECT %1 FROM \"%2\" t JOIN \"ServiceList\" l ON l.\"ID_ServiceList\" = "
                          "t.\"ID_ServiceList\" WHERE l.\"ID_Service\" %3")
        .arg(columnList(columns), QString::fromLatin1(table), in);
}

} // namespace

namespace {

void loadReferenceLists(data::SqlExecutor& db, InMemoryCatalogue& into) {
    // Both reference lists are read whole, whatever collections are asked for, and both loaders
    // call this first.
    forEachRow(db, QStringLiteral("SELECT * FROM \"TypeParameter\""), {}, [&](const Row& r) {
        into.addParameterKind({r.integer("ID_TypeParameter"), r.text("Name"), r.optInt("ID_TypeValue"),
                               r.optInt("ID_TypeUnit")});
    });
    forEachRow(db, QStringLiteral("SELECT * FROM \"TypeUnit\""), {}, [&](const Row& r) {
        into.addUnit({r.integer("ID_TypeUnit"), r.text("Name")});
    });
}

// The collections' own rows: the collection, its sections and subsections, its index coefficients.
void loadCollections(data::SqlExecutor& db, const QString& in, const QVariantMap& p,
                     InMemoryCatalogue& into) {
    forEachRow(db, ofCollections("Service", {"ID_Service", "Name"}, in), p, [&](const Row& r) {
        into.addService({r.integer("ID_Service"), r.text("Name")});
    });
    // These rows are the sections and subsections themselves. ID_ServiceLnk is the parent link
    // that the parent walks here and in the parameter set-up follow.
    forEachRow(db,
               ofCollections("ServiceList",
                             {"ID_ServiceList", "ID_Service", "ID_ServiceLnk", "ID_ServiceType", "Number",
                              "Table", "Name", "Per_Field", "Per_Cameral", "Per_Field2", "Per_Cameral2"},
                             in),
               p, [&](const Row& r) {
                   ServiceList s;
                   s.idServiceList = r.integer("ID_ServiceList");
                   s.idService = r.integer("ID_Service");
                   s.idServiceLnk = r.optInt("ID_ServiceLnk");
                   s.idServiceType = r.optInt("ID_ServiceType");
                   s.number = r.integer("Number");
                   s.table = r.text("Table");
                   s.name = r.text("Name");
                   s.perField = r.optDouble("Per_Field");
                   s.perCameral = r.optDouble("Per_Cameral");
                   s.perField2 = r.optDouble("Per_Field2");
                   s.perCameral2 = r.optDouble("Per_Cameral2");
                   into.addSection(s);
               });
    // Index coefficients belong to the collection rather than to a section, so they load with the
    // collection rows.
    forEachRow(db,
               ofCollections("ServiceKof",
                             {"ID_ServiceKof", "ID_Service", "Date", "Name", "Description", "Kof", "Formula",
                              "fPassive"},
                             in),
               p, [&](const Row& r) {
                   ServiceKof k;
                   k.idServiceKof = r.integer("ID_ServiceKof");
                   k.idService = r.integer("ID_Service");
                   const QDate date = r.value("Date").toDate();
                   // A NULL date gives an invalid QDate and is stored as 0 rather than as a Julian
                   // day number.
                   k.dateJulian = date.isValid() ? int(date.toJulianDay()) : 0;
                   k.name = r.text("Name");
                   k.description = r.text("Description");
                   k.kof = r.optDouble("Kof");
                   k.formula = r.text("Formula");
                   k.fPassive = r.text("fPassive");
                   into.addIndexCoefficient(k);
               });
}

// The rows kept per section (parameters, price rows, categories, notes): bySections makes the
// query of a table for the sections wanted.
void loadSectionRows(
    data::SqlExecutor& db,
    const std::function<QString(const char*, std::initializer_list<const char*>)>& bySections,
    const QVariantMap& p, InMemoryCatalogue& into) {
    forEachRow(
        db,
        bySections("ServiceParam", {"ID_ServiceParam", "ID_ServiceList", "ID_TypeParameter", "ID_TypeValue",
                                    "Number", "Name", "Default", "Divisor", "ID_Unit"}),
        p, [&](const Row& r) {
            ServiceParam s;
            s.idServiceParam = r.integer("ID_ServiceParam");
            s.idServiceList = r.integer("ID_ServiceList");
            s.idTypeParameter = r.integer("ID_TypeParameter");
            s.idTypeValue = r.optInt("ID_TypeValue");
            s.number = r.integer("Number");
            s.name = r.text("Name");
            s.defaultValue = r.optDouble("Default");
            s.divisor = r.optInt("Divisor");
            s.idUnit = r.optInt("ID_Unit");
            into.addParameter(s);
        });
    // ServiceTbl holds the price rows whose Parameter1..Parameter6 columns the lookup tests
    // against.
    forEachRow(db,
               bySections("ServiceTbl", {"ID_ServiceTbl", "ID_ServiceList", "Number", "ID_Category",
                                         "Parameter1", "Parameter2", "Parameter3", "Parameter4", "Parameter5",
                                         "Parameter6", "A", "B", "DaysA", "DaysB", "ID_Unit"}),
               p, [&](const Row& r) {
                   ServiceTbl t;
                   t.idServiceTbl = r.integer("ID_ServiceTbl");
                   t.idServiceList = r.integer("ID_ServiceList");
                   t.number = r.integer("Number");
                   t.idCategory = r.optInt("ID_Category");
                   // Parameter1..Parameter6 land in parameter[0..5], the places that
                   // ParameterRole::bound names.
                   static const char* names[] = {"Parameter1", "Parameter2", "Parameter3",
                                                 "Parameter4", "Parameter5", "Parameter6"};
                   for (int i = 0; i < 6; ++i)
                       t.parameter[i] = r.optDouble(names[i]);
                   t.a = r.optDouble("A");
                   t.b = r.optDouble("B");
                   t.daysA = r.optDouble("DaysA");
                   t.daysB = r.optDouble("DaysB");
                   t.idUnit = r.optInt("ID_Unit");
                   into.addPriceRow(t);
               });
    forEachRow(db, bySections("ServiceCat", {"ID_ServiceCat", "ID_ServiceList", "Number", "Name"}), p,
               [&](const Row& r) {
                   into.addCategory({r.integer("ID_ServiceCat"), r.integer("ID_ServiceList"),
                                     r.integer("Number"), r.text("Name")});
               });
    forEachRow(
        db, bySections("ServiceNote", {"ID_ServiceNote",    "ID_ServiceList",    "Number",
                                       "ID_TypeParameter",  "ID_TypeParameter2", "ID_TypeParameter3",
                                       "ID_TypeParameter4", "ID_TypeValue",      "ID_TypeValue2",
                                       "ID_TypeValue3",     "ID_TypeValue4",     "ValueFrom",
                                       "ValueFrom2",        "ValueFrom3",        "ValueFrom4",
                                       "ValueTo",           "ValueTo2",          "ValueTo3",
                                       "ValueTo4",          "Default",           "Default2",
                                       "Default3",          "Default4",          "Divisor",
                                       "Divisor2",          "Divisor3",          "Divisor4",
                                       "Operator2",         "Operator3",         "Operator4",
                                       "CountParameters",   "ID_TypeCalc",       "Kof",
                                       "Formula",           "NameParameter",     "ID_TypeKof",
                                       "NameTable",         "ID_Number"}),
        p, [&](const Row& r) {
            ServiceNote n;
            n.idServiceNote = r.integer("ID_ServiceNote");
            n.idServiceList = r.integer("ID_ServiceList");
            n.number = r.integer("Number");
            static const char* kinds[] = {"ID_TypeParameter", "ID_TypeParameter2", "ID_TypeParameter3",
                                          "ID_TypeParameter4"};
            static const char* codes[] = {"ID_TypeValue", "ID_TypeValue2", "ID_TypeValue3", "ID_TypeValue4"};
            static const char* froms[] = {"ValueFrom", "ValueFrom2", "ValueFrom3", "ValueFrom4"};
            static const char* tos[] = {"ValueTo", "ValueTo2", "ValueTo3", "ValueTo4"};
            static const char* defaults[] = {"Default", "Default2", "Default3", "Default4"};
            static const char* divisors[] = {"Divisor", "Divisor2", "Divisor3", "Divisor4"};
            // There is no operator column for the first condition, so op[0] is never read here and
            // keeps its default.
            static const char* ops[] = {nullptr, "Operator2", "Operator3", "Operator4"};
            // Condition i (counted from 0) reads the unsuffixed column when i is 0 and the suffix
            // i+1 otherwise; for example, i = 2 reads ValueFrom3.
            for (int i = 0; i < 4; ++i) {
                n.idTypeParameter[i] = r.optInt(kinds[i]);
                n.idTypeValue[i] = r.optInt(codes[i]);
                n.valueFrom[i] = r.optDouble(froms[i]);
                n.valueTo[i] = r.optDouble(tos[i]);
                n.defaultValue[i] = r.optDouble(defaults[i]);
                n.divisor[i] = r.optInt(divisors[i]);
                if (ops[i])
                    n.op[i] = r.optInt(ops[i]);
            }
            n.countParameters = r.optInt("CountParameters");
            n.idTypeCalc = r.optInt("ID_TypeCalc");
            n.kof = r.optDouble("Kof");
            n.formula = r.text("Formula");
            n.nameParameter = r.text("NameParameter");
            n.idTypeKof = r.optInt("ID_TypeKof");
            n.nameTable = r.text("NameTable");
            n.idNumber = r.optInt("ID_Number");
            into.addNote(n);
        });
}

// Sorts the keys and drops duplicates, so each key takes one IN-list slot; for example, {7, 3, 7}
// becomes {3, 7}.
std::vector<int> distinctSorted(std::vector<int> keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// Calls f with the IN list and its parameters for each batch of keys.
void inBatches(const std::vector<int>& keys,
               const std::function<void(const QString&, const QVariantMap&)>& f) {
    // Keys are cut into runs of kKeysPerQuery: 1200 keys give batches of 500, 500 and 200, each
    // with its own parameter map. No keys means no query at all.
    for (std::size_t first = 0; first < keys.size(); first += kKeysPerQuery) {
        const std::vector<int> batch(keys.begin() + first,
                                     keys.begin() + std::min(keys.size(), first + kKeysPerQuery));
        QVariantMap p;
        const QString in = inList(batch, p);
        // The IN text and the map are locals of this iteration. The loaders' lambdas capture the
        // IN text by reference and use it only during this call.
        f(in, p);
    }
}

} // namespace

void LoadCatalogue(data::SqlExecutor& db, const std::vector<int>& idServices, InMemoryCatalogue& into) {
    // The reference lists are read once, outside the batches.
    loadReferenceLists(db, into);
    // One query per table for a batch of collections, whatever their number.
    inBatches(distinctSorted(idServices), [&](const QString& in, const QVariantMap& p) {
        // Within a batch, the collection rows come before their section rows. Section rows are
        // chosen by collection through the join, so every section of the batch's collections is
        // read.
        loadCollections(db, in, p, into);
        loadSectionRows(
            db,
            [&](const char* table, std::initializer_list<const char*> columns) {
                return ofSectionsOf(table, columns, in);
            },
            p, into);
    });
}

// Collections must be loaded before the sections are chosen, because the choice below reads
// sectionsOfService and section from the rows just added.
void LoadCatalogueFor(data::SqlExecutor& db, const Estimate& estimate, InMemoryCatalogue& into) {
    loadReferenceLists(db, into);
    std::vector<int> services;
    for (const CostSrv& c : estimate.collections)
        services.push_back(c.idService);
    services = distinctSorted(std::move(services));
    // Only the estimate's own collections are loaded here. A wanted section is found below only if
    // its ServiceList row came with one of them or was already in into.
    inBatches(services, [&](const QString& in, const QVariantMap& p) { loadCollections(db, in, p, into); });

    // The sections the calculation can visit: the estimate's own and the ones its stored values
    // name, the general provisions it may add, and the parents of all of them, whose notes reach
    // down to their subsections.
    std::vector<int> wanted;
    for (const CostLnk& s : estimate.sections) {
        wanted.push_back(s.idServiceList);
        // Values made from ancestor notes carry that ancestor's section id, so those sections are
        // wanted as well.
        for (const CostParam& p : s.params)
            if (p.idServiceList.value_or(0) > 0)
                wanted.push_back(*p.idServiceList);
    }
    for (int idService : services)
        for (const ServiceList* s : into.sectionsOfService(idService))
            if (s->idServiceType.value_or(0) == section_type::PercentOfEstimate)
                wanted.push_back(s->idServiceList);
    std::set<int> sections;
    // For key 12, whose parent 5 has no parent, the set gains 12 and then 5. A later key whose
    // chain reaches 5 stops there, because insert reports 5 as already present.
    for (int key : wanted) {
        // The parent chain, each section once (a damaged catalogue may link in a circle).
        for (const ServiceList* s = into.section(key); s && sections.insert(s->idServiceList).second;)
            s = s->idServiceLnk.value_or(0) > 0 ? into.section(*s->idServiceLnk) : nullptr;
    }
    // The set is already sorted and distinct, so it goes to batching without distinctSorted.
    inBatches({sections.begin(), sections.end()}, [&](const QString& in, const QVariantMap& p) {
        loadSectionRows(
            db,
            [&](const char* table, std::initializer_list<const char*> columns) {
                // Here rows are chosen by their own ID_ServiceList, so only the sections in the
                // set are read, where ofSectionsOf would read every section of a collection.
                return QStringLiteral("SELECT %1 FROM \"%2\" t WHERE t.\"ID_ServiceList\" %3")
                    .arg(columnList(columns), QString::fromLatin1(table), in);
            },
            p, into);
    });
}

} // namespace velta::calc
