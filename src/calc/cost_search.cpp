/*
 * Turns the twelve typed criteria into one parameterised select over Cost and runs it in the
 * QbSelect dataset. BuildCostSearchQuery walks the rows in form order and asks condition for each
 * active one, collecting the bound values in params keyed by column name, with _From and _To
 * suffixes for the ends of a range. SearchCosts closes the dataset, installs that statement and
 * its parameters, reopens it and sums the rows with CostSearchTotalsOf; the totals feed the status
 * panel texts. StepCostSearch then walks the open result one row per call, making each found key
 * current in the Cost dataset.
 */
#include "calc/cost_search.h"

#include "calc/area_units.h"
#include "calc/model.h"
#include "core/number_format.h"
#include "core/number_input.h"
#include "core/number_text.h"
#include "core/text_functions.h"
#include "data/dataset.h"

#include <QDate>

#include <optional>

namespace velta::calc {

namespace {

using Kind = CostSearchKind;

const QString kIdCost = QStringLiteral("ID_Cost");

// Longer texts than this are refused: the widest text column of Cost holds 250 characters, so a
// longer one finds nothing anyway, and the statement needs a size for its parameter.
constexpr int kLongestText = 1000;

// Where (1=1) lets every condition begin with " And " wherever it stands, so no row needs to know
// whether it is the first active one.
const QString kSelect = QStringLiteral("Select *\r\nFrom \"Cost\"\r\nWhere (1=1)");

QString quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

QString rowMessage(const CostSearchField& field, const QString& message) {
    return quoted(QString::fromUtf8(field.caption)) + QStringLiteral(": ") + message;
}

// Tries the user's short date format first, then day.month.year; the first format that gives a
// valid date wins, and nullopt means neither did.
std::optional<QDate> readDate(const QString& text) {
    for (const QString& format :
         {core::NumberFormat::current().shortDateFormat, QStringLiteral("d.M.yyyy")}) {
        const QDate d = QDate::fromString(text, format);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// One end of a date or area criterion, as the value bound to the statement.
QVariant readValue(const CostSearchField& field, const QString& text) {
    if (field.kind == Kind::Date) {
        const std::optional<QDate> date = readDate(text);
        if (!date)
            throw CostSearchError(
                rowMessage(field, quoted(text) + QStringLiteral(" не є датою (дд.мм.рррр)")));
        return *date;
    }
    // Anything that is not a date is an area, read as a real number; a reading failure is reported
    // with ReadNumber's own message under the row's caption.
    const core::NumberReading area = core::ReadNumber(text, core::NumberColumn::real(false));
    if (!area.ok)
        throw CostSearchError(rowMessage(field, area.message));
    return area.value.toDouble();
}

// The condition of one active criterion, its parameters added to `params`.
QString condition(const CostSearchField& field, const QString& text, QVariantMap& params) {
    const QString column = QLatin1String(field.column);
    const QString name = QLatin1Char(':') + column;
    const QString quotedColumn = QLatin1Char('"') + column + QLatin1Char('"');
    // A text criterion is bound as typed, not trimmed, so its leading and trailing spaces are part
    // of what is searched for.
    if (field.kind == Kind::Contains) {
        if (text.size() > kLongestText)
            throw CostSearchError(
                rowMessage(field, QStringLiteral("текст довший за %1 символів не може міститися в кошторисі")
                                      .arg(kLongestText)));
        params.insert(column, text);
        // For "Іван" in the customer row this gives " And "Cust_Name" Like '%' || CAST(:Cust_Name
        // AS VARCHAR(1000)) || '%'", with params["Cust_Name"] = "Іван"; the CAST gives the
        // parameter its declared size.
        return QStringLiteral(" And %1 Like '%' || CAST(%2 AS VARCHAR(%3)) || '%'")
            .arg(quotedColumn, name)
            .arg(kLongestText);
    }
    // A date or area without a dash is one value compared for equality, e.g. Area "600" binds Area
    // = 600.0.
    if (!text.contains(u'-')) {
        params.insert(column, readValue(field, text.trimmed()));
        return QStringLiteral(" And (%1 = %2)").arg(quotedColumn, name);
    }
    // With a dash the text is a range, and each end that is present adds its own bound. "100-500"
    // on Area binds Area_From = 100 and Area_To = 500 with two conditions; "01.03.2026-" adds only
    // the >= one.
    const auto [from, to] = core::SplitPair(text, u'-');
    if (from.isEmpty() && to.isEmpty())
        throw CostSearchError(rowMessage(
            field, quoted(text.trimmed()) + QStringLiteral(" не містить ні значення, ні меж проміжку")));
    QString out;
    if (!from.isEmpty()) {
        params.insert(column + QStringLiteral("_From"), readValue(field, from));
        out += QStringLiteral(" And (%1 >= %2_From)").arg(quotedColumn, name);
    }
    if (!to.isEmpty()) {
        params.insert(column + QStringLiteral("_To"), readValue(field, to));
        out += QStringLiteral(" And (%1 <= %2_To)").arg(quotedColumn, name);
    }
    return out;
}

} // namespace

const std::array<CostSearchField, kCostSearchFieldCount>& CostSearchFields() {
    static const std::array<CostSearchField, kCostSearchFieldCount> fields = {{
        {"Кошторис номер", "Cost_Number", Kind::Contains},
        {"Замовник", "Cust_Name", Kind::Contains},
        {"Адреса земельної ділянки", "Address", Kind::Contains},
        {"Адреса замовника", "Cust_Address", Kind::Contains},
        {"Вид робіт", "Agreement", Kind::Contains},
        {"Дата складання кошторису", "Cost_Date", Kind::Date},
        {"Площа, кв.м", "Area", Kind::Area},
        {"Форма власності", "TypePrivate", Kind::Contains},
        {"Цільове призначення", "TypeUses", Kind::Contains},
        {"Умови надання", "TypeTake", Kind::Contains},
        {"Дата виконання робіт", "DateFinish", Kind::Date},
        {"Дата сплати", "Payment_Date", Kind::Date},
    }};
    return fields;
}

CostSearchError::CostSearchError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

CostSearchQuery BuildCostSearchQuery(const CostSearchCriteria& criteria) {
    CostSearchQuery query;
    QString where;
    QString order = QStringLiteral("Order BY \"ID_Cost\"");
    for (int row = 0; row < kCostSearchFieldCount; ++row) {
        const QString& text = criteria.texts[size_t(row)];
        if (text.trimmed().isEmpty())
            continue;
        const CostSearchField& field = CostSearchFields()[size_t(row)];
        where += condition(field, text, query.params) + QStringLiteral("\r\n");
        // Each active row overwrites the order, so the last active criterion decides it, with
        // ID_Cost breaking ties.
        order = QStringLiteral("Order BY \"%1\", \"ID_Cost\"").arg(QLatin1String(field.column));
    }
    query.sql = kSelect + where + QStringLiteral("\r\n") + order;
    return query;
}

// A null totals pointer gives the three bare captions, with no values after them.
QStringList CostSearchPanelTexts(const CostSearchTotals* totals) {
    QStringList texts = {QStringLiteral("Кількість:"), QStringLiteral("Площа, га:"),
                         QStringLiteral("Сума, грн:")};
    if (totals) {
        texts[0] += QLatin1Char(' ') + QString::number(totals->count);
        texts[1] += QLatin1Char(' ') + core::GeneralText(core::RoundDecimalHalfEven(totals->areaHa, 4));
        texts[2] += QLatin1Char(' ') + core::GeneralText(core::RoundDecimalHalfEven(totals->sum, 2));
    }
    return texts;
}

QString CostSearchTotalsLine(const CostSearchTotals& totals) {
    return CostSearchPanelTexts(&totals).join(QLatin1Char('\t'));
}

std::unique_ptr<data::Dataset> MakeCostSearchDataset(data::SqlExecutor& estimates, QObject* parent) {
    auto found = std::make_unique<data::Dataset>(QStringLiteral("QbSelect"), parent);
    found->setExecutor(&estimates);
    // The dataset starts on the unfiltered statement: every estimate, ordered by key.
    found->setSelectSql(kSelect + QStringLiteral("\r\nOrder BY \"ID_Cost\""));
    found->addCalculatedField(QStringLiteral("S"));
    // S is derived for each row from Area and stays null when Area is null.
    found->setCalculate([](data::Dataset& ds) {
        const QVariant area = ds.value(QStringLiteral("Area"));
        ds.setValue(QStringLiteral("S"),
                    area.isNull() ? QVariant() : QVariant(*AreaInFormat(format::AreaHa, area.toDouble())));
    });
    return found;
}

CostSearchTotals SearchCosts(data::Dataset& found, const CostSearchCriteria& criteria) {
    // Closed before the statement is built, so a CostSearchError thrown by BuildCostSearchQuery
    // leaves the dataset closed and not on a stale result.
    found.close();
    const CostSearchQuery query = BuildCostSearchQuery(criteria);
    found.setSelectSql(query.sql);
    for (auto it = query.params.begin(); it != query.params.end(); ++it)
        found.setParam(it.key(), it.value());
    found.open();
    return CostSearchTotalsOf(found);
}

CostSearchTotals CostSearchTotalsOf(const data::Dataset& found) {
    CostSearchTotals totals;
    // A closed dataset gives zero count, area and sum.
    if (!found.isOpen())
        return totals;
    const int area = found.fieldIndex(QStringLiteral("Area"));
    const int full = found.fieldIndex(QStringLiteral("Sum_Full"));
    const int real = found.fieldIndex(QStringLiteral("Sum_Real"));
    totals.count = found.recordCount();
    for (int row = 0; row < totals.count; ++row) {
        // An area that yields no hectare value adds 0 to the total.
        totals.areaHa += AreaInFormat(format::AreaHa, found.valueAt(row, area).toDouble()).value_or(0);
        const double contract = found.valueAt(row, real).toDouble();
        // A positive contract price wins; a zero, negative or null Sum_Real falls back to
        // Sum_Full. For example, Sum_Real null and Sum_Full 1200 adds 1200.
        totals.sum += contract > 0 ? contract : found.valueAt(row, full).toDouble();
    }
    return totals;
}

qint64 StepCostSearch(data::Dataset& found, data::Dataset& costs) {
    if (!found.isOpen() || found.isEmpty())
        return 0;
    // The key is read before the cursor moves, so the one returned is the row that was current on
    // entry.
    const qint64 key = found.value(kIdCost).toLongLong();
    // The result of locate is not checked: when the key is not found, costs is left where it was
    // and the step still advances.
    if (costs.isOpen())
        costs.locate(kIdCost, key);
    // At the last row the cursor goes back to the first; with three rows and the cursor at index
    // 2, the next step starts again at index 0.
    if (found.currentIndex() + 1 < found.recordCount())
        found.next();
    else
        found.first();
    return key;
}

} // namespace velta::calc
