#include "net/xml_reply.h"

#include "net/charset.h"
#include "net/freed_memory.h"
#include "net/xml_check.h"

#include <pugixml.hpp>

#include <cstring>
#include <limits>
#include <utility>

namespace merko {

XmlReply::XmlReply() = default;
XmlReply::~XmlReply() = default;

bool XmlReply::parse(QByteArray utf8, Utf8 soundness, ClosingTags *closingTags)
{
    release();
    // The tree's values are rewritten in its buffer: a text still held elsewhere (the reply's
    // slot) is copied once when that happens, one that changed for the parser already is its own.
    m_buffer = xmlForParser(utf8);
    utf8 = QByteArray(); // a text handed over whole is now the parser's alone
    const qsizetype size = m_buffer.size();
    const auto fail = [this, size] {
        release();
        if (std::uint64_t(size) >= largeReplyBytes)
            giveBackFreedMemoryLater();
        return false;
    };
    XmlTreeBuilder builder(&m_tree, m_buffer.constData());
    if (!isWellFormedXml(m_buffer.constData(), std::size_t(size), soundness, closingTags, &builder))
        return fail();
    if (builder.wholeText()) {
        // Only a text taken is written, and copied first if another holds it too.
        if (builder.writes())
            builder.finish(m_buffer.data());
    } else {
        m_parsed = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result r = m_parsed->load_buffer_inplace(m_buffer.data(), std::size_t(size),
            pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
        if (!r || !m_tree.adopt(*m_parsed, m_buffer.constData(), std::size_t(size)))
            return fail();
    }
    if (!m_tree.documentElement())
        return fail();
    return true;
}

void XmlReply::release()
{
    m_tree = XmlTree();
    m_parsed.reset();
    m_buffer = QByteArray();
}

std::shared_ptr<PreparedReply> prepareReply(const QByteArray &utf8, Utf8 soundness)
{
    auto reply = std::make_shared<PreparedReply>();
    reply->text = utf8;
    auto doc = std::make_shared<XmlReply>();
    if (doc->parse(utf8, soundness, &reply->closingTags)) {
        reply->outline = outlineOf(doc->tree());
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
        reply->text = doc->buffer();
        reply->outline = outlineOf(doc->tree());
        reply->doc = std::move(doc);
    } else {
        reply->text = QByteArrayLiteral("-"); // the slot only has to say that a refresh waits
    }
    return reply;
}

ReplyOutline outlineOf(const XmlTree &tree)
{
    ReplyOutline outline;
    outline.runs.reserve(tree.runs.size());
    for (const XmlTree::Run &run : tree.runs)
        outline.runs.push_back({XmlNode(&tree, run.first), int(run.count)});
    for (const XmlTree::Node *n : tree.rootTexts)
        outline.texts.emplace_back(&tree, n);
    return outline;
}

QString nameOf(XmlNode node) { return textOf(node.name()); }

QString attr(XmlNode node, std::string_view name) { return textOf(node.attribute(name)); }

bool textContent(XmlNode node, std::string_view *text)
{
    int pieces = 0;
    std::string_view value;
    for (XmlNode n = node.firstChild(); n; n = n.nextSibling()) {
        if (n.isElement())
            return false;
        ++pieces;
        value = n.value();
    }
    if (pieces > 1)
        return false;
    *text = value;
    return true;
}

bool textContent(XmlNode node, QString *text)
{
    std::string_view value;
    if (!textContent(node, &value))
        return false;
    *text = textOf(value);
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

bool parseInt(std::string_view text, int *value)
{
    const char *end = text.data() + text.size();
    return parseDecimalInt(
        text.data(), [end](const char *q) { return q == end; }, value);
}

int childElementCount(XmlNode root)
{
    int n = 0;
    forEachChild(root, [&n](XmlNode) {
        ++n;
        return true;
    });
    return n;
}

} // namespace merko
