#pragma once
// The estimate store over the estimates database. One estimate is read in
// five set queries (header, collections, sections, then the parameter values
// and value lines of all its sections); a save writes the changed rows with
// prepared statements inside one savepoint, so a failure anywhere leaves the
// database as it was, and commits the estimates database afterwards (a hard
// commit and at once a new transaction, so the datasets keep their rows).

#include "calc/estimate_store.h"

#include <QHash>
#include <QString>

#include <QVariantList>

#include <map>
#include <memory>
#include <vector>

namespace velta::data {
class Database;
namespace fb {
class Statement;
}
} // namespace velta::data

namespace velta::calc {

class SqlEstimateStore : public EstimateStore {
public:
    // commit: commit the estimates database after every successful save (the
    // program's rule after a completed command). Off only where a caller
    // commits itself.
    explicit SqlEstimateStore(data::Database& estimates, bool commit = true);
    ~SqlEstimateStore() override;

    std::optional<Estimate> load(int idCost) override;
    // Works on a copy: on an error the database is rolled back to the
    // savepoint, the estimate handed in is left untouched and the error is
    // thrown on.
    void save(Estimate& estimate) override;

    // The value-line rows the last save inserted, updated and deleted (lines
    // equal to their stored rows are left alone and counted nowhere).
    struct ValueWrites {
        int inserted = 0;
        int updated = 0;
        int deleted = 0;
    };
    const ValueWrites& lastValueWrites() const { return m_writes; }

    // Keys of every estimate, ascending.
    std::vector<int> estimateKeys();

private:
    data::fb::Statement& statement(const QString& sql);
    void write(Estimate& estimate, std::map<int, std::vector<QVariantList>>& stored);
    std::map<int, std::vector<QVariantList>> storedValueLines(const Estimate& estimate);

    data::Database& m_db;
    bool m_commit;
    ValueWrites m_writes;
    // The stored value lines of the estimate loaded last, by section, each in key order (the key,
    // then the written columns), kept up to date by its saves: the save of a calculation writes
    // over them without reading them a second time. Only the store writes them between its load
    // and its save (one transaction, one thread), so they are what the database holds.
    int m_linesOf = 0;
    std::map<int, std::vector<QVariantList>> m_lines;
    QHash<QString, std::shared_ptr<data::fb::Statement>> m_statements;
};

} // namespace velta::calc
