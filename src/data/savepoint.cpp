/*
 * Takes a named savepoint on construction when an executor is given. Destruction without release
 * rolls back, releases and runs the callback.
 */
#include "data/savepoint.h"

#include "data/dataset.h"

namespace velta::data {

Savepoint::Savepoint(SqlExecutor* executor) : m_executor(executor) {
    if (m_executor)
        m_name = m_executor->savepoint();
}

Savepoint::~Savepoint() {
    if (m_name.isEmpty())
        return;
    try {
        m_executor->rollbackToSavepoint(m_name);
        m_executor->releaseSavepoint(m_name);
        if (m_onRollback)
            m_onRollback();
    } catch (...) {
    }
}

void Savepoint::release() {
    if (m_name.isEmpty())
        return;
    // The name is cleared before releasing, so if the release throws, the destructor does not roll
    // back.
    const QString name = std::exchange(m_name, QString());
    m_executor->releaseSavepoint(name);
}

} // namespace velta::data
