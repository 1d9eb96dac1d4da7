#pragma once

#include <QObject>
#include <QTimer>

namespace merko {

// The poll timer. Setting a different interval restarts the period from that moment;
// setting the same interval, or enabling it while enabled, changes nothing.
class PollTimer : public QObject
{
    Q_OBJECT
public:
    explicit PollTimer(QObject *parent = nullptr);

    int interval() const { return m_timer.interval(); }
    void setInterval(int ms);
    bool isEnabled() const { return m_timer.isActive(); }
    void setEnabled(bool enabled);
    // How many times the period was (re)started: lets tests see a restart without waiting.
    int restarts() const { return m_restarts; }

signals:
    void timeout();

private:
    QTimer m_timer;
    int m_restarts = 0;
};

} // namespace merko
