/*
 * Carries out the estimate list's commands on the TbCost dataset of a TDM4 module. Ordering
 * rewrites the dataset's select text, then reopens it and its detail datasets. Filtering swaps a
 * record filter on the rows already fetched. Row commands first gather keys with ActedOnKeys, then
 * forEachKey locates and edits each row and commits the velta database once. Most operations
 * remember the current ID_Cost first and locate it again afterwards, so the user's place in the
 * list survives the reload.
 */
#include "estimates/cost_rules.h"

#include "core/variant_value.h"
#include "data/dataset.h"
#include "data/tdm4.h"
#include "ui/prompter.h"

#include <algorithm>
#include <stdexcept>

namespace velta::estimates {

namespace {

const QString kIdCost = QStringLiteral("ID_Cost");

// Indexed by sort key number. The order must stay in step with textKeySize, whose cases 1, 3 and 4
// are the Cost_Number, Cust_Name and Address entries here.
const SortKey kSortKeys[kSortKeyCount] = {
    {"sbSortID", "ID_Cost", QStringLiteral("Сортування по порядку створення")},
    {"sbSortNumber", "Cost_Number", QStringLiteral("Сортування по номеру")},
    {"sbSortDate", "Cost_Date", QStringLiteral("Сортування по даті")},
    {"sbSortName", "Cust_Name", QStringLiteral("Сортування по замовнику")},
    {"sbSortAddress", "Address", QStringLiteral("Сортування за адресою земельної ділянки")},
    {"sbSortArea", "Area", QStringLiteral("Сортування за площею")},
    {"sbSortSum", "Sum_Full", QStringLiteral("Сортування за сумою кошториса")},
    {"sbSortPayment", "Payment_Sum", QStringLiteral("Сортування за сумою сплати")},
    {"sbSortPayDate", "Payment_Date", QStringLiteral("Сортування за датою сплати")},
};

// The declared sizes of the text keys: the cast must hold the whole column.
int textKeySize(int index) {
    // Every other index, the numeric and date keys among them, returns 0, which CostOrderClause
    // takes as ordering by the bare column without a cast.
    switch (index) {
    case 1:
        return 20; // Cost_Number
    case 3:
    case 4:
        return 250; // Cust_Name, Address
    default:
        return 0;
    }
}

// Null when the dataset is closed or has no current row; callers use that to skip locating
// afterwards.
QVariant currentKey(const data::Dataset& cost) {
    if (!cost.isOpen() || cost.currentIndex() < 0)
        return {};
    return cost.value(kIdCost);
}

// Walks the keys, editing each row found; the estimate current before stays current.
template <typename F> void forEachKey(data::TDM4& dm, const QList<QVariant>& keys, F&& change) {
    data::Dataset& cost = dm.TbCost();
    if (keys.isEmpty() || !cost.isOpen())
        return;
    // Taken before the loop, since each locate moves the current row.
    const QVariant keep = currentKey(cost);
    for (const QVariant& key : keys) {
        // A key that is not among the fetched rows is skipped without an error, so the other keys
        // are still changed.
        if (!cost.locate(kIdCost, key))
            continue;
        cost.edit();
        change(cost);
        cost.post();
    }
    // One commit for all the edits, after the last post.
    dm.commitVelta();
    if (!keep.isNull())
        cost.locate(kIdCost, keep);
}

} // namespace

const SortKey& CostSortKey(int index) {
    // An out-of-range index falls back to the nearest end: -3 gives key 0 (creation order) and 12
    // gives key 8 (payment date).
    return kSortKeys[std::clamp(index, 0, kSortKeyCount - 1)];
}

QString CostOrderClause(int index) {
    const SortKey& key = CostSortKey(index);
    const QString field = QLatin1Char('"') + QLatin1String(key.field) + QLatin1Char('"');
    // Example: index 1 yields Order By CAST("Cost_Number" AS VARCHAR(20) CHARACTER SET WIN1251)
    // COLLATE WIN1251_UA, while index 2 yields Order By "Cost_Date".
    const int size = textKeySize(index);
    if (size == 0)
        return QStringLiteral("Order By ") + field;
    return QStringLiteral("Order By CAST(%1 AS VARCHAR(%2) CHARACTER SET WIN1251) COLLATE WIN1251_UA")
        .arg(field)
        .arg(size);
}

namespace {

// Where the statement's own ORDER BY starts, in any spelling and spacing: outside quotes, comments
// and parentheses, so that a subquery's ordering or a quoted "Order By" is not taken for it. -1 when
// the statement has none.
qsizetype topLevelOrderBy(const QString& sql) {
    // Parenthesis nesting; only at depth 0 does an ORDER BY belong to the outer statement.
    int depth = 0;
    // True when the word stands at i as a whole word, compared case-insensitively. A letter, digit
    // or underscore on either side makes it part of a longer identifier, so "reorder" or
    // "order_no" do not match.
    auto wordAt = [&](qsizetype i, QLatin1StringView word) {
        const bool startsWord = i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == u'_');
        const qsizetype end = i + word.size();
        const bool endsWord = end >= sql.size() || !(sql[end].isLetterOrNumber() || sql[end] == u'_');
        return startsWord && endsWord &&
               QStringView(sql).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
    };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Quoted text is skipped up to its closing quote. A doubled quote inside closes and at
        // once reopens the text, so the scan ends up outside the quotes either way.
        if (c == u'\'' || c == u'"') {
            const qsizetype close = sql.indexOf(c, i + 1);
            // An unterminated quote or comment ends the scan with -1, so the caller truncates
            // nothing.
            if (close < 0)
                return -1;
            i = close;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            // A line comment runs to its newline, which the loop's increment then steps past.
            const qsizetype end = sql.indexOf(u'\n', i);
            if (end < 0)
                return -1;
            i = end;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1StringView("*/"), i + 2);
            if (end < 0)
                return -1;
            // Leaves i on the closing slash, so the increment lands just after the comment.
            i = end + 1;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && wordAt(i, QLatin1StringView("order"))) {
            // At least one whitespace character must separate ORDER and BY. "Order  By" and a line
            // break between the words both match.
            qsizetype j = i + 5;
            while (j < sql.size() && sql[j].isSpace())
                ++j;
            if (j > i + 5 && wordAt(j, QLatin1StringView("by")))
                return i;
        }
    }
    return -1;
}

} // namespace

