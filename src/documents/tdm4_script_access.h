#pragma once
// The report scripts' data functions over the real data module: the one
// adapter between the scripts' by-name operations ("DM4.TbCost") and the
// Dataset that TDM4 finds by that name; QuerySQL goes to TDM4's free SQL
// runner. A failure of the data layer (an SQL text the
// database rejects, a move on a closed dataset, a value the column cannot
// take) comes back as a ScriptError carrying the data layer's message, so
// that the script shows it with its place and a script's try/except can
// handle it like any other fault.
//
// Every operation runs under the statement time limit of the working folder's velta.ini: a
// statement that outlasts it is cancelled and the operation fails with a message naming the limit.

#include "documents/script_data_access.h"

#include <memory>

namespace velta::data {
class Dataset;
class StatementWatchdog;
class TDM4;
} // namespace velta::data

namespace velta::documents {

class Tdm4ScriptAccess : public ScriptDataAccess {
public:
    // dm must outlive this object. The time limit is read from velta.ini here.
    explicit Tdm4ScriptAccess(data::TDM4& dm);
    ~Tdm4ScriptAccess() override;

    bool LocateData(const QString& name, const QString& field, const QVariant& value) override;
    bool FilterData(const QString& name, const QString& filter) override;
    bool QuerySQL(const QString& text) override;
    int RecordCount(const QString& name) override;
    bool DataNext(const QString& name) override;
    bool DataPrior(const QString& name) override;
    bool DataEof(const QString& name) override;
    bool DataBof(const QString& name) override;
    bool DataFirst(const QString& name) override;
    bool DataLast(const QString& name) override;
    QVariant GetValue(const QString& name, const QString& field) override;
    void SetValue(const QString& name, const QString& field, const QVariant& value) override;

private:
    data::Dataset* find(const QString& name) const;
    bool move(const QString& name, void (data::Dataset::*step)());
    // Runs one data-module operation under the time limit; what the data layer throws becomes the
    // script's own error with the same text.
    template <typename F> auto guarded(F&& operation) -> decltype(operation());

    data::TDM4& m_dm;
    int m_timeLimitSeconds;
    std::unique_ptr<data::StatementWatchdog> m_watchdog;
};

} // namespace velta::documents
