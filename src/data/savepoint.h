#pragma once
// The guard of a command that changes several rows (a cascading delete, the Calculate command's
// writes): either all of its changes stay or none do.
//
//   Savepoint savepoint(database);
//   ... the changes ...
//   savepoint.release(); // the command completed: its changes stay
//
// A guard that goes out of scope unreleased (an exception on the way) rolls the transaction back
// to where it stood when the guard was made. The exception in flight is the error to report: a
// rollback that fails as well (a connection gone) is not allowed to replace it. An executor
// without savepoints makes the guard do nothing.

#include <functional>

#include <QString>

namespace velta::data {

class SqlExecutor;

class Savepoint {
public:
    explicit Savepoint(SqlExecutor* executor);
    explicit Savepoint(SqlExecutor& executor) : Savepoint(&executor) {}
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Keeps the changes; throws when the database refuses.
    void release();
    // Runs after a rollback, for whoever holds rows the rollback brought back or took away.
    void onRollback(std::function<void()> undo) { m_onRollback = std::move(undo); }

private:
    SqlExecutor* m_executor = nullptr;
    QString m_name; // empty: no savepoint (none taken, or released)
    std::function<void()> m_onRollback;
};

} // namespace velta::data
