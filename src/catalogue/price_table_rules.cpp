/*
 * Moves price rows between clipboard text and the thirteen columns of TbSrvTable, and applies bulk
 * repairs to the table's rows. A PriceRow holds one optional double per column, indexed by the
 * PriceColumn enum, which PriceFieldNames follows in the same order. ParsePriceRows refuses
 * unsuitable text or picks the bar or tab layout before any row is written. PastePriceRows and the
 * bulk commands then do all their writes inside RunCatalogueChange. The bulk commands go through
 * repairAll, which reads every row, applies a per-row function and posts only the rows that
 * function changed.
 */
#include "catalogue/price_table_rules.h"

#include "catalogue/catalogue_change.h"
#include "catalogue/typed_values.h"
#include "core/number_format.h"
#include "core/number_text.h"
#include "core/text_functions.h"
#include "data/dataset.h"
#include "data/tdm4.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velta::catalogue {

namespace {

// The TbSrvParam field read as each parameter's column role.
const QString kTypeValue = QStringLiteral("ID_TypeValue");

// The columns the tab layout fills, by the number of cells of a line (index = count).
const std::vector<std::vector<int>>& tabLayouts() {
    // For example, a 3-cell line fills Parameter2, A and B, and a 1-cell line fills only A. Lines
    // of 10 to 12 cells have no entry and give an empty row.
    static const std::vector<std::vector<int>> layouts = {
        {},
        {kA},
        {kA, kB},
        {kParameter2, kA, kB},
        {kParameter3, kParameter4, kA, kB},
        {kCategory, kParameter3, kParameter4, kA, kB},
        {kCategory, kParameter2, kParameter3, kParameter4, kA, kB},
        {kCategory, kParameter2, kParameter3, kParameter4, kParameter5, kA, kB},
        {kCategory, kParameter2, kParameter3, kParameter4, kParameter5, kParameter6, kA, kB},
        {kCategory, kParameter1, kParameter2, kParameter3, kParameter4, kParameter5, kParameter6, kA, kB},
    };
    return layouts;
}

double readCell(int column, const QString& cell) {
    // Integer columns are read with TxtToInt and widened, so a PriceRow holds every column as a
    // double.
    return IsIntegerColumn(column) ? double(core::TxtToInt(cell)) : core::TxtToFloat(cell, 0);
}

// Code points no text copied from a table or a spreadsheet carries: control characters other
// than tab and the line ends, and the replacement character of bytes that were no text at all.
bool isBinary(QChar c) {
    const char16_t u = c.unicode();
    if (u == u'\t' || u == u'\r' || u == u'\n')
        return false;
    // For example, NUL, ESC and DEL make the text binary, while tab, CR and LF never do.
    return u < 0x20 || u == 0x7F || u == 0xFFFD;
}

// It starts with a blank so it can follow a sentence directly.
const QString kNothingPasted = QStringLiteral(" Нічого не вставлено.");

QStringList splitLines(const QString& text) {
    // The CR LF alternative comes first, so Windows line ends leave no CR at the end of a line. A
    // lone CR is not a line end.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n"));
    QStringList lines = text.split(lineEnd);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the last line needs no line end, but may have one
    return lines;
}

// The cells of a tab-layout line: a tab at the end adds no cell, two tabs in a row give an empty
// one; a cell keeps its first 255 characters.
QStringList tabCells(const QString& line) {
    if (line.isEmpty())
        return {};
    QStringList cells = line.split(QLatin1Char('\t'));
    // "1\t2\t" splits into "1", "2" and "", and the trailing empty part is dropped, giving two
    // cells. "1\t\t2" keeps its empty middle cell.
    if (line.endsWith(QLatin1Char('\t')))
        cells.removeLast();
    for (QString& c : cells)
        c.truncate(kMaxCellLength);
    return cells;
}

PriceRow tabRow(const QStringList& cells) {
    PriceRow row;
    const int n = int(cells.size());
    // Thirteen cells are the copy layout, one column each. Only values above 0 are kept, so cells
    // that read as 0 or less stay unset.
    if (n == kPriceColumnCount) {
        for (int c = 0; c < n; ++c) {
            const double v = readCell(c, cells[c]);
            if (v > 0)
                row.v[c] = v;
        }
    } else if (n < int(tabLayouts().size())) {
        const std::vector<int>& columns = tabLayouts()[n];
        for (int i = 0; i < n; ++i) {
            // In the 9-cell layout a blank cell leaves its column unset. Shorter layouts store
            // whatever readCell gives for a blank cell.
            if (n == 9 && cells[i].trimmed().isEmpty())
                continue;
            row.v[columns[i]] = readCell(columns[i], cells[i]);
        }
    }
    // In every layout an A or B of 0 becomes unset, so a pasted row never sets a zero price.
    for (int c : {int(kA), int(kB)}) {
        if (row.v[c] && *row.v[c] == 0)
            row.v[c].reset();
    }
    return row;
}

double barNumber(const QString& part, int line) {
    const std::optional<double> v = StrictNumber(part);
    if (!v) {
        // line is 1-based for the message. The throw refuses the whole paste, because parsing
        // finishes before any row is appended.
        throw PasteError(QStringLiteral("Рядок %1: \"%2\" не є числом (десятковий роздільник — \"%3\").")
                             .arg(line)
                             .arg(part.trimmed().left(40))
                             .arg(core::NumberFormat::current().decimalSeparator) +
                         kNothingPasted);
    }
    return *v;
}

std::optional<double> zeroToEmpty(std::optional<double> v) {
    if (v && *v == 0)
        return std::nullopt;
    return v;
}

QVariant toVariant(int column, const std::optional<double>& v) {
    if (!v)
        return {};
    if (IsIntegerColumn(column))
        return QVariant(qint64(std::llround(*v)));
    return QVariant(*v);
}

// Field indexes of the thirteen columns in a dataset, found once per command.
std::array<int, kPriceColumnCount> fieldIndexes(const data::Dataset& table) {
    // A field the table lacks gets index -1, and rowAt then reads that column as unset.
    std::array<int, kPriceColumnCount> f{};
    for (int c = 0; c < kPriceColumnCount; ++c)
        f[c] = table.fieldIndex(PriceFieldNames()[c]);
    return f;
}

PriceRow rowAt(const data::Dataset& table, const std::array<int, kPriceColumnCount>& fields, int index) {
    PriceRow row;
    for (int c = 0; c < kPriceColumnCount; ++c) {
        const QVariant v = fields[c] >= 0 ? table.valueAt(index, fields[c]) : QVariant();
        if (!v.isNull())
            row.v[c] = v.toDouble();
    }
    return row;
}

// Puts every row of the table through `repair`, posting the rows it changed; the row current
// before stays current.
template <typename F> void repairAll(data::TDM4& dm, F&& repair) {
    data::Dataset& table = dm.TbSrvTable();
    // A closed or empty table returns before RunCatalogueChange, so nothing is started.
    if (!table.isOpen() || table.isEmpty())
        return;
    RunCatalogueChange(dm, {&table}, [&] {
        table.checkBrowseMode();
        // moveTo changes the current row, so its index is remembered here.
        const int keep = table.currentIndex();
        const auto fields = fieldIndexes(table);
        for (int i = 0; i < table.recordCount(); ++i) {
            PriceRow row = rowAt(table, fields, i);
            const PriceRow before = row;
            repair(row);
            if (row == before)
                continue; // posting it unchanged would write the same values back
            table.moveTo(i);
            table.edit();
            for (int c = 0; c < kPriceColumnCount; ++c) {
                // Only the columns that differ are written, so the other fields of the row are
                // left as they are.
                if (row.v[c] != before.v[c])
                    table.setValue(PriceFieldNames()[c], toVariant(c, row.v[c]));
            }
            table.post();
        }
        // The remembered row is made current again only if that index still exists.
        if (keep >= 0 && keep < table.recordCount())
            table.moveTo(keep);
    });
}

} // namespace

