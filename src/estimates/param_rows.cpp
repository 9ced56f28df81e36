/*
 * Builds what the estimate window's section tree and parameter list show, and carries out their
 * edits. ReadSectionTree lists an estimate's collections and sections straight from the estimates
 * database. LoadParameterRows turns each CostParam row of a section into a ParamListRow, taking
 * its note, drop-down entries and text from the catalogue database. ReadRowText and RefusalOf read
 * an edited text back, and SaveParameterRows writes the changed values in one savepoint. The rest
 * edit the current TbCost row through editCost (tax flags, contract price, header quantities) or
 * read and write the tax switches of the settings file, committing after each change.
 */
#include "estimates/param_rows.h"

#include "core/ini_file.h"
#include "core/number_input.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "core/text_functions.h"
#include "data/database.h"
#include "data/note_cipher.h"
#include "data/savepoint.h"
#include "data/tdm4.h"
#include "estimates/cost_header.h"
#include "ui/html_view.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace velta::estimates {

namespace {

using data::Dataset;
using data::QueryResult;

const QString kIdCost = QStringLiteral("ID_Cost");
const QString kIdService = QStringLiteral("ID_Service");
const QString kIdCostLnk = QStringLiteral("ID_CostLnk");

std::runtime_error failure(const QString& message) {
    return std::runtime_error(message.toStdString());
}

// Parameter names go in without the colon that the SQL text puts before them.
QVariantMap args(std::initializer_list<std::pair<const char*, QVariant>> values) {
    QVariantMap map;
    for (const auto& [name, value] : values)
        map.insert(QString::fromLatin1(name), value);
    return map;
}

// With no catalogue database open, this gives an empty result, so callers treat a missing
// catalogue like a missing row.
QueryResult catalogue(data::TDM4& dm, const char* sql, const QVariantMap& params) {
    if (!dm.service())
        return {};
    return dm.service()->run(QString::fromUtf8(sql), params);
}

// Invalid and NULL variants both give nullopt, so an absent value is never read as 0.
std::optional<double> number(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// The text of a price-table or note value in a drop-down list; empty for NULL.
QString entryText(const QVariant& v) {
    const std::optional<double> n = number(v);
    return n ? core::GeneralText(*n) : QString();
}

// A category's name on one line: line breaks taken out, runs of blanks made one.
QString oneLine(const QString& name) {
    QString s = name;
    s.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return s.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" ")).trimmed();
}

struct SectionParam {
    bool found = false;
    int field = 0; // the price-table column code
    QString listParam;
};

// Uses the first ServiceParam row of the section for the kind, by Number, then by key. found stays
// false when the section does not list the kind or there is no catalogue.
SectionParam sectionParam(data::TDM4& dm, int idServiceList, int kind) {
    const QueryResult r = catalogue(dm,
                                    R"(Select "ID_TypeValue", "ListParam" From "ServiceParam" )"
                                    R"(Where "ID_ServiceList" = :S And "ID_TypeParameter" = :K )"
                                    R"(Order By "Number", "ID_ServiceParam")",
                                    args({{"S", idServiceList}, {"K", kind}}));
    if (r.rows.empty())
        return {};
    return {true, r.rows.front()[0].toInt(), r.rows.front()[1].toString()};
}

// Gives empty text when the section is not in the catalogue; a stored note is passed through
// NoteText.
QString sectionNote(data::TDM4& dm, int idServiceList) {
    const QueryResult r = catalogue(dm, R"(Select "Note" From "ServiceList" Where "ID_ServiceList" = :S)",
                                    args({{"S", idServiceList}}));
    return r.rows.empty() ? QString() : data::NoteText(r.rows.front()[0]);
}

// The explanation of the parameter: the section's note when the section lists the kind among its
// parameters, else the first of its notes that tests the kind (first or second parameter), else
// the section's note.
QString parameterNote(data::TDM4& dm, int s, int kind, const SectionParam& sp) {
    // The notes are searched only when the section does not list the kind. dm.service() is used
    // unchecked here because prepare returns early without a catalogue.
    if (!sp.found) {
        for (const char* column : {"ID_TypeParameter", "ID_TypeParameter2"}) {
            const QueryResult r = dm.service()->run(
                QStringLiteral(
                    R"(Select "Name" From "ServiceNote" Where "ID_ServiceList" = :S And "%1" = :K )"
                    R"(Order By "Number", "ID_ServiceNote")")
                    .arg(QLatin1String(column)),
                args({{"S", s}, {"K", kind}}));
            if (!r.rows.empty())
                return data::NoteText(r.rows.front()[0]);
        }
    }
    return sectionNote(dm, s);
}

