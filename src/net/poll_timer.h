#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

#include <functional>

// Polls and other background requests: failures and skipped ticks, off by default.
Q_DECLARE_LOGGING_CATEGORY(lcPoll)

namespace merko {

// The poll timer. Setting a different interval restarts the period from that moment;
// setting the same interval, or enabling it while enabled, changes nothing.
//
// Early polls (a period shorter than `earlyFloor`) that follow each other as a chain, each
// asked for within `earlyFloor` of the tick before it, keep their short period only for the
// first `freeEarlyPolls` of them; after that an early interval is raised to `earlyFloor` until
// a regular tick (a period longer than `earlyFloor`) has happened. A server that answers every
// refresh with a new customer checksum would otherwise drive polls every few milliseconds for
// good. A sign-in or a command followed by a refresh and a reloaded record stays within the
// free ones.
class PollTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int freeEarlyPolls = 3;
    static constexpr int earlyFloor = 1000;

    // `clockMs` tells the time in milliseconds; tests give their own.
    explicit PollTimer(QObject *parent = nullptr, std::function<qint64()> clockMs = {});

    int interval() const { return m_timer.interval(); }
    void setInterval(int ms);
    bool isEnabled() const { return m_timer.isActive(); }
    void setEnabled(bool enabled);
    // How many times the period was (re)started: lets tests see a restart without waiting.
    int restarts() const { return m_restarts; }

    // The end of a period: emits timeout(). The timer calls it; tests call it to fire a tick
    // without waiting.
    void tick();

signals:
    void timeout();

private:
    QTimer m_timer;
    int m_restarts = 0;
    std::function<qint64()> m_clockMs;
    int m_earlyTicks = 0; // early polls in the current chain
    qint64 m_lastTickAt = -1; // clock reading of the last tick, -1 before the first
};

} // namespace merko