const std::array<QString, kPriceColumnCount>& PriceFieldNames() {
    // The order must match the PriceColumn enum, because these names are looked up by column
    // index.
    static const std::array<QString, kPriceColumnCount> names = {
        QStringLiteral("Number"),     QStringLiteral("ID_Unit"),    QStringLiteral("ID_Category"),
        QStringLiteral("Parameter1"), QStringLiteral("Parameter2"), QStringLiteral("Parameter3"),
        QStringLiteral("Parameter4"), QStringLiteral("Parameter5"), QStringLiteral("Parameter6"),
        QStringLiteral("A"),          QStringLiteral("DaysA"),      QStringLiteral("B"),
        QStringLiteral("DaysB"),
    };
    return names;
}

bool IsIntegerColumn(int column) {
    return column == kNumber || column == kUnit || column == kCategory;
}

PasteError::PasteError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

QString PriceRowsText(const std::vector<PriceRow>& rows) {
    QStringList lines;
    for (const PriceRow& row : rows) {
        QString line;
        for (const std::optional<double>& v : row.v) {
            if (v)
                line += core::GeneralText(*v);
            // Every value, the last included, is followed by a tab. A copied row therefore pastes
            // back as thirteen cells once tabCells drops the final tab.
            line += QLatin1Char('\t');
        }
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

std::vector<PriceRow> ParsePriceRows(const QString& text) {
    // The whole text is scanned before it is split, so a single control character refuses the
    // paste.
    for (QChar c : text) {
        if (isBinary(c))
            throw PasteError(
                QStringLiteral("У буфері обміну не таблиця значень: текст містить двійкові символи.") +
                kNothingPasted);
    }
    const QStringList lines = splitLines(text);
    // The count comes after splitLines has dropped a final empty line, so a closing line end does
    // not count as a line.
    if (lines.size() > kMaxPastedLines)
        throw PasteError(QStringLiteral("Забагато рядків для вставки: %1 (не більше %2).")
                             .arg(lines.size())
                             .arg(kMaxPastedLines) +
                         kNothingPasted);
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > kMaxPastedLineLength)
            throw PasteError(
                QStringLiteral("Рядок %1 задовгий для таблиці значень: %2 знаків (не більше %3).")
                    .arg(i + 1)
                    .arg(lines[i].size())
                    .arg(kMaxPastedLineLength) +
                kNothingPasted);
    }

    std::vector<PriceRow> rows;
    // Any "|" anywhere makes the whole text bar layout. Each "|"-separated cell that holds "/"
    // gives one row with DaysB before the slash and B after it, so "2/150|3/200" gives two rows. A
    // cell without "/" is skipped.
    if (text.contains(QLatin1Char('|'))) {
        for (int i = 0; i < lines.size(); ++i) {
            for (const QString& cell : lines[i].split(QLatin1Char('|'))) {
                const qsizetype slash = cell.indexOf(QLatin1Char('/'));
                if (slash < 0)
                    continue;
                PriceRow row;
                row.v[kDaysB] = barNumber(cell.left(slash), i + 1);
                row.v[kB] = barNumber(cell.mid(slash + 1), i + 1);
                rows.push_back(row);
            }
        }
        return rows;
    }
    // A text with neither a tab nor two blanks in a row gives no rows. The tab layout still splits
    // only on tabs, so a line with two blanks in a row but no tab is one cell, which the one-cell
    // layout puts in A.
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QStringLiteral("  ")))
        return rows;
    for (const QString& line : lines) {
        const QStringList cells = tabCells(line);
        if (!cells.isEmpty())
            rows.push_back(tabRow(cells));
    }
    return rows;
}