// The values the section's price table or notes hold for the parameter.
QStringList tableValues(data::TDM4& dm, int s, int number, int kind, const SectionParam& sp) {
    QString sql;
    // Parameters numbered 10 and above take their values from the section's notes for the kind.
    // Lower numbers use the price-table column named by the ServiceParam field code. A kind the
    // section does not list gives no values.
    if (number >= 10) {
        sql = QStringLiteral(R"(Select "ValueFrom", "ValueTo", "ID_ServiceList", "ID_TypeParameter" )"
                             R"(From "ServiceNote" Where "ID_ServiceList" = :S And "ID_TypeParameter" = :K )"
                             R"(Order By "Number", "ID_ServiceNote")");
    } else if (sp.found) {
        const char* column = nullptr;
        // The field code maps to a ServiceTbl column: 9 to Parameter1, 1 to Parameter2, 2 to
        // Parameter3 with Parameter4, 3 to Parameter4, 7 to Parameter5 and 8 to Parameter6. Any
        // other code gives no values.
        switch (sp.field) {
        case 9:
            column = "Parameter1";
            break;
        case 1:
            column = "Parameter2";
            break;
        case 2:
            // The embedded quotes close and reopen the identifier, so this query selects and
            // groups by both Parameter3 and Parameter4 and returns two columns.
            column = "Parameter3\", \"Parameter4";
            break;
        case 3:
            column = "Parameter4";
            break;
        case 7:
            column = "Parameter5";
            break;
        case 8:
            column = "Parameter6";
            break;
        default:
            return {};
        }
        // Group By lists each distinct value, or each distinct pair, only once.
        sql = QStringLiteral(R"(Select "%1" From "ServiceTbl" Where "ID_ServiceList" = :S Group By "%1")")
                  .arg(QLatin1String(column));
    } else {
        return {};
    }
    const QueryResult r = dm.service()->run(sql, args({{"S", s}, {"K", kind}}));
    QStringList list;
    for (const auto& row : r.rows) {
        const QString first = entryText(row[0]);
        // Only the notes query has more than two columns. A note row with a lower bound
        // (ValueFrom) adds its upper bound (ValueTo), which is empty when NULL; a note row without
        // a lower bound adds nothing. A price-table row adds its first column, which is Parameter3
        // for the two-column query.
        if (!first.isEmpty() && r.columns.size() > 2)
            list << entryText(row[1]); // the upper bound of a note with a lower one
        else if (!first.isEmpty())
            list << first;
    }
    return list;
}

// The categories of the section, or of the nearest of three ancestors that has some.
QStringList categories(data::TDM4& dm, int s) {
    // Level 0 is the section itself and levels 1 to 3 are its ancestors through
    // ServiceList.ID_ServiceLnk. The walk stops at a parent key of 0 or less, or at a section
    // missing from the catalogue.
    int section = s;
    for (int level = 0; level <= 3 && section > 0; ++level) {
        const QueryResult r = catalogue(
            dm,
            R"(Select "Name" From "ServiceCat" Where "ID_ServiceList" = :S Order By "Number", "ID_ServiceCat")",
            args({{"S", section}}));
        if (!r.rows.empty()) {
            QStringList list;
            for (const auto& row : r.rows)
                list << oneLine(row[0].toString());
            return list;
        }
        const QueryResult parent =
            catalogue(dm, R"(Select "ID_ServiceLnk" From "ServiceList" Where "ID_ServiceList" = :S)",
                      args({{"S", section}}));
        section = parent.rows.empty() ? 0 : parent.rows.front()[0].toInt();
    }
    return {};
}

