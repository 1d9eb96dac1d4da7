#include "net/http_reply.h"

#include "net/charset.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>

namespace merko {

namespace beast = boost::beast;
namespace http = beast::http;

ReplyReader::ReplyReader() { m_parser.body_limit(maxReplyBytes); }

bool ReplyReader::acceptHeader()
{
    const unsigned status = m_parser.get().result_int();
    m_statusFailure = status < 200 || status > 299;
    return !m_statusFailure;
}

PostResult ReplyReader::result() const
{
    PostResult result;
    if (m_statusFailure) {
        result.failure = QStringLiteral("HTTP status %1").arg(m_parser.get().result_int());
        return result;
    }
    const http::response<http::string_body> &response = m_parser.get();
    const auto contentType = response[http::field::content_type];
    result.ok = true;
    result.text = decodeReply(QByteArray::fromStdString(response.body()),
        QByteArray(contentType.data(), qsizetype(contentType.size())));
    return result;
}

QString exchangeFailure(const char *stage, const beast::error_code &ec)
{
    return ec == beast::error::timeout
        ? QStringLiteral("%1: timed out").arg(QLatin1String(stage))
        : QStringLiteral("%1: %2").arg(QLatin1String(stage), QString::fromStdString(ec.message()));
}

PostResult decodeHttpReply(std::string_view wire)
{
    ReplyReader reader;
    ReplyReader::Parser &parser = reader.parser();
    boost::asio::const_buffer rest(wire.data(), wire.size());
    const auto failed = [](const beast::error_code &ec) {
        PostResult result;
        result.failure = exchangeFailure("read", ec);
        return result;
    };
    beast::error_code ec;
    bool headerSeen = false;
    while (!parser.is_done()) {
        if (rest.size() == 0) {
            // The connection closed here: as on a socket, nothing at all is the end of the
            // stream, anything else is for the parser to judge (a body read until the close).
            if (!parser.got_some())
                return failed(http::error::end_of_stream);
            parser.put_eof(ec);
            if (ec)
                return failed(ec);
            break;
        }
        const std::size_t used = parser.put(rest, ec);
        rest += used;
        if (ec == http::error::need_more) {
            ec = {};
            if (used == 0)
                rest += rest.size(); // the bytes left are not enough: what follows is the close
        } else if (ec) {
            return failed(ec);
        }
        if (!headerSeen && parser.is_header_done()) {
            headerSeen = true;
            if (!reader.acceptHeader())
                break;
        }
    }
    return reader.result();
}

} // namespace merko
