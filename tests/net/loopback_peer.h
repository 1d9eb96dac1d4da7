#pragma once

#include <QString>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// A one-shot HTTP peer on 127.0.0.1 for wire tests. It accepts one connection on its own thread,
// records the raw request (the head and Content-Length bytes of body), then behaves as asked:
// sends a raw reply and closes, sends it only after a pause, or never answers and waits for the
// client to give up.
class LoopbackPeer
{
public:
    enum class Behaviour { Answer, AnswerAfterPause, NeverAnswer };
    static constexpr std::chrono::milliseconds kPause {400};

    explicit LoopbackPeer(std::string reply, Behaviour behaviour = Behaviour::Answer);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer &) = delete;
    LoopbackPeer &operator=(const LoopbackPeer &) = delete;

    std::uint16_t port() const { return m_port; }
    QString url() const;

    // The bytes the client sent; waits for the exchange to end.
    std::string request();
    // Waits until the whole request has arrived (before the peer answers or holds still).
    bool waitForRequest(std::chrono::milliseconds timeout);

private:
    void serve();

    std::string m_reply;
    Behaviour m_behaviour;
    boost::asio::io_context m_ioc;
    boost::asio::ip::tcp::acceptor m_acceptor;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_accepted {false};
    std::string m_request;
    std::mutex m_mutex;
    std::condition_variable m_requestRead;
    bool m_hasRequest = false;
    std::thread m_thread;
};

// A port on 127.0.0.1 that refuses connections: bound, so nobody else takes it, but not listening.
class RefusingPort
{
public:
    RefusingPort();
    std::uint16_t port() const { return m_port; }

private:
    boost::asio::io_context m_ioc;
    boost::asio::ip::tcp::socket m_socket;
    std::uint16_t m_port = 0;
};
