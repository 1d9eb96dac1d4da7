#include "net/xml_check.h"

#include "net/charset.h"
#include "net/closing_tags.h"
#include "net/xml_tree.h"

#include <expat.h>

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool isNameStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}
constexpr bool isNameChar(unsigned char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The first byte at or after `p` that `table` marks (scanTo) or does not mark (scan), or the
// end. Local pointers: the bytes read could alias the reader's own members otherwise, and
// every step would be stored.
const unsigned char *scanTo(
    const unsigned char *p, const unsigned char *end, const std::array<bool, 256> &table)
{
    while (end - p >= 4) {
        if (table[p[0]])
            return p;
        if (table[p[1]])
            return p + 1;
        if (table[p[2]])
            return p + 2;
        if (table[p[3]])
            return p + 3;
        p += 4;
    }
    while (p != end && !table[*p])
        ++p;
    return p;
}
const unsigned char *scan(
    const unsigned char *p, const unsigned char *end, const std::array<bool, 256> &table)
{
    while (p != end && table[*p])
        ++p;
    return p;
}

constexpr std::array<bool, 256> kSpace = [] {
    std::array<bool, 256> table {};
    for (unsigned char c : {' ', '\t', '\n', '\r'})
        table[c] = true;
    return table;
}();
constexpr std::array<bool, 256> kNameChar = [] {
    std::array<bool, 256> table {};
    for (int c = 0; c < 128; ++c)
        table[c] = isNameChar(static_cast<unsigned char>(c));
    return table;
}();

// Bytes that end a plain run of text, of an attribute's value, of character data.
constexpr auto stopTable = [](std::string_view stops) {
    std::array<bool, 256> table {};
    for (int c = 0; c < 0x20; ++c)
        table[c] = !(c == '\t' || c == '\n' || c == '\r');
    table[0xEF] = true;
    for (char c : stops)
        table[static_cast<unsigned char>(c)] = true;
    return table;
};
constexpr std::array<bool, 256> kTextStop = stopTable("<&]");
constexpr std::array<bool, 256> kValueStop = stopTable("<&\"'");
constexpr std::array<bool, 256> kCdataStop = stopTable("]");
// While a tree is built, the line ends that a value's reading replaces stop the scan too: in an
// attribute tab, LF and CR, in text and character data CR.
constexpr std::array<bool, 256> kTextStopBuilding = stopTable("<&]\r");
constexpr std::array<bool, 256> kValueStopBuilding = stopTable("<&\"'\t\n\r");
constexpr std::array<bool, 256> kCdataStopBuilding = stopTable("]\r");

#if defined(__SSE2__)
// The bytes of a block that are control characters (tab, LF and CR among them), U+FFFE's and
// U+FFFF's first byte or one of `stops`, as a bit mask.
template<char... stops> unsigned stopMask(__m128i block)
{
    const __m128i control = _mm_set1_epi8(0x1F);
    __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(_mm_max_epu8(block, control), control),
        _mm_cmpeq_epi8(block, _mm_set1_epi8(char(0xEF))));
    ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block, _mm_set1_epi8(stops)))), ...);
    return unsigned(_mm_movemask_epi8(hit));
}
#endif

// scanTo for `table`, which is stopTable(stops), sixteen bytes at a time: a text or a value runs
// tens of bytes, and its end no longer costs a mispredicted branch per byte.
template<char... stops>
const unsigned char *scanToStop(
    const unsigned char *p, const unsigned char *end, const std::array<bool, 256> &table)
{
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        // Tab, LF and CR stop the block's test but not the table.
        for (unsigned mask = stopMask<stops...>(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))); mask;
             mask &= mask - 1)
            if (table[p[__builtin_ctz(mask)]])
                return p + __builtin_ctz(mask);
    }
#endif
    return scanTo(p, end, table);
}

