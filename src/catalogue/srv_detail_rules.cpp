/*
 * Turns the field texts of the parameter, category and index coefficient editors into rows of
 * TbSrvParam, TbSrvCat and TbSrvKof, and moves categories to and from clipboard text. Each save
 * runs its checks first and touches the dataset only once every check passes. It then switches a
 * browsing row to edit, writes, stamps where that applies, posts and commits the service database.
 * Copy writes one tab-separated line per category with its line ends folded into "&&". Paste
 * splits that back, throws PasteError for text that is no list at all, and appends the rows
 * through RunCatalogueChange. CatalogueCheckStatus reduces the catalogue check's findings to a
 * status line.
 */
#include "catalogue/srv_detail_rules.h"

#include "calc/catalogue_check.h"
#include "calc/parameter_roles.h"
#include "catalogue/catalogue_change.h"
#include "catalogue/price_table_rules.h"
#include "catalogue/typed_values.h"
#include "core/text_functions.h"
#include "data/database.h"
#include "data/dataset.h"
#include "data/tdm4.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace velta::catalogue {

namespace {

const QString kNumberField = QStringLiteral("Number");
const QString kName = QStringLiteral("Name");
const QString kCreated = QStringLiteral("Created");
const QString kEdited = QStringLiteral("Edited");
// Appended to every PasteError message, so each refusal also says that nothing was added.
const QString kNothingPasted = QStringLiteral(" Нічого не вставлено.");

// Limits beyond which a clipboard text is taken for something other than a list of categories.
constexpr int kMaxCategoryLines = 5000;
constexpr int kMaxCategoryLineLength = 8000;

// Cuts the text to the column's declared size when the dataset reports a size above 0, and
// otherwise keeps it whole; an empty result becomes NULL. For a 50-character column a 60-character
// text keeps its first 50 characters, and an empty text is stored as NULL rather than as an empty
// string.
QVariant fitted(const data::Dataset& ds, const QString& field, const QString& text) {
    const int size = ds.fieldSize(field);
    const QString t = size > 0 ? text.left(size) : text;
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Only a browsing row is switched to edit; a row the list already put in insert or edit state is
// left as it is, so a new row is still posted as an insert.
void editing(data::Dataset& ds) {
    if (ds.state() == data::Dataset::State::Browse)
        ds.edit();
}

// Created is set only on an inserted row that has none yet, so saving an existing row again keeps
// its creation time; Edited is renewed on every call, and both take the same instant.
void stamp(data::Dataset& ds) {
    const QDateTime now = QDateTime::currentDateTime();
    if (ds.state() == data::Dataset::State::Insert && ds.value(kCreated).isNull())
        ds.setValue(kCreated, now);
    ds.setValue(kEdited, now);
}

// Quotes at most the first 40 characters of the trimmed input, so a long paste cannot swell the
// message.
QString notANumber(const QString& caption, const QString& text) {
    return QStringLiteral("Поле \"%1\": \"%2\" не є числом.").arg(caption, text.trimmed().left(40));
}

// A typed integer: empty gives NULL; anything but an integer gives the message.
std::optional<QString> readInteger(const QString& caption, const QString& text, QVariant& out) {
    // Cleared first, so an empty field and a refused one both leave NULL in out.
    out = QVariant();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<int> v = StrictInteger(text);
    if (!v)
        return notANumber(caption, text);
    out = *v;
    return std::nullopt;
}

// Same contract as readInteger for a decimal value: empty gives NULL, text that StrictNumber
// refuses gives the message, and anything else gives the double.
std::optional<QString> readNumber(const QString& caption, const QString& text, QVariant& out) {
    out = QVariant();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> v = StrictNumber(text);
    if (!v)
        return notANumber(caption, text);
    out = *v;
    return std::nullopt;
}

// A required number: empty, 0 or no integer at all count as missing.
bool hasNumber(const QString& text) {
    // This is true only when StrictInteger yields a value other than 0, so the save functions can
    // dereference StrictInteger(input.number) after this check without testing it again; "0" and
    // "" both fail.
    const std::optional<int> v = StrictInteger(text);
    return v && *v != 0;
}

// Control characters other than tab, CR and LF, together with DEL and U+FFFD (the character
// decoders put in place of bytes they cannot read), mark text that is not a list of categories.
bool isBinary(QChar c) {
    const char16_t u = c.unicode();
    if (u == u'\t' || u == u'\r' || u == u'\n')
        return false;
    return u < 0x20 || u == 0x7F || u == 0xFFFD;
}

} // namespace

// Coefficient breaks out of the switch to the shared return below, and any other value of Detail
// gets that same text.
QString DetailListTitle(Detail detail) {
    switch (detail) {
    case Detail::Parameter:
        return QStringLiteral("Список параметрів розділу");
    case Detail::Category:
        return QStringLiteral("Список категорій розділу");
    case Detail::Coefficient:
        break;
    }
    return QStringLiteral("Список коефіцієнтів індексації");
}

QString DetailEditorCaption(Detail detail, bool isNew) {
    switch (detail) {
    case Detail::Parameter:
        return isNew ? QStringLiteral("Створення нового параметра для розділу")
                     : QStringLiteral("Зміна параметра для розділу");
    case Detail::Category:
        return isNew ? QStringLiteral("Створення нової категорії для розділу")
                     : QStringLiteral("Зміна категорії для розділу");
    case Detail::Coefficient:
        break;
    }
    return isNew ? QStringLiteral("Створення коефіцієнту індексації")
                 : QStringLiteral("Зміна коефіцієнту індексації");
}

QString DetailDeleteQuestion(Detail detail, const QString& name) {
    switch (detail) {
    case Detail::Parameter:
        return QStringLiteral("Бажаєте видалити параметер - ") + name + QStringLiteral(" ?");
    case Detail::Category:
        return QStringLiteral("Бажаєте видалити категорію - ") + name + QStringLiteral(" ?");
    case Detail::Coefficient:
        break;
    }
    return QStringLiteral("Бажаєте видалити запис - ") + name + QStringLiteral(" ?");
}

// The powers of ten from 1 to 1000000, built once on the first call and returned by reference for
// the editor's choice list.
const QStringList& ParameterDivisors() {
    static const QStringList divisors = {
        QStringLiteral("1"),     QStringLiteral("10"),     QStringLiteral("100"),    QStringLiteral("1000"),
        QStringLiteral("10000"), QStringLiteral("100000"), QStringLiteral("1000000")};
    return divisors;
}

QString CoefficientStateCaption(bool passive) {
    return passive ? QStringLiteral("пасивно (не діє)") : QStringLiteral("активно (діє)");
}

bool IsPassiveCoefficient(const QVariant& fPassive) {
    return fPassive.toString() == QLatin1String("T");
}

// Checks run in field order, and the first failure returns its message before the dataset is
// touched: the required number and kind, then the default value, divisor, unit and role.
std::optional<QString> SaveParameter(data::TDM4& dm, const ParameterInput& input) {
    if (!hasNumber(input.number) || input.kind.isNull())
        return QStringLiteral("Перед збереженням необхідно заповнити поля \"Номер\" та \"Вид параметру\" !");
    QVariant defaultValue, divisor, unit;
    if (auto e = readNumber(QStringLiteral("За умовчанням"), input.defaultValue, defaultValue))
        return e;
    if (auto e = readInteger(QStringLiteral("Делитель для параметру"), input.divisor, divisor))
        return e;
    // The calculation divides the typed value by it: a negative one would turn every value round.
    if (!divisor.isNull() && divisor.toInt() < 0)
        return QStringLiteral("Поле \"Делитель для параметру\": дільник не може бути від'ємним.");
    if (auto e = readInteger(QStringLiteral("Номер вимірника"), input.unit, unit))
        return e;
    // The role must be one calc::RoleOf recognises; the message quotes the number as it was given.
    if (!calc::RoleOf(input.role))
        return QStringLiteral("Поле \"Поле в таблиці\": невідома роль %1.").arg(input.role);

    data::Dataset& ds = dm.TbSrvParam();
    editing(ds);
    // The dereference relies on hasNumber above having accepted the same text.
    ds.setValue(kNumberField, *StrictInteger(input.number));
    ds.setValue(QStringLiteral("ID_TypeParameter"), input.kind);
    // Name takes the chosen kind's name, cut to the Name column.
    ds.setValue(kName, fitted(ds, kName, input.kindName));
    ds.setValue(QStringLiteral("ID_TypeValue"), input.role);
    ds.setValue(QStringLiteral("Default"), defaultValue);
    ds.setValue(QStringLiteral("Divisor"), divisor);
    ds.setValue(QStringLiteral("ID_Unit"), unit);
    // Values typed one per line are stored separated by CR LF; an empty list is stored as NULL.
    const QString values = StoredLines(input.values);
    ds.setValue(QStringLiteral("ListParam"), values.isEmpty() ? QVariant() : QVariant(values));
    stamp(ds);
    ds.post();
    dm.commitService();
    return std::nullopt;
}

// Requires a number other than 0 and a name that is not only blanks; the name is stored whole,
// with its line ends turned into CR LF and no cut to the column size.
std::optional<QString> SaveCategory(data::TDM4& dm, const CategoryInput& input) {
    if (!hasNumber(input.number) || input.name.trimmed().isEmpty())
        return QStringLiteral("Перед збереженням необхідно заповнити поля \"Номер\" и \"Найменування\" !");
    data::Dataset& ds = dm.TbSrvCat();
    editing(ds);
    ds.setValue(kNumberField, *StrictInteger(input.number));
    ds.setValue(kName, StoredLines(input.name));
    stamp(ds);
    ds.post();
    dm.commitService();
    return std::nullopt;
}

std::optional<QString> SaveCoefficient(data::TDM4& dm, const CoefficientInput& input) {
    // A missing date, an invalid one and the date 1899-12-30 all count as no date.
    const bool noDate = !input.date || !input.date->isValid() || *input.date == QDate(1899, 12, 30);
    if (noDate || input.name.trimmed().isEmpty())
        return QStringLiteral("Перед збереженням необхідно заповнити поля \"Дата\" та \"Найменування\" !");
    QVariant kof;
    if (auto e = readNumber(QStringLiteral("Коефіцієнт"), input.kof, kof))
        return e;
    data::Dataset& ds = dm.TbSrvKof();
    editing(ds);
    ds.setValue(QStringLiteral("Date"), *input.date);
    ds.setValue(kName, fitted(ds, kName, input.name));
    ds.setValue(QStringLiteral("Description"), fitted(ds, QStringLiteral("Description"), input.description));
    ds.setValue(QStringLiteral("Kof"), kof);
    ds.setValue(QStringLiteral("Formula"), fitted(ds, QStringLiteral("Formula"), input.formula));
    // The flag is written as "T" or "F", which IsPassiveCoefficient reads back; only "T" means
    // passive.
    ds.setValue(QStringLiteral("fPassive"), input.passive ? QStringLiteral("T") : QStringLiteral("F"));
    // Posting an unchanged row still renews its stamp (the data module's before-post rule).
    ds.post();
    dm.commitService();
    // TsSrvKof is closed and reopened after the commit, so the calculation's view of the
    // coefficients includes the row just saved.
    data::Dataset& calculation = dm.TsSrvKof();
    calculation.close();
    calculation.open();
    return std::nullopt;
}

// Collapses CR LF to LF first so that existing pairs are not doubled, then turns every LF into CR
// LF: "a\r\nb\nc" becomes "a\r\nb\r\nc". A lone CR is left as it is.
QString StoredLines(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return lines;
}

// The reverse of StoredLines for display: only CR LF pairs collapse to LF.
QString ShownLines(const QString& stored) {
    QString lines = stored;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines;
}

// Rows are sorted and deduplicated first, so the text follows dataset order whatever order the
// selection came in, and a row selected twice is copied once; indexes outside the dataset are
// skipped.
QString CategoriesText(const data::Dataset& categories, QList<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const int number = categories.fieldIndex(kNumberField);
    const int name = categories.fieldIndex(kName);
    QStringList lines;
    for (int row : rows) {
        if (row < 0 || row >= categories.recordCount())
            continue;
        const QVariant n = categories.valueAt(row, number);
        QString text = categories.valueAt(row, name).toString();
        // CR LF is replaced before a lone LF, so one line end becomes one "&&" rather than "&&"
        // plus a stray CR.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("&&"));
        text.replace(QLatin1Char('\n'), QStringLiteral("&&"));
        // A NULL number leaves the first cell empty, and the trailing tab closes the name cell,
        // which ParseCategories drops again. Number 12 with name "A" and "B" on two lines gives
        // "12\tA&&B\t".
        lines << (n.isNull() ? QString() : QString::number(n.toLongLong())) + QLatin1Char('\t') + text +
                     QLatin1Char('\t');
    }
    return lines.join(QStringLiteral("\r\n"));
}

// This is only a first filter: a text with two blanks in a row but no tab passes here, and
// ParseCategories then skips each of its lines because none has two cells.
bool LooksLikeCategories(const QString& text) {
    return text.contains(QLatin1Char('\t')) || text.contains(QStringLiteral("  "));
}

PastedCategories ParseCategories(const QString& text) {
    // The whole text is scanned before any line is parsed, so clipboard text with binary
    // characters is refused outright.
    for (QChar c : text) {
        if (isBinary(c))
            throw PasteError(
                QStringLiteral("У буфері обміну не список категорій: текст містить двійкові символи.") +
                kNothingPasted);
    }
    // Lines end with CR LF as the copy writes them; other programs of this system end them with a
    // line feed alone.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    // The split keeps empty parts, so blank lines count toward kMaxCategoryLines and are then
    // passed over in the loop.
    const QStringList lines = text.split(lineEnd);
    if (lines.size() > kMaxCategoryLines)
        throw PasteError(QStringLiteral("Забагато рядків для вставки: %1 (не більше %2).")
                             .arg(lines.size())
                             .arg(kMaxCategoryLines) +
                         kNothingPasted);
    PastedCategories out;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Line numbers in the message count from 1.
        if (line.size() > kMaxCategoryLineLength)
            throw PasteError(QStringLiteral("Рядок %1 задовгий для категорії: %2 знаків (не більше %3).")
                                 .arg(i + 1)
                                 .arg(line.size())
                                 .arg(kMaxCategoryLineLength) +
                             kNothingPasted);
        if (line.isEmpty())
            continue;
        QStringList cells = line.split(QLatin1Char('\t'));
        // A trailing tab, as CategoriesText writes, would give an empty third cell; dropping it
        // lets both "12\tName\t" and "12\tName" yield two cells.
        if (line.endsWith(QLatin1Char('\t')))
            cells.removeLast();
        // A line of one cell or of more than two is no category: it would add a row with neither
        // number nor name, which the editor refuses to save. It is counted and left out.
        if (cells.size() != 2) {
            ++out.skipped;
            continue;
        }
        PastedCategory c;
        // When core::TxtToInt gives 0 or less for the first cell, number stays NULL, but the row
        // is still taken.
        const int n = core::TxtToInt(cells[0]);
        if (n > 0)
            c.number = n;
        c.name = cells[1];
        // "&&" becomes CR LF, the stored line end, which undoes the folding done on copy.
        c.name.replace(QStringLiteral("&&"), QStringLiteral("\r\n"));
        out.rows.push_back(c);
    }
    return out;
}

