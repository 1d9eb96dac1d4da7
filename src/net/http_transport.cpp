// The real transport: one HTTP/1.0 POST per call over a fresh TCP connection, with Boost.Beast
// writing the header fields in exactly the order the server script expects.

#include "net/form_encoding.h"
#include "net/freed_memory.h"
#include "net/http_reply.h"
#include "net/multipart_form.h"
#include "net/transport.h"

#include <QLoggingCategory>
#include <QUrl>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace merko {

namespace {

Q_LOGGING_CATEGORY(lcNet, "merko.net", QtInfoMsg)

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr const char *kAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

std::string toStd(const QByteArray &bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Where one post goes, taken apart once when the transport is made.
struct Endpoint
{
    bool valid = false;
    QString problem;
    std::string host; // for name lookup (IPv6 without brackets)
    std::string service; // port number
    std::string hostHeader; // host[:port] as the URL gives it
    std::string target; // path and query
};

Endpoint parseUrl(const QString &urlText)
{
    Endpoint ep;
    const QUrl url(urlText, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty()) {
        ep.problem = QStringLiteral("unsupported server URL");
        return ep;
    }
    const QString host = url.host(QUrl::FullyEncoded);
    const int port = url.port();
    ep.host = host.toStdString();
    ep.service = std::to_string(port < 0 ? 80 : port);
    ep.hostHeader = (host.contains(u':') ? "[" + ep.host + "]" : ep.host);
    if (port >= 0)
        ep.hostHeader += ":" + std::to_string(port);
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    ep.target = toStd(target);
    ep.valid = true;
    return ep;
}

// The exchanges in flight on one transport, so that abandon() can stop them from any thread.
class InFlight
{
public:
    // False once the transport is abandoned: the exchange must not start.
    bool enter(asio::io_context *ioc)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_abandoned)
            return false;
        m_running.push_back(ioc);
        return true;
    }
    void leave(asio::io_context *ioc)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running.erase(std::find(m_running.begin(), m_running.end(), ioc));
    }
    void abandon()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_abandoned = true;
        for (asio::io_context *ioc : m_running)
            ioc->stop(); // run() returns at once; the exchange closes its socket itself
    }
    bool abandoned() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_abandoned;
    }

private:
    mutable std::mutex m_mutex;
    bool m_abandoned = false;
    std::vector<asio::io_context *> m_running;
};

// A name lookup on a thread of its own. getaddrinfo cannot be interrupted, and Asio's own
// asynchronous resolver joins its lookup thread when the io_context goes away, so a hanging
// lookup would hold the post past any deadline. Here the exchange stops waiting at its deadline
// and the lookup thread, which owns everything it touches, finishes on its own.
class Lookup
{
public:
    using Handler = std::function<void(const beast::error_code &, const tcp::resolver::results_type &)>;

    // `handler` runs on `ioc` when the lookup ends, unless cancel() came first.
    static std::shared_ptr<Lookup> start(
        asio::io_context &ioc, std::string host, std::string service, Handler handler)
    {
        auto lookup = std::make_shared<Lookup>();
        lookup->m_waiter = &ioc;
        std::thread([lookup, host = std::move(host), service = std::move(service),
                        handler = std::move(handler)] {
            asio::io_context own;
            tcp::resolver resolver(own);
            beast::error_code ec;
            tcp::resolver::results_type results = resolver.resolve(host, service, ec);
            std::lock_guard<std::mutex> lock(lookup->m_mutex);
            if (lookup->m_waiter)
                asio::post(*lookup->m_waiter, [handler, ec, results] { handler(ec, results); });
        }).detach();
        return lookup;
    }

    // After this the lookup posts nothing; the io_context may go away.
    void cancel()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waiter = nullptr;
    }

private:
    std::mutex m_mutex;
    asio::io_context *m_waiter = nullptr;
};

