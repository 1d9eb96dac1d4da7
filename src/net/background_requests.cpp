#include "net/background_requests.h"

#include <QLoggingCategory>
#include <QMutexLocker>

#include <exception>

namespace merko {

namespace {

Q_LOGGING_CATEGORY(lcRequests, "merko.net.requests", QtInfoMsg)

// Bounded polls plus a few instrument requests and an upload: more would only wait for a
// thread behind posts that hang.
constexpr int kBackgroundThreads = 8;
// Commands post one at a time; the second thread covers a command started from a box that a
// command's own reply opened.
constexpr int kCommandThreads = 2;

PostResult abandonedResult()
{
    PostResult r;
    r.failure = QStringLiteral("abandoned");
    return r;
}

// Runs a post on a pool thread, where an exception would end the process: whatever it throws
// makes it a failed post.
PostResult runPost(const BackgroundRequests::Post &post, Transport &transport)
{
    PostResult r;
    try {
        return post(transport);
    } catch (const std::exception &e) {
        r.failure = QStringLiteral("post threw: %1").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        r.failure = QStringLiteral("post threw");
    }
    qCWarning(lcRequests).noquote() << r.failure;
    return r;
}

} // namespace

BackgroundRequests::BackgroundRequests()
{
    m_background.setMaxThreadCount(kBackgroundThreads);
    m_commands.setMaxThreadCount(kCommandThreads);
}

BackgroundRequests::~BackgroundRequests()
{
    abandon();
    waitForDone();
}

bool BackgroundRequests::canStart(Kind kind) const
{
    QMutexLocker lock(&m_mutex);
    return !m_abandoned && (kind != Kind::Poll || m_inFlight[int(Kind::Poll)] < maxPollsInFlight);
}

bool BackgroundRequests::start(Kind kind, std::shared_ptr<Transport> transport, Post post, Done done)
{
    if (!canStart(kind))
        return false;
    launch(m_background, int(kind), std::move(transport), std::move(post), std::move(done));
    return true;
}

void BackgroundRequests::startCommand(std::shared_ptr<Transport> transport, Post post, Done done)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_abandoned) {
            lock.unlock();
            done(abandonedResult());
            return;
        }
    }
    launch(m_commands, kCommandCounter, std::move(transport), std::move(post), std::move(done));
}

void BackgroundRequests::launch(
    QThreadPool &pool, int counter, std::shared_ptr<Transport> transport, Post post, Done done)
{
    {
        QMutexLocker lock(&m_mutex);
        ++m_inFlight[counter];
        m_transports.append(transport);
    }
    pool.start(
        [this, counter, transport = std::move(transport), post = std::move(post), done = std::move(done)] {
            PostResult result = runPost(post, *transport);
            {
                QMutexLocker lock(&m_mutex);
                --m_inFlight[counter];
                m_transports.removeOne(transport);
            }
            // The hand-over prepares a reply here; if that throws, the reply is dropped as a
            // failed post would be.
            try {
                done(std::move(result));
            } catch (const std::exception &e) {
                qCWarning(lcRequests).noquote() << "reply dropped:" << e.what();
            } catch (...) {
                qCWarning(lcRequests).noquote() << "reply dropped";
            }
        });
}

int BackgroundRequests::inFlight(Kind kind) const
{
    QMutexLocker lock(&m_mutex);
    return m_inFlight[int(kind)];
}

void BackgroundRequests::abandon()
{
    QMutexLocker lock(&m_mutex);
    m_abandoned = true;
    for (const std::shared_ptr<Transport> &transport : std::as_const(m_transports))
        transport->abandon();
}

bool BackgroundRequests::abandoned() const
{
    QMutexLocker lock(&m_mutex);
    return m_abandoned;
}

bool BackgroundRequests::waitForDone(int msecs)
{
    const bool background = m_background.waitForDone(msecs);
    const bool commands = m_commands.waitForDone(msecs);
    return background && commands;
}

} // namespace merko
