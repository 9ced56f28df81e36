#include "data/statement_watchdog.h"

namespace velta::data {

namespace {
// How often a cancel is repeated while the cancelled statement has not ended yet.
constexpr std::chrono::milliseconds kRepeat{250};
} // namespace

StatementWatchdog::StatementWatchdog(std::function<void()> cancel)
    : m_cancel(std::move(cancel)), m_thread([this] { watch(); }) {}

StatementWatchdog::~StatementWatchdog() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void StatementWatchdog::arm(std::chrono::milliseconds limit) {
    {
        const std::lock_guard lock(m_mutex);
        m_armed = true;
        m_expired = false;
        ++m_period;
        m_deadline = std::chrono::steady_clock::now() + limit;
    }
    m_wake.notify_all();
}

bool StatementWatchdog::disarm() {
    bool expired = false;
    {
        const std::lock_guard lock(m_mutex);
        expired = m_expired;
        m_armed = false;
        m_expired = false;
        ++m_period;
    }
    m_wake.notify_all();
    return expired;
}

void StatementWatchdog::watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (!m_armed) {
            m_wake.wait(lock, [this] { return m_stop || m_armed; });
            continue;
        }
        const unsigned long long period = m_period;
        if (m_wake.wait_until(lock, m_deadline, [&] { return m_stop || m_period != period; }))
            continue;
        // Still the same period, past its deadline. The cancel runs under the lock, so the period
        // cannot end (and its connections go) while it runs.
        m_expired = true;
        m_cancel();
        m_deadline = std::chrono::steady_clock::now() + kRepeat;
    }
}

} // namespace velta::data
