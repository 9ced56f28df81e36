#pragma once
// The catalogue searches without a window: parameter kinds by part of their name, and sections
// and subsections of every collection by collection name, name, "Пункт" and table; and how a
// found row is reached in the catalogue lists (its collection, its section, its parent).

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace velta::data {
class TDM4;
} // namespace velta::data

namespace velta::catalogue {

struct KindFound {
    int key = 0;
    QString name;
};
// The kinds whose name contains the trimmed text (without regard to letter case), by name.
std::vector<KindFound> FindKinds(data::TDM4& dm, const QString& text);

struct SectionCriteria {
    QString collection; // part of the collection's name
    QString name;       // part of the row's "Name"
    QString small;      // part of "Small" ("Пункт")
    QString table;      // part of "Table"
};
struct SectionFound {
    int collection = 0;
    QDate date;
    QString collectionName;
    int row = 0; // ID_ServiceList: a row's number repeats under other parents, its key does not
    int number = 0;
    QString name;
    QString table;
};
// Every section and subsection of every collection meeting each criterion that is not empty
// (part of the text, trimmed, letter case ignored), by collection key and then by number.
std::vector<SectionFound> FindSections(data::TDM4& dm, const SectionCriteria& criteria);

// The names of every collection, by name.
QStringList CollectionNames(data::TDM4& dm);

// Puts the catalogue lists on a found row: TbService on its collection, TbServiceLst on its
// top-level section and, for a subsection, TbServiceLnk on its parent's children with the row
// current. The way down to the row (its top-level section first, the row last); nothing when the
// row is gone.
std::optional<std::vector<int>> PositionOnRow(data::TDM4& dm, int row);

} // namespace velta::catalogue