// Row preparation: the note, the drop-down entries and, where the catalogue's value list has a
// line for the value, that line as the row's text.
void prepare(data::TDM4& dm, ParamListRow& row, int s, const QVariant& value) {
    // Without a catalogue, the row keeps its display text and gets no note and no entries.
    if (!dm.service())
        return;
    const SectionParam sp = sectionParam(dm, s, row.idTypeParameter);
    row.note = parameterNote(dm, s, row.idTypeParameter, sp);
    row.html = ui::looksLikeHtml(row.note);
    QStringList entries = tableValues(dm, s, row.number, row.idTypeParameter, sp);
    // Only the category format adds the catalogue categories after the table values.
    if (row.format == param_format::Category)
        entries += categories(dm, s);
    // The logical values replace the list; the other formats add theirs.
    const QStringList fixed = FixedParamEntries(row.format, entries.isEmpty());
    entries = row.format == param_format::Logical ? fixed : entries + fixed;
    // A variable coefficient gets no entries from the table, the categories or its format.
    if (row.variable)
        entries.clear();
    // A non-blank ListParam replaces every entry gathered above, for variable rows too. The row's
    // text becomes the list line only for ordinary rows, and only when ParamListText finds a line
    // for the value.
    const bool valueList = sp.found && !sp.listParam.trimmed().isEmpty();
    if (valueList)
        entries = ParamListLines(sp.listParam);
    row.entries = entries;
    if (valueList && !row.variable)
        if (const std::optional<QString> line = ParamListText(sp.listParam, value))
            row.text = *line;
}

} // namespace

// --- the tree ---

QList<CollectionNode> ReadSectionTree(data::TDM4& dm, const QVariant& idCost) {
    QList<CollectionNode> tree;
    // Empty when there is no estimates database or no estimate is given. Sections are read with
    // one query per collection, each by Number, then by key.
    if (!dm.velta() || idCost.isNull())
        return tree;
    const QueryResult srv = dm.velta()->run(
        QStringLiteral(
            R"(Select "ID_Service", "Name" From "CostSrv" Where "ID_Cost" = :C Order By "Number", "ID_CostSrv")"),
        args({{"C", idCost}}));
    for (const auto& c : srv.rows) {
        CollectionNode node{c[0].toInt(), c[1].toString(), {}};
        const QueryResult lnk = dm.velta()->run(
            QStringLiteral(
                R"(Select "ID_CostLnk", "Name" From "CostLnk" Where "ID_Cost" = :C And "ID_Service" = :S )"
                R"(Order By "Number", "ID_CostLnk")"),
            args({{"C", idCost}, {"S", c[0]}}));
        for (const auto& l : lnk.rows)
            node.sections << SectionNode{node.idService, l[0].toInt(), l[1].toString()};
        tree << node;
    }
    return tree;
}

// The collection is located only when it is not already current. Returns false when TbCostSrv is
// closed or has no row for idService. A section key of 0, or one that cannot be located, leaves
// the section row as it was and still returns true.
bool MakeSectionCurrent(data::TDM4& dm, int idService, int idCostLnk) {
    Dataset& srv = dm.TbCostSrv();
    if (!srv.isOpen())
        return false;
    if (srv.isEmpty() || srv.value(kIdService).toInt() != idService)
        if (!srv.locate(kIdService, idService))
            return false;
    Dataset& lnk = dm.TbCostLnk();
    if (lnk.isOpen() && idCostLnk != 0 && (lnk.isEmpty() || lnk.value(kIdCostLnk).toInt() != idCostLnk))
        lnk.locate(kIdCostLnk, idCostLnk);
    return true;
}

// --- the parameter list ---

QList<ParamListRow> LoadParameterRows(data::TDM4& dm, int idCostLnk) {
    QList<ParamListRow> rows;
    if (!dm.velta() || idCostLnk == 0)
        return rows;
    const QueryResult lnk =
        dm.velta()->run(QStringLiteral(R"(Select "ID_ServiceList" From "CostLnk" Where "ID_CostLnk" = :L)"),
                        args({{"L", idCostLnk}}));
    if (lnk.rows.empty())
        return rows;
    // The section's own catalogue row, used for any parameter that names none.
    const int sectionList = lnk.rows.front()[0].toInt();

    struct Kind {
        QString name;
        int format = 0;
    };
    // All parameter kinds are read in one query, so rows need no query each. Without a catalogue
    // the map stays empty and every row is skipped below.
    QHash<int, Kind> kinds;
    for (const auto& k :
         catalogue(dm, R"(Select "ID_TypeParameter", "Name", "ID_TypeValue" From "TypeParameter")", {}).rows)
        kinds.insert(k[0].toInt(), Kind{k[1].toString(), k[2].toInt()});

    const QueryResult params = dm.velta()->run(
        QStringLiteral(
            R"(Select "ID_CostParam", "Number", "ID_TypeParameter", "Name", "PValue", "ID_TypeKof", )"
            R"("ID_ServiceList" From "CostParam" Where "ID_CostLnk" = :L Order By "Number", "ID_CostParam")"),
        args({{"L", idCostLnk}}));
    for (const auto& p : params.rows) {
        const auto kind = kinds.constFind(p[2].toInt());
        // A parameter whose kind is not in the catalogue is left out of the list.
        if (kind == kinds.cend())
            continue;
        ParamListRow row;
        row.idCostParam = p[0].toInt();
        row.number = p[1].toInt();
        row.idTypeParameter = p[2].toInt();
        row.format = kind->format;
        row.variable = p[5].toInt() == 1;
        // A variable coefficient is listed under its own CostParam name; any other row under its
        // kind's name.
        row.key = row.variable ? p[3].toString() : kind->name;
        const QVariant value = p[4];
        row.text = ParamDisplayText(value, {row.format, row.variable});
        // A parameter that names its own catalogue section (key 1 or above) is prepared from that
        // section, else from the section of its CostLnk.
        const int s = p[6].toInt() >= 1 ? p[6].toInt() : sectionList;
        prepare(dm, row, s, value);
        rows << row;
    }
    return rows;
}