// Reads a text of the plain form every reply has, and only that: an optional XML declaration of
// version 1.0, white space, one element holding elements, text, character data and references
// to the five predefined entities or to characters, white space; ASCII names; valid UTF-8
// (checked before) without control characters or U+FFFE and U+FFFF. What it finishes is
// well-formed XML; whatever else it meets (a comment, a processing instruction, a document type,
// a name beyond ASCII, anything broken) it leaves to expat. It counts the shape as measureXml
// does, which over a plain text comes to the same figures.
class PlainXmlReader
{
public:
    PlainXmlReader(const char *data, std::size_t size, XmlTreeBuilder *tree = nullptr)
        : m_p(reinterpret_cast<const unsigned char *>(data))
        , m_end(m_p + size)
        , m_size(size)
        , m_tree(tree)
        , m_textStop(tree ? kTextStopBuilding : kTextStop)
        , m_valueStop(tree ? kValueStopBuilding : kValueStop)
        , m_cdataStop(tree ? kCdataStopBuilding : kCdataStop)
    { }

    // The text's closing tags are put into `tags` (when given) as the end tags are read;
    // closingTagsWhole() is false when the text held character data, whose "</name>" would count
    // too.
    void takeClosingTags(ClosingTags *tags) { m_closingTags = tags; }
    bool closingTagsWhole() const { return !m_characterData; }

    PlainVerdict read()
    {
        if (!declaration())
            return PlainVerdict::Unsure;
        bool rootDone = false;
        for (;;) {
            const unsigned char *textStart = m_p;
            skipSpace();
            if (m_p != textStart)
                ++m_nodes;
            if (m_p == m_end)
                break;
            if (rootDone || *m_p != '<' || !startTag())
                return PlainVerdict::Unsure;
            if (m_depth > 0 && !content())
                return m_dense ? PlainVerdict::TooLarge : PlainVerdict::Unsure;
            rootDone = true;
        }
        if (!rootDone)
            return PlainVerdict::Unsure;
        return m_nodes > maxReplyNodes(m_size) ? PlainVerdict::TooLarge : PlainVerdict::WellFormed;
    }

private:
    struct Name
    {
        const unsigned char *p;
        std::size_t n;
        bool operator==(const Name &o) const { return n == o.n && std::memcmp(p, o.p, n) == 0; }
    };

    bool startsWith(std::string_view what) const
    {
        return std::size_t(m_end - m_p) >= what.size() && std::memcmp(m_p, what.data(), what.size()) == 0;
    }
    void skipSpace() { m_p = scan(m_p, m_end, kSpace); }
    // An ASCII name; a byte beyond ASCII in it is left to expat, which knows the name classes.
    bool name(Name *out)
    {
        const unsigned char *start = m_p;
        if (m_p == m_end || !isNameStart(*m_p))
            return false;
        m_p = scan(m_p + 1, m_end, kNameChar);
        *out = {start, std::size_t(m_p - start)};
        return m_p != m_end && *m_p < 0x80;
    }
    // Steps over the character at m_p that ended a plain run, if XML allows it: white space, a
    // quote, any byte of UTF-8 (checked sound before) but the first of U+FFFE and U+FFFF (EF BF
    // BE, EF BF BF). False for a control character and for those two.
    bool character()
    {
        const unsigned char c = *m_p;
        if ((c < 0x20 && !isSpace(c))
            || (c == 0xEF && m_end - m_p >= 3 && m_p[1] == 0xBF && (m_p[2] == 0xBE || m_p[2] == 0xBF)))
            return false;
        ++m_p;
        return true;
    }

    // What stands between an attribute's name and its value: blanks, "=", blanks, the opening
    // quote, which it gives.
    bool equalsAndQuote(unsigned char *quote)
    {
        skipSpace();
        if (m_p == m_end || *m_p != '=')
            return false;
        ++m_p;
        skipSpace();
        if (m_p == m_end || (*m_p != '"' && *m_p != '\''))
            return false;
        *quote = *m_p++;
        return true;
    }

