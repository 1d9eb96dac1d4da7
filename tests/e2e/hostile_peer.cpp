/*
 * Serves scripted HTTP replies, good or broken, from a thread of its own. Each accepted socket
 * becomes a `Connection` that reads the head, then the body, asks `answerFor` what to do and
 * delivers the answer in the chosen way. All socket work runs as asynchronous handlers on that one
 * thread, and a connection lives as long as some pending handler holds a shared pointer to it. The
 * script and the request log are shared with the test's thread and guarded by a mutex.
 */
#include "hostile_peer.h"

#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <cctype>

namespace merko::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

std::size_t contentLength(const std::string &head)
{
    // Field names may come in any case, so the search runs on a lower-case copy. Its offsets fit
    // the original as well. The line break in the key keeps the name from matching in the middle
    // of a line.
    std::string lower(head);
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const std::string key = "\r\ncontent-length:";
    const std::size_t at = lower.find(key);
    return at == std::string::npos ? 0 : std::stoul(head.substr(at + key.size()));
}

// The value of one field of a URL-encoded form, as sent.
std::string field(const std::string &form, const std::string &name)
{
    std::size_t at = 0;
    while (at < form.size()) {
        // The last pair has no "&" after it, and the minimum turns "not found" into the end of the
        // form. In "mob=4&comm=18" the second pair starts at 6 and ends at 13, which leaves two
        // characters, "18".
        const std::size_t end = std::min(form.find('&', at), form.size());
        if (form.compare(at, name.size() + 1, name + '=') == 0)
            return form.substr(at + name.size() + 1, end - at - name.size() - 1);
        at = end + 1;
    }
    return {};
}

} // namespace

// One connection: reads one request, then answers it as the script said.
class HostilePeer::Connection : public std::enable_shared_from_this<Connection>
{
public:
    // The timer takes its executor from `m_socket`, which works because the socket is declared,
    // and so initialised, before it.
    Connection(HostilePeer &peer, tcp::socket socket)
        : m_peer(peer), m_socket(std::move(socket)), m_timer(m_socket.get_executor())
    { }

    void start()
    {
        auto self = shared_from_this();
        // This read may fetch bytes beyond the empty line, so part of the body, or all of it, can
        // already be in `m_in`. `headEnd` marks where the body starts.
        asio::async_read_until(m_socket, asio::dynamic_buffer(m_in), "\r\n\r\n",
            [self](const error_code &e, std::size_t headEnd) {
                if (e)
                    return;
                self->m_headEnd = headEnd;
                self->readBody(headEnd + contentLength(self->m_in.substr(0, headEnd)));
            });
    }

private:
    void readBody(std::size_t total)
    {
        // With a head of 120 bytes and a length of 30 the total is 150. If 140 have arrived,
        // exactly 10 more are read.
        if (m_in.size() >= total)
            return respond(m_in.substr(m_headEnd, total - m_headEnd));
        auto self = shared_from_this();
        asio::async_read(m_socket, asio::dynamic_buffer(m_in), asio::transfer_exactly(total - m_in.size()),
            [self, total](const error_code &e, std::size_t) {
                if (!e)
                    self->readBody(total);
            });
    }

    void respond(const std::string &form)
    {
        // The answer is kept in a member because the later writes point straight into its strings.
        m_answer = m_peer.answerFor({field(form, "comm"), std::chrono::steady_clock::now()});
        switch (m_answer.delivery) {
        case Delivery::Whole:
            return write(m_answer.head, [this] { sendBody(); });
        case Delivery::Drip:
            return write(m_answer.head, [this] { drip(); });
        case Delivery::HeadThenSilence:
            return write(m_answer.head, [this] { waitForClose(); });
        case Delivery::ResetMidBody:
            return write(m_answer.head + m_answer.body.substr(0, m_answer.body.size() / 2), [this] {
                error_code ignored;
                m_socket.set_option(asio::socket_base::linger(true, 0), ignored);
                m_socket.close(ignored); // a zero linger makes the close a reset
            });
        case Delivery::Hang:
            return waitForClose();
        }
    }

    template<typename Then> void write(const std::string &bytes, Then then)
    {
        auto self = shared_from_this();
        // The bytes are copied into shared storage, since the argument can be a temporary that is
        // gone before the write completes.
        auto data = std::make_shared<std::string>(bytes);
        asio::async_write(
            m_socket, asio::buffer(*data), [self, data, then](const error_code &e, std::size_t) {
                if (!e)
                    then();
            });
    }