namespace {

// The readers the catalogue's lists were written for: every stray character ignored.
double tolerant(int format, const QString& text) {
    // Cuts the text as ReadParamText does, so the entry "2 - середня" is read from "2".
    QString cut = text.trimmed();
    if (const qsizetype blank = cut.indexOf(QLatin1Char(' ')); blank >= 0)
        cut.truncate(blank);
    switch (format) {
    case param_format::Logical:
        // Only "так", in any letter case, is 1; any other text is 0.
        return cut.toLower() == QStringLiteral("так") ? 1 : 0;
    case param_format::Category:
    case param_format::AccuracyClass:
        return core::RomanToInt(cut);
    case param_format::Scale:
    case param_format::TraverseAccuracy:
        return core::TxtAfterColonToInt(cut);
    case param_format::Integer:
    case param_format::CountObjects:
    case param_format::CountPoints:
        return core::TxtToInt(cut);
    default:
        return core::TxtToFloat(cut, 0);
    }
}

} // namespace

ParamReading ReadRowText(const ParamListRow& row, const QString& text) {
    ParamReading r = ReadParamValue(text, {row.format, row.variable});
    // A text the strict reader refuses is still taken when it is one of the row's own entries. A
    // variable coefficient's entry is read as a plain fraction, whatever the row's format.
    if (!r.ok() && row.entries.contains(text))
        r = {ParamReading::Outcome::Value,
             tolerant(row.variable ? param_format::Fraction : row.format, text),
             {}};
    return r;
}

std::optional<QString> RefusalOf(const ParamListRow& row, const QString& text) {
    const ParamReading r = ReadRowText(row, text);
    if (r.ok())
        return std::nullopt;
    // The refusal comes back as "key: message"; nullopt when the text reads.
    return QStringLiteral("%1: %2").arg(row.key, r.message);
}

int SaveParameterRows(data::TDM4& dm, const QList<ParamListRow>& rows, const QStringList& texts) {
    struct Write {
        int key;
        QVariant value;
    };
    QList<Write> writes;
    // Rows and texts are paired by index, and any surplus on either side is ignored.
    for (qsizetype i = 0; i < rows.size() && i < texts.size(); ++i) {
        const ParamListRow& row = rows[i];
        // A row whose text is unchanged is not read, so an untouched value stays exactly as
        // stored, whatever its shown text would read as.
        if (texts[i] == row.text)
            continue;
        const ParamReading r = ReadRowText(row, texts[i]);
        // Every text is read before anything is written, so a single refused text throws with the
        // database unchanged.
        if (!r.ok())
            throw failure(QStringLiteral("%1: %2").arg(row.key, r.message));
        // Only a Value outcome is written; any other outcome leaves the stored value.
        if (r.outcome == ParamReading::Outcome::Value)
            writes << Write{row.idCostParam, r.value};
    }
    if (writes.isEmpty())
        return 0;
    {
        // All updates run in one savepoint, and release is reached only when each of them ran. The
        // commit and the refresh of the grid follow only after that.
        data::Savepoint savepoint(dm.velta());
        for (const Write& w : writes)
            dm.velta()->run(
                QStringLiteral(R"(Update "CostParam" Set "PValue" = :V Where "ID_CostParam" = :P)"),
                args({{"V", w.value}, {"P", w.key}}));
        savepoint.release();
    }
    dm.commitVelta();
    if (dm.TbCostParam().isOpen())
        dm.TbCostParam().refresh();
    // The count of parameters updated; 0 when no text changed, with no commit.
    return int(writes.size());
}

