/*
 * Holds the rows of one select in memory, a list of visible row indices left by the filter, and a
 * current position within that list. Rows come through an SqlExecutor, and each detail re-reads
 * whenever its master's current row moves, binding master field values as parameters. Edits change
 * the cached row and are written back on post as generated INSERT or UPDATE statements keyed by
 * the key fields; cancel restores or removes the row. Calculated fields follow the stored columns
 * and are refilled by the calculate callback after each change, and moving or re-reading first
 * posts any pending edit.
 */
#include "data/dataset.h"

#include "data/savepoint.h"

#include <algorithm>
#include <stdexcept>

namespace velta::data {

namespace {

// Doubles inner quotes and wraps the whole name, so mixed case and spaces reach SQL as written:
// a"b becomes "a""b".
QString quoted(const QString& identifier) {
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Every error raised in this file is a std::runtime_error carrying the given text.
[[noreturn]] void raise(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

// Keeps the calculate callback's target for the length of one call, also when it throws.
struct CalcScope {
    QVector<QVariant>*& slot;
    QVector<QVariant>* saved;
    // The previous target is saved, so nested scopes unwind in order.
    CalcScope(QVector<QVariant>*& s, QVector<QVariant>* row) : slot(s), saved(s) { slot = row; }
    ~CalcScope() { slot = saved; }
};

} // namespace

Dataset::Dataset(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {}

// Unlinks from both sides, so neither the master nor the details keep a pointer to this object.
Dataset::~Dataset() {
    if (m_master)
        std::erase(m_master->m_details, this);
    for (Dataset* d : m_details)
        d->m_master = nullptr;
}

void Dataset::setTable(const QString& table, const QStringList& keyFields, const QString& generator) {
    m_table = table;
    m_keyFields = keyFields;
    m_generator = generator;
}

// The old master is left before the new one is joined, and nullptr only unlinks. Nothing is
// re-read here.
void Dataset::setMaster(Dataset* master, const QStringList& masterFields) {
    if (m_master)
        std::erase(m_master->m_details, this);
    m_master = master;
    m_masterFields = masterFields;
    if (m_master)
        m_master->m_details.push_back(this);
}

// Names are unique ignoring case and take effect on the next fetch, which appends them after the
// stored columns.
void Dataset::addCalculatedField(const QString& name) {
    if (!m_calculatedNames.contains(name, Qt::CaseInsensitive))
        m_calculatedNames.push_back(name);
}

// --- life cycle ---

void Dataset::requireOpen() const {
    if (m_state == State::Inactive)
        raise(QStringLiteral("%1: набір даних закритий").arg(m_name));
}

void Dataset::requireField(int index, const QString& name) const {
    if (index < 0)
        raise(QStringLiteral("%1: поле \"%2\" не знайдено").arg(m_name, name));
}

// A second open does nothing. After the fetch, afterOpen handlers run before the position is set,
// and setCurrent is forced so views, afterScroll and the details see row 0 even though fetch
// already put the position there.
void Dataset::open() {
    if (isOpen())
        return;
    fetch(false);
    if (m_state == State::Inactive)
        return; // a statement that returns no rows
    emit rowsReset();
    fire(m_afterOpen);
    m_bof = true;
    m_eof = m_visible.empty();
    setCurrent(m_visible.empty() ? -1 : 0, true);
}

// Clears rows and fields, then lets the details re-read; with this master closed, they bind its
// fields as null.
void Dataset::close() {
    if (!isOpen())
        return;
    m_state = State::Inactive;
    m_rows.clear();
    m_visible.clear();
    m_fieldNames.clear();
    m_fieldSizes.clear();
    m_fieldByName.clear();
    m_storedCount = 0;
    m_current = -1;
    m_bof = m_eof = true;
    emit rowsReset();
    emit currentRowChanged(-1);
    detailsFollow();
}

// Posts any pending edit, re-reads while trying to keep the current row by its key, then forces
// setCurrent so handlers and details see the re-read row.
void Dataset::refresh() {
    requireOpen();
    checkBrowseMode();
    fetch(true);
    emit rowsReset();
    // bof and eof are both true only for an empty set.
    m_bof = m_eof = m_visible.empty();
    setCurrent(m_current, true);
}

// With keepPosition the old current row's key values are sought among the new rows; if none match,
// the old index is kept, clamped into the new range.
void Dataset::fetch(bool keepPosition) {
    if (!m_executor)
        raise(QStringLiteral("%1: немає з'єднання з базою даних").arg(m_name));
    QVariantMap keep;
    // Without key fields keyParams is empty, so the position falls back to row 0.
    if (keepPosition && m_current >= 0)
        keep = keyParams(m_rows[m_visible[m_current]]);
    const int oldCurrent = m_current;

    QVariantMap params = m_params;
    // Each master field is bound under its own name from the master's current row and overrides an
    // entry of that name in m_params. A closed master, a master with no current row or an unknown
    // field binds null.
    for (const QString& f : m_masterFields) {
        QVariant v;
        if (m_master && m_master->isOpen() && m_master->m_current >= 0) {
            const int i = m_master->fieldIndex(f);
            if (i >= 0)
                v = m_master->m_rows[m_master->m_visible[m_master->m_current]][i];
        }
        params.insert(f, v);
    }
    QueryResult result = m_executor->run(m_selectSql, params);
    // Without a result set the dataset closes; open notices this because the state stays Inactive.
    if (!result.hasResultSet) {
        if (isOpen())
            close();
        return;
    }

    m_fieldNames.clear();
    m_fieldSizes.clear();
    m_fieldByName.clear();
    for (const QueryColumn& c : result.columns) {
        // Lookup is by lower-cased name; when two columns share a name, the later one's index
        // overwrites the earlier entry, and a calculated name does the same to a stored column.
        m_fieldByName.insert(c.name.toLower(), int(m_fieldNames.size()));
        m_fieldNames.push_back(c.name);
        m_fieldSizes.push_back(c.size);
    }
    // Stored columns are indices 0 to m_storedCount - 1; calculated ones follow them with size 0.
    m_storedCount = int(m_fieldNames.size());
    for (const QString& c : m_calculatedNames) {
        m_fieldByName.insert(c.toLower(), int(m_fieldNames.size()));
        m_fieldNames.push_back(c);
        m_fieldSizes.push_back(0);
    }
    m_rows = std::move(result.rows);
    for (Row& row : m_rows) {
        // Server rows are widened to make room for the calculated fields before calculate fills
        // them.
        row.resize(m_fieldNames.size());
        calculate(row);
    }
    m_state = State::Browse;
    rebuildVisible();

    m_current = -1;
    if (!m_visible.empty()) {
        m_current = 0;
        if (!keep.isEmpty()) {
            // Example: old position 7, five visible rows now and the key gone: the position
            // becomes 4.
            m_current = std::clamp(oldCurrent, 0, int(m_visible.size()) - 1);
            for (int i = 0; i < int(m_visible.size()); ++i) {
                if (keyParams(m_rows[m_visible[i]]) == keep) {
                    m_current = i;
                    break;
                }
            }
        }
    }
}

void Dataset::rebuildVisible() {
    std::vector<int> visible;
    visible.reserve(m_rows.size());
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (passesFilter(m_rows[i]))
            visible.push_back(i);
    }
    m_visible = std::move(visible);
}

// Filter field names resolve case-insensitively against this dataset's fields; an unknown name
// makes the lookup report failure to matches.
bool Dataset::passesFilter(const Row& row) const {
    if (!m_filtered || m_filter.isEmpty())
        return true;
    return m_filter.matches([&](const QString& name, QVariant& value) {
        const int i = fieldIndex(name);
        if (i < 0)
            return false;
        value = row[i];
        return true;
    });
}

// Points value and setValue at this row for the length of the callback, so it reads and writes the
// row being calculated rather than the current one.
void Dataset::calculate(Row& row) {
    if (!m_calculate)
        return;
    CalcScope scope(m_calcRow, &row);
    m_calculate(*this);
}

// Re-reads only the current row from its table by key with SELECT *, copies the columns whose
// names match stored fields, then recalculates. If the row is gone from the table, the cache is
// left unchanged.
void Dataset::refreshRecord() {
    requireOpen();
    checkBrowseMode();
    if (m_current < 0 || m_table.isEmpty())
        return;
    Row& row = currentRow();
    QStringList where;
    QVariantMap params;
    for (int k = 0; k < m_keyFields.size(); ++k) {
        where << QStringLiteral("%1 = :K%2").arg(quoted(m_keyFields[k])).arg(k);
        params.insert(QStringLiteral("K%1").arg(k), row[fieldIndex(m_keyFields[k])]);
    }
    const QueryResult result = m_executor->run(
        QStringLiteral("SELECT * FROM %1 WHERE %2").arg(quoted(m_table), where.join(QLatin1String(" AND "))),
        params);
    if (result.rows.empty())
        return;
    for (size_t c = 0; c < result.columns.size(); ++c) {
        const int i = fieldIndex(result.columns[c].name);
        if (i >= 0 && i < m_storedCount)
            row[i] = result.rows.front()[int(c)];
    }
    calculate(row);
    emit rowChanged(m_current);
}

// --- navigation ---

void Dataset::fire(const std::vector<Handler>& handlers) {
    for (const Handler& h : handlers)
        h(*this);
}

// Each change of position, or a forced call, notifies views, runs afterScroll and re-reads the
// details, in that order.
void Dataset::setCurrent(int index, bool force) {
    if (index == m_current && !force)
        return;
    m_current = index;
    emit currentRowChanged(index);
    fire(m_afterScroll);
    detailsFollow();
}

void Dataset::detailsFollow() {
    // A copy: a detail's handlers may attach or detach datasets.
    const std::vector<Dataset*> details = m_details;
    for (Dataset* d : details)
        d->masterMoved();
}

// A closed detail stays closed. An open one posts its pending edit, re-reads for the master's new
// row and lands on its first row.
void Dataset::masterMoved() {
    if (!isOpen())
        return;
    checkBrowseMode();
    fetch(false);
    // The re-read may have closed it when the statement returned no result set.
    if (!isOpen())
        return;
    emit rowsReset();
    m_bof = true;
    m_eof = m_visible.empty();
    setCurrent(m_current, true);
}

void Dataset::first() {
    requireOpen();
    checkBrowseMode();
    m_bof = true;
    m_eof = m_visible.empty();
    setCurrent(m_visible.empty() ? -1 : 0);
}

void Dataset::last() {
    requireOpen();
    checkBrowseMode();
    m_eof = true;
    m_bof = m_visible.empty();
    // On an empty set this calls setCurrent(-1).
    setCurrent(int(m_visible.size()) - 1);
}

// At the last row only eof is set and the position stays, so a loop testing eof ends after the
// last row.
void Dataset::next() {
    requireOpen();
    checkBrowseMode();
    if (m_current + 1 < int(m_visible.size())) {
        m_bof = m_eof = false;
        setCurrent(m_current + 1);
    } else {
        m_eof = true;
    }
}

void Dataset::prior() {
    requireOpen();
    checkBrowseMode();
    if (m_current > 0) {
        m_bof = m_eof = false;
        setCurrent(m_current - 1);
    } else {
        m_bof = true;
    }
}

// Out-of-range indices are clamped: moveTo(99) on five rows goes to index 4.
void Dataset::moveTo(int index) {
    requireOpen();
    checkBrowseMode();
    if (m_visible.empty())
        return;
    index = std::clamp(index, 0, int(m_visible.size()) - 1);
    m_bof = m_eof = false;
    setCurrent(index);
}

// Scans the visible rows from the top. A null matches only a null, otherwise a compareValues
// result of 0 does, and the first hit becomes current. Without a hit the position and the flags
// stay as they were.
bool Dataset::locate(const QString& field, const QVariant& value, bool caseInsensitive) {
    requireOpen();
    checkBrowseMode();
    const int f = fieldIndex(field);
    requireField(f, field);
    for (int i = 0; i < int(m_visible.size()); ++i) {
        const QVariant& v = m_rows[m_visible[i]][f];
        const bool match = (v.isNull() || value.isNull()) ? v.isNull() == value.isNull()
                                                          : compareValues(v, value, caseInsensitive) == 0;
        if (match) {
            m_bof = m_eof = false;
            setCurrent(i);
            return true;
        }
    }
    return false;
}

// --- filter ---

void Dataset::setFilter(const QString& text) {
    FilterExpression parsed = FilterExpression::parse(text);
    m_filterText = text;
    m_filter = std::move(parsed);
    if (m_filtered && isOpen()) {
        checkBrowseMode();
        rebuildVisible();
        emit rowsReset();
        m_bof = true;
        m_eof = m_visible.empty();
        setCurrent(m_visible.empty() ? -1 : 0, true);
    }
}

// Switching filtering rebuilds the visible list from every cached row, so rows hidden before can
// come back.
void Dataset::setFiltered(bool on) {
    if (on == m_filtered)
        return;
    m_filtered = on;
    if (isOpen()) {
        checkBrowseMode();
        rebuildVisible();
        emit rowsReset();
        m_bof = true;
        m_eof = m_visible.empty();
        setCurrent(m_visible.empty() ? -1 : 0, true);
    }
}

// --- fields ---

int Dataset::fieldIndex(const QString& name) const {
    // Case-insensitive through lower-casing; -1 for an unknown name, which after close means every
    // name.
    return m_fieldByName.value(name.toLower(), -1);
}

int Dataset::fieldSize(const QString& name) const {
    const int i = fieldIndex(name);
    requireField(i, name);
    return m_fieldSizes[i];
}

// Requires a current row; m_current is not checked here.
Dataset::Row& Dataset::currentRow() {
    return m_rows[m_visible[m_current]];
}

// During calculate the row being calculated takes precedence over the current row.
const Dataset::Row* Dataset::activeRow() const {
    if (m_calcRow)
        return m_calcRow;
    if (m_current < 0)
        return nullptr;
    return &m_rows[m_visible[m_current]];
}

// An unknown field raises, but with no current row the result is a null QVariant.
QVariant Dataset::value(const QString& field) const {
    const int i = fieldIndex(field);
    requireField(i, field);
    const Row* row = activeRow();
    return row ? row->at(i) : QVariant();
}

// Inside calculate, writes go straight to that row without signals. Outside it, calculated fields
// may be set in Browse, while stored ones need Edit or Insert first.
void Dataset::setValue(const QString& field, const QVariant& value) {
    const int i = fieldIndex(field);
    requireField(i, field);
    if (m_calcRow) {
        (*m_calcRow)[i] = value;
        return;
    }
    if (m_current < 0)
        raise(QStringLiteral("%1: немає поточного запису").arg(m_name));
    if (!isCalculated(i) && m_state != State::Edit && m_state != State::Insert)
        raise(QStringLiteral("%1: запис не в режимі редагування").arg(m_name));
    Row& row = currentRow();
    row[i] = value;
    // Recalculated after every write, so calculated fields follow the stored ones.
    calculate(row);
    emit rowChanged(m_current);
}

// row is a visible index; an out-of-range row or field gives a null QVariant instead of raising.
QVariant Dataset::valueAt(int row, int field) const {
    if (row < 0 || row >= int(m_visible.size()) || field < 0 || field >= int(m_fieldNames.size()))
        return {};
    return m_rows[m_visible[row]][field];
}

// --- editing ---

void Dataset::checkBrowseMode() {
    // Called at the start of each operation that moves or re-reads, so a pending change is written
    // rather than dropped by the move.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void Dataset::insert() {
    requireOpen();
    checkBrowseMode();
    fire(m_beforeInsert);
    // The new row goes before the current one, or at 0 when there is none.
    beginInsert(m_current < 0 ? 0 : m_current);
}

void Dataset::append() {
    requireOpen();
    checkBrowseMode();
    fire(m_beforeInsert);
    beginInsert(int(m_visible.size()));
}

// The new row enters m_rows just before the row shown at position, so m_rows keeps the visible
// order, and stored indices at or past it shift up. Example: visible [0,2,5], position 2: rowIndex
// 5, the shift gives [0,2,6], and the insert gives [0,2,5,6].
void Dataset::beginInsert(int position) {
    position = std::clamp(position, 0, int(m_visible.size()));
    const int rowIndex = position < int(m_visible.size()) ? m_visible[position] : int(m_rows.size());
    m_rows.insert(m_rows.begin() + rowIndex, Row(m_fieldNames.size()));
    for (int& v : m_visible) {
        if (v >= rowIndex)
            ++v;
    }
    m_visible.insert(m_visible.begin() + position, rowIndex);
    m_state = State::Insert;
    m_current = position;
    m_bof = m_eof = false;
    emit rowInserted(position);
    // If the newRecord handlers or calculate throw, the blank row is removed again before the
    // exception propagates.
    try {
        fire(m_newRecord);
        calculate(currentRow());
    } catch (...) {
        cancel();
        throw;
    }
    emit rowChanged(position);
    setCurrent(position, true);
}

void Dataset::edit() {
    requireOpen();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_current < 0)
        raise(QStringLiteral("%1: немає запису для редагування").arg(m_name));
    // The copy serves cancel and supplies the UPDATE's key values, so a row whose key fields are
    // edited is still found by its old key.
    m_original = currentRow();
    m_state = State::Edit;
}

// Keys are named K0, K1, ... in key order, matching the WHERE clauses built in post, deleteCurrent
// and refreshRecord; a key field missing from the result binds null.
QVariantMap Dataset::keyParams(const Row& row) const {
    QVariantMap params;
    for (int k = 0; k < m_keyFields.size(); ++k) {
        const int i = fieldIndex(m_keyFields[k]);
        params.insert(QStringLiteral("K%1").arg(k), i >= 0 ? row[i] : QVariant());
    }
    return params;
}

void Dataset::post() {
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // An exception from beforePost leaves the row in Edit or Insert.
    fire(m_beforePost);
    if (m_table.isEmpty())
        raise(QStringLiteral("%1: набір даних лише для читання").arg(m_name));
    Row& row = currentRow();
    // Generator keys are taken only now, so that a cancelled insert spends none.
    if (m_state == State::Insert && !m_generator.isEmpty() && m_keyFields.size() == 1) {
        // Only a single-field key is filled, and only when it is still null.
        const int k = fieldIndex(m_keyFields.front());
        if (k >= 0 && row[k].isNull())
            row[k] = m_executor->nextValue(m_generator);
    }
    // Empty strings in stored fields become NULL: an INSERT then leaves the column out, and an
    // UPDATE writes NULL.
    for (int i = 0; i < m_storedCount; ++i) {
        if (row[i].typeId() == QMetaType::QString && row[i].toString().isEmpty())
            row[i] = QVariant();
    }
    // Recalculated because a generated key or the blanked strings may have changed the row.
    calculate(row);

    QVariantMap params;
    QString sql;
    if (m_state == State::Insert) {
        QStringList names;
        QStringList values;
        // Parameters are named after the field index, so skipped fields leave gaps such as P0 and
        // P2.
        for (int i = 0; i < m_storedCount; ++i) {
            if (row[i].isNull())
                continue; // leaves the column to the database's default
            names << quoted(m_fieldNames[i]);
            values << QStringLiteral(":P%1").arg(i);
            params.insert(QStringLiteral("P%1").arg(i), row[i]);
        }
        // A row whose stored fields are all null has nothing to insert.
        if (names.isEmpty())
            raise(QStringLiteral("%1: порожній запис не можна зберегти").arg(m_name));
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(m_table), names.join(QLatin1String(", ")), values.join(QLatin1String(", ")));
    } else {
        QStringList sets;
        // The UPDATE writes every stored field, changed or not.
        for (int i = 0; i < m_storedCount; ++i) {
            sets << QStringLiteral("%1 = :P%2").arg(quoted(m_fieldNames[i])).arg(i);
            params.insert(QStringLiteral("P%1").arg(i), row[i]);
        }
        QStringList where;
        for (int k = 0; k < m_keyFields.size(); ++k)
            where << QStringLiteral("%1 = :K%2").arg(quoted(m_keyFields[k])).arg(k);
        params.insert(keyParams(m_original));
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                  .arg(quoted(m_table), sets.join(QLatin1String(", ")), where.join(QLatin1String(" AND ")));
    }
    // If this throws, the state stays Edit or Insert and the row keeps its values, so post or
    // cancel can follow.
    m_executor->run(sql, params);

