#pragma once
// What the commands of the two reference lists shared by every collection do, without a window:
// the parameter kinds (TbTypeParameter) with their value formats and units, and the units of
// measure (TbTypeUnit): the texts, saving a kind or a unit, the quick search of the kind list by
// key or by name, its reordering, and how often a kind is used by the catalogue.

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace velta::data {
class TDM4;
} // namespace velta::data

namespace velta::catalogue {

QString KindListTitle();
QString KindEditorCaption(bool isNew);
QString DeleteKindQuestion(const QString& name);
QString UnitListTitle();
QString UnitEditorCaption(bool isNew);
QString DeleteUnitQuestion(const QString& name);

struct ValueFormat {
    QString caption;
    int code;
};
// The value formats (ID_TypeValue) in the order the kind editor offers them.
const std::vector<ValueFormat>& ValueFormats();

struct UnitChoice {
    int key = 0;
    QString name;
};
// Every unit of measure, ordered by name.
std::vector<UnitChoice> UnitChoices(data::TDM4& dm);

struct KindInput {
    QString name;
    QVariant format; // ID_TypeValue; null when none is chosen
    QVariant unit;   // ID_TypeUnit; null when none is chosen
};
// Saves the current row of TbTypeParameter: a blank name is refused with the message.
std::optional<QString> SaveKind(data::TDM4& dm, const KindInput& input);
// Saves the current row of TbTypeUnit.
std::optional<QString> SaveUnit(data::TDM4& dm, const QString& name);

// Quick search by key: the typed text read as an integer (a text that is none reads as 0); the
// kind list goes to that kind. The message to show when there is none; the list stays.
std::optional<QString> LocateKindByKey(data::TDM4& dm, const QString& text);
// Quick search by name: the list goes to the first kind, by name, whose name contains the text
// (without regard to letter case; an apostrophe is a letter like any other). The message
// to show when there is none; the list stays.
std::optional<QString> LocateKindByName(data::TDM4& dm, const QString& text);
QString KindNameNotFound(const QString& text);

// "Сортування по найменуванню" / "Сортування по номеру": the kind list ordered by name or by key,
// staying on the kind that was current.
void SortKinds(data::TDM4& dm, bool byKey);

// "Пошук використання обраного параметра": how many section parameters and notes (in any of their
// four conditions) use the current kind; the text to show, nothing when it is used nowhere.
std::optional<QString> KindUsage(data::TDM4& dm);

} // namespace velta::catalogue
