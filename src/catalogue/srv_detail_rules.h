#pragma once
// What the commands of the parameter, category and index coefficient windows do, without a window:
// their texts, the saving of the three editors, the category clipboard (copy and paste), whether a
// coefficient is passive, and the short report of the catalogue check the section lists show
// after a save.
//
// The editors work on the current row of TbSrvParam, TbSrvCat or TbSrvKof, put into insert or edit
// state by the list. A save function checks the fields and, when they are acceptable, writes them
// into that row, posts and commits; otherwise it returns the message to show and leaves the row in
// its state, so the editor stays open.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace velta::data {
class Dataset;
class TDM4;
} // namespace velta::data

namespace velta::catalogue {

// --- texts ---

enum class Detail { Parameter, Category, Coefficient };

QString DetailListTitle(Detail detail);
QString DetailEditorCaption(Detail detail, bool isNew);
QString DetailDeleteQuestion(Detail detail, const QString& name);

// The divisors the editor offers; others may be typed.
const QStringList& ParameterDivisors();
// The two states of a coefficient as the editor offers them: active, then passive.
QString CoefficientStateCaption(bool passive);
// "T" is passive; anything else (NULL too) active.
bool IsPassiveCoefficient(const QVariant& fPassive);

// --- editors ---

struct ParameterInput {
    QString number;       // as typed
    QVariant kind;        // ID_TypeParameter of the chosen kind; null when none is chosen
    QString kindName;     // the name shown for the chosen kind
    int role = 0;         // ID_TypeValue
    QString defaultValue; // "За умовчанням"
    QString divisor;      // as typed or chosen
    QString unit;         // "Номер вимірника"
    QString values;       // ListParam, one value a line
};
std::optional<QString> SaveParameter(data::TDM4& dm, const ParameterInput& input);

struct CategoryInput {
    QString number;
    QString name; // lines apart by line feeds; stored with CR LF
};
std::optional<QString> SaveCategory(data::TDM4& dm, const CategoryInput& input);

struct CoefficientInput {
    std::optional<QDate> date; // empty or no date: refused
    QString name;
    QString description;
    QString kof;
    QString formula;
    bool passive = false;
};
// Also reads the coefficients again through which the calculation sees them (TsSrvKof).
std::optional<QString> SaveCoefficient(data::TDM4& dm, const CoefficientInput& input);

// A multi-line text of a category as stored (CR LF) and as an editor shows it (LF).
QString StoredLines(const QString& text);
QString ShownLines(const QString& stored);

// --- category clipboard ---

// "Копіювати": the categories at the given indexes of TbSrvCat, in list order, one line each:
// the number, a tab, the name with its line ends as "&&", a tab; lines joined by CR LF. Empty text
// for no rows.
QString CategoriesText(const data::Dataset& categories, QList<int> rows);

// What a pasted text gives, before anything is written.
struct PastedCategory {
    QVariant number; // null when the first cell is no number above 0
    QString name;    // line ends restored from "&&"
};
struct PastedCategories {
    std::vector<PastedCategory> rows;
    int skipped = 0; // lines that were not two cells
};
// Whether the text is one the paste takes at all: it holds a tab or two blanks in a row.
bool LooksLikeCategories(const QString& text);
// Throws PasteError (price_table_rules.h) for text that is no list at all (control bytes, too many
// lines, a line too long).
PastedCategories ParseCategories(const QString& text);

// "Вставити": appends the pasted categories to the current subsection's categories, posting each,
// all or nothing, and commits. Returns the message to show when lines were skipped or nothing was
// added; empty when every line became a category.
QString PasteCategories(data::TDM4& dm, const QString& text);

// --- the catalogue check after a save ---

// The findings of the catalogue check as a short line for a status bar (empty when the catalogue
// is clean), and the full list for its tool tip.
struct CheckStatus {
    QString text;
    QString details;
};
CheckStatus CatalogueCheckStatus(data::TDM4& dm);

} // namespace velta::catalogue
