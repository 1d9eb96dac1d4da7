#pragma once

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace merko::bench {

// The application of the benchmark binary: it times every event it delivers on its own thread,
// so that a benchmark can read the longest single stretch of work the GUI thread did.
class TimingApplication : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;

    static TimingApplication *instance()
    {
        return static_cast<TimingApplication *>(QCoreApplication::instance());
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (QThread::currentThread() != thread())
            return QCoreApplication::notify(receiver, event);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMs();
        const bool result = QCoreApplication::notify(receiver, event);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        ++m_events;
        m_longestMs = std::max(m_longestMs, took.count());
        m_longestCpuMs = std::max(m_longestCpuMs, threadCpuMs() - cpuStart);
        return result;
    }

    // The longest event since the last reset, in milliseconds, and how many were delivered.
    double longestEventMs() const { return m_longestMs; }
    // The same in this thread's CPU time: what the event cost without the time the thread
    // waited for a core (the machine may be busy with other work).
    double longestEventCpuMs() const { return m_longestCpuMs; }
    long events() const { return m_events; }
    void resetTiming()
    {
        m_longestMs = 0;
        m_longestCpuMs = 0;
        m_events = 0;
    }

private:
    static double threadCpuMs()
    {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }

    double m_longestMs = 0;
    double m_longestCpuMs = 0;
    long m_events = 0;
};

} // namespace merko::bench
