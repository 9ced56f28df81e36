/*
 * Runs the estimate editing commands over the TbCost family of datasets and the velta and service
 * databases: adding collections and sections, applying templates, deleting, copying and creating
 * estimates. Each public command first checks the databases and posts pending list edits, then
 * runs its body through runCommand. runCommand wraps the body in a savepoint on velta and commits
 * when it succeeds; on an exception, the rollback cancels pending edits and rereads the datasets
 * at the remembered position. Catalogue names, codes and parameter kinds are read from the service
 * database, and the estimate's own rows from velta. Commands that change amounts end with a
 * calculation, either inside the savepoint (calculateStored) or after the commit
 * (CalculateCurrentEstimate).
 */
#include "estimates/estimate_sections.h"

#include "calc/calculate_command.h"
#include "calc/calculation.h"
#include "calc/sql_catalogue.h"
#include "calc/sql_estimate_store.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/savepoint.h"
#include "data/tdm4.h"
#include "estimates/cost_header.h"
#include "estimates/param_values.h"

#include <QSet>

#include <set>
#include <stdexcept>
#include <type_traits>

namespace velta::estimates {

namespace {

using data::Dataset;
using data::QueryResult;

const QString kIdCost = QStringLiteral("ID_Cost");
const QString kIdService = QStringLiteral("ID_Service");
const QString kIdServiceList = QStringLiteral("ID_ServiceList");
const QString kIdCostSrv = QStringLiteral("ID_CostSrv");
const QString kIdCostLnk = QStringLiteral("ID_CostLnk");
const QString kIdCostParam = QStringLiteral("ID_CostParam");
const QString kNumber = QStringLiteral("Number");
const QString kName = QStringLiteral("Name");

// Widths of the texts the commands copy from the catalogue and the templates.
constexpr int kNameWidth = 250;

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

bool hasCurrent(const Dataset& d) {
    return d.isOpen() && !d.isEmpty() && d.currentIndex() >= 0;
}

// NULL when there is no current row; Position and the callers take that as nothing to locate.
QVariant currentValue(const Dataset& d, const QString& field) {
    return hasCurrent(d) ? d.value(field) : QVariant();
}

// The current estimate, collection and section, found again by their keys.
struct Position {
    QVariant cost;
    QVariant service;
    // Holds the ID_CostLnk of the section, whereas service holds the collection's ID_Service, not
    // its ID_CostSrv.
    QVariant section;
};

Position remember(data::TDM4& dm) {
    return {currentValue(dm.TbCost(), kIdCost), currentValue(dm.TbCostSrv(), kIdService),
            currentValue(dm.TbCostLnk(), kIdCostLnk)};
}

// The estimate's collections, sections, parameter values and value lines read again, the given
// collection and section current when they are still there (else the first ones).
void reloadDetails(data::TDM4& dm, const QVariant& service, const QVariant& section) {
    Dataset& srv = dm.TbCostSrv();
    if (srv.isOpen()) {
        // The result of locate is ignored: a key that has gone leaves the cursor wherever the
        // refresh put it.
        srv.refresh();
        if (!service.isNull())
            srv.locate(kIdService, service);
    }
    Dataset& lnk = dm.TbCostLnk();
    if (lnk.isOpen()) {
        lnk.refresh();
        if (!section.isNull())
            lnk.locate(kIdCostLnk, section);
    }
    for (Dataset* d : {&dm.TbCostParam(), &dm.TbCostValue()})
        if (d->isOpen())
            d->refresh();
    // The batch cursors over the same tables.
    if (dm.TsCostSrv().isOpen())
        dm.TsCostSrv().refresh();
    for (Dataset* d : {&dm.TsCostLnk(), &dm.TsCostParam(), &dm.TsCostValue()})
        if (d->isOpen())
            d->refresh();
}

// After a rollback the cached rows are those of the rolled-back command: the pending rows go and
// everything is read again from the database.
void readAgain(data::TDM4& dm, const Position& before) {
    // The detail datasets come before TbCostField and TbCost, so every pending row is cancelled
    // before TbCost is refreshed below.
    for (Dataset* d : {&dm.TbCostParam(), &dm.TbCostValue(), &dm.TbCostLnk(), &dm.TbCostSrv(),
                       &dm.TbCostField(), &dm.TbCost()})
        if (d->isOpen() && d->state() != Dataset::State::Browse)
            d->cancel();
    Dataset& cost = dm.TbCost();
    if (cost.isOpen()) {
        cost.refresh();
        if (!before.cost.isNull())
            cost.locate(kIdCost, before.cost);
    }
    reloadDetails(dm, before.service, before.section);
}

void requireDatabases(data::TDM4& dm) {
    // Both connections are needed: the estimate rows are read from velta and the catalogue from
    // service.
    if (!dm.velta() || !dm.service())
        fail(QStringLiteral("Бази даних не відкрито."));
}

// The current estimate's key; pending edits of the estimate lists are posted first, so that a
// rollback of the command does not take them with it.
QVariant requireEstimate(data::TDM4& dm) {
    requireDatabases(dm);
    Dataset& cost = dm.TbCost();
    for (Dataset* d : {&cost, &dm.TbCostSrv(), &dm.TbCostLnk(), &dm.TbCostParam()})
        if (d->isOpen())
            d->checkBrowseMode();
    const QVariant key = currentValue(cost, kIdCost);
    if (key.isNull())
        fail(QStringLiteral("Немає поточного кошторису."));
    return key;
}

// One command: its changes in one savepoint, committed when it completes; on any error rolled
// back, the datasets read again and the error thrown on.
template <typename F> auto runCommand(data::TDM4& dm, F&& body) {
    // Taken before the body runs, so a rollback returns to where the user was, not to where the
    // body left the cursors.
    const Position before = remember(dm);
    data::Savepoint savepoint(dm.velta());
    // Captures before by value, because the lambda may run while the stack unwinds from an
    // exception in body.
    savepoint.onRollback([&dm, before] { readAgain(dm, before); });
    // Chooses at compile time between a void body and one whose result is returned after the
    // commit. In both branches, an exception from body skips the release and the commit.
    if constexpr (std::is_void_v<decltype(body())>) {
        body();
        savepoint.release();
        dm.commitVelta();
    } else {
        auto result = body();
        savepoint.release();
        dm.commitVelta();
        return result;
    }
}

// The estimate's catalogue rows: every collection its collections and sections name.
void loadCatalogueOf(data::TDM4& dm, const calc::Estimate& estimate, calc::InMemoryCatalogue& into) {
    // The std::set drops duplicate ids named by both collections and sections, and hands
    // LoadCatalogue each id once, in ascending order.
    std::set<int> services;
    for (const calc::CostSrv& c : estimate.collections)
        services.insert(c.idService);
    for (const calc::CostLnk& s : estimate.sections)
        services.insert(s.idService);
    calc::LoadCatalogue(*dm.service(), {services.begin(), services.end()}, into);
}

// The parameter values the sections need, and, with headerQuantities, the header's area,
// perimeter and counts in them; written without a commit of their own.
void setUpParameters(data::TDM4& dm, int idCost, bool headerQuantities) {
    calc::SqlEstimateStore store(*dm.velta(), false);
    std::optional<calc::Estimate> estimate = store.load(idCost);
    // An estimate missing from velta aborts the command, which rolls back everything written
    // before it.
    if (!estimate)
        fail(QStringLiteral("Кошторис (код %1) не знайдено.").arg(idCost));
    calc::InMemoryCatalogue catalogue;
    loadCatalogueOf(dm, *estimate, catalogue);
    calc::CreateSectionParameters(*estimate, catalogue);
    if (headerQuantities)
        calc::ApplyHeaderQuantities(*estimate, catalogue);
    store.save(*estimate);
}

// The Calculate command's work on a stored estimate, without a commit of its own.
void calculateStored(data::TDM4& dm, int idCost, const calc::CalcSettings& settings) {
    calc::SqlEstimateStore store(*dm.velta(), false);
    if (!calc::CalculateEstimate(store, *dm.service(), idCost, settings))
        fail(QStringLiteral("Кошторис (код %1) не знайдено.").arg(idCost));
}

void ensureCollection(data::TDM4& dm, int idService) {
    Dataset& srv = dm.TbCostSrv();
    if (!srv.isOpen())
        srv.open();
    const QVariant current = currentValue(srv, kIdService);
    // Already on that collection, so no locate is needed.
    if (!current.isNull() && current.toInt() == idService)
        return;
    // Otherwise an existing collection of that service is made current rather than added a second
    // time.
    if (srv.locate(kIdService, idService))
        return;
    srv.append(); // its estimate and number come from the data module
    srv.setValue(kIdService, idService);
    // The collection's name comes from the catalogue. A missing or NULL name leaves the field
    // unset, and a longer one is cut to 250 characters.
    const QueryResult r =
        dm.service()->run(QStringLiteral(R"(Select "Name" From "Service" Where "ID_Service" = :ID_Service)"),
                          {{kIdService, idService}});
    if (!r.rows.empty() && !r.rows.front().front().isNull())
        srv.setValue(kName, r.rows.front().front().toString().left(kNameWidth));
    srv.post();
}

struct NewSection {
    int idService = 0;
    int idServiceList = 0;
    QVariant idServiceType;
    QString name;
    QVariant number; // NULL: the data module's number
    QString note;
};

int addSection(data::TDM4& dm, const NewSection& s) {
    // Makes the section's collection current first, so the section is appended while that
    // collection is the current row of TbCostSrv.
    ensureCollection(dm, s.idService);
    Dataset& lnk = dm.TbCostLnk();
    if (!lnk.isOpen())
        lnk.open();
    lnk.append();
    if (!s.number.isNull())
        lnk.setValue(kNumber, s.number);
    lnk.setValue(kIdService, s.idService);
    lnk.setValue(kIdServiceList, s.idServiceList);
    lnk.setValue(QStringLiteral("ID_ServiceType"), s.idServiceType);
    lnk.setValue(kName, s.name.left(kNameWidth));
    if (!s.note.isEmpty())
        lnk.setValue(QStringLiteral("Note"), s.note.left(kNameWidth));
    lnk.post();
    // Read after post, so the value returned is the posted row's ID_CostLnk.
    return lnk.value(kIdCostLnk).toInt();
}

void applyTemplateRows(data::TDM4& dm, int idCost, int idListService) {
    data::Database& velta = *dm.velta();
    const QVariantMap key{{QStringLiteral("ID_ListService"), idListService}};
    const QueryResult head = velta.run(
        QStringLiteral(R"(Select "Name" From "ListService" Where "ID_ListService" = :ID_ListService)"), key);
    // A missing template fails before the estimate is edited at all.
    if (head.rows.empty())
        fail(QStringLiteral("Шаблону кошторису з кодом %1 немає.").arg(idListService));
    const QueryResult rows = velta.run(
        QStringLiteral(R"(Select "Number", "ID_Service", "ID_ServiceList", "ID_ServiceType", "Name", "Note" )"
                       R"(From "ListServiceLnk" Where "ID_ListService" = :ID_ListService )"
                       R"(Order By "Number", "ID_ListServiceLnk")"),
        key);

    Dataset& cost = dm.TbCost();
    // The template's name is written into the estimate's Agreement field, cut to 250 characters.
    cost.edit();
    cost.setValue(QStringLiteral("Agreement"), head.rows.front().front().toString().left(kNameWidth));
    cost.post();

    // Lines come in Number then ID_ListServiceLnk order, so sections are appended in the
    // template's order. Each keeps the template's Number; a NULL Number leaves the numbering to
    // the data module.
    for (const auto& r : rows.rows) {
        NewSection s;
        s.number = r[0];
        s.idService = r[1].toInt();
        s.idServiceList = r[2].toInt();
        s.idServiceType = r[3];
        s.name = r[4].toString().trimmed();
        s.note = r[5].toString();
        // A template line saved without a name would be a blank line in the estimate: it takes
        // the catalogue row's name, as the model's template rule does.
        if (s.name.isEmpty()) {
            const QueryResult n = dm.service()->run(
                QStringLiteral(
                    R"(Select "Name" From "ServiceList" Where "ID_ServiceList" = :ID_ServiceList)"),
                {{kIdServiceList, s.idServiceList}});
            if (!n.rows.empty())
                s.name = n.rows.front().front().toString();
        }
        addSection(dm, s);
    }
    // Without header quantities. CreateEstimate asks for them in a second pass, while
    // ApplyTemplate never does.
    setUpParameters(dm, idCost, false);
}

// The columns of a source row copied into the row being inserted: every column the dataset has
// under the same name, the skipped ones excepted, when the source value is set.
void copyColumns(Dataset& into, const QueryResult& source, const QVector<QVariant>& row,
                 const QStringList& skipped) {
    // Source columns are matched to dataset fields by name. A NULL source value is not written,
    // which leaves whatever append put in that field.
    for (size_t c = 0; c < source.columns.size(); ++c) {
        const QString& name = source.columns[c].name;
        if (skipped.contains(name, Qt::CaseInsensitive) || row[int(c)].isNull())
            continue;
        const int field = into.fieldIndex(name);
        // Columns the dataset lacks or computes itself are skipped.
        if (field < 0 || into.isCalculated(field))
            continue;
        into.setValue(name, row[int(c)]);
    }
}

// Posts a new estimate row with its key taken first, and keeps it current even when the list's
// filter would hide it (the filter is lifted for as long as the returned guard lives).
struct Unfiltered {
    Dataset* cost = nullptr;
    // Restores the filter only when postNewEstimate lifted it, so a list that was unfiltered stays
    // unfiltered.
    ~Unfiltered() {
        if (cost)
            cost->setFiltered(true);
    }
};
QVariant postNewEstimate(data::TDM4& dm, Unfiltered& unfiltered) {
    Dataset& cost = dm.TbCost();
    // The key comes from the generator before post, so it is known without reading the row back.
    const QVariant key = dm.velta()->nextValue(QStringLiteral("ID_GEN_COST"));
    cost.setValue(kIdCost, key);
    cost.post();
    // After post the new row may not be current. When the filter is hiding it, the filter is
    // lifted and the guard will switch it back on later.
    if (currentValue(cost, kIdCost) != key && cost.filtered()) {
        cost.setFiltered(false);
        unfiltered.cost = &cost;
    }
    // As a last step the key is located; if that fails, the command aborts and the new estimate is
    // rolled back.
    if (currentValue(cost, kIdCost) != key && !cost.locate(kIdCost, key))
        fail(QStringLiteral("Новий кошторис не знайдено у списку."));
    return key;
}

// --- parameters by name ---

struct SectionRow {
    int idCostLnk = 0;
    QVariant number;
    int idServiceList = 0;
    QString name;
    QString code; // ServiceList.Small
};

QString describe(const SectionRow& s) {
    return QStringLiteral("%1 «%2»").arg(s.number.toString(), s.name);
}

QList<SectionRow> sectionsOf(data::TDM4& dm, int idCost) {
    QList<SectionRow> out;
    // One row per section of the estimate, read from velta in Number order. Each section's code is
    // then looked up in the service catalogue with one query per section.
    const QueryResult r = dm.velta()->run(
        QStringLiteral(R"(Select "ID_CostLnk", "Number", "ID_ServiceList", "Name" From "CostLnk" )"
                       R"(Where "ID_Cost" = :ID_Cost Order By "Number", "ID_CostLnk")"),
        {{kIdCost, idCost}});
    for (const auto& row : r.rows) {
        SectionRow s{row[0].toInt(), row[1], row[2].toInt(), row[3].toString(), {}};
        const QueryResult code = dm.service()->run(
            QStringLiteral(R"(Select "Small" From "ServiceList" Where "ID_ServiceList" = :ID_ServiceList)"),
            {{kIdServiceList, s.idServiceList}});
        // A section whose catalogue row is gone keeps an empty code and can be found by number
        // only.
        if (!code.rows.empty())
            s.code = code.rows.front().front().toString().trimmed();
        out << s;
    }
    return out;
}

// Tries the text as a section number first, and only when no number matches, as a catalogue code
// compared exactly after trimming. Example: "3" finds section number 3, or, when there is none, a
// section whose code is "3". No match fails with the list of all sections; several matches fail
// with the list of the matching ones.
const SectionRow& findSection(const QList<SectionRow>& sections, const QString& wanted) {
    const QString text = wanted.trimmed();
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    QList<const SectionRow*> found;
    if (isNumber)
        for (const SectionRow& s : sections)
            if (!s.number.isNull() && s.number.toInt() == number)
                found << &s;
    if (found.isEmpty())
        for (const SectionRow& s : sections)
            if (!s.code.isEmpty() && s.code == text)
                found << &s;
    if (found.isEmpty()) {
        QStringList known;
        for (const SectionRow& s : sections)
            known << describe(s) + (s.code.isEmpty() ? QString() : QStringLiteral(" (код %1)").arg(s.code));
        fail(QStringLiteral("У кошторисі немає розділу «%1».").arg(text) +
             (known.isEmpty()
                  ? QStringLiteral(" Кошторис не має розділів.")
                  : QStringLiteral(" Розділи: ") + known.join(QStringLiteral("; ")) + QLatin1Char('.')));
    }
    if (found.size() > 1) {
        QStringList names;
        for (const SectionRow* s : found)
            names << describe(*s);
        fail(QStringLiteral("Розділ «%1» неоднозначний: %2. Вкажіть код розділу за збірником.")
                 .arg(text, names.join(QStringLiteral("; "))));
    }
    return *found.front();
}

void setParameter(data::TDM4& dm, const SectionRow& section, const ParamAssignment& a) {
    struct Candidate {
        int idCostParam;
        ParamRow row;
    };
    const QueryResult params = dm.velta()->run(
        QStringLiteral(R"(Select "ID_CostParam", "ID_TypeParameter", "ID_TypeKof", "Name" From "CostParam" )"
                       R"(Where "ID_CostLnk" = :ID_CostLnk Order By "Number", "ID_CostParam")"),
        {{kIdCostLnk, section.idCostLnk}});
    const QString wanted = a.name.trimmed();
    QList<Candidate> found;
    QStringList known;
    for (const auto& p : params.rows) {
        // ID_TypeKof 1 marks a variable coefficient, which is named by its own Name. Any other
        // parameter is named by its kind in TypeParameter.
        const bool coefficient = p[2].toInt() == 1;
        const QueryResult kind =
            dm.service()->run(QStringLiteral(R"(Select "Name", "ID_TypeValue" From "TypeParameter" )"
                                             R"(Where "ID_TypeParameter" = :ID_TypeParameter)"),
                              {{QStringLiteral("ID_TypeParameter"), p[1]}});
        // A value of a kind the catalogue no longer has is not shown by the editor either.
        if (kind.rows.empty() && !coefficient)
            continue;
        const QString kindName = kind.rows.empty() ? QString() : kind.rows.front()[0].toString().trimmed();
        const QString ownName = p[3].toString().trimmed();
        const QString shown = coefficient ? ownName : kindName;
        known << shown;
        // A parameter matches by its shown name or by its own name, both case-insensitively.
        // Several rows of one kind can therefore match together and make the name ambiguous.
        const bool match = shown.compare(wanted, Qt::CaseInsensitive) == 0 ||
                           (!ownName.isEmpty() && ownName.compare(wanted, Qt::CaseInsensitive) == 0);
        if (!match)
            continue;
        ParamRow row;
        row.variableCoefficient = coefficient;
        // The kind's ID_TypeValue decides how the text is read; without it, ParamRow keeps its
        // default format.
        if (!kind.rows.empty() && !kind.rows.front()[1].isNull())
            row.format = kind.rows.front()[1].toInt();
        found << Candidate{p[0].toInt(), row};
    }
    if (found.isEmpty())
        fail(QStringLiteral("Розділ %1 не має параметра «%2».").arg(describe(section), wanted) +
             (known.isEmpty()
                  ? QStringLiteral(" Параметрів у розділі немає.")
                  : QStringLiteral(" Параметри: ") + known.join(QStringLiteral("; ")) + QLatin1Char('.')));
    if (found.size() > 1)
        fail(QStringLiteral("Розділ %1 має кілька параметрів «%2».").arg(describe(section), wanted));
    // Refused carries the message from ReadParamValue. Keep marks a value that the calculation
    // fills in, so it cannot be typed.
    const ParamReading reading = ReadParamValue(a.value, found.front().row);
    if (reading.outcome == ParamReading::Outcome::Refused)
        fail(QStringLiteral("Параметр «%1» розділу %2: %3").arg(wanted, describe(section), reading.message));
    if (reading.outcome == ParamReading::Outcome::Keep)
        fail(QStringLiteral("Параметр «%1» розділу %2 заповнює розрахунок, його не вводять.")
                 .arg(wanted, describe(section)));
    // Written to CostParam with SQL inside the savepoint, without going through the datasets; they
    // show the new value only after they are read again.
    dm.velta()->run(
        QStringLiteral(R"(Update "CostParam" Set "PValue" = :PValue Where "ID_CostParam" = :ID_CostParam)"),
        {{QStringLiteral("PValue"), reading.value}, {kIdCostParam, found.front().idCostParam}});
}

} // namespace

void EnsureEstimateCollection(data::TDM4& dm, int idService) {
    // The key is not needed here; the call posts pending edits and fails when there is no current
    // estimate.
    requireEstimate(dm);
    runCommand(dm, [&] { ensureCollection(dm, idService); });
}

int AddEstimateSection(data::TDM4& dm, int idService, int idServiceList, const QVariant& idServiceType,
                       const QString& name) {
    requireEstimate(dm);
    return runCommand(dm, [&] {
        NewSection s;
        s.idService = idService;
        s.idServiceList = idServiceList;
        s.idServiceType = idServiceType;
        s.name = name;
        return addSection(dm, s);
    });
}

// Returns false and changes nothing when the estimate has no current section.
bool FinishAddingSections(data::TDM4& dm, const calc::CalcSettings& settings) {
    const QVariant idCost = requireEstimate(dm);
    if (!hasCurrent(dm.TbCostLnk()))
        return false;
    runCommand(dm, [&] {
        setUpParameters(dm, idCost.toInt(), true);
        // The position is taken inside the body, after the parameters are written, so the reload
        // keeps the collection and section that are current at that point.
        const Position here = remember(dm);
        reloadDetails(dm, here.service, here.section);
    });
    // Runs after the command's commit, outside its savepoint: a failure here leaves the parameters
    // already committed.
    calc::CalculateCurrentEstimate(dm, settings);
    return true;
}

QList<TemplateEntry> EstimateTemplates(data::TDM4& dm) {
    requireDatabases(dm);
    QList<TemplateEntry> out;
    const QueryResult r = dm.velta()->run(
        QStringLiteral(
            R"(Select "ID_ListService", "Name" From "ListService" Order By "Name", "ID_ListService")"),
        {});
    for (const auto& row : r.rows)
        out << TemplateEntry{row[0].toInt(), row[1].toString()};
    return out;
}

void ApplyTemplate(data::TDM4& dm, int idListService) {
    const QVariant idCost = requireEstimate(dm);
    runCommand(dm, [&] {
        applyTemplateRows(dm, idCost.toInt(), idListService);
        const Position here = remember(dm);
        reloadDetails(dm, here.service, here.section);
    });
}

// Removes only the current row of TbCostLnk; returns false when there is none.
bool DeleteSection(data::TDM4& dm) {
    requireEstimate(dm);
    Dataset& lnk = dm.TbCostLnk();
    if (!hasCurrent(lnk))
        return false;
    runCommand(dm, [&] { lnk.remove(); });
    return true;
}

QString DeleteSectionsQuestion() {
    return QStringLiteral("Бажаєте видалити розділи кошторису ?");
}

bool DeleteSections(data::TDM4& dm) {
    requireEstimate(dm);
    Dataset& srv = dm.TbCostSrv();
    if (!hasCurrent(srv))
        return false;
    // Removes the current row of TbCostSrv; returns false when the estimate has no current
    // collection.
    runCommand(dm, [&] { srv.remove(); });
    return true;
}

int CopyEstimate(data::TDM4& dm, const calc::CalcSettings& settings) {
    const QVariant source = requireEstimate(dm);
    Dataset& cost = dm.TbCost();
    // The header as the list holds it, key and derived fields aside.
    QList<std::pair<QString, QVariant>> header;
    // Copied from the current row before the command starts. Calculated fields and ID_Cost are
    // left out, so the copy gets its own key.
    for (int f = 0; f < cost.fieldCount(); ++f) {
        const QString name = cost.fieldNames().at(f);
        if (!cost.isCalculated(f) && name.compare(kIdCost, Qt::CaseInsensitive) != 0)
            header.append({name, cost.value(name)});
    }
    // Declared outside runCommand, so a lifted filter is switched back on only after the commit or
    // the rollback.
    Unfiltered unfiltered;
    const int copy = runCommand(dm, [&] {
        data::Database& velta = *dm.velta();
        const QVariantMap sourceKey{{kIdCost, source}};
        // Both source lists are read before the new estimate is posted, while ID_Cost still names
        // the source estimate.
        const QueryResult collections = velta.run(
            QStringLiteral(
                R"(Select * From "CostSrv" Where "ID_Cost" = :ID_Cost Order By "Number", "ID_CostSrv")"),
            sourceKey);
        const QueryResult sections = velta.run(
            QStringLiteral(
                R"(Select * From "CostLnk" Where "ID_Cost" = :ID_Cost Order By "Number", "ID_CostLnk")"),
            sourceKey);

        cost.append();
        // NULL header values are not written, which leaves whatever append filled in.
        for (const auto& [name, value] : header)
            if (!value.isNull())
                cost.setValue(name, value);
        const QVariant key = postNewEstimate(dm, unfiltered);

        Dataset& srv = dm.TbCostSrv();
        for (const auto& row : collections.rows) {
            srv.append();
            // ID_CostSrv and ID_Cost are skipped; as in ensureCollection, the data module supplies
            // the estimate.
            copyColumns(srv, collections, row, {kIdCostSrv, kIdCost});
            srv.post();
        }
        Dataset& lnk = dm.TbCostLnk();
        Dataset& param = dm.TbCostParam();
        int serviceColumn = -1;
        int sectionColumn = -1;
        // Finds the key columns by exact name among those that Select * returns.
        for (size_t c = 0; c < sections.columns.size(); ++c) {
            if (sections.columns[c].name == kIdService)
                serviceColumn = int(c);
            if (sections.columns[c].name == kIdCostLnk)
                sectionColumn = int(c);
        }
        for (const auto& row : sections.rows) {
            // A section whose collection the estimate lacks has nowhere to go.
            if (!srv.locate(kIdService, row[serviceColumn]))
                continue;
            lnk.append();
            copyColumns(lnk, sections, row, {kIdCostLnk, kIdCost});
            lnk.post();
            // The source section's parameters are appended while the copied section is the current
            // row. ID_CostLnk is skipped, so the copied rows do not keep the source section's key.
            const QueryResult params =
                velta.run(QStringLiteral(R"(Select * From "CostParam" Where "ID_CostLnk" = :ID_CostLnk )"
                                         R"(Order By "Number", "ID_CostParam")"),
                          {{kIdCostLnk, row[sectionColumn]}});
            for (const auto& p : params.rows) {
                param.append();
                copyColumns(param, params, p, {kIdCostParam, kIdCostLnk});
                param.post();
            }
        }
        // Calculated inside the savepoint, so a failing calculation rolls the whole copy back.
        calculateStored(dm, key.toInt(), settings);
        return key.toInt();
    });
    // After the commit the new row is read again, and its details are loaded from their first
    // rows, since no position is passed.
    cost.refreshRecord();
    reloadDetails(dm, {}, {});
    return copy;
}

std::optional<ParamAssignment> ParseParamAssignment(const QString& text) {
    // Splits the text at its first '=' and, to the left of that, at the first '/'. Example:
    // "3/Area=12,5" gives section "3", name "Area" and value "12,5", and "a/b/c=1" gives name
    // "b/c". The value is not trimmed.
    const int eq = int(text.indexOf(QLatin1Char('=')));
    if (eq < 0)
        return std::nullopt;
    const QString target = text.left(eq);
    const int slash = int(target.indexOf(QLatin1Char('/')));
    // No '=', or a slash that is first or last in the target, as in "/Area=1" or "3/=1", means no
    // assignment.
    if (slash <= 0 || slash == target.size() - 1)
        return std::nullopt;
    return ParamAssignment{target.left(slash).trimmed(), target.mid(slash + 1).trimmed(), text.mid(eq + 1)};
}

NewEstimateResult CreateEstimate(data::TDM4& dm, const NewEstimateInput& input,
                                 const calc::CalcSettings& settings) {
    requireDatabases(dm);
    Dataset& cost = dm.TbCost();
    if (!cost.isOpen())
        cost.open();
    cost.checkBrowseMode();

    // The template is looked up before anything is made.
    std::optional<int> idListService;
    if (!input.templateName.trimmed().isEmpty()) {
        const QueryResult t = dm.velta()->run(
            QStringLiteral(R"(Select "ID_ListService" From "ListService" Where "Name" = :Name )"
                           R"(Order By "ID_ListService")"),
            {{kName, input.templateName.trimmed()}});
        if (t.rows.empty())
            fail(QStringLiteral("Шаблону кошторису «%1» немає.").arg(input.templateName.trimmed()));
        // When several templates share the name, the one with the lowest key is used.
        idListService = t.rows.front().front().toInt();
    }
    // Parameters without a template have no sections to go into, so this fails before anything is
    // made.
    if (!idListService && !input.params.isEmpty())
        fail(QStringLiteral("Параметри задають розділам шаблону: без шаблону кошторис не має розділів."));

    Unfiltered unfiltered;
    NewEstimateResult result = runCommand(dm, [&] {
        cost.append(); // today's date and the next number
        using Kind = CostHeaderInput::Entry::Kind;
        QList<CostHeaderInput::Entry> entries;
        // The number is trimmed, and fields left empty keep the defaults from append.
        if (!input.number.trimmed().isEmpty())
            entries.append({QStringLiteral("Cost_Number"), Kind::Text, input.number.trimmed(), {}});
        if (input.date)
            entries.append({QStringLiteral("Cost_Date"), Kind::Date, input.date->toString(), *input.date});
        if (!input.customer.isEmpty())
            entries.append({QStringLiteral("Cust_Name"), Kind::Text, input.customer, {}});
        if (!input.address.isEmpty())
            entries.append({QStringLiteral("Address"), Kind::Text, input.address, {}});
        if (!input.area.isEmpty())
            entries.append({QStringLiteral("Area"), Kind::Number, input.area, {}});
        for (const CostHeaderInput::Entry& e : entries) {
            // Length is checked against the field's size, where a size of zero means no limit is
            // known. WriteHeaderEntry returns the refusal message for a value it cannot write.
            if (e.kind == Kind::Text && e.text.size() > cost.fieldSize(e.field) &&
                cost.fieldSize(e.field) > 0)
                fail(QStringLiteral("«%1»: не більше %2 символів.").arg(e.text).arg(cost.fieldSize(e.field)));
            if (const std::optional<QString> refused = WriteHeaderEntry(cost, e))
                fail(*refused);
        }
        // Work dates come from the settings stored in the working folder.
        FillWorkDates(cost, core::Settings::load(dm.workingFolder()));
        const int key = postNewEstimate(dm, unfiltered).toInt();
        StoreExtraFields(dm, QStringList(kExtraFieldCount, QString()));

        if (idListService) {
            applyTemplateRows(dm, key, *idListService);
            // As the parameter editor opens: the header's quantities go into the parameters
            // before the values given are typed over them.
            setUpParameters(dm, key, true);
            // Sections are read once the parameters exist, so each assignment can find its section
            // by number or code.
            const QList<SectionRow> sections = sectionsOf(dm, key);
            // Assignments are applied in input order, so a later one for the same parameter
            // overwrites an earlier one.
            for (const ParamAssignment& a : input.params)
                setParameter(dm, findSection(sections, a.section), a);
        }
        calculateStored(dm, key, settings);
        const QueryResult r = dm.velta()->run(
            QStringLiteral(R"(Select "Cost_Number", "Sum_Full" From "Cost" Where "ID_Cost" = :ID_Cost)"),
            {{kIdCost, key}});
        // The number and full sum are read back from velta after the calculation, so the result
        // carries the number the new row was given and the computed Sum_Full.
        return NewEstimateResult{key, r.rows.at(0).at(0).toString(), r.rows.at(0).at(1)};
    });
    cost.refreshRecord();
    reloadDetails(dm, {}, {});
    return result;
}

} // namespace velta::estimates
