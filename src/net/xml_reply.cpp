/*
 * Turns a reply's UTF-8 bytes into a tree with a summary of its top-level children, and reads
 * names, attributes, text and integers out of it. The bytes are checked first and then parsed in
 * place, so the tree, the outline and the attribute pointers lead into one buffer and hold only
 * while its XmlReply lives and is neither released nor parsed again. prepareReply bundles tree,
 * outline and text for a later walk. textContent and parseInt answer unusable input with false and
 * leave the caller's value as it was.
 */
#include "net/xml_reply.h"

#include "net/charset.h"
#include "net/freed_memory.h"
#include "net/xml_check.h"

#include <cstring>
#include <limits>
#include <utility>

namespace merko {

bool XmlReply::parse(QByteArray utf8, Utf8 soundness, ClosingTags *closingTags)
{
    release();
    // The parser writes into its buffer: a text still held elsewhere (the reply's slot) is
    // copied once here, one that changed for the parser already is its own.
    m_buffer = xmlForParser(utf8);
    utf8 = QByteArray(); // a text handed over whole is now the parser's alone
    const qsizetype size = m_buffer.size();
    // The size is captured by value because release() empties the buffer before the size is
    // compared.
    const auto fail = [this, size] {
        release();
        if (std::uint64_t(size) >= largeReplyBytes)
            giveBackFreedMemoryLater();
        return false;
    };
    if (!isWellFormedXml(m_buffer.constData(), std::size_t(size), soundness, closingTags))
        return fail();
    // data() detaches an array that is still shared, so `utf8` had to be dropped first, or another
    // copy could be made here.
    const pugi::xml_parse_result r = m_doc.load_buffer_inplace(m_buffer.data(), std::size_t(size),
        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!r || !m_doc.document_element())
        return fail();
    return true;
}

void XmlReply::release()
{
    // The tree goes before the bytes its names and values point into.
    m_doc.reset();
    m_buffer = QByteArray();
}

std::shared_ptr<PreparedReply> prepareReply(const QByteArray &utf8, Utf8 soundness)
{
    auto reply = std::make_shared<PreparedReply>();
    reply->text = utf8;
    auto doc = std::make_shared<XmlReply>();
    if (doc->parse(utf8, soundness, &reply->closingTags)) {
        // The outline is taken while `doc` still owns the tree; after the move below, `doc` is
        // null. Its nodes are handles into that tree, not copies.
        reply->outline = outlineOf(doc->root());
        reply->doc = std::move(doc);
    }
    return reply;
}

std::shared_ptr<PreparedReply> prepareReply(PostResult &&result, bool keepText)
{
    if (keepText)
        return prepareReply(result.body, Utf8::Sound);
    auto reply = std::make_shared<PreparedReply>();
    reply->textKept = false;
    auto doc = std::make_shared<XmlReply>();
    // The parser's buffer becomes the body's only holder and is written in place.
    if (doc->parse(std::exchange(result.body, {}), Utf8::Sound, &reply->closingTags)) {
        // Shares the parser's bytes without copying them.
        reply->text = doc->buffer();
        reply->outline = outlineOf(doc->root());
        reply->doc = std::move(doc);
    } else {
        reply->text = QByteArrayLiteral("-"); // the slot only has to say that a refresh waits
    }
    return reply;
}

ReplyOutline outlineOf(const pugi::xml_node &root)
{
    ReplyOutline outline;
    ElementRun *run = nullptr;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        switch (n.type()) {
        case pugi::node_element:
            // Only a different element name ends a run; text between equal names does not.
            // Children a, a, text, a, b, a give the runs a×3, b×1, a×1 and one entry in `texts`.
            if (run && std::strcmp(run->name(), n.name()) == 0) {
                ++run->count;
            } else {
                outline.runs.push_back({n, 1});
                // Taken anew after each push_back, which may move the runs and leave the old
                // pointer dangling.
                run = &outline.runs.back();
            }
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            outline.texts.push_back(n);
            break;
        default:
            break;
        }
    }
    return outline;
}

ElementAttributes::ElementAttributes(const pugi::xml_node &node) : m_node(node)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        // Tested before storing, so exactly 16 attributes fit without setting m_more; a 17th sets
        // it and ends the pass.
        if (m_count == kept) {
            m_more = true;
            break;
        }
        m_names[m_count] = a.name();
        m_values[m_count++] = a.value();
    }
}

const char *ElementAttributes::value(const char *name) const
{
    const auto same = [](const char *a, const char *b) {
        // Stops at the first difference or at the end of `a`; the final comparison is then true
        // only if both strings end there, so a mere prefix does not match.
        while (*a && *a == *b)
            ++a, ++b;
        return *a == *b;
    };
    // `k` bounds the search to one round while `i` wraps. With three attributes and m_next at 2,
    // the slots are tried in the order 2, 0, 1.
    for (int k = 0, i = m_next; k < m_count; ++k, ++i) {
        if (i == m_count)
            i = 0;
        if (same(m_names[i], name)) {
            m_next = i + 1 == m_count ? 0 : i + 1;
            return m_values[i];
        }
    }
    // A miss among the kept ones is final unless some were left out; then the parser's own list is
    // searched.
    return m_more ? m_node.attribute(name).value() : "";
}

QString nameOf(const pugi::xml_node &node) { return QString::fromUtf8(node.name()); }

QString attr(const pugi::xml_node &node, const char *name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

bool textContent(const pugi::xml_node &node, const char **text)
{
    int pieces = 0;
    // Stays "" for an element without text, which counts as success.
    const char *value = "";
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        switch (n.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
            ++pieces;
            value = n.value();
            break;
        case pugi::node_element:
            return false;
        default:
            break;
        }
    }
    // Text followed by a CDATA section makes two pieces and is refused rather than cut to the last
    // one.
    if (pieces > 1)
        return false;
    *text = value;
    return true;
}

bool textContent(const pugi::xml_node &node, QString *text)
{
    const char *value = nullptr;
    if (!textContent(node, &value))
        return false;
    *text = QString::fromUtf8(value);
    return true;
}

namespace {

// A plain decimal 32-bit integer from p until atEnd(p): optional sign and digits only.
template<typename Char, typename AtEnd> bool parseDecimalInt(const Char *p, AtEnd atEnd, int *value)
{
    bool negative = false;
    if (!atEnd(p) && (*p == Char('-') || *p == Char('+')))
        negative = *p++ == Char('-');
    // Refuses an empty text and a lone sign.
    if (atEnd(p))
        return false;
    qint64 v = 0;
    for (; !atEnd(p); ++p) {
        if (*p < Char('0') || *p > Char('9'))
            return false;
        v = v * 10 + (*p - Char('0'));
        // One above the maximum passes here because the sign is applied later: 2147483648 is valid
        // after a minus and is refused below without one. Leaving at once also keeps `v` from
        // overflowing on a long row of digits.
        if (v > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    *value = int(v);
    return true;
}

} // namespace

bool parseInt(const QString &text, int *value)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
    // The end comes from the size, so a null character inside the text is refused as a non-digit
    // instead of ending the number.
    const char16_t *end = p + text.size();
    return parseDecimalInt(
        p, [end](const char16_t *q) { return q == end; }, value);
}

bool parseInt(const char *text, int *value)
{
    // Reads up to the terminating zero, so `text` must not be null.
    return parseDecimalInt(
        text, [](const char *q) { return *q == 0; }, value);
}

int childElementCount(const pugi::xml_node &root)
{
    int n = 0;
    forEachChild(root, [&n](const pugi::xml_node &) {
        ++n;
        return true;
    });
    return n;
}

} // namespace merko
