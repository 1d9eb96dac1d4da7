#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace merko {

// The outcome of one post: the reply's text in UTF-8 (decoded from the character set the reply
// declares, see decodeReplyUtf8), or a failure with a reason for the log.
struct PostResult
{
    bool ok = false;
    QByteArray body; // sound UTF-8 whatever the reply's charset (decodeReplyUtf8)
    QString failure;

    QString text() const { return QString::fromUtf8(body); }
};

// One file part of a multipart form.
struct FilePart
{
    QString fieldName;
    QString fileName;
    QString contentType;
    QByteArray content;
};

// Posts forms to the server script. Each call is independent (a fresh connection, nothing
// kept between posts) and may run on any thread.
class Transport
{
public:
    virtual ~Transport() = default;
    // `lines` are name=value lines in order; they are URL-encoded by the transport.
    virtual PostResult post(const QStringList &lines) = 0;
    // The one multipart form: the plain fields in order, then the file (see net/multipart_form.h).
    virtual PostResult postMultipart(const QStringList &fields, const FilePart &file) = 0;
    // Gives up every post in flight on this transport at once (each fails as "abandoned") and
    // fails later posts the same way. Safe from any thread; the client calls it when it quits,
    // so that no thread has to wait out a hanging server.
    virtual void abandon() { }
};

// The largest reply the transport accepts, every byte read counted: the status line, header
// fields and chunk framing (extensions, trailers) as well as the body. The largest real reply, a
// full refresh for an investor with a long history and a big rating, is about 3 MB; ten times
// that leaves room to grow. Every byte accepted is held a few times while it is decoded and
// parsed (the body as it came, its UTF-8 text, the parser's copy), so the bound also keeps a
// broken or hostile server from costing more than a bounded amount of memory. A longer reply, announced
// or streamed, fails the post like a broken connection.
inline constexpr std::uint64_t maxReplyBytes = 32ull * 1024 * 1024;

// The name lookup and the connection share `connect`; the whole exchange, lookup included,
// ends within `total`.
struct Timeouts
{
    std::chrono::milliseconds connect {15000};
    std::chrono::milliseconds total {60000};
};

// The local date and time; the multipart boundary is made of it.
using LocalClock = std::function<QDateTime()>;

// The real transport: HTTP/1.0 over TCP with the header order the server expects. Without a
// clock the system's local time is used.
std::shared_ptr<Transport> makeHttpTransport(
    const QString &url, const QString &userAgent, Timeouts timeouts = {}, LocalClock clock = {});

} // namespace merko
