/*
 * Turns what the note editor's fields hold into the current row of TbSrvNote, and supplies the
 * texts and page rules the note list and editor show. SaveNote runs every check before it writes
 * anything: first the number and condition 1's kind, then the integer and decimal fields, then the
 * code page of the three free texts, then all four condition pages. The first failure is returned
 * as the message, and the dataset is not touched. Only after every check passes does it set each
 * field, post and commit. DuplicateNote collects the current row's fields inside
 * RunCatalogueChange and writes them into an appended row.
 */
#include "catalogue/note_rules.h"

#include "catalogue/catalogue_change.h"
#include "catalogue/service_rules.h"
#include "catalogue/typed_values.h"
#include "core/cp1251.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"

#include <QDateTime>

namespace velta::catalogue {

namespace {

// These are the two fields DuplicateNote leaves out of the copy, compared without regard to case,
// so the appended row never takes the source note's values for them.
const QString kKey = QStringLiteral("ID_ServiceNote");
const QString kOwner = QStringLiteral("ID_ServiceList");

// The field of condition k (1..4): condition 1's fields have no number.
QString conditionField(const char* base, int k) {
    const QString name = QLatin1String(base);
    // For example, ("ValueFrom", 1) gives "ValueFrom" and ("ValueFrom", 3) gives "ValueFrom3".
    return k == 1 ? name : name + QString::number(k);
}

QString notANumber(const QString& caption, const QString& text) {
    // Only the first 40 characters of the trimmed text are quoted, so the message stays short
    // whatever was typed.
    return QStringLiteral("Поле \"%1\": \"%2\" не є числом.").arg(caption, text.trimmed().left(40));
}

// A typed number: empty gives NULL, anything but a number in the current format the message.
std::optional<QString> readNumber(const QString& caption, const QString& text, QVariant& out) {
    // out is cleared first, so a blank field or a refused one leaves NULL and never a value from
    // an earlier call.
    out = QVariant();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> v = StrictNumber(text);
    if (!v)
        return notANumber(caption, text);
    out = *v;
    return std::nullopt;
}

// Works the same way as readNumber, but the value comes from StrictInteger and is stored as an
// int.
std::optional<QString> readInteger(const QString& caption, const QString& text, QVariant& out) {
    out = QVariant();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<int> v = StrictInteger(text);
    if (!v)
        return notANumber(caption, text);
    out = *v;
    return std::nullopt;
}

// A text cut to what its column holds, NULL when empty.
QVariant fitted(const data::Dataset& ds, const QString& field, const QString& text) {
    // A size of 0 or less is taken as no known limit and the text is kept whole. With size 10, a
    // 13-character table name keeps its first 10 characters.
    const int size = ds.fieldSize(field);
    const QString t = size > 0 ? text.left(size) : text;
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// A text the stored code page cannot hold would be stored with '?' in place of some characters:
// refused with the first such character, so nothing is lost behind the user's back.
std::optional<QString> unstorable(const QString& caption, const QString& text) {
    // The whole text is checked first; the loop runs only when that check fails, to find the
    // character to name.
    if (core::fitsCp1251(text))
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character, so a character outside the basic plane is
        // quoted whole rather than as half a pair. A high surrogate in the last position is tested
        // alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!core::fitsCp1251(character))
            return QStringLiteral("Поле \"%1\" містить знак \"%2\", якого немає в кодуванні Windows-1251: "
                                  "примітку не можна зберегти.")
                .arg(caption, character);
        // Skips the low half of a pair that has just been tested with its high half.
        i += length - 1;
    }
    // Reached when each character fits on its own although the whole text did not; no message is
    // given.
    return std::nullopt;
}

// The three typed values of one condition page after parsing, each NULL when the field was left
// blank.
struct ConditionValues {
    QVariant from, to, byDefault;
};

} // namespace

QString NoteListTitle() {
    return QStringLiteral("Список приміток розділу");
}

QString NoteEditorCaption(bool isNew) {
    return isNew ? QStringLiteral("Створення нової примітки для розділу")
                 : QStringLiteral("Зміна примітки для розділу");
}

QString NoteDeleteQuestion(const QVariant& storedName) {
    // A NULL name converts to empty text, so the question then has nothing between the dash and
    // the question mark.
    return QStringLiteral("Бажаєте видалити примітку - ") + storedName.toString() + QStringLiteral(" ?");
}

QString NoteRequiredMessage() {
    return QStringLiteral("Перед збереженням необхідно заповнити поля \"Номер\" та \"Вид параметру\" !");
}

// The list index is the stored ID_TypeCalc code. SaveNote clamps the code to 0..8, one code per
// caption, and index 4 is kTypeCalcNote.
QStringList TypeCalcCaptions() {
    return {QStringLiteral("показник А и В"), QStringLiteral("показник А"),
            QStringLiteral("показник В"),     QStringLiteral("сума"),
            QStringLiteral("примітка"),       QStringLiteral("польові"),
            QStringLiteral("камеральні"),     QStringLiteral("люд.-дні пол-ві"),
            QStringLiteral("люд.-дні кам-ні")};
}

// The list index is the stored ID_TypeValue code. Codes 4..7 are the four ranges, and ">=" is code
// 8, after them, which is why HasUpperBound tests 4..7.
QStringList ComparisonCaptions() {
    return {QStringLiteral("дорівнює (=)"),
            QStringLiteral("не дорівнює (<>)"),
            QStringLiteral("більше (>)"),
            QStringLiteral("меньше (<)"),
            QStringLiteral("від - до (>= и <)"),
            QStringLiteral("від - до (>= и <=)"),
            QStringLiteral("від - до (> и <=)"),
            QStringLiteral("від - до (> и <)"),
            QStringLiteral("більше або дорів. (>=)")};
}

// The list index is CountParameters, which is one less than the number of conditions.
QStringList ConditionCountCaptions() {
    return {QStringLiteral("1 параметр"), QStringLiteral("2 параметри"), QStringLiteral("3 параметри"),
            QStringLiteral("4 параметри")};
}

// SaveNote stores a condition's divisor as given and does not check it against this list.
const std::array<int, 7>& NoteDivisors() {
    static const std::array<int, 7> divisors{1, 10, 100, 1000, 10000, 100000, 1000000};
    return divisors;
}

QString KindLabel(int k) {
    static const char* const letters[] = {"n", "m", "p", "o"};
    // k is clamped, so 0 gets the label of condition 1 and 9 the label of condition 4.
    return QStringLiteral("Вид параметру (%1)").arg(QLatin1String(letters[std::clamp(k, 1, 4) - 1]));
}

QString JoinCaption(int k, bool orJoin) {
    const QString word = orJoin ? QStringLiteral("або") : QStringLiteral("та");
    switch (k) {
    case 2:
        return QStringLiteral("Параметр 1 %1 2").arg(word);
    case 3:
        return QStringLiteral("Параметр (1, 2) %1 3").arg(word);
    // Any k other than 2 or 3, including out-of-range values, gets the caption of condition 4.
    default:
        return QStringLiteral("Параметр (1,2,3) %1 4").arg(word);
    }
}

bool ConditionShown(int k, int count) {
    // Condition 1 is always shown; condition k needs count >= k - 1. With count 2 (three
    // conditions), pages 1 to 3 are shown and page 4 is not.
    return k <= 1 || count >= k - 1;
}

bool HasUpperBound(int comparison) {
    // Codes 4..7 are the four "від - до" captions; every other code compares against a single
    // value.
    return comparison >= 4 && comparison <= 7;
}

QString LowerValueLabel(int comparison) {
    switch (comparison) {
    case 0:
        return QStringLiteral("Значення (дорівнює)");
    case 1:
        return QStringLiteral("Значення (не дорівнює)");
    case 2:
        return QStringLiteral("Значення (більше)");
    case 3:
        return QStringLiteral("Значення (меньше)");
    case 8:
        return QStringLiteral("Значення (більше або дорівнює)");
    // The ranges 4..7 and any unknown code share the "від" label, the lower end of a range.
    default:
        return QStringLiteral("Значення (від)");
    }
}

bool SwapFirstConditions(NoteInput& input) {
    // Count 1 means exactly two conditions. The divisors and the join flags stay with their pages.
    if (input.count != 1)
        return false;
    NoteConditionInput& a = input.conditions[0];
    NoteConditionInput& b = input.conditions[1];
    std::swap(a.kind, b.kind);
    std::swap(a.comparison, b.comparison);
    std::swap(a.from, b.from);
    std::swap(a.to, b.to);
    std::swap(a.byDefault, b.byDefault);
    return true;
}

QString ParameterKindName(data::TDM4& dm, const QVariant& kind) {
    if (kind.isNull())
        return {};
    const data::QueryResult r = dm.service()->run(
        QStringLiteral(R"(Select "Name" From "TypeParameter" Where "ID_TypeParameter" = :id)"),
        {{QStringLiteral("id"), kind}});
    // Only the first column of the first row is read; when no row matches, the result is empty
    // text.
    return r.rows.empty() ? QString() : r.rows.front().front().toString();
}

std::optional<QString> SaveNote(data::TDM4& dm, const NoteInput& input) {
    QVariant number, noteNumber, kof;
    if (auto e = readInteger(QStringLiteral("Номер"), input.number, number))
        return e;
    // A blank number, "0" and a missing kind for condition 1 all give the same required-fields
    // message. Text that is not an integer has already returned its own message on the line above.
    if (number.isNull() || number.toInt() == 0 || input.conditions[0].kind.isNull())
        return NoteRequiredMessage();
    if (auto e = readInteger(QStringLiteral("Примітка"), input.noteNumber, noteNumber))
        return e;
    if (auto e = readNumber(QStringLiteral("Коефіцієнт"), input.kof, kof))
        return e;
    // Only these three free texts go to the database as text, so only they are checked against the
    // code page.
    const std::pair<QString, const QString*> texts[] = {{QStringLiteral("Таблиця"), &input.table},
                                                        {QStringLiteral("Формула"), &input.formula},
                                                        {QStringLiteral("Коментарі"), &input.comment}};
    for (const auto& [caption, text] : texts) {
        if (auto e = unstorable(caption, *text))
            return e;
    }
    // Every page's values are read, shown or not: a page hidden by fewer conditions keeps its own.
    std::array<ConditionValues, 4> values;
    // A bad value on any page stops the save, and the message uses that page's lower-value label,
    // so it names the comparison the user chose.
    for (size_t i = 0; i < 4; ++i) {
        const NoteConditionInput& c = input.conditions[i];
        if (auto e = readNumber(LowerValueLabel(c.comparison), c.from, values[i].from))
            return e;
        if (auto e = readNumber(QStringLiteral("Значення (до)"), c.to, values[i].to))
            return e;
        if (auto e = readNumber(QStringLiteral("За умовчанням"), c.byDefault, values[i].byDefault))
            return e;
    }

    data::Dataset& ds = dm.TbSrvNote();
    // A row the list already put into insert or edit stays in that state; only a browsing row is
    // switched to edit.
    if (ds.state() == data::Dataset::State::Browse)
        ds.edit();
    ds.setValue(QStringLiteral("Number"), number);
    ds.setValue(QStringLiteral("NameTable"), fitted(ds, QStringLiteral("NameTable"), input.table));
    // Codes are clamped to their caption ranges: a typeCalc of 12 is stored as 8, and a count of
    // -1 as 0.
    ds.setValue(QStringLiteral("ID_TypeCalc"), std::clamp(input.typeCalc, 0, 8));
    ds.setValue(QStringLiteral("CountParameters"), std::clamp(input.count, 0, 3));
    for (int k = 1; k <= 4; ++k) {
        const NoteConditionInput& c = input.conditions[size_t(k - 1)];
        ds.setValue(conditionField("ID_TypeParameter", k), c.kind);
        ds.setValue(conditionField("ID_TypeValue", k), std::clamp(c.comparison, 0, 8));
        ds.setValue(conditionField("ValueFrom", k), values[size_t(k - 1)].from);
        ds.setValue(conditionField("ValueTo", k), values[size_t(k - 1)].to);
        ds.setValue(conditionField("Default", k), values[size_t(k - 1)].byDefault);
        ds.setValue(conditionField("Divisor", k), c.divisor);
        // Condition 1 has no join. Operator2..4 take orJoins[0..2]: 1 for "або", 0 for "та".
        if (k > 1)
            ds.setValue(conditionField("Operator", k), input.orJoins[size_t(k - 2)] ? 1 : 0);
    }
    ds.setValue(QStringLiteral("Formula"), fitted(ds, QStringLiteral("Formula"), input.formula));
    ds.setValue(QStringLiteral("ID_Number"), noteNumber);
    ds.setValue(QStringLiteral("Kof"), kof);
    ds.setValue(QStringLiteral("ID_TypeKof"), input.variableKof ? 1 : 0);
    // The comment is not cut to its column here; it is stored exactly as TextToNote returns it.
    ds.setValue(QStringLiteral("Name"), TextToNote(input.comment));
    // NameParameter holds the name of condition 1's kind, looked up at save time and cut to its
    // column.
    ds.setValue(QStringLiteral("NameParameter"),
                fitted(ds, QStringLiteral("NameParameter"), ParameterKindName(dm, input.conditions[0].kind)));
    const QDateTime now = QDateTime::currentDateTime();
    // Created is set only on a new row that has none yet, so saving again keeps the first time.
    // Edited is set on every save, and both use the same timestamp.
    if (ds.state() == data::Dataset::State::Insert && ds.value(QStringLiteral("Created")).isNull())
        ds.setValue(QStringLiteral("Created"), now);
    ds.setValue(QStringLiteral("Edited"), now);
    ds.post();
    dm.commitService();
    return std::nullopt;
}

bool DuplicateNote(data::TDM4& dm) {
    data::Dataset& ds = dm.TbSrvNote();
    // A closed or empty list returns false before RunCatalogueChange, so nothing is started.
    if (!ds.isOpen() || ds.isEmpty())
        return false;
    RunCatalogueChange(dm, {&ds}, [&ds] {
        ds.checkBrowseMode();
        // The values are collected before append, because append makes the new row current.
        QVariantMap taken;
        const QStringList fields = ds.fieldNames();
        for (int i = 0; i < fields.size(); ++i) {
            const QString& field = fields[i];
            // isCalculated takes the position in fieldNames, so this loop relies on both using the
            // same field order.
            if (!ds.isCalculated(i) && field.compare(kKey, Qt::CaseInsensitive) != 0 &&
                field.compare(kOwner, Qt::CaseInsensitive) != 0)
                taken.insert(field, ds.value(field));
        }
        ds.append();
        // taken is a QVariantMap, so the fields are set in key order, not in the dataset's field
        // order.
        for (auto it = taken.cbegin(); it != taken.cend(); ++it)
            ds.setValue(it.key(), it.value());
        ds.post();
    });
    return true;
}

} // namespace velta::catalogue
