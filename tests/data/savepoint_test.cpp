// The savepoint guard of commands that change several rows: on a real database, and with an
// executor that records what it is asked (and can be told to fail its rollback).

#include "common/db_fixture.h"
#include "data/database.h"
#include "data/savepoint.h"

#include <gtest/gtest.h>

#include <stdexcept>

using velta::data::Database;
using velta::data::QueryResult;
using velta::data::Savepoint;
using velta::data::SqlExecutor;

namespace {

// Test double that logs savepoint, rollback and release calls in order and always names its
// savepoint "S1". Setting failRollback makes the rollback throw after it is logged. run and
// nextValue do nothing.
class RecordingExecutor : public SqlExecutor {
public:
    QueryResult run(const QString&, const QVariantMap&) override { return {}; }
    qint64 nextValue(const QString&) override { return 0; }
    QString savepoint() override {
        calls << QStringLiteral("savepoint");
        return QStringLiteral("S1");
    }
    void rollbackToSavepoint(const QString& name) override {
        calls << QStringLiteral("rollback ") + name;
        if (failRollback)
            throw std::runtime_error("connection lost");
    }
    void releaseSavepoint(const QString& name) override { calls << QStringLiteral("release ") + name; }

    QStringList calls;
    bool failRollback = false;
};

// Reads the first cell of the first row, which relies on Count(*) always returning one row.
int costRows(Database& db) {
    return db.run(QStringLiteral(R"(Select Count(*) From "Cost")"), {}).rows.front().front().toInt();
}

void addCost(Database& db, int id) {
    db.run(QStringLiteral(R"(Insert Into "Cost" ("ID_Cost", "Cost_Number") Values (:ID, 'N'))"),
           {{"ID", id}});
}

} // namespace

TEST(Savepoint, ReleasedKeepsTheChangesAndAnExceptionTakesThemBack) {
    velta::test::DbFolder folder;
    ASSERT_TRUE(folder.isValid());
    Database db(folder.estimatesPath(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    addCost(db, 1);
    {
        // Released before leaving its scope, so rows 2 and 3 stay: with row 1 the table holds 3
        // rows.
        Savepoint savepoint(db);
        addCost(db, 2);
        addCost(db, 3);
        savepoint.release();
    }
    EXPECT_EQ(costRows(db), 3);

    bool undone = false;
    try {
        Savepoint savepoint(db);
        savepoint.onRollback([&] { undone = true; });
        addCost(db, 4);
        // The duplicate key throws, so release is never reached. Leaving the scope unreleased
        // rolls back to the savepoint, which removes the first row 4 and runs the onRollback
        // callback.
        addCost(db, 4); // the key is taken: the command fails half-way
        savepoint.release();
        FAIL() << "the second insert went through";
    } catch (const std::exception&) {
    }
    EXPECT_TRUE(undone);
    EXPECT_EQ(costRows(db), 3) << "the first row of the failed command stayed";
    // The rows before the command are still there to commit.
    db.commit();
    EXPECT_EQ(costRows(db), 3);
}

TEST(Savepoint, AFailedRollbackDoesNotHideTheErrorAndNoExecutorDoesNothing) {
    RecordingExecutor executor;
    executor.failRollback = true;
    bool undone = false;
    try {
        Savepoint savepoint(executor);
        savepoint.onRollback([&] { undone = true; });
        // The savepoint is left unreleased by this exception. The recorded rollback throws, yet
        // the command's own error must be the one that reaches the catch.
        throw std::invalid_argument("the command's own error");
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "the command's own error");
    }
    EXPECT_EQ(executor.calls, QStringList({QStringLiteral("savepoint"), QStringLiteral("rollback S1")}));
    // The callback runs only after a rollback that succeeded.
    EXPECT_FALSE(undone) << "the caches re-read as if the rollback had worked";

    executor.calls.clear();
    {
        Savepoint savepoint(executor);
        savepoint.release();
        // The log must show a single release, so a second call does nothing.
        savepoint.release(); // once is enough
    }
    EXPECT_EQ(executor.calls, QStringList({QStringLiteral("savepoint"), QStringLiteral("release S1")}));

    // With no executor, the savepoint makes no calls, and release must not throw.
    Savepoint none(nullptr);
    EXPECT_NO_THROW(none.release());
}
