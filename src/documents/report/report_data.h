#pragma once
// The datasets a report walks, by the names templates use (frxCost,
// frxCostSrv...). The engine only moves and reads them; a detail dataset
// follows its master by itself, as the data module's datasets do.
// MemoryDataset serves tests and the search list; Tdm4ReportData serves the
// program's live datasets.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace velta::data {
class Dataset;
class TDM4;
} // namespace velta::data

namespace velta::report {

class ReportDataset {
public:
    virtual ~ReportDataset() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual bool eof() const = 0;
    virtual bool bof() const = 0;
    virtual int recordCount() const = 0;
    virtual bool hasField(const QString& field) const = 0;
    // The current row's value; an invalid or null QVariant is NULL.
    virtual QVariant value(const QString& field) const = 0;
    virtual QStringList fieldNames() const = 0;
};

class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    // nullptr when the name means no dataset; names ignore case.
    virtual ReportDataset* dataset(const QString& alias) = 0;
};

// Rows in memory. A detail names its master and the field pairs that link
// them: it shows only the rows whose link fields equal the master's current row.
class MemoryDataset : public ReportDataset {
public:
    MemoryDataset(QStringList fields, std::vector<QVariantList> rows);
    void setMaster(MemoryDataset* master, const QStringList& masterFields, const QStringList& detailFields);

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    bool bof() const override;
    int recordCount() const override;
    bool hasField(const QString& field) const override;
    QVariant value(const QString& field) const override;
    QStringList fieldNames() const override { return m_fields; }

private:
    std::vector<int> visibleRows() const;
    int fieldIndex(const QString& field) const;

    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    MemoryDataset* m_master = nullptr;
    QStringList m_masterFields, m_detailFields;
    mutable QVariantList m_masterKey;   // the master row the position belongs to
    mutable std::vector<int> m_visible; // indices of the rows shown
    mutable bool m_synced = false;
    mutable int m_pos = 0;
    mutable bool m_eof = false, m_bof = true;
    void sync() const;
};

class MemoryDataSource : public ReportDataSource {
public:
    MemoryDataset& add(const QString& alias, QStringList fields, std::vector<QVariantList> rows);
    ReportDataset* dataset(const QString& alias) override;

private:
    std::vector<std::pair<QString, std::unique_ptr<MemoryDataset>>> m_sets;
};

// The data module's datasets by their report names. frxCost shows only the
// current estimate (the one being printed), so a master band over it prints
// that estimate once instead of walking every estimate; the others show all
// their rows and follow their masters.
class Tdm4ReportData : public ReportDataSource {
public:
    explicit Tdm4ReportData(data::TDM4& dm);
    ~Tdm4ReportData() override;
    ReportDataset* dataset(const QString& alias) override;
    // Another dataset under a report name (the search window's frxSelect).
    void addDataset(const QString& alias, data::Dataset& dataset);

    // The report names and the data module's datasets they show.
    static QStringList reportNames();

private:
    data::TDM4& m_dm;
    QHash<QString, std::shared_ptr<ReportDataset>> m_cache; // lower-case alias
};

} // namespace velta::report
