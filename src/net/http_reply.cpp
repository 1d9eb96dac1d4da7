#include "net/http_reply.h"

#include "net/charset.h"

#include <boost/beast/http/error.hpp>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

namespace merko {

namespace beast = boost::beast;
namespace http = beast::http;

namespace {

QString tooLarge() { return QStringLiteral("read: reply larger than %1 bytes").arg(maxReplyBytes); }
QString headerTooLarge() { return QStringLiteral("read: header limit exceeded"); }

} // namespace

ReplyReader::ReplyReader()
{
    // Beast's own bound falls a few bytes apart depending on how the bytes arrive; ours is
    // checked below on what was received, and Beast's is only the backstop.
    m_parser.header_limit(std::uint32_t(maxUnparsedBytes));
    m_parser.body_limit(maxReplyBytes);
}

boost::asio::mutable_buffer ReplyReader::prepare()
{
    return m_buffer.prepare(maxUnparsedBytes - m_buffer.size());
}

ReplyReader::Step ReplyReader::commit(std::size_t n)
{
    m_buffer.commit(n);
    m_received += n;
    return parse();
}

ReplyReader::Step ReplyReader::parse()
{
    // The parser throws where the message outgrows what it can store, and a string that
    // cannot grow throws too: a reply that makes it throw is a broken reply, nothing worse.
    try {
        while (!m_parser.is_done()) {
            beast::error_code ec;
            const std::size_t used = m_parser.put(m_buffer.data(), ec);
            m_buffer.consume(used);
            if (ec && ec != http::error::need_more)
                return fail(exchangeFailure("read", ec));
            if (!m_headerSeen && m_parser.is_header_done()) {
                m_headerSeen = true;
                // The parser stops after the header, so what it took so far is the header.
                if (m_received - m_buffer.size() > maxHeaderBytes)
                    return fail(headerTooLarge());
                // Redirects are not followed and error pages are not replies: their bodies are
                // never read.
                const unsigned status = m_parser.get().result_int();
                if (status < 200 || status > 299) {
                    m_statusFailure = true;
                    return Step::Done;
                }
                // An announced body that the cap has no room for fails before it is read. (The
                // parser has already refused one beyond the cap itself, so this cannot overflow.)
                const auto announced = m_parser.content_length();
                if (announced && m_received - m_buffer.size() + *announced > maxReplyBytes)
                    return fail(tooLarge());
            }
            if (used == 0)
                break;
        }
    } catch (const std::exception &e) {
        return fail(QStringLiteral("read: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    // Until the header is whole, every byte received is the header's.
    if (!m_headerSeen && !m_parser.is_header_done() && m_received > maxHeaderBytes)
        return fail(headerTooLarge());
    // Bytes past the end of a whole message are not the reply's; until then every byte is.
    const std::uint64_t replyBytes = m_parser.is_done() ? m_received - m_buffer.size() : m_received;
    if (replyBytes > maxReplyBytes)
        return fail(tooLarge());
    if (m_parser.is_done())
        return Step::Done;
    if (m_buffer.size() >= maxUnparsedBytes)
        return fail(
            QStringLiteral("read: header, chunk line or trailer beyond %1 bytes").arg(maxUnparsedBytes));
    return Step::NeedMore;
}

ReplyReader::Step ReplyReader::finish()
{
    if (m_parser.is_done() || m_statusFailure)
        return Step::Done;
    // As on a socket: nothing at all is the end of the stream, anything else is for the parser
    // to judge (a body read until the close).
    if (!m_parser.got_some())
        return fail(exchangeFailure("read", http::error::end_of_stream));
    beast::error_code ec;
    try {
        m_parser.put_eof(ec);
    } catch (const std::exception &e) {
        return fail(QStringLiteral("read: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    if (ec)
        return fail(exchangeFailure("read", ec));
    return Step::Done;
}

ReplyReader::Step ReplyReader::fail(const QString &reason)
{
    m_failure = reason;
    return Step::Failed;
}

PostResult ReplyReader::takeResult()
{
    PostResult result;
    if (!m_failure.isEmpty()) {
        result.failure = m_failure;
        return result;
    }
    if (m_statusFailure) {
        result.failure = QStringLiteral("HTTP status %1").arg(m_parser.get().result_int());
        return result;
    }
    const auto contentType = m_parser.get()[http::field::content_type];
    const QByteArray type(contentType.data(), qsizetype(contentType.size()));
    // UTF-8, the usual case, comes out as the body itself, so the body is copied out of the
    // parser's string: a view of it would end with the string.
    QByteArray body;
    {
        const std::string taken = std::move(m_parser.get().body());
        body = QByteArray(taken.data(), qsizetype(taken.size()));
    }
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    result.ok = true;
    result.body = decodeReplyUtf8(body, type);
    return result;
}

QString exchangeFailure(const char *stage, const beast::error_code &ec)
{
    return ec == beast::error::timeout
        ? QStringLiteral("%1: timed out").arg(QLatin1String(stage))
        : QStringLiteral("%1: %2").arg(QLatin1String(stage), QString::fromStdString(ec.message()));
}

PostResult decodeHttpReply(std::string_view wire, std::size_t piece)
{
    ReplyReader reader;
    ReplyReader::Step step = ReplyReader::Step::NeedMore;
    while (step == ReplyReader::Step::NeedMore) {
        if (wire.empty()) {
            step = reader.finish();
            break;
        }
        const boost::asio::mutable_buffer room = reader.prepare();
        const std::size_t n = std::min({room.size(), wire.size(), piece});
        std::memcpy(room.data(), wire.data(), n);
        wire.remove_prefix(n);
        step = reader.commit(n);
    }
    return reader.takeResult();
}

} // namespace merko
