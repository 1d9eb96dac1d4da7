#pragma once

// A loopback HTTP server that misbehaves on purpose. It serves any number of connections at
// once on a thread of its own and answers each request as its script says at that moment: a
// whole raw reply, a body far too large, one byte a second, a header and then silence, a reset
// in the middle of the body, or nothing at all. The script can be changed at any time, so the
// same server can answer correctly afterwards.

#include <QString>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace merko::test {

class HostilePeer
{
public:
    enum class Delivery {
        Whole, // the head and the body, then close
        Drip, // the head, then the body one byte a second
        HeadThenSilence, // the head, then nothing until the client gives up
        ResetMidBody, // the head and half the body, then a reset (RST)
        Hang, // nothing at all until the client gives up
    };

    struct Answer
    {
        std::string head; // status line and header fields, ended by an empty line
        std::string body;
        // When set, `body` is sent over and over until this many bytes have gone: a huge body
        // the server never holds in memory.
        std::uint64_t repeatTo = 0;
        // Sent after the body in order, each `piece` over and over until `bytes` have gone
        // (once when 0). Only with Delivery::Whole.
        struct Run
        {
            std::string piece;
            std::uint64_t bytes = 0;
        };
        std::vector<Run> then;
        Delivery delivery = Delivery::Whole;
    };

    // A request as the script sees it: the value of its "comm" field.
    struct Request
    {
        std::string comm;
        std::chrono::steady_clock::time_point at;
    };
    using Script = std::function<Answer(const Request &)>;

    // A 200 reply with that content type and an exact Content-Length.
    static Answer ok(std::string body, const std::string &contentType = "text/xml");
    // A reply with any status line and header fields, the body as given.
    static Answer raw(const std::string &statusAndFields, std::string body);

    HostilePeer();
    ~HostilePeer();
    HostilePeer(const HostilePeer &) = delete;
    HostilePeer &operator=(const HostilePeer &) = delete;

    QString url() const;
    void setScript(Script script);
    // Every request read so far, in arrival order.
    std::vector<Request> requests() const;

private:
    class Connection;
    void accept();
    Answer answerFor(const Request &request);

    boost::asio::io_context m_ioc;
    boost::asio::ip::tcp::acceptor m_acceptor;
    std::uint16_t m_port = 0;
    mutable std::mutex m_mutex;
    Script m_script;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

} // namespace merko::test
