#include "net/xml_check.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace merko {

namespace {

// Just past the first `what` at or after `p`, or the end.
const char *pastNext(const char *p, const char *end, std::string_view what)
{
    const char *found = std::search(p, end, what.begin(), what.end());
    return found == end ? end : found + what.size();
}

// Just past the quote that closes the one at `p`, or the end.
const char *pastQuoted(const char *p, const char *end)
{
    const void *close = std::memchr(p + 1, *p, std::size_t(end - p - 1));
    return close ? static_cast<const char *>(close) + 1 : end;
}

bool startsWith(const char *p, const char *end, std::string_view what)
{
    return std::size_t(end - p) >= what.size() && std::memcmp(p, what.data(), what.size()) == 0;
}

// Past a document type declaration (`p` just after "<!"): its quoted literals, and in its
// internal subset the declarations, comments and processing instructions, whatever they hold.
const char *pastDeclaration(const char *p, const char *end)
{
    bool subset = false;
    while (p < end) {
        if (subset && startsWith(p, end, "<!--")) {
            p = pastNext(p + 4, end, "-->");
        } else if (subset && startsWith(p, end, "<?")) {
            p = pastNext(p + 2, end, "?>");
        } else if (*p == '"' || *p == '\'') {
            p = pastQuoted(p, end);
        } else if (*p == '[' && !subset) {
            subset = true;
            ++p;
        } else if (*p == ']' && subset) {
            subset = false;
            ++p;
        } else if (*p == '>' && !subset) {
            return p + 1;
        } else {
            ++p;
        }
    }
    return end;
}

// Expat keeps a record for each open element: depth is bounded here too, for elements that
// entities of a document type declaration bring in.
struct DepthGuard
{
    XML_Parser parser;
    std::size_t depth = 0;

    static void XMLCALL start(void *self, const XML_Char *, const XML_Char **)
    {
        auto *guard = static_cast<DepthGuard *>(self);
        if (++guard->depth > maxReplyDepth)
            XML_StopParser(guard->parser, XML_FALSE);
    }
    static void XMLCALL end(void *self, const XML_Char *) { --static_cast<DepthGuard *>(self)->depth; }
};

} // namespace

XmlShape measureXml(const char *p, std::size_t size)
{
    const char *const end = p + size;
    XmlShape shape;
    std::size_t depth = 0;
    while (p < end) {
        if (*p != '<') { // a piece of text up to the next markup
            ++shape.nodes;
            const void *next = std::memchr(p, '<', std::size_t(end - p));
            p = next ? static_cast<const char *>(next) : end;
            continue;
        }
        if (startsWith(p, end, "<!--")) {
            ++shape.nodes;
            p = pastNext(p + 4, end, "-->");
        } else if (startsWith(p, end, "<![CDATA[")) {
            ++shape.nodes;
            p = pastNext(p + 9, end, "]]>");
        } else if (startsWith(p, end, "<?")) {
            ++shape.nodes;
            p = pastNext(p + 2, end, "?>");
        } else if (startsWith(p, end, "<!")) {
            p = pastDeclaration(p + 2, end);
        } else if (startsWith(p, end, "</")) {
            depth -= depth > 0 ? 1 : 0;
            p = pastNext(p + 2, end, ">");
        } else { // a start tag and its attributes, one "=" each outside the quoted values
            ++shape.nodes;
            shape.depth = std::max(shape.depth, depth + 1);
            bool empty = false;
            for (++p; p < end;) {
                if (*p == '"' || *p == '\'') {
                    p = pastQuoted(p, end);
                    continue;
                }
                if (*p == '>') {
                    ++p;
                    break;
                }
                if (*p == '=')
                    ++shape.nodes;
                empty = *p == '/';
                ++p;
            }
            if (!empty)
                ++depth;
        }
    }
    return shape;
}

bool isWellFormedXml(const char *data, std::size_t size)
{
    const XmlShape shape = measureXml(data, size);
    if (shape.depth > maxReplyDepth || shape.nodes > maxReplyNodes(size))
        return false;
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate("UTF-8"), &XML_ParserFree);
    if (!parser)
        return false;
    DepthGuard guard {parser.get()};
    XML_SetUserData(parser.get(), &guard);
    XML_SetElementHandler(parser.get(), &DepthGuard::start, &DepthGuard::end);
    // XML_Parse takes an int length: feed very large texts in pieces.
    constexpr std::size_t piece = std::size_t(1) << 30;
    do {
        const std::size_t n = std::min(size, piece);
        const bool last = n == size;
        if (XML_Parse(parser.get(), data, int(n), last) != XML_STATUS_OK)
            return false;
        data += n;
        size -= n;
    } while (size > 0);
    return true;
}

} // namespace merko
