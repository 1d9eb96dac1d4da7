// The HTTP side: the client's HTTP/1.0 request, other paths, bad bodies and
// the windows-1251 replies.
#include "server_process.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <iconv.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace merko::test {

namespace {

// windows-1251 to UTF-8 by the C library, independently of the server's table.
std::string fromCp1251(const std::string &in)
{
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1251");
    // A windows-1251 character takes at most three bytes in UTF-8, as "№" does, so the output
    // cannot run out of room.
    std::string out(in.size() * 3 + 1, '\0');
    char *src = const_cast<char *>(in.data());
    char *dst = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    iconv(cd, &src, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // iconv counts outLeft down as it writes; the difference is the length of the converted text.
    out.resize(out.size() - outLeft);
    return out;
}

// Sends raw bytes and reads until the peer closes or 2 s pass.
std::string exchange(int port, const std::string &request)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connection gives an empty reply, on which the callers' searches then fail.
    if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        close(fd);
        return {};
    }
    timeval tv {2, 0};
    // The timeout holds for a single recv, so two seconds of silence end the reading. Without it,
    // a connection the server keeps open would block the test.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    send(fd, request.data(), request.size(), 0);
    std::string reply;
    char buf[4096];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;)
        reply.append(buf, static_cast<size_t>(n));
    close(fd);
    return reply;
}

// The request exactly as the client's transport writes it.
std::string clientRequest(int port, const std::string &body)
{
    // Content-Length is taken from the body in bytes, so any body can be passed in without
    // adjusting the headers.
    return "POST /serv.php HTTP/1.0\r\nConnection: keep-alive\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\nHost: 127.0.0.1:" + std::to_string(port)
        + "\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
          "User-Agent: MERKO/1.191 (Windows)\r\n\r\n"
        + body;
}

TEST(WireTest, AnswersTheClientsHttp10Request)
{
    ServerProcess server;
    const std::string reply = exchange(server.port(), clientRequest(server.port(), "mob=4&cookie=&comm=50"));
    // rfind with position 0 tests for a prefix. The status line says HTTP/1.1 although the request
    // was HTTP/1.0.
    ASSERT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);
    EXPECT_NE(reply.find("Content-Type: text/xml; charset=utf-8"), std::string::npos);
    // Searching for the blank line together with the declaration shows that nothing stands between
    // the headers and the XML.
    EXPECT_NE(reply.find("\r\n\r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);
    EXPECT_NE(reply.find("</rating>"), std::string::npos);
}

TEST(WireTest, OtherPathsAndMethodsAreNotFound)
{
    ServerProcess server;
    // The right path with the wrong method, a wrong path with the right method, and both wrong.
    // The last asks for the connection to be closed, so the exchange need not wait for the receive
    // timeout.
    for (const std::string &req : {std::string("GET /serv.php HTTP/1.0\r\n\r\n"),
             std::string("POST /index.php HTTP/1.0\r\nContent-Length: 6\r\n\r\ncomm=1"),
             std::string("GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")}) {
        const std::string reply = exchange(server.port(), req);
        EXPECT_NE(reply.find(" 404 "), std::string::npos) << req << "\n" << reply.substr(0, 100);
    }
}

TEST(WireTest, BadBodiesGetAnErrorAndTheServiceGoesOn)
{
    ServerProcess server;
    // The explicit length 20 keeps the zero byte and the "zz" behind it: 15 characters up to
    // "cookie=" and five more. A plain literal would end at the zero.
    const std::vector<std::string> bodies
        = {"", "%", "comm", "comm=%ZZ&&&==", std::string("comm=50&cookie=\xff\xfe\x00zz", 20),
            "comm=" + std::string(5000, '9'), "comm=25&logEmail=%C0%80%40x.ru",
            "comm=1&email=&code=99999999999999999999", "comm=10&order=2&cookie=%00%00&dr_id=51&kusSum=1e308"};
    for (const std::string &body : bodies) {
        const auto raw = server.postRaw(body);
        // Errors of the service travel inside the XML, so the HTTP status stays 200 even for an
        // empty body.
        EXPECT_EQ(raw.status, 200);
        auto reply = parseXml(raw.body);
        EXPECT_FALSE(reply->childText("error").empty()) << body.substr(0, 40) << "\n" << raw.body;
    }
    // A multipart post that is not the upload, and a broken multipart body.
    EXPECT_FALSE(
        parseXml(server
                     .postRaw("--x\r\nContent-Disposition: form-data; name=\"comm\"\r\n\r\n50\r\n--x--\r\n",
                         "multipart/form-data; boundary=x")
                     .body)
            ->all("rating")
            .empty());
    // The content of the answer does not matter here, but there has to be one: postRaw throws when
    // the connection yields no reply.
    server.postRaw("--x\r\nContent-Disposition: form", "multipart/form-data; boundary=x");
    // Forms beyond the HTTP library's limit for URL-encoded bodies are refused.
    EXPECT_EQ(server.postRaw("comm=50&x=" + std::string(20000, 'x')).status, 413);
    EXPECT_TRUE(server.alive());
    // An ordinary refresh at the end shows that the process still serves requests after the bad
    // ones, not just that it exists.
    EXPECT_FALSE(refresh(server, "")->all("rating").empty());
}

TEST(WireTest, Windows1251RepliesAreDeclaredAndEncoded)
{
    ServerProcess server({"--charset", "windows-1251"});
    const auto raw
        = server.postRaw(encodeForm({{"mob", "4"}, {"comm", "25"}, {"logEmail", "nobody@merko.example"}}));
    EXPECT_EQ(raw.contentType, "text/xml; charset=windows-1251");
    EXPECT_EQ(raw.body.rfind("<?xml version=\"1.0\" encoding=\"windows-1251\"?>", 0), 0u);
    // "Пользователь" in windows-1251, and no UTF-8 lead bytes of Cyrillic.
    EXPECT_NE(raw.body.find("\xCF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xF2\xE5\xEB\xFC"), std::string::npos);
    // This works because the message has no capital "Р", which is the byte D0 in windows-1251. In
    // UTF-8 the same byte leads many Cyrillic letters.
    EXPECT_EQ(raw.body.find('\xD0'), std::string::npos);
    // The first line is cut off because its declaration still names windows-1251 while the
    // converted text is UTF-8.
    auto reply = parseXml(fromCp1251(raw.body.substr(raw.body.find('\n') + 1)));
    EXPECT_EQ(reply->childText("error"), "Пользователь с таким Email не найден. (#noMail)");

    // A whole refresh, "№", «» and "·" included, survives the round trip.
    const auto all = server.postRaw("mob=4&cookie=&comm=50");
    auto refreshed = parseXml(fromCp1251(all.body.substr(all.body.find('\n') + 1)));
    EXPECT_EQ(std::string(refreshed->root().child("rating").attribute("str2").value()),
        "ООО «Северный хлеб» · CLASSIC");
    // The number depends on the server's own data, so a change there has to be carried over to
    // this line.
    EXPECT_EQ(refreshed->all("rating").size(), 34u);
}

} // namespace
} // namespace merko::test
