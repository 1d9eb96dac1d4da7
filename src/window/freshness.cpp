/*
 * Records the outcome of each poll and derives the offline state, the texts and the poll delay
 * from it. A processed reply clears the failures and restarts the silence clock. No timer runs
 * here, so silence shows only when a caller asks with a later time.
 */
#include "window/freshness.h"

#include <algorithm>

namespace merko {

void Freshness::processed(const QDateTime &at)
{
    m_lastProcessed = at;
    m_since = at;
    m_failures = 0;
    m_why.clear();
    m_told.clear();
}

void Freshness::failed(const QString &why)
{
    ++m_failures;
    m_why = why;
}

bool Freshness::offline(const QDateTime &now) const
{
    if (m_failures >= failuresOffline)
        return true;
    // An invalid m_since switches the silence rule off, leaving the failure count alone to decide.
    return m_since.isValid() && now.isValid() && m_since.msecsTo(now) >= silenceOfflineMs;
}

QString Freshness::text(const QDateTime &now) const
{
    if (!m_lastProcessed.isValid())
        return {};
    const QString time = m_lastProcessed.toString(QStringLiteral("HH:mm"));
    if (m_lastProcessed.date() == now.date())
        return QStringLiteral("Обновлено ") + time;
    return QStringLiteral("Обновлено ") + m_lastProcessed.toString(QStringLiteral("dd.MM.yyyy")) + u' '
        + time;
}

QString Freshness::offlineText(const QDateTime &now) const
{
    QString text = m_why.isEmpty() ? QStringLiteral("Нет связи с сервером.")
                                   : QStringLiteral("Сервер присылает данные, которые не удаётся прочитать.");
    text += m_lastProcessed.isValid() ? QStringLiteral(" На экране данные, полученные ранее.")
                                      : QStringLiteral(" Данные ещё не получены.");
    text += QStringLiteral(" Следующая попытка через %1 с.").arg(pollInterval(now) / 1000);
    return text;
}

int Freshness::pollInterval(const QDateTime &now) const
{
    if (!offline(now))
        return regularMs;
    // The third failure in a row waits the regular period, each one after it twice as long.
    const int doublings = std::clamp(m_failures - failuresOffline, 0, 8);
    // Failures 3, 4, 5 and 6 give 45, 90, 180 and 300 s, the last capped from 360. Silence can
    // lead here with fewer than three failures; the clamp then keeps the shift from going
    // negative.
    return int(std::min<qint64>(qint64(regularMs) << doublings, maxRetryMs));
}

bool Freshness::firstTime(const QString &kind)
{
    if (m_told.contains(kind))
        return false;
    m_told.append(kind);
    return true;
}

} // namespace merko
