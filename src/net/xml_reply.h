#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

namespace merko {

// A reply text made ready for parsing where it arrived (a background request's thread), so that
// the window's thread neither converts nor checks it again: the text, its UTF-8 form for the
// parser and whether that form is well-formed.
struct PreparedReply
{
    QString text;
    QByteArray xml;
    bool wellFormed = false;
};
PreparedReply prepareReply(const QString &text);

// A reply parsed for reading: the document element's children in document order, with
// their names, text content and attributes. The text is turned into UTF-8 once and the tree
// is built in that buffer, so a large reply costs its text, one UTF-8 copy and the tree.
class XmlReply
{
public:
    // False when the text is not well-formed XML 1.0 or not of a reply's shape (see
    // isWellFormedXml); nothing is built of such a text.
    bool parse(const QString &text);
    // The same for a reply prepared beforehand; its UTF-8 form becomes the tree's buffer.
    bool parse(PreparedReply &&reply);
    pugi::xml_node root() const { return m_doc.document_element(); }
    // Frees the tree and the buffer it points into.
    void release();

private:
    QByteArray m_buffer; // the tree's names and values point into it
    pugi::xml_document m_doc;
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
