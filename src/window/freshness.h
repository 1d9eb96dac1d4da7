#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace merko {

// How current the window's data is: when a reply was last processed, how many polls failed in
// a row since, and so whether the window is offline and when the next poll is due. The poll
// cycle reports to it; the status bar shows its text and band. Times are given, never read
// here, so tests choose them.
class Freshness
{
public:
    static constexpr int regularMs = 45000; // the regular poll period
    static constexpr int failuresOffline = 3; // polls failed in a row that make the window offline
    static constexpr qint64 silenceOfflineMs = 120000; // or this long without a processed reply
    static constexpr int maxRetryMs = 300000; // back-off never waits longer than this

    // The clock starts: the silence rule counts from here until the first processed reply.
    explicit Freshness(const QDateTime &start = {}) : m_since(start) { }

    // A reply was processed: the data is current and the window online again.
    void processed(const QDateTime &at);
    // A poll failed: its post failed, or its reply was empty or could not be read. `why` is
    // what the band says about it (empty: the server did not answer).
    void failed(const QString &why = {});

    bool offline(const QDateTime &now) const;
    int failuresInARow() const { return m_failures; }
    // The reason of the last failure, when it was a reply that could not be read.
    QString lastFailure() const { return m_why; }
    // When the last reply was processed; invalid before the first.
    QDateTime lastProcessed() const { return m_lastProcessed; }

    // "Обновлено 14:32" today, "Обновлено 12.12.2026 14:32" on an earlier day; empty before the
    // first processed reply.
    QString text(const QDateTime &now) const;
    // The band's text while offline.
    QString offlineText(const QDateTime &now) const;

    // The period of the poll timer: the regular one while online; offline it doubles with each
    // failure after the third, from the regular period up to maxRetryMs, so a dead server is
    // asked less and less often but never more often than usual.
    int pollInterval(const QDateTime &now) const;

    // True the first time a failure of this kind happens since the last processed reply: a
    // failure that repeats on every poll is told once, then the band carries it.
    bool firstTime(const QString &kind);
    // The user asked for an exchange (a sign-in, a refresh): its failure is told again.
    void userAsked() { m_told.clear(); }

private:
    QDateTime m_since;
    QDateTime m_lastProcessed;
    int m_failures = 0;
    QString m_why;
    QStringList m_told;
};

} // namespace merko
