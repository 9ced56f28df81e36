#pragma once
// Reading set-query results by column name, for the loaders of the calculation. Names are the
// string literals of the loaders; each is resolved to its column once per query, not once per
// row, because a catalogue read walks tens of thousands of rows.

#include "data/dataset.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <unordered_map>

namespace velta::calc::sql {

// The columns of one result; lookups are remembered by the literal's address.
class Columns {
public:
    explicit Columns(const data::QueryResult& result) {
        for (int i = 0; i < int(result.columns.size()); ++i)
            m_byName.insert(result.columns[i].name, i);
    }
    // The column's position, or -1 when the result has no such column.
    int find(const char* name) const {
        const auto known = m_byPointer.find(name);
        if (known != m_byPointer.end())
            return known->second;
        const int i = m_byName.value(QString::fromLatin1(name), -1);
        m_byPointer.emplace(name, i);
        return i;
    }

private:
    QHash<QString, int> m_byName;
    mutable std::unordered_map<const char*, int> m_byPointer;
};

// One result row; a missing column reads as NULL, and NULL as an empty optional.
class Row {
public:
    Row(const Columns& columns, const QVector<QVariant>& values) : m_columns(columns), m_values(values) {}

    QVariant value(const char* name) const {
        const int i = m_columns.find(name);
        return i < 0 ? QVariant() : m_values[i];
    }
    int integer(const char* name) const { return value(name).toInt(); }
    QString text(const char* name) const { return value(name).toString(); }
    std::optional<int> optInt(const char* name) const {
        const QVariant v = value(name);
        return v.isNull() ? std::nullopt : std::optional(v.toInt());
    }
    std::optional<double> optDouble(const char* name) const {
        const QVariant v = value(name);
        return v.isNull() ? std::nullopt : std::optional(v.toDouble());
    }

private:
    const Columns& m_columns;
    const QVector<QVariant>& m_values;
};

// Runs sql and hands every row to f.
template <typename F>
void forEachRow(data::SqlExecutor& db, const QString& sql, const QVariantMap& params, F f) {
    const data::QueryResult r = db.run(sql, params);
    const Columns columns(r);
    for (const auto& values : r.rows)
        f(Row(columns, values));
}

} // namespace velta::calc::sql
