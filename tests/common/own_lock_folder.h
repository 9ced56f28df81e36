#pragma once
// A process a test kills may die holding a mutex in the database engine's shared lock files, and
// every later process using the same lock folder would then wait for it forever. So each process a
// test may kill gets a lock folder of its own that nothing else ever uses. Such a test must not
// hold the same database open while the process runs: with two lock folders the two would not see
// each other's locks.

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace velta::test {

inline void useOwnLockFolder(QProcessEnvironment& env) {
    static QTemporaryDir base;
    static int next = 0;
    const QString folder = QDir(base.path()).filePath(QStringLiteral("firebird-lock-%1").arg(++next));
    QDir().mkpath(folder);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), folder);
}

} // namespace velta::test
