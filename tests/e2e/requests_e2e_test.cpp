// The real transport against a server that never answers polls: commands still come back at
// once, and no more polls go out than the bound.

#include "net/background_requests.h"
#include "ops/command_exchange.h"
#include "ops/exchange.h"
#include "service.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include <sys/socket.h>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

using namespace merko;
using namespace merko::test;

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// A loopback server that holds every poll (comm=3 or comm=50) open without a word and answers
// every other request with a "done".
class PollSilentServer
{
public:
    PollSilentServer() : m_acceptor(m_ioc, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0))
    {
        m_thread = std::thread([this] { acceptLoop(); });
    }
    ~PollSilentServer()
    {
        m_stopping = true;
        boost::system::error_code ec;
        tcp::socket waker(m_ioc);
        waker.connect(m_acceptor.local_endpoint(), ec);
        m_thread.join();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (tcp::socket &s : m_sockets)
                ::shutdown(s.native_handle(), SHUT_RDWR); // wakes the reads that hold polls
        }
        for (std::thread &t : m_connections)
            t.join();
    }

    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/serv.php").arg(m_acceptor.local_endpoint().port());
    }
    int held() const { return m_held; }
    int answered() const { return m_answered; }

private:
    void acceptLoop()
    {
        for (;;) {
            tcp::socket *socket = nullptr;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                socket = &m_sockets.emplace_back(m_ioc);
            }
            boost::system::error_code ec;
            m_acceptor.accept(*socket, ec);
            if (ec || m_stopping)
                return;
            m_connections.emplace_back([this, socket] { serve(*socket); });
        }
    }

    void serve(tcp::socket &socket)
    {
        boost::system::error_code ec;
        std::string data;
        const std::size_t headEnd = asio::read_until(socket, asio::dynamic_buffer(data), "\r\n\r\n", ec);
        if (ec)
            return;
        const std::size_t lengthAt = data.find("Content-Length: ");
        const std::size_t length = lengthAt < headEnd ? std::stoul(data.substr(lengthAt + 16)) : 0;
        if (data.size() < headEnd + length)
            asio::read(socket, asio::dynamic_buffer(data),
                asio::transfer_exactly(headEnd + length - data.size()), ec);
        const std::string body = data.substr(headEnd);
        if (body.find("comm=50") != std::string::npos || body.find("comm=3&") != std::string::npos
            || body.ends_with("comm=3")) {
            ++m_held;
            char sink[256];
            while (!ec)
                socket.read_some(asio::buffer(sink), ec);
            return;
        }
        const std::string reply = "<merko><done>ok</done></merko>";
        // Counted before it is written: the client may read the answer before this thread runs on.
        ++m_answered;
        asio::write(socket,
            asio::buffer("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: "
                + std::to_string(reply.size()) + "\r\n\r\n" + reply),
            ec);
        socket.shutdown(tcp::socket::shutdown_both, ec);
    }

    asio::io_context m_ioc;
    tcp::acceptor m_acceptor;
    std::mutex m_mutex;
    std::list<tcp::socket> m_sockets;
    std::vector<std::thread> m_connections;
    std::atomic<bool> m_stopping {false};
    std::atomic<int> m_held {0};
    std::atomic<int> m_answered {0};
    std::thread m_thread;
};

} // namespace

TEST(RequestsE2E, CommandIsAnsweredPromptlyWhileTwoPollsHangOnASilentServer)
{
    PollSilentServer server;
    ScriptedDialogs dialogs;
    RecordingPlatform platform;
    QTemporaryDir dir;
    Environment env;
    env.config.serverUrl = server.url();
    env.dialogs = &dialogs;
    env.platform = &platform;
    // Polls would wait a minute for this server; the test ends long before.
    env.transport = [](const QString &url, const QString &ua) {
        return makeHttpTransport(
            url, ua, Timeouts {std::chrono::milliseconds(3000), std::chrono::milliseconds(60000)});
    };
    env.workDir = QDir(dir.path());
    env.quit = [] {};
    TForm1 form(env);
    form.FormCreate();
    form.Timer1->setEnabled(false); // the test fires the ticks

    form.Timer1Timer();
    form.Timer1Timer();
    form.Timer1Timer();
    ASSERT_TRUE(waitFor(form, [&] { return server.held() == 2; })) << "polls held: " << server.held();

    const auto children = exchange(form, Command::Buy, {QStringLiteral("mob=4"), QStringLiteral("comm=10")});
    ASSERT_TRUE(children.has_value()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(children->size(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(server.answered(), 1);
    EXPECT_EQ(form.requests().inFlight(BackgroundRequests::Kind::Poll), 2) << "both polls still hang";
    EXPECT_EQ(server.held(), 2) << "the third tick found the bound reached and sent nothing";

    // Closing the window gives the hanging polls up at once: nothing waits out the minute.
    form.FormClose();
    EXPECT_TRUE(form.requests().waitForDone(10000));
}