    // Sends the body, then each run after it, then ends the reply.
    void sendBody()
    {
        const std::string &piece = m_run == 0 ? m_answer.body : m_answer.then[m_run - 1].piece;
        const std::uint64_t bytes = m_run == 0 ? m_answer.repeatTo : m_answer.then[m_run - 1].bytes;
        const std::uint64_t total = bytes ? bytes : piece.size();
        // An empty piece can never reach its total, so it is skipped. A body "abc" with `repeatTo`
        // 7 goes out as 3, 3 and 1 bytes.
        if (m_sent >= total || piece.empty()) {
            if (m_run == m_answer.then.size())
                return finish();
            ++m_run;
            m_sent = 0;
            return sendBody();
        }
        const std::size_t n = std::size_t(std::min<std::uint64_t>(piece.size(), total - m_sent));
        m_sent += n;
        auto self = shared_from_this();
        asio::async_write(m_socket, asio::buffer(piece.data(), n), [self](const error_code &e, std::size_t) {
            if (!e)
                self->sendBody();
        });
    }

    void drip()
    {
        if (m_sent >= m_answer.body.size())
            return finish();
        auto self = shared_from_this();
        asio::async_write(m_socket, asio::buffer(m_answer.body.data() + m_sent, 1),
            [self](const error_code &e, std::size_t) {
                if (e)
                    return;
                ++self->m_sent;
                // The second is counted from the end of each write, so a client that reads slowly
                // gets the bytes further apart still.
                self->m_timer.expires_after(std::chrono::seconds(1));
                self->m_timer.async_wait([self](const error_code &e2) {
                    if (!e2)
                        self->drip();
                });
            });
    }

    // Ends the reply and keeps the connection until the client has read it and closed.
    void finish()
    {
        error_code ignored;
        // Closing only the sending side tells the client that the reply is complete, while this
        // side can still see it close.
        m_socket.shutdown(tcp::socket::shutdown_send, ignored);
        waitForClose();
    }

    void waitForClose()
    {
        auto self = shared_from_this();
        m_socket.async_read_some(asio::buffer(m_sink), [self](const error_code &e, std::size_t) {
            if (!e)
                return self->waitForClose();
            error_code ignored;
            self->m_socket.close(ignored);
        });
    }

    HostilePeer &m_peer;
    tcp::socket m_socket;
    asio::steady_timer m_timer;
    std::string m_in;
    std::size_t m_headEnd = 0;
    Answer m_answer;
    std::size_t m_run = 0; // 0: the body; then the runs after it
    std::uint64_t m_sent = 0;
    char m_sink[256];
};

HostilePeer::Answer HostilePeer::ok(std::string body, const std::string &contentType)
{
    // The length is taken before `body` is moved into the answer on the next line.
    const std::string fields = "HTTP/1.0 200 OK\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    return raw(fields, std::move(body));
}

HostilePeer::Answer HostilePeer::raw(const std::string &statusAndFields, std::string body)
{
    Answer a;
    a.head = statusAndFields + "\r\n";
    a.body = std::move(body);
    return a;
}

// Port 0 lets the system pick a free port, which is read back below for `url`.
HostilePeer::HostilePeer() : m_acceptor(m_ioc, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0))
{
    m_port = m_acceptor.local_endpoint().port();
    // The first accept is queued before the thread starts, because `run` returns at once when it
    // has nothing to wait for.
    accept();
    m_thread = std::thread([this] { m_ioc.run(); });
}

HostilePeer::~HostilePeer()
{
    // Stopping makes `run` return even with connections still open. The thread must be joined
    // before the members it uses are destroyed.
    m_ioc.stop();
    m_thread.join();
}

QString HostilePeer::url() const { return QStringLiteral("http://127.0.0.1:%1/serv.php").arg(m_port); }

void HostilePeer::setScript(Script script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script = std::move(script);
}

std::vector<HostilePeer::Request> HostilePeer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void HostilePeer::accept()
{
    m_acceptor.async_accept([this](const error_code &e, tcp::socket socket) {
        if (e)
            return;
        std::make_shared<Connection>(*this, std::move(socket))->start();
        accept();
    });
}

HostilePeer::Answer HostilePeer::answerFor(const Request &request)
{
    Script script;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
        // The script is copied under the lock but called after it is released, so it may itself
        // call `requests` or `setScript` without a deadlock.
        script = m_script;
    }
    return script ? script(request) : ok("<r/>");
}

} // namespace merko::test