// Refusals come in this order: the LooksLikeCategories filter returns a message, malformed text
// throws from ParseCategories, and a closed or empty subsection list throws. All of them happen
// before anything is appended.
QString PasteCategories(data::TDM4& dm, const QString& text) {
    if (!LooksLikeCategories(text))
        return QStringLiteral("У буфері обміну немає категорій: рядки мають містити номер і найменування, "
                              "розділені табуляцією.");
    const PastedCategories pasted = ParseCategories(text);
    data::Dataset& ds = dm.TbSrvCat();
    const data::Dataset& owner = dm.TbServiceLnk();
    if (!owner.isOpen() || owner.isEmpty())
        throw PasteError(QStringLiteral("Немає розділу, до якого вставити категорії.") + kNothingPasted);
    if (!pasted.rows.empty()) {
        // All appends run inside one RunCatalogueChange over TbSrvCat; when no line parsed as a
        // category, no change is started.
        RunCatalogueChange(dm, {&ds}, [&] {
            ds.checkBrowseMode();
            for (const PastedCategory& c : pasted.rows) {
                ds.append();
                ds.setValue(kNumberField, c.number);
                ds.setValue(kName, c.name.isEmpty() ? QVariant() : QVariant(c.name));
                stamp(ds);
                ds.post();
            }
        });
    }
    // With 3 rows and 0 skipped the result is empty; with 3 rows and 1 skipped, or with no rows at
    // all, the counts message is returned.
    if (pasted.skipped == 0 && !pasted.rows.empty())
        return {};
    return QStringLiteral("Вставлено категорій: %1. Пропущено рядків, що не мають рівно двох клітинок "
                          "(номер і найменування): %2.")
        .arg(pasted.rows.size())
        .arg(pasted.skipped);
}

// With no service database, the status is empty.
CheckStatus CatalogueCheckStatus(data::TDM4& dm) {
    if (!dm.service())
        return {};
    const calc::CatalogueFindings f = calc::CheckCatalogue(dm.service()->connection(), nullptr);
    if (f.problems.isEmpty())
        return {};
    CheckStatus s;
    // The line gives the number of findings and only the first of them; details joins all of them,
    // one per line, for the tool tip.
    s.text = QStringLiteral("Перевірка збірників: зауважень %1; перше: %2")
                 .arg(QString::number(f.problems.size()), f.problems.front());
    s.details = f.problems.join(QLatin1Char('\n'));
    return s;
}

} // namespace velta::catalogue