// One exchange on its own io_context: look the name up and connect within the connect time-out,
// write, and read the reply within what is left of the total time-out. Nothing the exchange
// owns outlives the call.
class Exchange
{
public:
    Exchange(const Endpoint &endpoint, Timeouts timeouts, InFlight &inFlight)
        : m_endpoint(endpoint)
        , m_timeouts(timeouts)
        , m_inFlight(inFlight)
        , m_lookupTimer(m_ioc)
        , m_stream(m_ioc)
    { }

    PostResult run(http::request<http::string_body> &request)
    {
        if (!m_inFlight.enter(&m_ioc))
            return failed(QStringLiteral("abandoned"));
        // Whatever a handler throws ends the exchange as a failure; the cleanup below runs all
        // the same, and the io_context drops the handlers still pending when it goes.
        QString thrown;
        try {
            start(request);
            m_ioc.run();
        } catch (const std::exception &e) {
            thrown = QString::fromLocal8Bit(e.what());
        } catch (...) {
            thrown = QStringLiteral("unknown exception");
        }
        if (m_lookup)
            m_lookup->cancel();
        m_inFlight.leave(&m_ioc);

        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        m_stream.socket().close(ignored);

        if (!thrown.isEmpty())
            return failed(QStringLiteral("exchange: %1").arg(thrown));
        if (m_inFlight.abandoned() && !m_complete)
            return failed(QStringLiteral("abandoned"));
        if (m_error)
            return failed(exchangeFailure(m_stage, m_error));
        PostResult result = m_reply.takeResult();
        if (!result.ok)
            return failed(result.failure);
        return result;
    }

    std::uint64_t bytesRead() const { return m_reply.received(); }

private:
    void start(http::request<http::string_body> &request)
    {
        const Clock::time_point deadline = Clock::now() + m_timeouts.total;
        const Clock::time_point connectBy = std::min(deadline, Clock::now() + m_timeouts.connect);

        m_lookupTimer.expires_at(connectBy);
        m_lookupTimer.async_wait([this](const beast::error_code &e) {
            if (e == asio::error::operation_aborted || m_resolved)
                return;
            fail("resolve", beast::error::timeout);
            m_lookup->cancel();
        });
        m_lookup = Lookup::start(m_ioc, m_endpoint.host, m_endpoint.service,
            [this, &request, connectBy, deadline](
                const beast::error_code &e, const tcp::resolver::results_type &addresses) {
                if (m_error) // the lookup came after its deadline
                    return;
                m_resolved = true;
                m_lookupTimer.cancel();
                if (e)
                    return fail("resolve", e);
                connect(addresses, request, connectBy, deadline);
            });
    }

    void fail(const char *stage, const beast::error_code &e)
    {
        m_error = e;
        m_stage = stage;
    }

    void connect(const tcp::resolver::results_type &addresses, http::request<http::string_body> &request,
        Clock::time_point connectBy, Clock::time_point deadline)
    {
        m_stream.expires_at(connectBy);
        m_stream.async_connect(
            addresses, [this, &request, deadline](beast::error_code e, const tcp::endpoint &) {
                if (e)
                    return fail("connect", e);
                m_stream.expires_at(deadline);
                http::async_write(m_stream, request, [this](beast::error_code e2, std::size_t) {
                    if (e2)
                        return fail("write", e2);
                    readReply();
                });
            });
    }

    // Reads what the socket has into the reply reader until the reply is whole, broken or
    // beyond the cap; the reader decides, so the bytes read are bounded whatever they hold.
    void readReply()
    {
        m_stream.async_read_some(m_reply.prepare(), [this](beast::error_code e, std::size_t n) {
            if (e && e != asio::error::eof)
                return fail("read", e);
            ReplyReader::Step step = n > 0 ? m_reply.commit(n) : ReplyReader::Step::NeedMore;
            if (e && step == ReplyReader::Step::NeedMore)
                step = m_reply.finish();
            if (step == ReplyReader::Step::NeedMore)
                return readReply();
            m_complete = true; // whole, refused by its status, or broken: the reader says which
        });
    }