    m_state = State::Browse;
    m_original.clear();
    emit rowChanged(m_current);
    // A saved row the filter rejects leaves the visible list but stays in m_rows; the position
    // moves to the next visible row, to the previous one at the end, or to -1.
    if (m_filtered && !passesFilter(row)) {
        const int removed = m_current;
        m_visible.erase(m_visible.begin() + removed);
        emit rowRemoved(removed);
        m_current = std::min(removed, int(m_visible.size()) - 1);
    }
    fire(m_afterPost);
    // Forced so afterScroll and the details run for the saved row.
    setCurrent(m_current, true);
}

// Edit restores the saved copy. Insert removes the new row from both lists and undoes
// beginInsert's index shift. In Browse nothing happens.
void Dataset::cancel() {
    if (m_state == State::Edit) {
        currentRow() = m_original;
        m_original.clear();
        m_state = State::Browse;
        emit rowChanged(m_current);
    } else if (m_state == State::Insert) {
        const int position = m_current;
        const int rowIndex = m_visible[position];
        m_visible.erase(m_visible.begin() + position);
        m_rows.erase(m_rows.begin() + rowIndex);
        for (int& v : m_visible) {
            if (v > rowIndex)
                --v;
        }
        m_state = State::Browse;
        emit rowRemoved(position);
        m_bof = m_eof = m_visible.empty();
        setCurrent(m_visible.empty() ? -1 : std::min(position, int(m_visible.size()) - 1), true);
    }
}

// An unsaved insert is only cancelled, and a pending edit is dropped, not posted, before the
// delete.
void Dataset::remove() {
    requireOpen();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_current < 0)
        raise(QStringLiteral("%1: немає запису для видалення").arg(m_name));
    // Without beforeDelete handlers the single DELETE runs with no savepoint.
    if (m_beforeDelete.empty()) {
        deleteCurrent();
        return;
    }
    // The handlers' work and the DELETE share this savepoint, which is released only after both
    // have returned.
    Savepoint savepoint(m_executor);
    // The details dropped rows from their caches that a rollback brings back.
    savepoint.onRollback([this] { detailsFollow(); });
    fire(m_beforeDelete);
    deleteCurrent();
    savepoint.release();
}

void Dataset::deleteCurrent() {
    if (m_table.isEmpty())
        raise(QStringLiteral("%1: набір даних лише для читання").arg(m_name));
    if (m_current < 0)
        return; // the handlers took the row away
    QStringList where;
    for (int k = 0; k < m_keyFields.size(); ++k)
        where << QStringLiteral("%1 = :K%2").arg(quoted(m_keyFields[k])).arg(k);
    m_executor->run(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_table), where.join(QLatin1String(" AND "))),
        keyParams(currentRow()));

    // Same index bookkeeping as cancelling an insert: the row is dropped from both lists and the
    // later stored indices shift down.
    const int position = m_current;
    const int rowIndex = m_visible[position];
    m_visible.erase(m_visible.begin() + position);
    m_rows.erase(m_rows.begin() + rowIndex);
    for (int& v : m_visible) {
        if (v > rowIndex)
            --v;
    }
    emit rowRemoved(position);
    m_bof = m_visible.empty();
    m_eof = m_visible.empty();
    setCurrent(m_visible.empty() ? -1 : std::min(position, int(m_visible.size()) - 1), true);
}

} // namespace velta::data