    // <?xml version="1.0" encoding="name" standalone="yes|no"?>, the last two optional.
    bool declaration()
    {
        if (!startsWith("<?xml"))
            return !startsWith("<?"); // any other instruction goes to expat
        m_p += 5;
        static constexpr std::string_view keys[] = {"version", "encoding", "standalone"};
        std::size_t next = 0;
        for (;;) {
            const unsigned char *before = m_p;
            skipSpace();
            if (startsWith("?>")) {
                m_p += 2;
                ++m_nodes;
                return next > 0;
            }
            if (m_p == before)
                return false;
            std::size_t key = next;
            while (key < std::size(keys) && !startsWith(keys[key]))
                ++key;
            if (key == std::size(keys) || (next == 0 && key != 0))
                return false;
            m_p += keys[key].size();
            next = key + 1;
            unsigned char quote = 0;
            if (!equalsAndQuote(&quote))
                return false;
            const unsigned char *value = m_p;
            while (m_p != m_end && *m_p != quote)
                ++m_p;
            if (m_p == m_end)
                return false;
            const std::string_view v(reinterpret_cast<const char *>(value), std::size_t(m_p - value));
            ++m_p;
            if (key == 0 && v != "1.0")
                return false;
            if (key == 2 && v != "yes" && v != "no")
                return false;
            if (key == 1) {
                if (v.empty() || !((v[0] >= 'a' && v[0] <= 'z') || (v[0] >= 'A' && v[0] <= 'Z')))
                    return false;
                for (char c : v)
                    if (!(isNameStart(static_cast<unsigned char>(c)) || (c >= '0' && c <= '9') || c == '.'
                            || c == '-')
                        || c == ':')
                        return false;
            }
        }
    }

    // A reference after "&": one of the five predefined entities, or a character that XML allows.
    bool reference()
    {
        ++m_p;
        if (m_p != m_end && *m_p == '#') {
            ++m_p;
            const bool hex = m_p != m_end && *m_p == 'x';
            if (hex)
                ++m_p;
            std::uint32_t value = 0;
            int digits = 0;
            for (; m_p != m_end && *m_p != ';'; ++m_p, ++digits) {
                const unsigned char c = *m_p;
                int d = -1;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    d = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    d = c - 'A' + 10;
                if (d < 0 || digits >= 8)
                    return false;
                value = value * (hex ? 16 : 10) + std::uint32_t(d);
            }
            if (m_p == m_end || digits == 0)
                return false;
            ++m_p;
            return value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF)
                || (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
        }
        for (std::string_view entity : {"lt;", "gt;", "amp;", "quot;", "apos;"})
            if (startsWith(entity)) {
                m_p += entity.size();
                return true;
            }
        return false;
    }

    // A start tag, from its "<" to its ">", with its attributes; an element that stays open goes
    // on the stack.
    bool startTag()
    {
        ++m_p;
        Name element;
        if (!name(&element))
            return false;
        ++m_nodes;
        if (m_depth + 1 > maxReplyDepth || tooDense())
            return false;
        if (m_tree)
            m_tree->openElement(reinterpret_cast<const char *>(element.p), element.n);
        // The attributes so far, with a mask of their names' hashes: two names are compared only
        // when their hashes meet.
        Name seen[XmlTreeBuilder::maxAttributes];
        std::uint64_t hashes[XmlTreeBuilder::maxAttributes];
        std::uint64_t mask = 0;
        std::size_t attributes = 0;
        for (;;) {
            const unsigned char *before = m_p;
            skipSpace();
            if (m_p == m_end)
                return false;
            if (*m_p == '>' || *m_p == '/') {
                const bool empty = *m_p == '/';
                if (empty && (++m_p == m_end || *m_p != '>'))
                    return false;
                ++m_p;
                if (!empty)
                    m_open[m_depth++] = element;
                if (m_tree)
                    m_tree->endStartTag(empty);
                return true;
            }
            Name attribute;
            if (m_p == before || !name(&attribute))
                return false;
            if (attributes == std::size(seen))
                return false; // far more than a row has
            // Names of one element differ in their length or their first or last letters.
            const std::uint64_t hash
                = (attribute.n << 16) | (std::uint64_t(attribute.p[0]) << 8) | attribute.p[attribute.n - 1];
            const std::uint64_t bit = std::uint64_t(1) << ((hash * 0x9E3779B97F4A7C15ull) >> 58);
            if (mask & bit)
                for (std::size_t i = 0; i < attributes; ++i)
                    if (hashes[i] == hash && seen[i] == attribute)
                        return false;
            mask |= bit;
            hashes[attributes] = hash;
            seen[attributes++] = attribute;
            ++m_nodes;
            if (tooDense())
                return false;
            unsigned char quote = 0;
            if (!equalsAndQuote(&quote))
                return false;
            const unsigned char *value = m_p;
            m_raw = false;
            if (!attributeValue(quote))
                return false;
            if (m_tree)
                m_tree->attribute(reinterpret_cast<const char *>(attribute.p), attribute.n,
                    reinterpret_cast<const char *>(value), std::size_t(m_p - 1 - value), m_raw);
        }
    }

