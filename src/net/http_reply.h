#pragma once

// The reply side of one HTTP exchange: Beast's parser with the size cap, the status rule and the
// decoding of the body into text. The reader takes the bytes as they come and owns the buffer
// they come into; the transport fills it from the socket, decodeHttpReply from memory, so both
// read a reply the same way and the same limits hold for both.

#include "net/transport.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace merko {

class ReplyReader
{
public:
    enum class Step {
        NeedMore, // give it more bytes, or finish() at the end of the stream
        Done, // the reply is whole, or its status refused it: takeResult()
        Failed, // broken or too large: takeResult() gives the reason
    };

    // The most bytes held before the parser can take them: the status line and header fields,
    // one chunk-size line with its extensions, or the trailer fields after the last chunk must
    // each fit. Far beyond anything a server sends, and below the largest field Beast stores,
    // so no trailer can make the parser throw.
    static constexpr std::size_t maxUnparsedBytes = 16 * 1024;
    // The status line and header fields together.
    static constexpr std::uint32_t maxHeaderBytes = 8 * 1024;

    ReplyReader();

    // Room for the next bytes off the wire. Only called while the reader needs more.
    boost::asio::mutable_buffer prepare();
    // Takes `n` bytes written into prepare()'s room. Every byte counts against maxReplyBytes,
    // the status line, header fields, chunk framing and trailers as much as the body.
    Step commit(std::size_t n);
    // The connection closed: the end of a body read until the close, or a broken reply.
    Step finish();

    // After Done or Failed: the reply text, or the reason it is none ("read: ...", "HTTP status
    // N"). Leaves the reader empty.
    PostResult takeResult();

    // Bytes taken so far.
    std::uint64_t received() const { return m_received; }

private:
    using Parser = boost::beast::http::response_parser<boost::beast::http::string_body>;

    Step parse();
    Step fail(const QString &reason);

    boost::beast::flat_buffer m_buffer {maxUnparsedBytes};
    Parser m_parser;
    std::uint64_t m_received = 0;
    bool m_headerSeen = false;
    bool m_statusFailure = false;
    QString m_failure;
};

// The reason given for a failed step of an exchange ("read: timed out", "connect: ...").
QString exchangeFailure(const char *stage, const boost::beast::error_code &ec);

// A whole reply as it came off the wire, the connection closed after its last byte; handed to
// the reader at most `piece` bytes at a time, as a slow socket gives them.
PostResult decodeHttpReply(std::string_view wire, std::size_t piece = std::size_t(-1));

} // namespace merko