    PostResult failed(const QString &reason) const
    {
        qCDebug(lcNet).noquote() << "post to" << QString::fromStdString(m_endpoint.hostHeader)
                                 << "failed:" << reason;
        PostResult result;
        result.failure = reason;
        return result;
    }

    const Endpoint &m_endpoint;
    Timeouts m_timeouts;
    InFlight &m_inFlight;
    asio::io_context m_ioc;
    asio::steady_timer m_lookupTimer;
    std::shared_ptr<Lookup> m_lookup;
    beast::tcp_stream m_stream;
    ReplyReader m_reply;
    beast::error_code m_error;
    const char *m_stage = "";
    bool m_resolved = false;
    bool m_complete = false;
};

class HttpTransport final : public Transport
{
public:
    HttpTransport(const QString &url, const QString &userAgent, Timeouts timeouts, LocalClock clock)
        : m_endpoint(parseUrl(url))
        , m_userAgent(toStd(userAgent.toUtf8()))
        , m_timeouts(timeouts)
        , m_clock(std::move(clock))
    {
        if (!m_endpoint.valid)
            qCWarning(lcNet).noquote() << "cannot post to" << url << ":" << m_endpoint.problem;
    }

    PostResult post(const QStringList &lines) override
    {
        return guarded([&] { return send("application/x-www-form-urlencoded", encodeForm(lines)); });
    }

    PostResult postMultipart(const QStringList &fields, const FilePart &file) override
    {
        return guarded([&] {
            const QByteArray boundary = multipartBoundary(m_clock ? m_clock() : QDateTime::currentDateTime());
            return send("multipart/form-data; boundary=" + boundary, multipartBody(boundary, fields, file));
        });
    }

private:
    // A post that throws (memory for a large reply, say) is a failed post like any other.
    template<typename Post> PostResult guarded(Post &&post)
    {
        try {
            return post();
        } catch (const std::exception &e) {
            return thrownFailure(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            return thrownFailure(QStringLiteral("unknown exception"));
        }
    }

    PostResult thrownFailure(const QString &what) const
    {
        qCDebug(lcNet).noquote() << "post to" << QString::fromStdString(m_endpoint.hostHeader)
                                 << "failed:" << what;
        PostResult result;
        result.failure = QStringLiteral("post: %1").arg(what);
        return result;
    }

    PostResult send(const QByteArray &contentType, const QByteArray &body)
    {
        if (!m_endpoint.valid) {
            PostResult result;
            result.failure = m_endpoint.problem;
            return result;
        }
        // The server script reads these six fields in this order; Beast writes fields in the
        // order they are set and adds none of its own as long as prepare_payload is not called.
        http::request<http::string_body> request {http::verb::post, m_endpoint.target, 10};
        request.set(http::field::connection, "keep-alive");
        request.set(http::field::content_type, toStd(contentType));
        request.set(http::field::content_length, std::to_string(body.size()));
        request.set(http::field::host, m_endpoint.hostHeader);
        request.set(http::field::accept, kAccept);
        request.set(http::field::user_agent, m_userAgent);
        request.body() = toStd(body);

        PostResult result;
        std::uint64_t read = 0;
        {
            Exchange exchange(m_endpoint, m_timeouts, m_inFlight);
            result = exchange.run(request);
            read = exchange.bytesRead();
        }
        if (!result.ok && read >= largeReplyBytes) // the bytes read are gone with the exchange
            giveBackFreedMemory();
        return result;
    }

public:
    void abandon() override { m_inFlight.abandon(); }

private:
    const Endpoint m_endpoint;
    const std::string m_userAgent;
    const Timeouts m_timeouts;
    const LocalClock m_clock;
    InFlight m_inFlight;
};

} // namespace

std::shared_ptr<Transport> makeHttpTransport(
    const QString &url, const QString &userAgent, Timeouts timeouts, LocalClock clock)
{
    keepLargeBlocksOutOfTheHeap();
    return std::make_shared<HttpTransport>(url, userAgent, timeouts, std::move(clock));
}

} // namespace merko
