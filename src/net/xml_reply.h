#pragma once

#include "net/closing_tags.h"
#include "net/transport.h"
#include "net/xml_check.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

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
    // such a text. Given `closingTags`, a well-formed text's closing tags are put there.
    bool parse(QByteArray utf8, Utf8 soundness = Utf8::Unchecked, ClosingTags *closingTags = nullptr);
    // The bytes the tree points into (empty when nothing was built).
    const QByteArray &buffer() const { return m_buffer; }
    pugi::xml_node root() const { return m_doc.document_element(); }
    // Frees the tree and the buffer it points into.
    void release();

private:
    QByteArray m_buffer; // the tree's names and values point into it
    pugi::xml_document m_doc;
};

// The document element's children as runs of elements of one name. A refresh reply is sections
// of thousands of rows under one name: the walk looks up a name's handler and sizes its list once
// a run, and the few elements read before the walk (the errors) are found without another pass
// over the rows.
struct ElementRun
{
    pugi::xml_node first;
    int count = 0; // elements of that name from `first` on; other nodes between them are skipped
    const char *name() const { return first.name(); }
    // The element after `n` in the run (or the first after the run, which the count ends at).
    static pugi::xml_node next(pugi::xml_node n)
    {
        do
            n = n.next_sibling();
        while (n && n.type() != pugi::node_element);
        return n;
    }
};
struct ReplyOutline
{
    std::vector<ElementRun> runs;
    std::vector<pugi::xml_node> texts; // the text and character-data children, rare in a reply
};
ReplyOutline outlineOf(const pugi::xml_node &root);

// A refresh reply made ready where it arrived (the poll's worker), so that the window's thread
// only walks it: the text as it stays in the refresh slot, the closing tags it holds, its tree and
// the tree's outline, or none when it is not well-formed.
struct PreparedReply
{
    QByteArray text;
    bool textKept = true; // false: `text` is the parser's buffer, not the reply's text
    ClosingTags closingTags;
    std::shared_ptr<XmlReply> doc; // null: not well-formed
    ReplyOutline outline;
};
std::shared_ptr<PreparedReply> prepareReply(const QByteArray &utf8, Utf8 soundness = Utf8::Unchecked);
// A transport's body, whose UTF-8 is sound already. Unless `keepText`, the tree is built in the
// body's own bytes, which nobody else holds, instead of a copy: the slot then keeps the parser's
// buffer (which only says that a refresh waits) and the reply's text is gone, as only the debug
// memo would show it.
std::shared_ptr<PreparedReply> prepareReply(PostResult &&result, bool keepText);

// One element's attributes, gathered in one pass: asking for several by name then does not walk
// the parser's list of them, comparing every name on the way, once for each. A search starts
// after the attribute found last, as rows are read in about the order they are written in.
class ElementAttributes
{
public:
    explicit ElementAttributes(const pugi::xml_node &node);
    // The value of the attribute of that name, "" when there is none (as pugixml's
    // attribute(name).value(); a well-formed element holds no name twice).
    const char *value(const char *name) const;
    const pugi::xml_node &node() const { return m_node; }

private:
    static constexpr int kept = 16; // more than any row has; the rest are asked of the parser
    pugi::xml_node m_node;
    const char *m_names[kept];
    const char *m_values[kept];
    int m_count = 0;
    bool m_more = false;
    mutable int m_next = 0;
};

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