void SwapAB(PriceRow& row) {
    // For example, A = 0 and B = 5 become A = 5 with B unset, because each of the four columns
    // that holds 0 afterwards is emptied.
    std::swap(row.v[kA], row.v[kB]);
    std::swap(row.v[kDaysA], row.v[kDaysB]);
    for (int c : {int(kA), int(kDaysA), int(kB), int(kDaysB)})
        row.v[c] = zeroToEmpty(row.v[c]);
}

void RotateLeft(PriceRow& row) {
    // Left: Parameter1..6 holding 1..6 become 2, 3, 4, 5, 6, 1.
    std::rotate(row.v.begin() + kParameter1, row.v.begin() + kParameter2, row.v.begin() + kParameter6 + 1);
    for (int c = kParameter1; c <= kParameter6; ++c)
        row.v[c] = zeroToEmpty(row.v[c]);
}

void RotateRight(PriceRow& row) {
    // Right: Parameter1..6 holding 1..6 become 6, 1, 2, 3, 4, 5.
    std::rotate(row.v.begin() + kParameter1, row.v.begin() + kParameter6, row.v.begin() + kParameter6 + 1);
    for (int c = kParameter1; c <= kParameter6; ++c)
        row.v[c] = zeroToEmpty(row.v[c]);
}

void ClearUnused(PriceRow& row, const QSet<int>& roles) {
    // An optional equals 0.0 only when it is set to 0, so an empty category stays empty and a
    // non-zero one is kept.
    if (!roles.contains(kRoleCategory) && row.v[kCategory] == 0.0)
        row.v[kCategory].reset();
    for (int i = 0; i < 6; ++i) {
        // kBoundRoles[i] is the role of Parameter(i + 1); for example, when no parameter has role
        // 9, Parameter1 is emptied.
        if (!roles.contains(kBoundRoles[size_t(i)]))
            row.v[kParameter1 + i].reset();
    }
}

