/*
 * Wraps one engine transaction handle that a single Transaction object can start again and again.
 * start() asks the connection's attachment for a transaction using a fixed parameter block.
 * commit() and rollback() drop the handle so that isActive() turns false and start() may run
 * again, while the retaining variants keep it. Savepoint commands run as SQL through the
 * connection on this same transaction.
 */
#include "data/fb/transaction.h"

#include "data/fb/client.h"
#include "data/fb/connection.h"

#include <ibase.h>

namespace velta::data::fb {

using namespace detail;

namespace {
// Doubles every embedded double quote and wraps the result in double quotes, so a"b becomes "a""b"
// and can never end the identifier early.
QString quoted(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}
} // namespace

Transaction::Transaction(Connection& connection) : m_connection(&connection) {}

Transaction::~Transaction() {
    if (!m_transaction)
        return;
    // The destructor must not throw, so it uses a status it checks by hand instead of the throwing
    // call() wrapper.
    Firebird::CheckStatusWrapper status(master()->getStatus());
    m_transaction->rollback(&status);
    if (!(status.getState() & Firebird::IStatus::STATE_ERRORS))
        m_transaction.forget(); // ended by the engine; otherwise the handle lets go of it
    status.dispose();
}

Firebird::ITransaction* Transaction::handle() const {
    if (!m_transaction)
        throw Error(QStringLiteral("Транзакція не розпочата"));
    return m_transaction.get();
}

// Starting twice is refused, so a running transaction is never overwritten and lost.
void Transaction::start() {
    if (m_transaction)
        throw Error(QStringLiteral("Транзакція вже розпочата"));
    Firebird::IAttachment* a = m_connection->handle();
    if (!a)
        throw Error(QStringLiteral("База даних не відкрита"));
    // The block is four bytes long; sizeof tpb passes that count along with it.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_nowait, isc_tpb_concurrency};
    m_transaction.reset(
        call([&](Firebird::ThrowStatusWrapper* st) { return a->startTransaction(st, sizeof tpb, tpb); }));
}

void Transaction::commit() {
    Firebird::ITransaction* t = handle();
    call([&](Firebird::ThrowStatusWrapper* st) { t->commit(st); });
    // The engine has already ended the transaction, so the handle is dropped rather than rolled
    // back later by the destructor.
    m_transaction.forget();
}

void Transaction::commitRetaining() {
    Firebird::ITransaction* t = handle();
    // The handle is kept, so the object stays active and statements bound to it keep working.
    call([&](Firebird::ThrowStatusWrapper* st) { t->commitRetaining(st); });
}

void Transaction::rollback() {
    Firebird::ITransaction* t = handle();
    call([&](Firebird::ThrowStatusWrapper* st) { t->rollback(st); });
    m_transaction.forget();
}

void Transaction::rollbackRetaining() {
    Firebird::ITransaction* t = handle();
    call([&](Firebird::ThrowStatusWrapper* st) { t->rollbackRetaining(st); });
}

void Transaction::savepoint(const QString& name) {
    // Runs on this transaction, which handle() requires to be active.
    m_connection->execute(*this, QStringLiteral("Savepoint ") + quoted(name));
}

void Transaction::rollbackToSavepoint(const QString& name) {
    m_connection->execute(*this, QStringLiteral("Rollback To Savepoint ") + quoted(name));
}

void Transaction::releaseSavepoint(const QString& name) {
    m_connection->execute(*this, QStringLiteral("Release Savepoint ") + quoted(name));
}

} // namespace velta::data::fb
