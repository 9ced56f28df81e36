/*
 * Backs the parameter-kind and unit-of-measure lists: it supplies their fixed texts and the
 * value-format table, writes an editor's fields into the current row of TbTypeParameter or
 * TbTypeUnit and then posts and commits, moves the kind list to a kind found by key or by name,
 * reopens that list in another order, and counts where the current kind is used. A save works on
 * the row the list has already put into insert or edit state, and switches a browsing row to edit.
 * The searches, the sorting and the usage count all read or move TbTypeParameter's current row.
 */
#include "catalogue/reference_rules.h"

#include "catalogue/search_rules.h"
#include "core/text_functions.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"

namespace velta::catalogue {

namespace {

// kKindKey is the column that both locates and both usage queries match on.
const QString kName = QStringLiteral("Name");
const QString kKindKey = QStringLiteral("ID_TypeParameter");

// Both saves return this when the name is blank after trimming, before any value is written.
QString nameRequired() {
    return QStringLiteral("Перед збереженням необхідно заповнити поле \"Найменування\" !");
}

// Only a browsing row is switched to edit, so a row in insert state keeps that state and becomes a
// new record at the post.
void editing(data::Dataset& ds) {
    if (ds.state() == data::Dataset::State::Browse)
        ds.edit();
}

// Cuts the name to the column size so that a long text does not fail at the post; a size of 0 or
// less keeps the text whole. Example: a 40-character column and a 55-character name store its
// first 40 characters.
QVariant fittedName(const data::Dataset& ds, const QString& text) {
    const int size = ds.fieldSize(kName);
    return size > 0 ? text.left(size) : text;
}

// Binds the same kind value under k, k2, k3 and k4, but passes the whole map only when the SQL
// contains :k2; otherwise only k goes, matching the single-parameter query. No row back counts as
// 0.
int countOf(data::TDM4& dm, const QString& sql, const QVariant& kind) {
    QVariantMap params;
    for (const char* name : {"k", "k2", "k3", "k4"})
        params.insert(QLatin1String(name), kind);
    const data::QueryResult r = dm.service()->run(
        sql, sql.contains(QLatin1String(":k2")) ? params : QVariantMap{{QStringLiteral("k"), kind}});
    return r.rows.empty() ? 0 : r.rows.front().front().toInt();
}

} // namespace

QString KindListTitle() {
    return QStringLiteral("Види параметрів ");
}

QString KindEditorCaption(bool isNew) {
    return isNew ? QStringLiteral("Створення нового виду параметра") : QStringLiteral("Зміна виду параметра");
}

QString DeleteKindQuestion(const QString& name) {
    return QStringLiteral("Бажаєте видалити вид параметру - ") + name + QStringLiteral(" ?");
}

QString UnitListTitle() {
    return QStringLiteral("Список одиниць виміру");
}

QString UnitEditorCaption(bool isNew) {
    return isNew ? QStringLiteral("Створення одиниці виміру") : QStringLiteral("Зміна одиниці виміру");
}

QString DeleteUnitQuestion(const QString& name) {
    return QStringLiteral("Бажаєте видалити запис - ") + name + QStringLiteral(" ?");
}

// Each entry pairs a caption with the stored ID_TypeValue code. The list order is the editor's
// order, not the order of the codes (16 follows 3, 13 follows 10). The vector is built on the
// first call and shared by reference afterwards.
const std::vector<ValueFormat>& ValueFormats() {
    static const std::vector<ValueFormat> formats = {
        {QStringLiteral("дробне"), 0},
        {QStringLiteral("ціле"), 1},
        {QStringLiteral("логічне"), 2},
        {QStringLiteral("грошове"), 3},
        {QStringLiteral("відсоток"), 16},
        {QStringLiteral("категорія"), 4},
        {QStringLiteral("масштаб"), 5},
        {QStringLiteral("клас точності"), 6},
        {QStringLiteral("точність ходу"), 7},
        {QStringLiteral("площа, кв.м"), 8},
        {QStringLiteral("площа, га"), 9},
        {QStringLiteral("площа, тис.га"), 10},
        {QStringLiteral("площа, млн.га"), 13},
        {QStringLiteral("периметр, м"), 11},
        {QStringLiteral("периметр, км"), 12},
        {QStringLiteral("кількість ділянок"), 14},
        {QStringLiteral("кількість точок"), 15},
        {QStringLiteral("сума польових"), 17},
        {QStringLiteral("сума камеральних"), 18},
        {QStringLiteral("сума кошторису"), 19},
    };
    return formats;
}

// Reads TypeUnit through the service connection rather than through TbTypeUnit, so building the
// choices does not move that list's row.
std::vector<UnitChoice> UnitChoices(data::TDM4& dm) {
    const data::QueryResult r = dm.service()->run(
        QStringLiteral(R"(Select "ID_TypeUnit", "Name" From "TypeUnit" Order By "Name")"), {});
    std::vector<UnitChoice> out;
    for (const auto& row : r.rows)
        out.push_back({row.at(0).toInt(), row.at(1).toString()});
    return out;
}

// A null format or unit is written as it is, which leaves that column empty.
std::optional<QString> SaveKind(data::TDM4& dm, const KindInput& input) {
    if (input.name.trimmed().isEmpty())
        return nameRequired();
    data::Dataset& ds = dm.TbTypeParameter();
    editing(ds);
    ds.setValue(kName, fittedName(ds, input.name));
    ds.setValue(QStringLiteral("ID_TypeValue"), input.format);
    ds.setValue(QStringLiteral("ID_TypeUnit"), input.unit);
    ds.post();
    dm.commitService();
    return std::nullopt;
}

std::optional<QString> SaveUnit(data::TDM4& dm, const QString& name) {
    if (name.trimmed().isEmpty())
        return nameRequired();
    data::Dataset& ds = dm.TbTypeUnit();
    editing(ds);
    ds.setValue(kName, fittedName(ds, name));
    ds.post();
    dm.commitService();
    return std::nullopt;
}

// The text goes through core::TxtToInt, so a text that is not a number searches for key 0. A
// closed list counts as not found.
std::optional<QString> LocateKindByKey(data::TDM4& dm, const QString& text) {
    data::Dataset& ds = dm.TbTypeParameter();
    if (ds.isOpen() && ds.locate(kKindKey, core::TxtToInt(text)))
        return std::nullopt;
    return QStringLiteral("Код запису ") + text + QStringLiteral(" не знайдено !");
}

// An empty or blank text gets no match from FindKinds, so it always ends in the not-found message.
std::optional<QString> LocateKindByName(data::TDM4& dm, const QString& text) {
    const std::vector<KindFound> found = FindKinds(dm, text);
    data::Dataset& ds = dm.TbTypeParameter();
    if (!found.empty() && ds.isOpen() && ds.locate(kKindKey, found.front().key))
        return std::nullopt;
    return KindNameNotFound(text);
}

QString KindNameNotFound(const QString& text) {
    return QStringLiteral("Назва запису ") + text + QStringLiteral(" не знайдено !");
}

// The current key is kept before the close and sought again after the reopen with the other ORDER
// BY. A closed or empty list gives a null key, and then no locate is made.
void SortKinds(data::TDM4& dm, bool byKey) {
    data::Dataset& ds = dm.TbTypeParameter();
    const QVariant key = ds.isOpen() && !ds.isEmpty() ? ds.value(kKindKey) : QVariant();
    ds.close();
    ds.setSelectSql(byKey ? QStringLiteral(R"(Select * From "TypeParameter" Order By "ID_TypeParameter")")
                          : QStringLiteral(R"(Select * From "TypeParameter" Order By "Name")"));
    ds.open();
    if (!key.isNull())
        ds.locate(kKindKey, key);
}

// Gives nothing when there is no current kind. Count(*) with OR counts each note once, even when
// several of its four columns hold the kind. Example: 2 parameters and 0 notes give the name
// followed by "знайдено: параметрів 2, приміток 0".
std::optional<QString> KindUsage(data::TDM4& dm) {
    const data::Dataset& ds = dm.TbTypeParameter();
    if (!ds.isOpen() || ds.isEmpty())
        return std::nullopt;
    const QVariant kind = ds.value(kKindKey);
    const int params = countOf(
        dm, QStringLiteral(R"(Select Count(*) From "ServiceParam" Where "ID_TypeParameter" = :k)"), kind);
    const int notes =
        countOf(dm,
                QStringLiteral(
                    R"(Select Count(*) From "ServiceNote" Where "ID_TypeParameter" = :k Or )"
                    R"("ID_TypeParameter2" = :k2 Or "ID_TypeParameter3" = :k3 Or "ID_TypeParameter4" = :k4)"),
                kind);
    if (params == 0 && notes == 0)
        return std::nullopt;
    return ds.value(kName).toString() + QStringLiteral(" знайдено: параметрів ") + QString::number(params) +
           QStringLiteral(", приміток ") + QString::number(notes);
}

} // namespace velta::catalogue