    bool attributeValue(unsigned char quote)
    {
        for (;;) {
            m_p = scanToStop<'<', '&', '"', '\''>(m_p, m_end, m_valueStop);
            if (m_p == m_end)
                return false;
            const unsigned char c = *m_p;
            if (c == quote) {
                ++m_p;
                return true;
            }
            if (c == '&') {
                m_raw = true;
                if (!reference())
                    return false;
            } else if (c == '<' || !whiteOrCharacter()) {
                return false;
            }
        }
    }

    // Character data up to "]]>", which the caller found after "<![CDATA[".
    bool characterData()
    {
        m_characterData = true;
        m_p += 9;
        const unsigned char *start = m_p;
        m_raw = false;
        for (;;) {
            m_p = scanToStop<']'>(m_p, m_end, m_cdataStop);
            if (m_p == m_end)
                return false;
            if (*m_p == ']') {
                if (startsWith("]]>")) {
                    if (m_tree)
                        m_tree->piece(XmlNodeType::CharacterData, reinterpret_cast<const char *>(start),
                            std::size_t(m_p - start), m_raw);
                    m_p += 3;
                    return true;
                }
                ++m_p;
            } else if (!whiteOrCharacter()) {
                return false;
            }
        }
    }

    // An end tag after "</": the name of the element last opened.
    bool endTag()
    {
        m_p += 2;
        Name element;
        if (!name(&element) || !(element == m_open[m_depth - 1]))
            return false;
        skipSpace();
        if (m_p == m_end || *m_p != '>')
            return false;
        // "</name>" stands in the text exactly as written, blanks before ">" and all; rows repeat
        // one tag thousands of times.
        const Name written {element.p, std::size_t(m_p - element.p)};
        if (m_closingTags && !(written == m_lastClosing)) {
            m_lastClosing = written;
            m_closingTags->add(QByteArrayView(written.p, qsizetype(written.n)));
        }
        ++m_p;
        --m_depth;
        if (m_tree)
            m_tree->closeElement();
        return true;
    }

    // A piece of text up to the next markup.
    bool text()
    {
        for (;;) {
            m_p = scanToStop<'<', '&', ']'>(m_p, m_end, m_textStop);
            if (m_p == m_end)
                return false;
            const unsigned char c = *m_p;
            if (c == '<')
                return true;
            if (c == '&') {
                m_raw = true;
                if (!reference())
                    return false;
            } else if (c == ']') {
                if (startsWith("]]>"))
                    return false;
                ++m_p;
            } else if (!whiteOrCharacter()) {
                return false;
            }
        }
    }

    // A piece of text read from `start` to the markup at m_p goes into the tree, unless it is white
    // space alone: pugixml keeps such a piece only as the one child of an element.
    void takeText(const unsigned char *start)
    {
        const unsigned char *p = start;
        while (p != m_p && isSpace(*p))
            ++p;
        if (p == m_p && !(m_end - m_p > 1 && m_p[1] == '/' && !m_tree->openHasChildren()))
            return;
        m_tree->piece(
            XmlNodeType::Text, reinterpret_cast<const char *>(start), std::size_t(m_p - start), m_raw);
    }

    // While a tree is built, a text denser than a reply may be is given up as soon as it is known
    // to be, before its records take more room than the text allows.
    bool tooDense()
    {
        m_dense = m_tree && m_nodes > m_maxNodes;
        if (m_tree && m_tree->full(std::size_t(m_p - (m_end - m_size)))) {
            // Far denser than a reply: the rest is only checked, and pugixml builds the tree of
            // whatever the check lets through.
            m_tree->abandon();
            m_tree = nullptr;
        }
        return m_dense;
    }

