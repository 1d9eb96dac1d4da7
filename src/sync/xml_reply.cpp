/*
 * Turns reply text into a pugixml tree and reads plain values out of it. prepareReply converts the
 * text and records expat's verdict without touching an XmlReply; parse then takes over those bytes
 * and builds the tree inside them. The helpers below read names, attributes, text and integers
 * from the nodes.
 */
#include "sync/xml_reply.h"

#include "net/charset.h"
#include "sync/xml_check.h"

#include <limits>

namespace merko {

PreparedReply prepareReply(const QString &text)
{
    PreparedReply reply {text, xmlForParser(text)};
    reply.wellFormed = isWellFormedXml(reply.xml.constData(), std::size_t(reply.xml.size()));
    return reply;
}

bool XmlReply::parse(const QString &text) { return parse(prepareReply(text)); }

bool XmlReply::parse(PreparedReply &&reply)
{
    // Dropped before the verdict is looked at, so a refused reply never leaves the previous tree
    // readable.
    release();
    if (!reply.wellFormed)
        return false;
    // pugixml parses in place: it writes into this buffer and its nodes point there, so the buffer
    // must live as long as the tree.
    m_buffer = std::move(reply.xml);
    reply = {};
    // parse_ws_pcdata_single keeps white space that is an element's only content: "<a> </a>" reads
    // as " ", not as empty.
    const pugi::xml_parse_result r = m_doc.load_buffer_inplace(m_buffer.data(), std::size_t(m_buffer.size()),
        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!r || !m_doc.document_element()) {
        release();
        return false;
    }
    return true;
}

void XmlReply::release()
{
    // The tree goes first, since its nodes point into the buffer.
    m_doc.reset();
    m_buffer = QByteArray();
}

QString nameOf(const pugi::xml_node &node) { return QString::fromUtf8(node.name()); }

QString attr(const pugi::xml_node &node, const char *name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

// Comments are skipped but still split the text: "a<!--x-->b" counts as two pieces and is refused.
// The output is written only on success.
bool textContent(const pugi::xml_node &node, const char **text)
{
    int pieces = 0;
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

bool parseInt(const QString &text, int *value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return false;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch < u'0' || ch > u'9')
            return false;
        v = v * 10 + (ch.unicode() - u'0');
        // One above the maximum is let through because the sign is applied later: "-2147483648"
        // has the magnitude 2147483648. Checking after each digit also keeps a long run of digits
        // from overflowing the 64-bit value.
        if (v > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        v = -v;
    // Refuses 2147483648 when it came without a minus.
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    *value = int(v);
    return true;
}

// The same rules for a zero-terminated string, read without making a QString.
bool parseInt(const char *text, int *value)
{
    const char *p = text;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    if (*p == '\0')
        return false;
    qint64 v = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + (*p - '0');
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

int childElementCount(const pugi::xml_node &root)
{
    int n = 0;
    forEachChild(root, [&n](const pugi::xml_node &) {
        ++n;
        // Returning false would end the walk at the first child.
        return true;
    });
    return n;
}

} // namespace merko
