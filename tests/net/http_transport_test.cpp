#include "loopback_peer.h"
#include "net/http_reply.h"
#include "net/transport.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace merko {
namespace {

using namespace std::chrono_literals;

const QString kUserAgent = QStringLiteral("MERKO/1.191 (Windows 10; wire test)");

QString u8(const char *text) { return QString::fromUtf8(text); }

std::string expectedHead(std::uint16_t port, const std::string &contentType, std::size_t length)
{
    return "POST /serv.php HTTP/1.0\r\n"
           "Connection: keep-alive\r\n"
           "Content-Type: "
        + contentType
        + "\r\n"
          "Content-Length: "
        + std::to_string(length)
        + "\r\n"
          "Host: 127.0.0.1:"
        + std::to_string(port)
        + "\r\n"
          "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
          "User-Agent: MERKO/1.191 (Windows 10; wire test)\r\n"
          "\r\n";
}

std::string repeated(const std::string &piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

const std::string kOkReply
    = "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 13\r\n\r\n<r><ok/></r>\n";

TEST(HttpTransportWire, SendsRequestLineHeadersInOrderAndEncodedBody)
{
    LoopbackPeer peer(kOkReply);
    const PostResult result = makeHttpTransport(peer.url(), kUserAgent)
                                  ->post({u8("mob=4"), u8("comm=1"), u8("email=ivan@mail.ru"), u8("code="),
                                      u8("name=Иван Петров")});
    ASSERT_TRUE(result.ok) << result.failure.toStdString();

    const std::string body = "mob=4&comm=1&email=ivan%40mail.ru&code="
                             "&name=%D0%98%D0%B2%D0%B0%D0%BD+%D0%9F%D0%B5%D1%82%D1%80%D0%BE%D0%B2";
    EXPECT_EQ(
        peer.request(), expectedHead(peer.port(), "application/x-www-form-urlencoded", body.size()) + body);
}

TEST(HttpTransportWire, MultipartBodyByteForByte)
{
    LoopbackPeer peer(kOkReply);
    FilePart file;
    file.fieldName = u8("fname");
    file.fileName = u8("1.PNG");
    file.contentType = u8("image/png");
    file.content = QByteArray("\x89PNG\r\n\x1a\n\0\0binary\r\n--", 20);
    const QDateTime clock(QDate(2026, 12, 13), QTime(9, 5, 7, 42));
    const PostResult result
        = makeHttpTransport(peer.url(), kUserAgent, {}, [clock] { return clock; })
              ->postMultipart({u8("mob=4"), u8("comm=8"), u8("MAX_FILE_SIZE=7000000"), u8("cookie=a=b c "),
                                  u8("ltype=cud0-1_1234~0"), u8("name=Иван")},
                  file);
    ASSERT_TRUE(result.ok) << result.failure.toStdString();

    const std::string boundary = "--------121326090507042";
    const auto text = [&](const std::string &name, const std::string &value) {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name
            + "\"\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" + value
            + "\r\n";
    };
    const std::string body = text("mob", "4") + text("comm", "8") + text("MAX_FILE_SIZE", "7000000")
        + text("cookie", "a=3Db c=20") + text("ltype", "cud0-1_1234~0")
        + text("name", "=D0=98=D0=B2=D0=B0=D0=BD") + "--" + boundary
        + "\r\nContent-Disposition: form-data; name=\"fname\"; filename=\"1.PNG\"\r\n"
          "Content-Type: image/png\r\nContent-Transfer-Encoding: binary\r\n\r\n"
        + file.content.toStdString() + "\r\n--" + boundary + "--\r\n";
    EXPECT_EQ(peer.request(),
        expectedHead(peer.port(), "multipart/form-data; boundary=" + boundary, body.size()) + body);
}

struct ReplyCase
{
    const char *name;
    std::string reply; // raw bytes the peer sends before closing
    bool ok;
    QString text; // the decoded reply when ok
    QString failure; // a part of the reason when not
};

void PrintTo(const ReplyCase &c, std::ostream *os) { *os << c.name; }

class HttpTransportReply : public testing::TestWithParam<ReplyCase>
{
};

// The reply's text when the case expects one, otherwise no text and the expected failure.
void expectResult(const ReplyCase &c, const PostResult &result)
{
    EXPECT_EQ(result.ok, c.ok) << result.failure.toStdString();
    if (c.ok) {
        EXPECT_EQ(result.text(), c.text);
    } else {
        EXPECT_TRUE(result.text().isEmpty());
        EXPECT_TRUE(result.failure.contains(c.failure)) << result.failure.toStdString();
    }
}

TEST_P(HttpTransportReply, TurnsThePeersAnswerIntoAResult)
{
    const ReplyCase &c = GetParam();
    LoopbackPeer peer(c.reply);
    expectResult(
        c, makeHttpTransport(peer.url(), kUserAgent, {2000ms, 5000ms})->post({u8("mob=4"), u8("comm=3")}));
}

// The same bytes decoded in memory, as the fuzzer and any other caller without a socket see them.
TEST_P(HttpTransportReply, DecodedInMemoryLikeOffTheWire)
{
    const ReplyCase &c = GetParam();
    expectResult(c, decodeHttpReply(c.reply));
}

const ReplyCase kReplyCases[] = {
    {"OkWithContentLength", kOkReply, true, u8("<r><ok/></r>\n"), {}},
    {"OkReadUntilClose", "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<r><done>x</done></r>", true,
        u8("<r><done>x</done></r>"), {}},
    {"OkHttp11Chunked",
        "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n"
        "4\r\n<r/>\r\n0\r\n\r\n",
        true, u8("<r/>"), {}},
    {"OkEmptyBody", "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", true, {}, {}},
    {"Windows1251Xml",
        "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n"
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>\xcf\xf0\xe8\xe2\xe5\xf2</r>",
        true, u8("<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>Привет</r>"), {}},
    {"Koi8rHeaderCharset",
        "HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=koi8-r\r\n\r\n\xf0\xd2\xc9\xd7\xc5\xd4", true,
        u8("Привет"), {}},
    {"NoCharsetByteForByte", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n\xcf\xf0", true, u8("Ïð"),
        {}},
    {"RedirectIsAFailure",
        "HTTP/1.0 302 Found\r\nLocation: /elsewhere.php\r\nContent-Type: text/xml\r\n"
        "Content-Length: 20\r\n\r\n<r><done>x</done></r>",
        false, {}, u8("302")},
    {"ServerErrorIsAFailure",
        "HTTP/1.0 500 Internal Server Error\r\nContent-Type: text/xml\r\nContent-Length: 20\r\n\r\n"
        "<r><done>x</done></r>",
        false, {}, u8("500")},
    {"NotFoundIsAFailure", "HTTP/1.0 404 Not Found\r\n\r\n", false, {}, u8("404")},
    {"InformationalOnlyIsAFailure", "HTTP/1.0 100 Continue\r\n\r\n", false, {}, {}},
    {"ClosedMidBody", "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 100\r\n\r\n<r><do", false,
        {}, u8("read")},
    {"ClosedWithoutAnswer", "", false, {}, u8("read")},
    {"NotHttp", "hello there\r\n\r\n", false, {}, u8("read")},
    {"ChunkExtensionsAndTrailersAreFraming",
        "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n"
        "2;name=value;q=\"a b\"\r\n<r\r\n1;x\r\n/\r\n1\r\n>\r\n0;last\r\nX-Check: 1\r\nX-More: two\r\n\r\n",
        true, u8("<r/>"), {}},
    // Beast stores no field of 64 KB or more and throws instead.
    {"TrailerFieldOf70KB",
        "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n"
        "4\r\n<r/>\r\n0\r\nX-Pad: "
            + std::string(70000, 'p') + "\r\n\r\n",
        false, {}, u8("read")},
    {"TrailerFieldsOf1MB",
        "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n"
        "4\r\n<r/>\r\n0\r\n"
            + repeated("X-Pad: p\r\n", 100000) + "\r\n",
        false, {}, u8("read")},
    {"ChunkExtensionOf1MB",
        "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n"
        "4;e="
            + std::string(1 << 20, 'e') + "\r\n<r/>\r\n0\r\n\r\n",
        false, {}, u8("read")},
    {"StatusLineAndFieldsOver8KB",
        "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nX-Pad: " + std::string(8200, 'p')
            + "\r\nContent-Length: 4\r\n\r\n<r/>",
        false, {}, u8("read")},
};

INSTANTIATE_TEST_SUITE_P(Cases, HttpTransportReply, testing::ValuesIn(kReplyCases),
    [](const testing::TestParamInfo<ReplyCase> &info) { return std::string(info.param.name); });

TEST(HttpTransportFailure, PeerThatNeverAnswersTimesOut)
{
    LoopbackPeer peer("", LoopbackPeer::Behaviour::NeverAnswer);
    const PostResult result
        = makeHttpTransport(peer.url(), kUserAgent, {10s, 300ms})->post({u8("mob=4"), u8("comm=50")});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.failure.contains(u8("timed out"))) << result.failure.toStdString();
    // The request itself went out whole before the wait.
    const std::string request = peer.request();
    ASSERT_GE(request.size(), 13u);
    EXPECT_EQ(request.substr(request.size() - 13), "mob=4&comm=50");
}

// The connect time-out bounds the connection only; a slow reply has the whole total time-out.
TEST(HttpTransportTimeouts, ConnectTimeOutDoesNotCutTheReplyShort)
{
    LoopbackPeer peer(kOkReply, LoopbackPeer::Behaviour::AnswerAfterPause);
    const PostResult result
        = makeHttpTransport(peer.url(), kUserAgent, {LoopbackPeer::kPause / 4, 10s})->post({u8("mob=4")});
    EXPECT_TRUE(result.ok) << result.failure.toStdString();
    EXPECT_EQ(result.text(), u8("<r><ok/></r>\n"));
}

TEST(HttpTransportFailure, RefusedConnection)
{
    RefusingPort refusing;
    const QString url = QStringLiteral("http://127.0.0.1:%1/serv.php").arg(refusing.port());
    const PostResult result = makeHttpTransport(url, kUserAgent)->post({u8("mob=4")});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.failure.startsWith(u8("connect"))) << result.failure.toStdString();
}

