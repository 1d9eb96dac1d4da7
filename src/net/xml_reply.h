#pragma once

#include "net/closing_tags.h"
#include "net/transport.h"
#include "net/xml_check.h"

#include <QByteArray>
#include <QString>

#include <memory>

#include <pugixml.hpp>

namespace merko {

// A reply parsed for reading: the document element's children in document order, with
// their names, text content and attributes. The tree is built in the parser's own copy of the
// UTF-8 text (the text itself when nobody else holds it), so a large reply costs its text, at
// most one copy and the tree.
class XmlReply
{
public:
    // The reply's text in UTF-8, as a transport gives it (decodeReplyUtf8). False when it is not
    // well-formed XML 1.0 or not of a reply's shape (see isWellFormedXml); nothing is built of
    // such a text.
    bool parse(QByteArray utf8, Utf8 soundness = Utf8::Unchecked);
    // The bytes the tree points into (empty when nothing was built).
    const QByteArray &buffer() const { return m_buffer; }
    pugi::xml_node root() const { return m_doc.document_element(); }
    // Frees the tree and the buffer it points into.
    void release();

private:
    QByteArray m_buffer; // the tree's names and values point into it
    pugi::xml_document m_doc;
};

// A refresh reply made ready where it arrived (the poll's worker), so that the window's thread
// only walks it: the text as it stays in the refresh slot, the closing tags it holds and its
// tree, or none when it is not well-formed.
struct PreparedReply
{
    QByteArray text;
    bool textKept = true; // false: `text` is the parser's buffer, not the reply's text
    ClosingTags closingTags;
    std::shared_ptr<XmlReply> doc; // null: not well-formed
};
std::shared_ptr<PreparedReply> prepareReply(const QByteArray &utf8, Utf8 soundness = Utf8::Unchecked);
// A transport's body, whose UTF-8 is sound already. Unless `keepText`, the tree is built in the
// body's own bytes, which nobody else holds, instead of a copy: the slot then keeps the parser's
// buffer (which only says that a refresh waits) and the reply's text is gone, as only the debug
// memo would show it.
std::shared_ptr<PreparedReply> prepareReply(PostResult &&result, bool keepText);

QString nameOf(const pugi::xml_node &node);
QString attr(const pugi::xml_node &node, const char *name);
// The element's text: one text or character-data node, or nothing. False when the element
// holds child elements or several text pieces, which cannot be read as one value.
bool textContent(const pugi::xml_node &node, QString *text);
// The same as the parser's UTF-8 text, without making a QString (empty when there is none).
bool textContent(const pugi::xml_node &node, const char **text);
// A plain decimal 32-bit integer: optional sign and digits only.
bool parseInt(const QString &text, int *value);
// The same over UTF-8 text: only ASCII signs and digits can make an integer.
bool parseInt(const char *text, int *value);
// The element children of the document element, in order.
template<typename F> void forEachChild(const pugi::xml_node &root, F &&f)
{
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            if (!f(n))
                return;
}
int childElementCount(const pugi::xml_node &root);

} // namespace merko