std::vector<PriceRow> ReadPriceRows(const data::Dataset& table, QList<int> rows) {
    std::vector<PriceRow> out;
    if (!table.isOpen())
        return out;
    // Sorting and removing duplicates make the copy follow table order, and a repeated index gives
    // only one row. Indexes outside the table are then skipped.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const auto fields = fieldIndexes(table);
    for (int r : rows) {
        if (r >= 0 && r < table.recordCount())
            out.push_back(rowAt(table, fields, r));
    }
    return out;
}

int PastePriceRows(data::TDM4& dm, const QString& text) {
    // The text is parsed first, so unsuitable text throws even when the table could take no rows.
    const std::vector<PriceRow> rows = ParsePriceRows(text);
    data::Dataset& table = dm.TbSrvTable();
    if (rows.empty() || !table.isOpen() || dm.TbServiceLnk().isEmpty())
        return 0;
    RunCatalogueChange(dm, {&table}, [&] {
        table.checkBrowseMode();
        for (const PriceRow& row : rows) {
            // Columns a pasted row leaves unset are not written, so the new row keeps its defaults
            // there.
            table.append();
            for (int c = 0; c < kPriceColumnCount; ++c) {
                if (row.v[c])
                    table.setValue(PriceFieldNames()[c], toVariant(c, row.v[c]));
            }
            table.post();
        }
    });
    return int(rows.size());
}

QString PriceDeleteQuestion(const QVariant& number) {
    return QStringLiteral("Бажаєте видалити запис - ") + number.toString() + QStringLiteral(" ?");
}

void PostPriceRow(data::TDM4& dm) {
    data::Dataset& table = dm.TbSrvTable();
    // In browse state there is nothing to post, so nothing is committed.
    if (table.state() != data::Dataset::State::Edit && table.state() != data::Dataset::State::Insert)
        return;
    table.post();
    dm.commitService();
}

void ClosePriceRow(data::TDM4& dm) {
    data::Dataset& table = dm.TbSrvTable();
    if (table.state() != data::Dataset::State::Edit && table.state() != data::Dataset::State::Insert)
        return;
    // A NULL price reads as 0, so a row with neither A nor B above 0 is cancelled rather than
    // posted.
    if (table.value(PriceFieldNames()[kA]).toDouble() > 0 ||
        table.value(PriceFieldNames()[kB]).toDouble() > 0)
        PostPriceRow(dm);
    else
        table.cancel();
}

QString SwapQuestion() {
    return QStringLiteral("Поміняти місцями показники А та В ?");
}

QString RotateLeftQuestion() {
    return QStringLiteral("Зсунути параметри вліво ?");
}

QString RotateRightQuestion() {
    return QStringLiteral("Зсунути параметри вправо ?");
}

QString ClearUnusedQuestion() {
    return QStringLiteral("Очистить нулеве значеня полей ?");
}

void SwapPriceAB(data::TDM4& dm) {
    repairAll(dm, [](PriceRow& row) { SwapAB(row); });
}

void RotatePriceBounds(data::TDM4& dm, bool left) {
    repairAll(dm, [left](PriceRow& row) { left ? RotateLeft(row) : RotateRight(row); });
}

void ClearUnusedPriceColumns(data::TDM4& dm) {
    QSet<int> roles;
    const data::Dataset& params = dm.TbSrvParam();
    // f is -1 when the parameter table is closed or lacks the field. The roles then stay empty,
    // and ClearUnused empties every bound column and a category of 0.
    const int f = params.isOpen() ? params.fieldIndex(kTypeValue) : -1;
    if (f >= 0) {
        for (int i = 0; i < params.recordCount(); ++i)
            roles.insert(params.valueAt(i, f).toInt());
    }
    repairAll(dm, [&roles](PriceRow& row) { ClearUnused(row, roles); });
}

} // namespace velta::catalogue
