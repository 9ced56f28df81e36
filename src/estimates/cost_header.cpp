/*
 * Implements the rules of the estimate header editor without its window: pick lists built from the
 * distinct stored values of Cost and CostField, work dates derived from a term text, the refresh
 * of area parameters, the twenty extra fields and the caption=value list file. SaveCostHeader ties
 * these together in a fixed order. First it writes every input into TbCost's current row through
 * WriteHeaderEntry, requires a number and posts the row. Then it refreshes the area parameters,
 * writes the value file, stores the extra fields, records the list height and commits. A refusal
 * before the post names the input to return to. Any std::exception thrown along the way becomes a
 * message without a field.
 */
#include "estimates/cost_header.h"

#include "calc/area_units.h"
#include "core/cp1251.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/text_functions.h"
#include "core/variant_value.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace velta::estimates {

const QStringList& PickListFields() {
    // Built once on first call and returned by reference, so callers share one list.
    static const QStringList fields = {"Cust_Name", "Address",     "Agreement", "Cust_Post",
                                       "Cust_Doc",  "TypePrivate", "TypeUses",  "TypeTake"};
    return fields;
}

// Any field other than these two gets an empty list, so its pick list holds only stored values.
QStringList FixedKinds(const QString& field) {
    if (field == QLatin1String("TypePrivate"))
        return {QStringLiteral("державна"), QStringLiteral("комунальна"), QStringLiteral("приватна")};
    if (field == QLatin1String("TypeTake"))
        return {QStringLiteral("власність"), QStringLiteral("постійне користування"),
                QStringLiteral("тимчасове користування"), QStringLiteral("оренда")};
    return {};
}

QStringList PickList(data::TDM4& dm, const QString& field) {
    QStringList list;
    // Group By yields each stored value once. The field name is pasted into the SQL text, so it
    // must be a column of Cost.
    dm.QueryToList(QStringLiteral("Select \"%1\" From \"Cost\" Group By \"%1\"").arg(field), list);
    // The fixed kinds always come before the stored values.
    return FixedKinds(field) + list;
}

QString ExtraFieldName(int i) {
    // Pads to two digits, so 3 gives "Field03" and 20 gives "Field20".
    return QStringLiteral("Field%1").arg(i, 2, 10, QLatin1Char('0'));
}

QStringList ExtraFieldPickList(data::TDM4& dm, int i) {
    QStringList list;
    // An index outside 1..kExtraFieldCount gives an empty list without running a query.
    if (i < 1 || i > kExtraFieldCount)
        return list;
    dm.QueryToList(QStringLiteral("Select \"%1\" From \"CostField\" Group By \"%1\"").arg(ExtraFieldName(i)),
                   list);
    return list;
}

int TermDays(const QString& termin) {
    const qint64 n = core::TxtToInt(termin);
    qint64 k = 1;
    // The stems also match inflected forms. Traced: "2 роки" gives 2 × 365 = 730, "6 міс" gives
    // 180, and "10 днів" gives 10.
    if (termin.contains(QStringLiteral("рік")) || termin.contains(QStringLiteral("рок")))
        k = 365;
    else if (termin.contains(QStringLiteral("міс")))
        k = 30;
    // Terms beyond any calendar are held at the ends of the integer range.
    return int(std::clamp<qint64>(n * k, INT_MIN, INT_MAX));
}

void FillWorkDates(data::Dataset& cost, const core::Settings& settings) {
    const QDate costDate = core::DateOf(cost.value(QStringLiteral("Cost_Date")));
    // DateFirst is filled before DateLast is computed, so a start date set here already feeds the
    // end date below. A date already present is never overwritten.
    if (settings.autoDateStart && costDate.isValid() && cost.value(QStringLiteral("DateFirst")).isNull())
        cost.setValue(QStringLiteral("DateFirst"), costDate);

    const QString termin = cost.value(QStringLiteral("Termin")).toString().trimmed();
    const QDate first = core::DateOf(cost.value(QStringLiteral("DateFirst")));
    if (settings.autoDateFinish && !termin.isEmpty() && first.isValid() &&
        cost.value(QStringLiteral("DateLast")).isNull()) {
        // When the sum falls outside QDate's range the result is invalid, and DateLast stays
        // empty.
        const QDate last = first.addDays(TermDays(termin));
        if (last.isValid())
            cost.setValue(QStringLiteral("DateLast"), last);
    }
}

