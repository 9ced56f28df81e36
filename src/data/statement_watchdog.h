#pragma once
// A time limit for the statements a script starts. The server runs a statement to its end however
// long it takes, so a script's endless SQL would hang the program: a watchdog thread calls the
// given cancel function when an armed period outlasts its limit, and again every little while
// until the period is disarmed (a cancel that arrives between two statements stops nothing).
//
// The cancel function runs on the watchdog's thread, only while a period is armed, and disarm()
// waits for it to return: what it cancels need only live as long as the armed period.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace velta::data {

class StatementWatchdog {
public:
    explicit StatementWatchdog(std::function<void()> cancel);
    ~StatementWatchdog();
    StatementWatchdog(const StatementWatchdog&) = delete;
    StatementWatchdog& operator=(const StatementWatchdog&) = delete;

    // Starts a period that may last limit; a period already armed is restarted.
    void arm(std::chrono::milliseconds limit);
    // Ends the period; true when its limit passed (and cancel was called).
    bool disarm();

private:
    void watch();

    std::function<void()> m_cancel;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_armed = false;
    bool m_expired = false;
    unsigned long long m_period = 0;
    std::chrono::steady_clock::time_point m_deadline;
    std::thread m_thread; // last: starts once the members above exist
};

} // namespace velta::data
