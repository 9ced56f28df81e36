#pragma once
// The commands that change the set of sections of the current estimate (the current row of TbCost)
// and the copy of a whole estimate, without a window: the main window gathers the picks and calls
// these; velta2-cli does the same.
//
// Each command works through the data module's datasets, so the grids over TbCostSrv, TbCostLnk
// and TbCostParam show its rows as it makes them, and runs inside one savepoint of the estimates
// database: when any step fails, every row the command posted is rolled back, the datasets are
// read again and the estimate, collection and section current before are current again; the error
// is thrown on for the caller to show. A command that completes is committed.
//
// Every key reaches SQL as a parameter.

#include "calc/calc_context.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace velta::data {
class TDM4;
}

namespace velta::estimates {

// Makes the estimate collection of catalogue collection idService the current row of TbCostSrv,
// appending it when the estimate has none: numbered after the last collection (1 for the first)
// and named like the catalogue collection when the catalogue has it. Throws when there is no
// current estimate.
void EnsureEstimateCollection(data::TDM4& dm, int idService);

// Appends a section for catalogue row idServiceList to the collection idService (made current,
// created when missing), numbered after the greatest number of that collection's priced sections
// (type empty or 0). The new section is current. Returns its ID_CostLnk.
int AddEstimateSection(data::TDM4& dm, int idService, int idServiceList, const QVariant& idServiceType,
                       const QString& name);

// The end of the "Додати розділ" cascade: when the current collection has a section, the
// parameter values are set up, the header's area, perimeter and counts copied into them and the
// estimate calculated. False (and nothing done) when the collection has no section.
bool FinishAddingSections(data::TDM4& dm, const calc::CalcSettings& settings);

// The estimate templates (ListService) as a chooser lists them: key and name, by name.
struct TemplateEntry {
    int idListService = 0;
    QString name;
};
QList<TemplateEntry> EstimateTemplates(data::TDM4& dm);

// Appends the sections of template idListService to the current estimate with the template's
// numbers, after the sections it has (equal numbers may result), creating the collections they
// need, sets the kind of works (Agreement) to the template's name and creates the parameter values
// of the new sections. The grids are read again; the last section added is current. Throws when
// the template does not exist.
void ApplyTemplate(data::TDM4& dm, int idListService);

// "Видалити розділ": deletes the current section with its parameter values and value lines.
// Nothing is recalculated. False when the current collection has no section.
bool DeleteSection(data::TDM4& dm);

// The question asked before "Видалити розділи".
QString DeleteSectionsQuestion();
// "Видалити розділи": deletes the current estimate collection with all its sections and their
// rows; other collections stay and nothing is recalculated. False when the estimate has none.
bool DeleteSections(data::TDM4& dm);

// "Копіювати": a new estimate with every header value of the current one that is set (the key
// and the extra fields excepted), its collections, sections and parameter values, then
// calculated; the copy is current. Value lines are not copied: the calculation makes them. The
// whole copy, calculation included, is one command: a failure leaves no copy. Returns the copy's
// ID_Cost.
int CopyEstimate(data::TDM4& dm, const calc::CalcSettings& settings);

// --- a whole new estimate, as velta2-cli new-estimate makes it ---

// One "SECTION/NAME=VALUE": the section by its number in the estimate or its catalogue code
// (ServiceList.Small), the parameter by its name, the value as the parameter editor reads it.
struct ParamAssignment {
    QString section;
    QString name;
    QString value;
};
// Splits "SECTION/NAME=VALUE"; none when the text lacks the slash or the equals sign.
std::optional<ParamAssignment> ParseParamAssignment(const QString& text);

struct NewEstimateInput {
    QString templateName; // empty: no template
    QString number;       // empty: the next number of the program's numbering
    std::optional<QDate> date;
    QString customer;
    QString address;
    QString area; // as typed, in m²
    QList<ParamAssignment> params;
};

struct NewEstimateResult {
    int idCost = 0;
    QString number;
    QVariant sumFull;
};

// Makes an estimate as the header editor's Save does (numbering, defaults, the work dates of the
// settings, the extra-fields row), applies the template as ApplyTemplate does, sets the
// parameters and calculates: all one command, so an unknown template, section or parameter, a
// value that cannot be read or a failed calculation leaves no estimate behind (the error is
// thrown). The new estimate is current.
NewEstimateResult CreateEstimate(data::TDM4& dm, const NewEstimateInput& input,
                                 const calc::CalcSettings& settings);

} // namespace velta::estimates