void RefreshAreaParameters(data::TDM4& dm) {
    data::Dataset& sections = dm.TbCostLnk();
    // With no sections shown there is nothing to update, and TbCostParam is not refreshed.
    if (!sections.isOpen() || sections.isEmpty())
        return;
    // The area comes from the current TbCost row. A null Area reads as 0.0 and is written as such.
    const double m2 = dm.TbCost().value(QStringLiteral("Area")).toDouble();

    // The value type of every parameter kind, from the catalogue's list the program holds.
    QHash<qint64, int> valueType;
    data::Dataset& kinds = dm.TbTypeParameter();
    // When the catalogue is closed the map stays empty, and every parameter is looked up as type
    // 0.
    if (kinds.isOpen()) {
        const int id = kinds.fieldIndex(QStringLiteral("ID_TypeParameter"));
        const int type = kinds.fieldIndex(QStringLiteral("ID_TypeValue"));
        for (int r = 0; r < kinds.recordCount(); ++r)
            valueType.insert(kinds.valueAt(r, id).toLongLong(), kinds.valueAt(r, type).toInt());
    }

    data::Database& db = *dm.velta();
    const int sectionKey = sections.fieldIndex(QStringLiteral("ID_CostLnk"));
    bool changed = false;
    for (int s = 0; s < sections.recordCount(); ++s) {
        // One query per section, bound by the section's ID_CostLnk.
        const data::QueryResult params = db.run(
            QStringLiteral(
                R"(Select "ID_CostParam", "ID_TypeParameter" From "CostParam" Where "ID_CostLnk" = :ID)"),
            {{QStringLiteral("ID"), sections.valueAt(s, sectionKey)}});
        for (const auto& row : params.rows) {
            const std::optional<double> value =
                calc::AreaInFormat(valueType.value(row[1].toLongLong(), 0), m2);
            if (!value)
                continue; // the perimeter and the counts wait for the parameter editor's full refresh
            // The update goes straight to the database rather than through TbCostParam, which is
            // why that dataset is refreshed afterwards.
            db.run(QStringLiteral(R"(Update "CostParam" Set "PValue" = :V Where "ID_CostParam" = :ID)"),
                   {{QStringLiteral("V"), *value}, {QStringLiteral("ID"), row[0]}});
            changed = true;
        }
    }
    // The refresh runs only when at least one parameter was written.
    if (changed && dm.TbCostParam().isOpen())
        dm.TbCostParam().refresh();
}

// Always returns exactly kExtraFieldCount entries. The dataset is opened first when it is closed.
QStringList ExtraFieldValues(data::TDM4& dm) {
    data::Dataset& fields = dm.TbCostField();
    if (!fields.isOpen())
        fields.open();
    QStringList values;
    const bool has = !fields.isEmpty();
    for (int i = 1; i <= kExtraFieldCount; ++i)
        values << (has ? fields.value(ExtraFieldName(i)).toString() : QString());
    return values;
}

void StoreExtraFields(data::TDM4& dm, const QStringList& values) {
    data::Dataset& fields = dm.TbCostField();
    if (!fields.isOpen())
        fields.open();
    // There is at most one row per estimate: a missing row is appended, an existing one edited,
    // and both are posted once.
    if (fields.isEmpty())
        fields.append();
    else
        fields.edit();
    for (int i = 1; i <= kExtraFieldCount; ++i)
        fields.setValue(ExtraFieldName(i), values.value(i - 1));
    fields.post();
}

