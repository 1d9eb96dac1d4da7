#include "net/poll_timer.h"

#include <QLoggingCategory>

// Failed polls are expected while offline: traced only when switched on.
Q_LOGGING_CATEGORY(lcPoll, "merko.net.poll", QtInfoMsg)

namespace merko {

PollTimer::PollTimer(QObject *parent, std::function<qint64()> clockMs)
    : QObject(parent), m_clockMs(std::move(clockMs))
{
    if (!m_clockMs) {
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        m_clockMs = [clock] { return clock->elapsed(); };
    }
    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PollTimer::tick);
}

void PollTimer::setInterval(int ms)
{
    if (ms < earlyFloor) {
        // Asked for a while after the last tick: a new start (a command), not a link of a chain.
        if (m_lastTickAt < 0 || m_clockMs() - m_lastTickAt >= earlyFloor)
            m_earlyTicks = 0;
        if (m_earlyTicks >= freeEarlyPolls) {
            qCDebug(lcPoll) << "early poll of" << ms << "ms held to" << earlyFloor << "ms after"
                            << m_earlyTicks << "in a row";
            ms = earlyFloor;
        }
    }
    if (ms == m_timer.interval())
        return;
    m_timer.setInterval(ms); // restarts a running timer
    if (m_timer.isActive())
        ++m_restarts;
}

void PollTimer::setEnabled(bool enabled)
{
    if (enabled == m_timer.isActive())
        return;
    if (enabled) {
        m_timer.start();
        ++m_restarts;
    } else {
        m_timer.stop();
    }
}

void PollTimer::tick()
{
    const int period = m_timer.interval();
    if (period < earlyFloor)
        ++m_earlyTicks;
    else if (period > earlyFloor)
        m_earlyTicks = 0; // a regular tick ends any chain
    m_lastTickAt = m_clockMs();
    emit timeout();
}

} // namespace merko