    // character() for the byte that ended a plain run; a line end there (only a tree's reading
    // stops at one) is to be replaced in the value.
    bool whiteOrCharacter()
    {
        if (*m_p < 0x20)
            m_raw = true;
        return character();
    }

    // The document element's content, up to and with its end tag.
    bool content()
    {
        while (m_depth > 0) {
            if (m_p == m_end)
                return false;
            if (*m_p != '<') {
                ++m_nodes;
                const unsigned char *start = m_p;
                m_raw = false;
                if (tooDense() || !text())
                    return false;
                if (m_tree)
                    takeText(start);
                continue;
            }
            bool ok = false;
            if (startsWith("</")) {
                ok = endTag();
            } else if (startsWith("<![CDATA[")) {
                ++m_nodes;
                ok = !tooDense() && characterData();
            } else if (m_end - m_p > 1 && m_p[1] != '!' && m_p[1] != '?') {
                ok = startTag();
            }
            if (!ok)
                return false;
        }
        return true;
    }

    const unsigned char *m_p;
    const unsigned char *const m_end;
    const std::size_t m_size;
    std::size_t m_nodes = 0;
    std::size_t m_depth = 0;
    Name m_open[maxReplyDepth];
    ClosingTags *m_closingTags = nullptr;
    Name m_lastClosing {nullptr, 0};
    bool m_characterData = false;
    XmlTreeBuilder *m_tree; // null once a tree is no longer built
    const std::array<bool, 256> &m_textStop;
    const std::array<bool, 256> &m_valueStop;
    const std::array<bool, 256> &m_cdataStop;
    bool m_raw = false; // the value or piece read last holds a reference or a line end to replace
    const std::size_t m_maxNodes = maxReplyNodes(m_size);
    bool m_dense = false;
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

bool isWellFormedByExpat(const char *data, std::size_t size)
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

namespace {

// The plain reading of bytes whose UTF-8 it checks first unless `utf8` says it is sound. Given
// `closingTags`, the end tags go there, and `*whole` says whether they are all the text's
// closing tags.
PlainVerdict readPlain(const char *data, std::size_t size, Utf8 utf8, ClosingTags *closingTags = nullptr,
    bool *whole = nullptr, XmlTreeBuilder *tree = nullptr)
{
    if (utf8 == Utf8::Unchecked && !isSoundUtf8(data, size))
        return PlainVerdict::Unsure;
    PlainXmlReader reader(data, size, tree);
    reader.takeClosingTags(closingTags);
    const PlainVerdict verdict = reader.read();
    if (whole)
        *whole = reader.closingTagsWhole();
    return verdict;
}

} // namespace

PlainVerdict plainXmlVerdict(const char *data, std::size_t size, Utf8 utf8)
{
    return readPlain(data, size, utf8);
}

bool isWellFormedXml(
    const char *data, std::size_t size, Utf8 utf8, ClosingTags *closingTags, XmlTreeBuilder *builder)
{
    ClosingTags taken;
    bool takenWhole = false;
    // A value's size is kept in 31 bits; no reply comes near.
    if (size >= (std::size_t(1) << 31))
        builder = nullptr;
    const PlainVerdict verdict
        = readPlain(data, size, utf8, closingTags ? &taken : nullptr, &takenWhole, builder);
    bool wellFormed = false;
    switch (verdict) {
    case PlainVerdict::WellFormed:
        wellFormed = true;
        break;
    case PlainVerdict::TooLarge:
        return false;
    case PlainVerdict::Unsure:
        wellFormed = isWellFormedByExpat(data, size);
        takenWhole = false;
        break;
    }
    if (wellFormed && closingTags)
        *closingTags = takenWhole ? std::move(taken) : ClosingTags(QByteArrayView(data, qsizetype(size)));
    if (builder && verdict == PlainVerdict::WellFormed)
        builder->readWhole();
    return wellFormed;
}

} // namespace merko
