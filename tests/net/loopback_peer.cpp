/*
 * Runs a tiny TCP server on its own thread for exactly one connection. The constructor binds and
 * starts the thread; the thread accepts, stores the request, signals waiters, then answers or
 * stays silent. A caller learns of the request through the condition variable or by joining the
 * thread. The accepted flag tells the destructor whether the thread may still be blocked in
 * accept.
 */
#include "loopback_peer.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <cctype>

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Returns 0 when the header is absent, so such a request ends with its head.
std::size_t contentLength(const std::string &head)
{
    std::string lower(head);
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The leading line break makes the key match only at the start of a header line.
    const std::string key = "\r\ncontent-length:";
    const std::size_t at = lower.find(key);
    if (at == std::string::npos)
        return 0;
    // Lowercasing keeps the length, so the offset also fits the original text. stoul skips the
    // blank and stops at the line end: " 13\r\n" gives 13.
    return std::stoul(head.substr(at + key.size()));
}

} // namespace

LoopbackPeer::LoopbackPeer(std::string reply, Behaviour behaviour)
    : m_reply(std::move(reply))
    , m_behaviour(behaviour)
    , m_acceptor(m_ioc, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0))
{
    // Binding to port 0 lets the system pick a free port; it is read back before the constructor
    // returns, so url() is usable at once.
    m_port = m_acceptor.local_endpoint().port();
    m_thread = std::thread([this] { serve(); });
}

LoopbackPeer::~LoopbackPeer()
{
    if (!m_accepted) {
        // Nobody came: wake the blocked accept with a connection of our own.
        boost::system::error_code ec;
        tcp::socket waker(m_ioc);
        waker.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), m_port), ec);
        waker.close(ec); // the peer reads an empty request and stops
        if (m_thread.joinable())
            m_thread.join();
        return;
    }
    if (m_thread.joinable())
        m_thread.join();
}

QString LoopbackPeer::url() const { return QStringLiteral("http://127.0.0.1:%1/serv.php").arg(m_port); }

// Joins the thread, so it returns only after a client has connected and the exchange is over.
std::string LoopbackPeer::request()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_request;
}

bool LoopbackPeer::waitForRequest(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_requestRead.wait_for(lock, timeout, [this] { return m_hasRequest; });
}

void LoopbackPeer::serve()
{
    boost::system::error_code ec;
    tcp::socket socket(m_ioc);
    m_acceptor.accept(socket, ec);
    m_accepted = true;
    if (ec)
        return;

    std::string data;
    const std::size_t headEnd = asio::read_until(socket, asio::dynamic_buffer(data), "\r\n\r\n", ec);
    if (!ec) {
        // read_until may already have taken part of the body. With a 200-byte head, a length of 13
        // and 205 bytes held, 8 more are read.
        const std::size_t total = headEnd + contentLength(data.substr(0, headEnd));
        if (data.size() < total)
            asio::read(socket, asio::dynamic_buffer(data), asio::transfer_exactly(total - data.size()), ec);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_request = data;
        // Set even after a failed read, so a waiter wakes with whatever arrived.
        m_hasRequest = true;
    }
    m_requestRead.notify_all();

    if (m_behaviour == Behaviour::NeverAnswer) {
        // Hold the connection open until the client closes it.
        char sink[256];
        // An error from reading the request is still in ec and skips this loop.
        while (!ec)
            socket.read_some(asio::buffer(sink), ec);
        return;
    }
    if (m_behaviour == Behaviour::AnswerAfterPause)
        std::this_thread::sleep_for(kPause);
    asio::write(socket, asio::buffer(m_reply), ec);
    socket.shutdown(tcp::socket::shutdown_both, ec);
    socket.close(ec);
}

RefusingPort::RefusingPort() : m_socket(m_ioc)
{
    m_socket.open(tcp::v4());
    m_socket.bind(tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    m_port = m_socket.local_endpoint().port();
}