QStringList PriceSuggestions(double sumFull) {
    // Example for 12345.678: 12345, 12340, 12300, 12346, 12345.7 and 12345.68, each formatted
    // "0.00".
    const double values[] = {
        std::trunc(sumFull),
        std::trunc(sumFull / 10) * 10,
        std::trunc(sumFull / 100) * 100,
        core::RoundDecimalHalfEven(sumFull, 0),
        core::RoundDecimalHalfEven(sumFull, 1),
        core::RoundDecimalHalfEven(sumFull, 2),
    };
    QStringList texts;
    for (double v : values)
        texts << core::FormatFloat(QStringLiteral("0.00"), v);
    return texts;
}

// Example with entries A, B and C. Current B gives C; the last entry, C, steps back to B; a text
// not in the list gives A. With the single entry A, current A gives nullopt.
std::optional<QString> StepEntry(const QStringList& entries, const QString& current) {
    if (entries.isEmpty())
        return std::nullopt;
    const qsizetype at = entries.indexOf(current);
    if (at < 0)
        return entries.front();
    if (at < entries.size() - 1)
        return entries[at + 1];
    if (entries.size() == 1)
        return std::nullopt; // nothing before the only entry: the value stays
    return entries[at - 1];
}

// --- the tree's commands ---

bool DeleteTreeNode(data::TDM4& dm, int idService, int idCostLnk) {
    // Deletes the section idCostLnk when it can be located. With idCostLnk 0, the collection is
    // deleted only when TbCostLnk is closed or empty. In every other case it returns false with
    // nothing deleted; after a removal it commits.
    Dataset& srv = dm.TbCostSrv();
    Dataset& lnk = dm.TbCostLnk();
    if (!srv.isOpen() || !srv.locate(kIdService, idService))
        return false;
    if (idCostLnk != 0 && lnk.isOpen() && lnk.locate(kIdCostLnk, idCostLnk)) {
        lnk.remove();
    } else if (idCostLnk == 0 && (!lnk.isOpen() || lnk.isEmpty())) {
        srv.remove();
    } else {
        return false;
    }
    dm.commitVelta();
    return true;
}

int AppendTemplateSections(data::TDM4& dm, const QVariant& idCost) {
    // Copies each section of estimate idCost into TbListServiceLnk as new rows, collection by
    // collection in tree order. Throws when TbListService has no current template with a key.
    // Returns the number of rows posted.
    Dataset& templates = dm.TbListService();
    Dataset& target = dm.TbListServiceLnk();
    if (!templates.isOpen() || templates.isEmpty() ||
        templates.value(QStringLiteral("ID_ListService")).isNull())
        throw failure(QStringLiteral("Немає шаблону, до якого додати розділи"));
    int appended = 0;
    data::Savepoint savepoint(dm.velta());
    // On rollback, the target's unposted row is cancelled and the dataset read again, so its grid
    // shows no rows from the failed copy.
    savepoint.onRollback([&target] {
        if (target.isOpen()) {
            target.cancel();
            target.refresh();
        }
    });
    for (const CollectionNode& c : ReadSectionTree(dm, idCost)) {
        const QueryResult lnk = dm.velta()->run(
            QStringLiteral(
                R"(Select "ID_Service", "ID_ServiceList", "ID_ServiceType", "Number", "Name", "Note" )"
                R"(From "CostLnk" Where "ID_Cost" = :C And "ID_Service" = :S Order By "Number", "ID_CostLnk")"),
            args({{"C", idCost}, {"S", c.idService}}));
        for (const auto& l : lnk.rows) {
            target.append();
            int i = 0;
            // This field list must keep the order of the Select columns, because values are taken
            // by position.
            for (const char* field :
                 {"ID_Service", "ID_ServiceList", "ID_ServiceType", "Number", "Name", "Note"})
                target.setValue(QString::fromLatin1(field), l[i++]);
            target.post();
            ++appended;
        }
    }
    savepoint.release();
    dm.commitVelta();
    return appended;
}

// --- tax switches ---

namespace {

// The Index case falls through to the return after the switch, so every enum value gets a key.
const QString& toggleKey(Toggle t) {
    namespace k = core::ini_keys;
    switch (t) {
    case Toggle::Pdv:
        return k::kNDS;
    case Toggle::Edp:
        return k::kEDP;
    case Toggle::Expert:
        return k::kExpertise;
    case Toggle::Index:
        break;
    }
    return k::kIndex;
}

} // namespace