TEST(HttpTransportFailure, OnlyPlainHttpUrls)
{
    for (const char *url : {"https://127.0.0.1/serv.php", "not a url", "http:///serv.php"}) {
        const PostResult result = makeHttpTransport(u8(url), kUserAgent)->post({u8("mob=4")});
        EXPECT_FALSE(result.ok) << url;
        EXPECT_FALSE(result.failure.isEmpty()) << url;
    }
}

// Every byte of a reply counts against maxReplyBytes: the status line, the header fields, the
// chunk framing with its extensions and the trailers as much as the body. A reply beyond it fails
// the post like a broken connection, whether its length is announced or only seen while it
// streams; a reply of exactly that size is still a reply. Off the wire and from memory alike.
TEST(HttpTransportLimits, EveryByteOfTheReplyCountsAgainstMaxReplyBytes)
{
    const std::size_t cap = std::size_t(maxReplyBytes);
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n";
    const std::string chunkedHead
        = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n";
    // A chunked reply of `total` bytes: one chunk of data, then `framing` made of chunks of one
    // byte with long extensions, then the last chunk and `trailers`.
    const auto chunked = [&](std::size_t total, std::size_t framing, const std::string &trailers) {
        const std::string extended = "1;e=" + std::string(8000, 'e') + "\r\nx\r\n";
        const std::string tail = "0\r\n" + trailers + "\r\n";
        const std::string framed = repeated(extended, framing / extended.size());
        const std::size_t fixed = chunkedHead.size() + framed.size() + tail.size();
        // The data chunk's own framing: its size in hex and two line ends.
        std::size_t data = total - fixed - 12;
        char size[16];
        std::snprintf(size, sizeof size, "%08zx", data);
        return chunkedHead + size + "\r\n" + std::string(data, 'x') + "\r\n" + framed + tail;
    };
    const std::string trailers = repeated("X-Trailer: " + std::string(100, 't') + "\r\n", 100);
    struct Case
    {
        const char *name;
        std::function<std::string()> reply; // made when its turn comes: each is 32 MB
        bool ok;
    };
    const Case cases[] = {
        {"announced beyond", [&] { return head + "Content-Length: " + std::to_string(cap + 1) + "\r\n\r\n"; },
            false},
        {"announced within, beyond with the header",
            [&] { return head + "Content-Length: " + std::to_string(cap - 10) + "\r\n\r\n"; }, false},
        {"header and body one byte beyond",
            [&] { return head + "\r\n" + std::string(cap - head.size() - 1, 'x'); }, false},
        {"header and body at the cap",
            [&] { return head + "\r\n" + std::string(cap - head.size() - 2, 'x'); }, true},
        {"chunk extensions beyond", [&] { return chunked(cap + 1, 1 << 20, {}); }, false},
        {"chunk extensions alone beyond", [&] { return chunked(cap + 1, cap - 4096, {}); }, false},
        {"trailers beyond", [&] { return chunked(cap + 1, 0, trailers); }, false},
        {"chunked with extensions and trailers at the cap", [&] { return chunked(cap, 1 << 20, trailers); },
            true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string reply = c.reply();
        if (c.ok) {
            ASSERT_EQ(reply.size(), cap) << "a reply at the cap, every byte counted";
        }
        const auto check = [&](const PostResult &result) {
            EXPECT_EQ(result.ok, c.ok) << result.failure.toStdString();
            if (!c.ok) {
                EXPECT_TRUE(result.failure.startsWith(u8("read"))) << result.failure.toStdString();
            }
        };
        LoopbackPeer peer(reply);
        check(makeHttpTransport(peer.url(), kUserAgent, {2000ms, 20000ms})->post({u8("mob=4")}));
        check(decodeHttpReply(reply));
    }
}

// However the bytes arrive (whole, or in small uneven pieces as a slow socket gives them), a
// reply decodes the same; most of all around the header's size bound.
TEST(HttpTransportLimits, PiecesDecodeAsTheWholeAroundTheHeaderBound)
{
    for (const std::string &tail : {std::string("\r\n"), std::string("Content-Length: 2\r\n\r\nok")}) {
        for (std::size_t size = ReplyReader::maxHeaderBytes - 24; size <= ReplyReader::maxHeaderBytes + 24;
             ++size) {
            // The header's lines, the last one padded so that they take `size` bytes.
            std::string reply = "HTTP/1.1 200 : t\r\n";
            while (reply.size() + 16 <= size)
                reply += "X-T: t\r\n";
            reply += "X-P: " + std::string(size - reply.size() - 7, 'x') + "\r\n" + tail;
            const PostResult whole = decodeHttpReply(reply);
            for (const std::size_t piece :
                {std::size_t(1), std::size_t(7), std::size_t(233), std::size_t(4096)}) {
                const PostResult pieces = decodeHttpReply(reply, piece);
                EXPECT_EQ(pieces.ok, whole.ok)
                    << "header of " << size << " bytes in pieces of " << piece << ": "
                    << pieces.failure.toStdString() << " / " << whole.failure.toStdString();
                EXPECT_EQ(pieces.text(), whole.text()) << size << " / " << piece;
            }
        }
    }
}

// Quitting gives up a post that hangs on a silent server, and the transport sends nothing more.
TEST(HttpTransportAbandon, HangingPostEndsAtOnceAndLaterPostsFail)
{
    LoopbackPeer silent("", LoopbackPeer::Behaviour::NeverAnswer);
    const std::shared_ptr<Transport> transport = makeHttpTransport(silent.url(), kUserAgent, {10s, 60s});
    PostResult hanging;
    std::thread poll([&] { hanging = transport->post({u8("mob=4"), u8("comm=50")}); });
    ASSERT_TRUE(silent.waitForRequest(10s));
    transport->abandon();
    poll.join();
    EXPECT_FALSE(hanging.ok);
    EXPECT_EQ(hanging.failure, u8("abandoned")) << "not ended by abandon()";

    LoopbackPeer answering(kOkReply);
    const PostResult later = transport->post({u8("mob=4")});
    EXPECT_FALSE(later.ok);
    EXPECT_EQ(later.failure, u8("abandoned"));
    EXPECT_FALSE(answering.waitForRequest(0ms));
}

// The name lookup runs inside the connect time-out: a name is looked up and used, and a name
// that cannot resolve fails the post at the lookup, not later.
TEST(HttpTransportLookup, NamesResolveWithinTheConnectTimeOut)
{
    LoopbackPeer peer(kOkReply);
    const QString byName = QStringLiteral("http://localhost:%1/serv.php").arg(peer.port());
    const PostResult result = makeHttpTransport(byName, kUserAgent, {5s, 10s})->post({u8("mob=4")});
    EXPECT_TRUE(result.ok) << result.failure.toStdString();
    EXPECT_EQ(result.text(), u8("<r><ok/></r>\n"));

    const PostResult unknown
        = makeHttpTransport(u8("http://merko.invalid/serv.php"), kUserAgent, {2s, 10s})->post({u8("mob=4")});
    EXPECT_FALSE(unknown.ok);
    EXPECT_TRUE(unknown.failure.startsWith(u8("resolve"))) << unknown.failure.toStdString();
}

// Polls post from pool threads while a command posts on the GUI thread: several posts at once
// must each keep their own connection and reply.
TEST(HttpTransportThreads, ConcurrentPostsKeepTheirOwnReplies)
{
    constexpr int kPosts = 4;
    std::vector<std::unique_ptr<LoopbackPeer>> peers;
    for (int i = 0; i < kPosts; ++i) {
        const std::string body = "<r>" + std::to_string(i) + "</r>";
        peers.push_back(
            std::make_unique<LoopbackPeer>("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" + body));
    }
    std::vector<PostResult> results(kPosts);
    std::vector<std::thread> threads;
    for (int i = 0; i < kPosts; ++i) {
        threads.emplace_back([&, i] {
            results[i] = makeHttpTransport(peers[i]->url(), kUserAgent)
                             ->post({u8("mob=4"), QStringLiteral("n=%1").arg(i)});
        });
    }
    for (std::thread &t : threads)
        t.join();
    for (int i = 0; i < kPosts; ++i) {
        EXPECT_TRUE(results[i].ok) << i << results[i].failure.toStdString();
        EXPECT_EQ(results[i].text(), QStringLiteral("<r>%1</r>").arg(i));
        EXPECT_NE(peers[i]->request().find("mob=4&n=" + std::to_string(i)), std::string::npos);
    }
}

} // namespace
} // namespace merko