QString CostSelectWithOrder(const QString& select, int index) {
    QString text = select;
    // The database refuses a second ORDER BY, so the old clause goes however it is spelt.
    if (const qsizetype at = topLevelOrderBy(text); at >= 0)
        text.truncate(at);
    // Trailing spaces and newlines left before the removed clause are dropped, so exactly one
    // space precedes the new clause.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text + QLatin1Char(' ') + CostOrderClause(index);
}

void ApplyCostOrder(data::TDM4& dm, int index) {
    data::Dataset& cost = dm.TbCost();
    // Pending edits are posted, since the close below would otherwise lose them.
    if (cost.isOpen())
        cost.checkBrowseMode();
    const QVariant keep = currentKey(cost);
    cost.close();
    cost.setSelectSql(CostSelectWithOrder(cost.selectSql(), index));
    cost.open();
    // The detail datasets are opened only after the master has reopened in its new order.
    for (data::Dataset* d : {&dm.TbCostSrv(), &dm.TbCostLnk(), &dm.TbCostParam(), &dm.TbCostValue()})
        d->open();
    // A null key converts to 0, so nothing is located when there was no current estimate.
    if (keep.toLongLong() > 0)
        cost.locate(kIdCost, keep);
}

QStringList CostFilterItems() {
    // A position in this list is the state that CostFilterText and ApplyCostFilter take.
    return {QStringLiteral("весь список"), QStringLiteral("в роботі"), QStringLiteral("виконані")};
}

QString CostFilterText(int state) {
    switch (state) {
    case 1:
        return QStringLiteral("DateFinish = Null And DateLast <> Null");
    case 2:
        return QStringLiteral("DateFinish <> Null");
    default:
        return {};
    }
}

void ApplyCostFilter(data::Dataset& cost, int state) {
    const QVariant keep = currentKey(cost);
    const QString text = CostFilterText(state);
    // Switching filtering off first, so that the expression is swapped on the whole list once.
    cost.setFiltered(false);
    cost.setFilter(text);
    // State 0 gives an empty text, which leaves filtering off.
    cost.setFiltered(!text.isEmpty());
    // The estimate the user was on stays current when the filter lets it through.
    if (!keep.isNull() && cost.isOpen())
        cost.locate(kIdCost, keep);
}

