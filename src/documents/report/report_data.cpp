/*
 * Serves the datasets a report walks. MemoryDataset keeps rows in memory. When it has a master, it
 * shows only the rows whose link fields match the master's current row, and sync() works that out
 * again whenever the master's key has changed; every move and read calls sync first.
 * Tdm4ReportData wraps the data module's datasets under their report names. It builds each wrapper
 * on first request and caches it by lower-case alias. frxCost shows only its current row, and the
 * other wrappers move the live dataset itself.
 */
#include "documents/report/report_data.h"

#include "data/tdm4.h"

namespace velta::report {

MemoryDataset::MemoryDataset(QStringList fields, std::vector<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows)) {}

// The lists pair by position: masterFields[k] of the master's current row is compared with
// detailFields[k] of each row. A master may itself be a detail, since reading its value syncs it
// first.
void MemoryDataset::setMaster(MemoryDataset* master, const QStringList& masterFields,
                              const QStringList& detailFields) {
    m_master = master;
    m_masterFields = masterFields;
    m_detailFields = detailFields;
}

int MemoryDataset::fieldIndex(const QString& field) const {
    // Case-insensitive; with duplicate names the first wins, and -1 means no such field.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A detail returns to its first row whenever its master moves, as a re-read
// detail does; the rows it shows are worked out once per master row.
void MemoryDataset::sync() const {
    // Without a master every row is visible; the list is built on first use and kept.
    if (!m_master) {
        if (!m_synced) {
            m_visible = visibleRows();
            m_synced = true;
        }
        return;
    }
    QVariantList key;
    for (const QString& f : m_masterFields)
        key.append(m_master->value(f));
    // Example: the master moves from key (1) to (2), so the rows holding 2 in the link field
    // become visible and the position goes back to the first of them; while the key stays (1),
    // moves keep their place.
    if (!m_synced || key != m_masterKey) {
        m_masterKey = key;
        m_visible = visibleRows();
        m_synced = true;
        m_pos = 0;
        m_bof = true;
        m_eof = m_visible.empty();
    }
}

// Reads m_masterKey, so sync stores the key before calling this. A row is hidden when a link field
// is unknown, when the row is too short, or when the master lists fewer fields than the detail.
std::vector<int> MemoryDataset::visibleRows() const {
    std::vector<int> out;
    std::vector<int> detailIndex;
    for (const QString& f : m_detailFields)
        detailIndex.push_back(fieldIndex(f));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        bool ok = true;
        if (m_master) {
            for (int k = 0; k < int(detailIndex.size()) && ok; ++k) {
                const int f = detailIndex[k];
                ok = f >= 0 && f < m_rows[r].size() && k < m_masterKey.size() &&
                     m_rows[r][f] == m_masterKey[k];
            }
        }
        if (ok)
            out.push_back(r);
    }
    return out;
}

void MemoryDataset::first() {
    sync();
    m_pos = 0;
    m_bof = true;
    m_eof = m_visible.empty();
}

void MemoryDataset::next() {
    sync();
    const int n = int(m_visible.size());
    m_bof = false;
    // Moving past the last row keeps the position on it and only sets eof, so value still reads
    // that row.
    if (m_pos + 1 < n)
        ++m_pos;
    else
        m_eof = true;
}

void MemoryDataset::prior() {
    sync();
    // At the first row prior only sets bof; any move back clears eof.
    m_eof = false;
    if (m_pos > 0)
        --m_pos;
    else
        m_bof = true;
}

bool MemoryDataset::eof() const {
    sync();
    return m_eof;
}

bool MemoryDataset::bof() const {
    sync();
    return m_bof;
}

int MemoryDataset::recordCount() const {
    sync();
    return int(m_visible.size());
}

bool MemoryDataset::hasField(const QString& field) const {
    return fieldIndex(field) >= 0;
}

QVariant MemoryDataset::value(const QString& field) const {
    sync();
    const int f = fieldIndex(field);
    // An unknown field or an empty visible set gives an invalid QVariant, which the engine takes
    // as NULL.
    if (f < 0 || m_pos >= int(m_visible.size()))
        return {};
    const QVariantList& row = m_rows[m_visible[m_pos]];
    return f < row.size() ? row[f] : QVariant();
}

MemoryDataset& MemoryDataSource::add(const QString& alias, QStringList fields,
                                     std::vector<QVariantList> rows) {
    // A repeated alias is added again, but dataset() finds the first one added under it.
    m_sets.emplace_back(alias, std::make_unique<MemoryDataset>(std::move(fields), std::move(rows)));
    return *m_sets.back().second;
}

ReportDataset* MemoryDataSource::dataset(const QString& alias) {
    for (auto& [name, set] : m_sets)
        if (name.compare(alias, Qt::CaseInsensitive) == 0)
            return set.get();
    return nullptr;
}

