#pragma once
// What the parameter editor TEditParam does, without its window: the tree of the estimate's
// collections and sections, the rows of a section's parameter list with their notes and drop-down
// entries, saving what was typed, deleting from the tree, a template made from the estimate, the
// four tax switches and the header values of the bottom strip.
//
// Every function works on the databases of the data module and keeps the visible datasets
// (TbCost, TbCostSrv, TbCostLnk, TbCostParam) showing what it wrote. A function that writes throws
// with the message to show when it cannot; it then has written nothing.

#include "estimates/param_values.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace velta::data {
class TDM4;
}

namespace velta::estimates {

// --- the tree ---

struct SectionNode {
    int idService = 0;
    int idCostLnk = 0;
    QString name;
};
struct CollectionNode {
    int idService = 0;
    QString name;
    QList<SectionNode> sections;
};
// The collections of the estimate by Number, each with its sections by Number.
QList<CollectionNode> ReadSectionTree(data::TDM4& dm, const QVariant& idCost);

// Makes the collection and, when found, the section current in TbCostSrv and TbCostLnk; for a
// collection node (idCostLnk 0) its first section stays current. False when the collection is
// not among the estimate's.
bool MakeSectionCurrent(data::TDM4& dm, int idService, int idCostLnk);

// --- the parameter list ---

// One row of the list: one parameter value of the section whose kind exists.
struct ParamListRow {
    int idCostParam = 0;
    int number = 0;
    int idTypeParameter = 0;
    int format = 0;
    bool variable = false; // a variable coefficient (ID_TypeKof 1)
    QString key;           // the kind's name, or a variable coefficient's own
    QString text;          // the value as shown when loaded
    // The catalogue's explanation and the drop-down entries (row preparation).
    QString note;
    bool html = false;
    QStringList entries;
};

// The rows of the section's parameter values in Number order, those of a kind that no longer
// exists left out, each prepared.
QList<ParamListRow> LoadParameterRows(data::TDM4& dm, int idCostLnk);

// Reads a row's text by its format (ReadParamValue); a text the row's own drop-down list offers is
// read the way the catalogue's lists were written, by its leading number, whatever follows it.
ParamReading ReadRowText(const ParamListRow& row, const QString& text);
// The message for a text the row cannot take; nothing when it reads.
std::optional<QString> RefusalOf(const ParamListRow& row, const QString& text);

// Stores the texts of the rows (texts[i] belongs to rows[i]): each row whose text differs from
// the one it was loaded with is read back by its format and its own parameter value written
// (by key, so a left-out value never shifts the others). A text that does not read is refused
// before anything is written. The estimates database is committed; TbCostParam re-read.
// Returns the number of values written.
int SaveParameterRows(data::TDM4& dm, const QList<ParamListRow>& rows, const QStringList& texts);

// Steps through a drop-down list: the entry after the current text, or the one before when the
// text is the last entry; the first when the text is not in the list. Nothing for an empty list
// and for a one-entry list already holding the text.
std::optional<QString> StepEntry(const QStringList& entries, const QString& current);

// The six contract prices offered for an estimate sum, formatted "0.00": its integer part, the
// integer part of a tenth and of a hundredth times 10 and 100, and the sum taken to the nearest
// whole, tenth and hundredth (halves to even).
QStringList PriceSuggestions(double sumFull);

// --- the tree's commands ---

// Deletes the section node's section (with its parameter values and value lines), or a
// collection node's collection when it has no sections. False when nothing was deleted. The
// estimates database is committed.
bool DeleteTreeNode(data::TDM4& dm, int idService, int idCostLnk);

// Appends to the template current in TbListService one template section per section of the
// estimate, collections and sections in Number order. Returns the number appended.
int AppendTemplateSections(data::TDM4& dm, const QVariant& idCost);

// --- tax switches ---

struct TaxToggles {
    bool pdv = true;
    bool edp = false;
    bool expert = true;
    bool index = false;
    bool operator==(const TaxToggles&) const = default;
};
enum class Toggle { Pdv, Edp, Expert, Index };

// The switches by the ini keys of section "Организация" of velta.ini (defaults: VAT and expertise
// on, single tax and indexation off).
TaxToggles IniToggles(const QString& workingFolder);
// The estimate's flags where set ("T" on, anything else off), the ini keys where NULL.
TaxToggles EstimateToggles(data::TDM4& dm, const QString& workingFolder);
// Writes one switch to its ini key.
bool WriteToggle(const QString& workingFolder, Toggle toggle, bool on);
// Stores all four as "T" or "F" in the current estimate and posts it.
void StoreTaxFlags(data::TDM4& dm, const TaxToggles& toggles);

// --- the bottom strip ---

// "Ціна": the contract price from the text; 0 or an empty text stores NULL. Posts the estimate.
// Throws with the message when the text is no sum.
void StoreContractPrice(data::TDM4& dm, const QString& text);
// "Площа", "Періметр", "Ділянок", "Точок": Area, Perimetr, CountObject, CountPoint from the text
// (never negative, the counts whole). Posts the estimate; the caller then applies the header
// quantities and calculates. Throws with the message when the text is no such value.
void StoreHeaderQuantity(data::TDM4& dm, const QString& field, const QString& text);
// The text the box of a header field shows.
QString HeaderText(data::TDM4& dm, const QString& field);

} // namespace velta::estimates
