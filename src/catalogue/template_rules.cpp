/*
 * Saves estimate templates and their sections into the estimates database, and reads the catalogue
 * database for what a section may point to. Collections and catalogue rows are looked up with
 * queries through dm.service(), while the fallback section number is queried through dm.velta().
 * Each save checks the editor's fields and returns the message on the first failure. Only after
 * that does it switch a browsing row to edit, write, post and commit through commitVelta. The
 * deletes act on the current row of their list and commit at once.
 */
#include "catalogue/template_rules.h"

#include "catalogue/typed_values.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"

namespace velta::catalogue {

namespace {

const QString kIdService = QStringLiteral("ID_Service");
const QString kIdServiceList = QStringLiteral("ID_ServiceList");
const QString kIdListService = QStringLiteral("ID_ListService");
const QString kName = QStringLiteral("Name");
const QString kNote = QStringLiteral("Note");
const QString kNumber = QStringLiteral("Number");

// A typed text cut to what its column holds (one byte a character in the stored code page), so
// that an overlong paste never fails at the post; empty is NULL.
QVariant fittedText(const data::Dataset& ds, const QString& field, const QString& text) {
    const int size = ds.fieldSize(field);
    const QString t = size > 0 ? text.left(size) : text;
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Only a browsing row is switched to edit, so a row the list opened for insert is still posted as
// an insert.
void editing(data::Dataset& ds) {
    if (ds.state() == data::Dataset::State::Browse)
        ds.edit();
}

// The row must both exist and belong to the given collection; a miss on either gives nullopt. The
// choice carries the row key as passed in, the row's Name and its ID_ServiceType.
std::optional<CatalogueRowChoice> catalogueRow(data::TDM4& dm, const QVariant& collection,
                                               const QVariant& row) {
    const data::QueryResult r =
        dm.service()->run(QStringLiteral(R"(Select "Name", "ID_ServiceType" From "ServiceList" )"
                                         R"(Where "ID_ServiceList" = :row And "ID_Service" = :collection)"),
                          {{QStringLiteral("row"), row}, {QStringLiteral("collection"), collection}});
    if (r.rows.empty())
        return std::nullopt;
    return CatalogueRowChoice{row.toInt(), r.rows.front().at(0).toString(), r.rows.front().at(1)};
}

// The number after the largest of the template's sections as the estimates database holds them.
int nextSectionNumber(data::TDM4& dm, const QVariant& owner) {
    // For an owner with no sections, Max returns NULL, which is read as 0, so the first section
    // gets 1; if the highest existing number is 7, the result is 8. The query reads the database,
    // not the dataset's unposted row.
    const data::QueryResult r = dm.velta()->run(
        QStringLiteral(R"(Select Max("Number") From "ListServiceLnk" Where "ID_ListService" = :id)"),
        {{QStringLiteral("id"), owner}});
    return (r.rows.empty() ? 0 : r.rows.front().front().toInt()) + 1; // NULL counts as 0
}

} // namespace

QString TemplateListTitle() {
    return QStringLiteral("Список шаблонів кошторисів");
}

QString TemplateSectionListTitle() {
    return QStringLiteral("Список параметрів для шаблону кошторису");
}

QString TemplateEditorCaption(bool isNew) {
    return isNew ? QStringLiteral("Створення нового шаблона кошторису")
                 : QStringLiteral("Зміна шаблона кошторису");
}

QString TemplateSectionEditorCaption(bool isNew) {
    return isNew ? QStringLiteral("Створення нового параметра для шаблону")
                 : QStringLiteral("Зміна параметра для шаблону");
}

QString TemplateSectionEditorHint() {
    return QStringLiteral("Поле \"Номер\" та \"Найменування\" програма заповнює автоматично");
}

QString DeleteTemplateQuestion(const QString& name) {
    return QStringLiteral("Бажаєте видалити шаблон кошторису - ") + name + QStringLiteral(" ?");
}

QString DeleteTemplateSectionQuestion(const QString& name) {
    return QStringLiteral("Бажаєте видалити розділ - ") + name + QStringLiteral(" ?");
}

QString TemplateSectionRequiredMessage() {
    return QStringLiteral("Перед збереженням необхідно заповнити поля \"Збірник\" та \"Параметр\" !");
}

// One entry per Service row, with its key and name, in name order.
std::vector<CatalogueChoice> CollectionChoices(data::TDM4& dm) {
    const data::QueryResult r = dm.service()->run(
        QStringLiteral(R"(Select "ID_Service", "Name" From "Service" Order By "Name")"), {});
    std::vector<CatalogueChoice> out;
    out.reserve(r.rows.size());
    for (const auto& row : r.rows)
        out.push_back({row.at(0).toInt(), row.at(1).toString()});
    return out;
}

std::vector<CatalogueRowChoice> CatalogueRowChoices(data::TDM4& dm, const QVariant& collection) {
    std::vector<CatalogueRowChoice> out;
    // A null collection returns an empty list without running the query.
    if (collection.isNull())
        return out;
    const data::QueryResult r = dm.service()->run(
        QStringLiteral(R"(Select "ID_ServiceList", "Name", "ID_ServiceType" From "ServiceList" )"
                       R"(Where "ID_Service" = :collection Order By "Small", "Number")"),
        {{QStringLiteral("collection"), collection}});
    out.reserve(r.rows.size());
    for (const auto& row : r.rows)
        out.push_back({row.at(0).toInt(), row.at(1).toString(), row.at(2)});
    return out;
}

std::optional<QString> SaveTemplate(data::TDM4& dm, const TemplateInput& input) {
    // Only the name is required; an empty note is stored as NULL.
    if (input.name.trimmed().isEmpty())
        return QStringLiteral("Перед збереженням необхідно заповнити поле \"Найменування\" !");
    data::Dataset& ds = dm.TbListService();
    editing(ds);
    ds.setValue(kName, fittedText(ds, kName, input.name));
    ds.setValue(kNote, fittedText(ds, kNote, input.note));
    ds.post();
    dm.commitVelta();
    return std::nullopt;
}

std::optional<QString> SaveTemplateSection(data::TDM4& dm, const TemplateSectionInput& input) {
    // Both a collection and a row must be chosen; the same message answers a row that can no
    // longer be found.
    if (input.collection.isNull() || input.row.isNull())
        return TemplateSectionRequiredMessage();
    // The row list may be older than the catalogue: a row deleted since counts as none chosen.
    const std::optional<CatalogueRowChoice> row = catalogueRow(dm, input.collection, input.row);
    if (!row)
        return TemplateSectionRequiredMessage();
    // number stays 0 for an empty field, and a typed 0 is treated the same way; both take the next
    // free number below.
    int number = 0;
    if (!input.number.trimmed().isEmpty()) {
        const std::optional<int> typed = StrictInteger(input.number);
        if (!typed)
            return QStringLiteral("Поле \"Номер\": \"%1\" не є числом.").arg(input.number.trimmed().left(40));
        number = *typed;
    }
    data::Dataset& ds = dm.TbListServiceLnk();
    editing(ds);
    // ds.value(kIdListService) must already hold the template's key when the save runs, because
    // the fallback number is computed per template from it.
    if (number == 0)
        number = nextSectionNumber(dm, ds.value(kIdListService));
    ds.setValue(kNumber, number);
    // An empty typed name takes the catalogue row's name, and either one is cut to the column
    // size.
    ds.setValue(kName, fittedText(ds, kName, input.name.trimmed().isEmpty() ? row->name : input.name));
    ds.setValue(kNote, fittedText(ds, kNote, input.note));
    ds.setValue(kIdService, input.collection);
    ds.setValue(kIdServiceList, input.row);
    // The section copies ID_ServiceType from the catalogue row found above, not from the editor.
    ds.setValue(QStringLiteral("ID_ServiceType"), row->kind);
    ds.post();
    dm.commitVelta();
    return std::nullopt;
}

void DeleteCurrentTemplate(data::TDM4& dm) {
    data::Dataset& list = dm.TbListService();
    // A closed or empty list returns without deleting or committing.
    if (!list.isOpen() || list.isEmpty())
        return;
    list.checkBrowseMode();
    // The sections go first, inside the delete's own savepoint (the data module's cascade).
    list.remove();
    dm.commitVelta();
}

void DeleteCurrentTemplateSection(data::TDM4& dm) {
    data::Dataset& list = dm.TbListServiceLnk();
    if (!list.isOpen() || list.isEmpty())
        return;
    list.checkBrowseMode();
    list.remove();
    dm.commitVelta();
}

} // namespace velta::catalogue
