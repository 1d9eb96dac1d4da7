// The client's form encoders against the stand-in service's reading of a request: fields encoded
// by the client and read back by the service must come out as they went in.
//
// Input: the first byte picks the encoding (even: URL-encoded, odd: the multipart upload); the
// rest is name=value lines separated by 0x1F. For the upload the bytes after the first NUL are
// the file, and only lines whose names are identifiers are sent (the client's field names are).

#include "form.h"
#include "http_front.h"
#include "net/form_encoding.h"
#include "net/multipart_form.h"

#include <QDateTime>
#include <QStringList>

#include <httplib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

// A connection that holds one request and swallows the reply.
class MemoryStream final : public httplib::Stream
{
public:
    explicit MemoryStream(std::string request) : m_in(std::move(request)) { }
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char *ptr, std::size_t size) override
    {
        const std::size_t n = std::min(size, m_in.size() - m_pos);
        std::copy_n(m_in.data() + m_pos, n, ptr);
        m_pos += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char *, std::size_t size) override { return static_cast<ssize_t>(size); }
    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        ip = "127.0.0.1";
        port = 40000;
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        ip = "127.0.0.1";
        port = 8050;
    }
    socket_t socket() const override { return -1; }

private:
    std::string m_in;
    std::size_t m_pos = 0;
};

// The HTTP library's request reading, as the service's front runs it, without a socket.
class RequestReader final : public httplib::Server
{
public:
    RequestReader()
    {
        Post("/serv.php", [this](const httplib::Request &req, httplib::Response &) {
            m_form = merko::readRequestForm(req);
        });
    }

    std::optional<merko::RequestForm> read(std::string request)
    {
        m_form.reset();
        MemoryStream stream(std::move(request));
        bool closed = false;
        process_request(stream, true, closed, [](httplib::Request &) {});
        return std::move(m_form);
    }

private:
    std::optional<merko::RequestForm> m_form;
};

std::string toStd(const QByteArray &bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

bool isIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    return true;
}

[[noreturn]] void differs(
    const char *what, const std::string &name, const std::string &sent, const std::string &read)
{
    std::fprintf(
        stderr, "%s: field \"%s\" sent [%s] read [%s]\n", what, name.c_str(), sent.c_str(), read.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static RequestReader reader;
    const bool multipart = data[0] & 1;
    QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QByteArray file;
    if (multipart) {
        const qsizetype nul = rest.indexOf('\0');
        if (nul >= 0) {
            file = rest.mid(nul + 1);
            rest.truncate(nul);
        }
    }

    QStringList lines;
    std::map<std::string, std::string> expected; // the first of repeated names is the one read
    for (const QByteArray &raw : rest.split('\x1f')) {
        const QString line = QString::fromUtf8(raw);
        const qsizetype eq = line.indexOf(u'=');
        const QString name = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (multipart && !isIdentifier(name))
            continue;
        lines << line;
        if (!line.isEmpty()) // an empty line leaves nothing between its '&'s
            expected.emplace(toStd(name.toUtf8()), toStd(value.toUtf8()));
    }

    std::string body;
    std::string contentType;
    if (multipart) {
        const QByteArray boundary
            = merko::multipartBoundary(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7, 42)));
        // A file holding the boundary cannot be framed by it; the boundary is the local time.
        if (file.contains(boundary))
            return 0;
        merko::FilePart part {
            QStringLiteral("fname"), QStringLiteral("1.PNG"), QStringLiteral("image/png"), file};
        body = toStd(merko::multipartBody(boundary, lines, part));
        contentType = "multipart/form-data; boundary=" + toStd(boundary);
    } else {
        body = toStd(merko::encodeForm(lines));
        contentType = "application/x-www-form-urlencoded";
    }
    // The HTTP library refuses URL-encoded bodies above 8 KB (413); the client's forms are short.
    if (!multipart && body.size() > 8192)
        return 0;
    const std::string request
        = "POST /serv.php HTTP/1.0\r\nConnection: keep-alive\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nHost: 127.0.0.1:8050\r\n\r\n" + body;

    const std::optional<merko::RequestForm> read = reader.read(request);
    if (!read) {
        std::fprintf(stderr, "the service did not read the request:\n%s\n", request.c_str());
        std::abort();
    }
    for (const auto &[name, value] : expected) {
        if (!read->form.has(name))
            differs("missing", name, value, {});
        if (read->form.get(name) != value)
            differs("changed", name, value, read->form.get(name));
    }
    if (multipart) {
        if (!read->hasFile || read->upload.filename != "1.PNG" || read->upload.contentType != "image/png")
            differs("file part", "fname", "1.PNG image/png",
                read->upload.filename + " " + read->upload.contentType);
        if (read->upload.content != toStd(file))
            differs("file content", "fname", toStd(file.left(64)), read->upload.content.substr(0, 64));
    }
    return 0;
}
