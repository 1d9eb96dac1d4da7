#pragma once

#include "net/closing_tags.h"
#include "net/transport.h"
#include "net/xml_check.h"
#include "net/xml_tree.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

namespace merko {

// A reply parsed for reading: the document element's children in document order, with
// their names, text content and attributes. The tree is built in the parser's own copy of the
// UTF-8 text (the text itself when nobody else holds it), so a large reply costs its text, at
// most one copy and the tree. A text of the form every reply has is read once, by the
// well-formedness check, which builds the tree on its way; any other well-formed text is parsed
// by pugixml after expat's check, and its tree taken over.
class XmlReply
{
public:
    XmlReply();
    ~XmlReply();
    // The reply's text in UTF-8, as a transport gives it (decodeReplyUtf8). False when it is not
    // well-formed XML 1.0 or not of a reply's shape (see isWellFormedXml); nothing is built of
    // such a text. Given `closingTags`, a well-formed text's closing tags are put there.
    bool parse(QByteArray utf8, Utf8 soundness = Utf8::Unchecked, ClosingTags *closingTags = nullptr);
    // The bytes the tree points into (empty when nothing was built).
    const QByteArray &buffer() const { return m_buffer; }
    XmlNode root() const { return XmlNode(&m_tree, m_tree.documentElement()); }
    const XmlTree &tree() const { return m_tree; }
    // Frees the tree and the buffer it points into.
    void release();

private:
    QByteArray m_buffer; // the tree's names and values point into it
    XmlTree m_tree;
    std::unique_ptr<pugi::xml_document> m_parsed; // pugixml's tree, for a text of another form
};

// The document element's children as runs of elements of one name. A refresh reply is sections
// of thousands of rows under one name: the walk looks up a name's handler and sizes its list once
// a run, and the few elements read before the walk (the errors) are found without another pass
// over the rows.
struct ElementRun
{
    XmlNode first;
    int count = 0; // elements of that name from `first` on; other nodes between them are skipped
    std::string_view name() const { return first.name(); }
    // The element after `n` in the run (or the first after the run, which the count ends at).
    static XmlNode next(XmlNode n) { return n.nextElement(); }
};
struct ReplyOutline
{
    std::vector<ElementRun> runs;
    std::vector<XmlNode> texts; // the text and character-data children, rare in a reply
};
// The outline of the document element's children, as its tree recorded it when it was built.
ReplyOutline outlineOf(const XmlTree &tree);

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

// One element's attributes, read by name. A search starts after the attribute found last, as
// rows are read in about the order they are written in.
class ElementAttributes
{
public:
    explicit ElementAttributes(XmlNode node)
        : m_node(node), m_base(node ? node.tree()->textAt(0) : ""), m_attributes(node.attributeRecords())
    { }
    // The value of the attribute of that name, "" when there is none (a well-formed element holds
    // no name twice).
    std::string_view value(std::string_view name) const
    {
        const XmlTree::Attribute *a = find(name);
        return a ? std::string_view(m_base + a->value, a->valueSize) : std::string_view();
    }
    XmlNode node() const { return m_node; }

private:
    const XmlTree::Attribute *find(std::string_view name) const
    {
        const std::size_t count = m_attributes.size();
        for (std::size_t k = 0, i = m_next; k < count; ++k, ++i) {
            if (i == count)
                i = 0;
            const XmlTree::Attribute &a = m_attributes[i];
            if (a.nameSize == name.size() && same(m_base + a.name, name)) {
                m_next = i + 1;
                return &a;
            }
        }
        return nullptr;
    }
    static bool same(const char *a, std::string_view b)
    {
        for (char c : b)
            if (*a++ != c)
                return false;
        return true;
    }

    XmlNode m_node;
    const char *m_base; // where the tree's texts are
    std::span<const XmlTree::Attribute> m_attributes;
    mutable std::size_t m_next = 0;
};

QString nameOf(XmlNode node);
QString attr(XmlNode node, std::string_view name);
// The element's text: one text or character-data node, or nothing. False when the element
// holds child elements or several text pieces, which cannot be read as one value.
bool textContent(XmlNode node, QString *text);
// The same as the reply's UTF-8 text, without making a QString (empty when there is none).
bool textContent(XmlNode node, std::string_view *text);
// A value of the tree as a QString.
inline QString textOf(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
// A plain decimal 32-bit integer: optional sign and digits only.
bool parseInt(const QString &text, int *value);
// The same over UTF-8 text: only ASCII signs and digits can make an integer.
bool parseInt(std::string_view text, int *value);
// The element children of `root`, in order, while `f` returns true.
template<typename F> void forEachChild(XmlNode root, F &&f)
{
    for (XmlNode n = root.firstChild(); n; n = n.nextSibling())
        if (n.isElement())
            if (!f(n))
                return;
}
int childElementCount(XmlNode root);

} // namespace merko
