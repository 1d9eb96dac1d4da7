#include "net/poll_timer.h"

namespace merko {

PollTimer::PollTimer(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PollTimer::timeout);
}

void PollTimer::setInterval(int ms)
{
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

} // namespace merko
