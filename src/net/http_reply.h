#pragma once

// The reply side of one HTTP exchange: Beast's parser with the size cap, the status rule and the
// decoding of the body into text. The transport feeds it from the socket; decodeHttpReply feeds
// it from memory, so both read a reply the same way.

#include "net/transport.h"

#include <boost/beast/core/error.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/parser.hpp>

#include <string_view>

namespace merko {

class ReplyReader
{
public:
    using Parser = boost::beast::http::response_parser<boost::beast::http::string_body>;

    ReplyReader();

    Parser &parser() { return m_parser; }

    // After the header: whether the body is worth reading. Redirects and error pages are not
    // replies, so their bodies are never read.
    bool acceptHeader();

    // After the whole message (or the header of a refused status): the reply text, or the
    // failure "HTTP status N".
    PostResult result() const;

private:
    Parser m_parser;
    bool m_statusFailure = false;
};

// The reason given for a failed step of an exchange ("read: timed out", "connect: ...").
QString exchangeFailure(const char *stage, const boost::beast::error_code &ec);

// A whole reply as it came off the wire, the connection closed after its last byte.
PostResult decodeHttpReply(std::string_view wire);

} // namespace merko