QString DefaultCaption(int i) {
    // DefaultCaption(3) gives "Значення № 3".
    return QStringLiteral("Значення № ") + QString::number(i);
}

QList<ValueRow> ReadValueList(const QString& path) {
    QList<ValueRow> rows;
    QFile file(path);
    // A missing or unreadable file yields no rows rather than an error.
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    QString text = core::fromCp1251(file.readAll());
    // CR LF is turned into LF before splitting, so no '\r' is left at the end of a value.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the line break after the last line
    for (const QString& line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        // The split is at the first '=', so the value may contain further '=' signs: "Код=А=Б"
        // gives caption "Код" and value "А=Б". A line without '=' becomes a caption with an empty
        // value.
        rows.append(eq < 0 ? ValueRow{line, {}} : ValueRow{line.left(eq), line.mid(eq + 1)});
    }
    return rows;
}

bool WriteValueList(const QString& path, const QList<ValueRow>& rows) {
    QByteArray bytes;
    // A line break inside a value would start a row of its own at the next reading.
    auto oneLine = [](QString s) {
        // CR LF is replaced before the lone characters, so each pair becomes one space rather than
        // two.
        s.replace(QLatin1String("\r\n"), QLatin1String(" "));
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
        s.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return s;
    };
    for (const ValueRow& r : rows)
        bytes += core::toCp1251(oneLine(r.caption) + QLatin1Char('=') + oneLine(r.value)) + "\r\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    // QSaveFile replaces the old file only when commit succeeds, so a failed write leaves the
    // previous list in place.
    return file.commit();
}

void MergeExtraFields(QList<ValueRow>& rows, const QStringList& values) {
    for (int i = 1; i <= kExtraFieldCount; ++i) {
        const QString value = values.value(i - 1);
        // With 5 rows on entry, rows 1 to 5 get their values and rows 6 to 20 are appended with
        // default captions.
        if (rows.size() < i)
            rows.append({DefaultCaption(i), value});
        else
            rows[i - 1].value = value;
    }
}

// Names are compared without regard to case. Any other field falls back to real() with its default
// arguments.
core::NumberColumn CostNumberColumn(const QString& field) {
    const auto is = [&](const char* name) {
        return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("Area") || is("Perimetr"))
        return core::NumberColumn::real(false);
    if (is("CountObject") || is("CountPoint"))
        return core::NumberColumn::integer(false);
    if (is("Payment_Sum"))
        return core::NumberColumn::fixed(16, 6);
    return core::NumberColumn::real();
}

namespace {

const QString kIdCost = QStringLiteral("ID_Cost");

// The row is in insert or edit state for the inputs (Save may have posted it already when a later
// step failed).
void ensureEditing(data::Dataset& cost) {
    // Only a browsing row that is current is put into edit. Insert and edit states pass through
    // unchanged, and without a current row nothing happens.
    if (cost.state() == data::Dataset::State::Browse && cost.currentIndex() >= 0)
        cost.edit();
}

} // namespace

std::optional<QString> WriteHeaderEntry(data::Dataset& cost, const CostHeaderInput::Entry& entry) {
    // Without a current row nothing is written, and no refusal is reported either.
    if (cost.currentIndex() < 0)
        return std::nullopt;
    QVariant value;
    switch (entry.kind) {
    case CostHeaderInput::Entry::Kind::Text:
        value = entry.text;
        break;
    case CostHeaderInput::Entry::Kind::Number: {
        const core::NumberReading reading = core::ReadNumber(entry.text, CostNumberColumn(entry.field));
        // A refused number returns before setValue, so the field keeps its earlier value.
        if (!reading.ok)
            return reading.message;
        value = reading.value;
        break;
    }
    case CostHeaderInput::Entry::Kind::Date:
        if (!entry.date)
            return QStringLiteral("Невірна дата: \"%1\"").arg(entry.text);
        // A present but invalid date stands for an empty input and clears the field to null.
        value = entry.date->isValid() ? QVariant(*entry.date) : QVariant();
        break;
    }
    // Editing starts only once the value has been accepted.
    ensureEditing(cost);
    cost.setValue(entry.field, value);
    return std::nullopt;
}