int ColorToStored(const QColor& color) {
    // Example: QColor(255, 128, 0) stores 255 | 128<<8 = 33023, and StoredToColor turns that back
    // into the same colour.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QColor StoredToColor(int stored) {
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

CostRowPaint PaintCostRow(const CostRowValues& row, const QDate& today) {
    CostRowPaint paint;
    // A null or zero Color leaves mark empty, so the row gets no mark background.
    const int color = row.color.isNull() ? 0 : row.color.toInt();
    if (color > 0)
        paint.mark = StoredToColor(color);

    const QDate finish = core::DateOf(row.dateFinish);
    const QDate last = core::DateOf(row.dateLast);
    // A finish date wins over any work date, and a row with neither date keeps the default text
    // colour. Example, with the last work date on the 10th: from the 3rd to the 9th the row is due
    // soon, from the 10th on it is overdue, and before the 3rd it is in work.
    if (finish.isValid())
        paint.text = kFinishedText;
    else if (last.isValid())
        paint.text = today >= last ? kOverdueText : today >= last.addDays(-7) ? kDueSoonText : kInWorkText;

    // Payment_Sum keeps six decimals; a sum with more still counts as paid in full when the
    // payment was taken from it.
    const double paid = row.paymentSum.toDouble();
    const double sum = row.sum.toDouble();
    // Example: Sum 100.0000004 with Payment_Sum 100.000000 gives 100 ≥ 99.9999999, so the row is
    // bold. A zero payment is never bold, even on a zero sum.
    paint.bold = paid > 0 && paid >= sum - 5e-7;
    return paint;
}

QList<QVariant> ActedOnKeys(const data::Dataset& cost, const QList<int>& selectedRows) {
    QList<QVariant> keys;
    if (!cost.isOpen())
        return keys;
    // With no selection, only the current row is acted on.
    if (selectedRows.isEmpty()) {
        const QVariant key = currentKey(cost);
        if (!key.isNull())
            keys << key;
        return keys;
    }
    const int field = cost.fieldIndex(kIdCost);
    QList<int> rows = selectedRows;
    // Sorted, so the keys come in row order whatever order the rows were selected in; duplicate
    // rows are not removed.
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        const QVariant key = cost.valueAt(row, field);
        if (!key.isNull())
            keys << key;
    }
    return keys;
}

void PayCosts(data::TDM4& dm, const QList<QVariant>& keys, const QDate& today) {
    // A payment is the estimate's sum: an estimate never calculated has none, and a date without
    // an amount would show it as paid. Such a selection is refused whole, before anything is written.
    const data::Dataset& cost = dm.TbCost();
    // The check covers only the fetched rows. With TbCost closed nothing is checked, and
    // forEachKey also does nothing then.
    if (cost.isOpen()) {
        const int id = cost.fieldIndex(kIdCost);
        const int sum = cost.fieldIndex(QStringLiteral("Sum"));
        const int number = cost.fieldIndex(QStringLiteral("Cost_Number"));
        QStringList unpriced;
        for (int row = 0; row < cost.recordCount(); ++row) {
            // The form !(x > 0) also refuses a null Sum, which converts to 0, and a negative one.
            if (keys.contains(cost.valueAt(row, id)) && !(cost.valueAt(row, sum).toDouble() > 0))
                unpriced << cost.valueAt(row, number).toString();
        }
        if (!unpriced.isEmpty())
            throw std::runtime_error(
                (QStringLiteral("Кошторис ") + unpriced.join(QStringLiteral(", ")) +
                 QStringLiteral(" ще не обчислено: немає суми, яку можна позначити сплаченою. "
                                "Спершу обчисліть кошторис (F5)."))
                    .toStdString());
    }
    forEachKey(dm, keys, [&](data::Dataset& cost) {
        cost.setValue(QStringLiteral("Payment_Sum"), cost.value(QStringLiteral("Sum")));
        cost.setValue(QStringLiteral("Payment_Date"), today);
    });
}

void MarkCosts(data::TDM4& dm, const QList<QVariant>& keys, const std::optional<QColor>& color) {
    // Without a colour the field is set to NULL, which PaintCostRow treats as unmarked.
    const QVariant stored = color ? QVariant(ColorToStored(*color)) : QVariant();
    forEachKey(dm, keys, [&](data::Dataset& cost) { cost.setValue(QStringLiteral("Color"), stored); });
}

QString DeleteQuestion(const QString& number) {
    return QStringLiteral("Бажаєте видалити кошторис - ") + number + QStringLiteral(" ?");
}

bool DeleteCurrentCost(data::TDM4& dm, ui::Prompter& prompter) {
    data::Dataset& cost = dm.TbCost();
    // Without a current row there is nothing to delete, and the prompt is never shown.
    if (!cost.isOpen() || cost.isEmpty() || cost.currentIndex() < 0)
        return false;
    if (!prompter.confirm(DeleteQuestion(cost.value(QStringLiteral("Cost_Number")).toString())))
        return false;
    cost.remove();
    dm.commitVelta();
    return true;
}

void SaveCosts(data::TDM4& dm) {
    data::Dataset& cost = dm.TbCost();
    const QVariant keep = currentKey(cost);
    dm.commitService();
    dm.commitVelta();
    // Locates only when the commits left a different row current.
    if (!keep.isNull() && currentKey(cost) != keep)
        cost.locate(kIdCost, keep);
}

} // namespace velta::estimates