namespace {

// Moves the data module's own cursor, so a band walking frxCostSrv leaves that dataset on the row
// where the walk ended. A closed dataset reads as empty: eof and bof true, no rows, no values.
class Tdm4Dataset : public ReportDataset {
public:
    explicit Tdm4Dataset(data::Dataset& ds) : m_ds(ds) {}
    void first() override {
        if (m_ds.isOpen())
            m_ds.first();
    }
    void next() override {
        if (m_ds.isOpen())
            m_ds.next();
    }
    void prior() override {
        if (m_ds.isOpen())
            m_ds.prior();
    }
    bool eof() const override { return !m_ds.isOpen() || m_ds.isEmpty() || m_ds.eof(); }
    bool bof() const override { return !m_ds.isOpen() || m_ds.bof(); }
    int recordCount() const override { return m_ds.isOpen() ? m_ds.recordCount() : 0; }
    bool hasField(const QString& field) const override { return m_ds.hasField(field); }
    QVariant value(const QString& field) const override {
        if (!m_ds.isOpen() || m_ds.isEmpty() || !m_ds.hasField(field))
            return {};
        return m_ds.value(field);
    }
    QStringList fieldNames() const override { return m_ds.fieldNames(); }

private:
    data::Dataset& m_ds;
};

// The current row only: moving it never moves the data module's dataset.
class CurrentRowDataset : public ReportDataset {
public:
    // next always ends the walk, so a data band over it prints one row; first and prior bring that
    // row back unless the dataset is closed or empty. bof is always true.
    explicit CurrentRowDataset(data::Dataset& ds) : m_ds(ds) {}
    void first() override { m_eof = empty(); }
    void next() override { m_eof = true; }
    void prior() override { m_eof = empty(); }
    bool eof() const override { return m_eof || empty(); }
    bool bof() const override { return true; }
    int recordCount() const override { return empty() ? 0 : 1; }
    bool hasField(const QString& field) const override { return m_ds.hasField(field); }
    QVariant value(const QString& field) const override {
        if (empty() || !m_ds.hasField(field))
            return {};
        return m_ds.value(field);
    }
    QStringList fieldNames() const override { return m_ds.fieldNames(); }

private:
    bool empty() const { return !m_ds.isOpen() || m_ds.isEmpty(); }
    data::Dataset& m_ds;
    bool m_eof = false;
};

struct NameMap {
    const char* report;
    const char* module;
};
// Report names and the data module's dataset names they map to; lookups compare the report names
// in lower case.
constexpr NameMap kNames[] = {
    {"frxCost", "TbCost"},           {"frxCostSrv", "TbCostSrv"},     {"frxCostLnk", "TbCostLnk"},
    {"frxCostParam", "TbCostParam"}, {"frxCostValue", "TbCostValue"}, {"frxCostField", "TbCostField"},
    {"frxExport", "TbExport"},       {"frxQuerySQL", "QuerySQL"},
};

} // namespace

Tdm4ReportData::Tdm4ReportData(data::TDM4& dm) : m_dm(dm) {}
Tdm4ReportData::~Tdm4ReportData() = default;

QStringList Tdm4ReportData::reportNames() {
    QStringList out;
    for (const NameMap& n : kNames)
        out.append(QLatin1String(n.report));
    // frxSelect is not in the table: only addDataset supplies it, and dataset() gives nullptr for
    // it otherwise.
    out.append(QStringLiteral("frxSelect"));
    return out;
}

void Tdm4ReportData::addDataset(const QString& alias, data::Dataset& dataset) {
    // Stored under the lower-case alias, so it wins over a table name of the same alias and
    // replaces an earlier dataset added under it.
    m_cache.insert(alias.toLower(), std::make_shared<Tdm4Dataset>(dataset));
}

ReportDataset* Tdm4ReportData::dataset(const QString& alias) {
    const QString key = alias.toLower();
    // One wrapper per alias for the whole run: every band and script that names frxCost shares its
    // eof state.
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return it->get();
    for (const NameMap& n : kNames) {
        if (key == QString::fromLatin1(n.report).toLower()) {
            data::Dataset* ds = m_dm.dataset(QLatin1String(n.module));
            // A name the data module lacks is not cached and is looked up again on each call.
            if (!ds)
                return nullptr;
            std::shared_ptr<ReportDataset> set;
            // key is already lower case, hence the comparison with "frxcost".
            if (key == QLatin1String("frxcost"))
                set = std::make_shared<CurrentRowDataset>(*ds);
            else
                set = std::make_shared<Tdm4Dataset>(*ds);
            m_cache.insert(key, set);
            return set.get();
        }
    }
    return nullptr;
}

} // namespace velta::report