std::optional<SaveMessage> SaveCostHeader(data::TDM4& dm, const CostHeaderInput& input) {
    data::Dataset& cost = dm.TbCost();
    // The first refusal stops the loop. Entries before it are already in the row.
    for (const CostHeaderInput::Entry& entry : input.entries)
        if (const std::optional<QString> refused = WriteHeaderEntry(cost, entry))
            return SaveMessage{*refused, entry.field};

    // The check comes after the entries, so a number typed in this same Save counts.
    if (cost.value(QStringLiteral("Cost_Number")).toString().trimmed().isEmpty())
        return SaveMessage{QStringLiteral("Перед збереженням необхідно заповнити поле \"Номер\" !"),
                           QStringLiteral("Cost_Number")};

    std::optional<SaveMessage> message;
    try {
        ensureEditing(cost);
        for (const auto& [field, text] : input.picks)
            cost.setValue(field, text);
        // An unticked date box clears Cost_Date.
        cost.setValue(QStringLiteral("Cost_Date"), input.costDate ? QVariant(*input.costDate) : QVariant());
        // The settings are read from the working folder on each Save.
        FillWorkDates(cost, core::Settings::load(dm.workingFolder()));

        // The key is taken now, so that the estimate is known after the post even when the
        // list's filter hides it.
        if (cost.state() == data::Dataset::State::Insert && cost.value(kIdCost).isNull())
            cost.setValue(kIdCost, dm.velta()->nextValue(QStringLiteral("ID_GEN_COST")));
        const QVariant key = cost.value(kIdCost);
        // A failing post throws and is reported by the catch below without a field.
        cost.post();

        // The remaining steps work on the saved estimate; when the filter took it out of the
        // list, it is brought back for them and the filter is restored at the end.
        const bool hidden = cost.value(kIdCost) != key;
        const bool filtered = cost.filtered();
        if (hidden) {
            cost.setFiltered(false);
            cost.locate(kIdCost, key);
        }
        // Its destructor runs on both normal and exceptional exit, so the filter is switched back
        // on even when a later step throws.
        struct Restore {
            data::Dataset& cost;
            bool on;
            ~Restore() {
                if (on)
                    cost.setFiltered(true);
            }
        } restore{cost, hidden && filtered};

        // From here on the saved estimate is current, so the area refresh and the extra fields
        // apply to it.
        RefreshAreaParameters(dm);
        const QString vle = QDir(dm.workingFolder()).filePath(kValueListFileName);
        // The captions are a convenience of this desk: the estimate is saved without them.
        if (!WriteValueList(vle, input.valueRows))
            message = SaveMessage{QStringLiteral("Не вдалося записати файл %1").arg(vle), {}, true};
        QStringList values;
        // Only the first kExtraFieldCount rows feed the fields. Missing rows give empty values.
        for (int i = 0; i < kExtraFieldCount; ++i)
            values << input.valueRows.value(i).value;
        StoreExtraFields(dm, values);

        core::IniFile ini(core::iniPath(dm.workingFolder()));
        ini.writeInteger(core::ini_keys::kOrganisation, core::ini_keys::kParamListHeight,
                         input.valueListHeight);

        dm.commitVelta();
        // Committing may move the cursor, so the saved estimate is located again.
        if (cost.value(kIdCost) != key)
            cost.locate(kIdCost, key);
    } catch (const std::exception& e) {
        // The Restore object has already run by the time this message is built.
        return SaveMessage{QString::fromUtf8(e.what()), {}};
    }
    // Either nothing, or the value-file message flagged as saved.
    return message;
}

} // namespace velta::estimates