// Each switch is read from the Organisation section of the settings file; a missing key gives the
// TaxToggles default.
TaxToggles IniToggles(const QString& workingFolder) {
    const core::IniFile ini(core::iniPath(workingFolder));
    const TaxToggles d;
    const QString& section = core::ini_keys::kOrganisation;
    return {ini.readBool(section, toggleKey(Toggle::Pdv), d.pdv),
            ini.readBool(section, toggleKey(Toggle::Edp), d.edp),
            ini.readBool(section, toggleKey(Toggle::Expert), d.expert),
            ini.readBool(section, toggleKey(Toggle::Index), d.index)};
}

// The current estimate's own flags override the settings file: "T" means on, any other set text
// off, and a NULL or empty field keeps the file's value. Without a current estimate, the file's
// values are returned.
TaxToggles EstimateToggles(data::TDM4& dm, const QString& workingFolder) {
    TaxToggles t = IniToggles(workingFolder);
    Dataset& cost = dm.TbCost();
    if (!cost.isOpen() || cost.isEmpty())
        return t;
    const auto flag = [&cost](const char* field, bool& into) {
        const QVariant v = cost.value(QString::fromLatin1(field));
        if (!v.isNull() && !v.toString().isEmpty())
            into = v.toString() == QLatin1String("T");
    };
    flag("fPDV", t.pdv);
    flag("fEDP", t.edp);
    flag("fExpert", t.expert);
    flag("fIndex", t.index);
    return t;
}

bool WriteToggle(const QString& workingFolder, Toggle toggle, bool on) {
    core::IniFile ini(core::iniPath(workingFolder));
    return ini.writeBool(core::ini_keys::kOrganisation, toggleKey(toggle), on);
}

namespace {

// Edits the current estimate with `change` and posts it; on a failure the row goes back to what
// it was and the error is thrown on.
template <typename Change> void editCost(data::TDM4& dm, Change change) {
    Dataset& cost = dm.TbCost();
    // Needs a current estimate row; otherwise nothing is edited and the error is thrown.
    if (!cost.isOpen() || cost.isEmpty() || cost.currentIndex() < 0)
        throw failure(QStringLiteral("Немає кошторису"));
    cost.edit();
    try {
        change(cost);
        cost.post();
    } catch (...) {
        cost.cancel();
        throw;
    }
    dm.commitVelta();
}

} // namespace

void StoreTaxFlags(data::TDM4& dm, const TaxToggles& t) {
    editCost(dm, [&t](Dataset& cost) {
        // Flags are stored as "T" or "F", the texts EstimateToggles reads back.
        const auto flag = [](bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); };
        cost.setValue(QStringLiteral("fIndex"), flag(t.index));
        cost.setValue(QStringLiteral("fPDV"), flag(t.pdv));
        cost.setValue(QStringLiteral("fEDP"), flag(t.edp));
        cost.setValue(QStringLiteral("fExpert"), flag(t.expert));
    });
}

// --- the bottom strip ---

void StoreContractPrice(data::TDM4& dm, const QString& text) {
    // Read by the Sum_Real column's number rules; a refused text throws before the row is touched.
    const core::NumberReading r = core::ReadNumber(text, CostNumberColumn(QStringLiteral("Sum_Real")));
    if (!r.ok)
        throw failure(r.message);
    QVariant value = r.value;
    // A price of 0 is stored as NULL, the same as no price.
    if (!value.isNull() && value.toDouble() == 0)
        value = QVariant();
    editCost(dm, [&value](Dataset& cost) { cost.setValue(QStringLiteral("Sum_Real"), value); });
}

void StoreHeaderQuantity(data::TDM4& dm, const QString& field, const QString& text) {
    // Read by the rules of the field's own column; a NULL reading is stored as NULL.
    const core::NumberReading r = core::ReadNumber(text, CostNumberColumn(field));
    if (!r.ok)
        throw failure(r.message);
    editCost(dm, [&](Dataset& cost) { cost.setValue(field, r.value); });
}

QString HeaderText(data::TDM4& dm, const QString& field) {
    Dataset& cost = dm.TbCost();
    // Empty when there is no current estimate or the field is NULL; otherwise the general decimal
    // text.
    if (!cost.isOpen() || cost.isEmpty() || cost.currentIndex() < 0)
        return {};
    const QVariant v = cost.value(field);
    return v.isNull() ? QString() : core::GeneralText(v.toDouble());
}

} // namespace velta::estimates
