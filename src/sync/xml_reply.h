#pragma once

#include <QString>

#include <pugixml.hpp>

namespace merko {

// A reply parsed for reading: the document element's children in document order, with
// their names, text content and attributes.
class XmlReply
{
public:
    // False when the text is not well-formed XML or has no document element.
    bool parse(const QString &text);
    pugi::xml_node root() const { return m_doc.document_element(); }
    void release() { m_doc.reset(); }

private:
    pugi::xml_document m_doc;
};

QString nameOf(const pugi::xml_node &node);
QString attr(const pugi::xml_node &node, const char *name);
// The element's text: one text or character-data node, or nothing. False when the element
// holds child elements or several text pieces, which cannot be read as one value.
bool textContent(const pugi::xml_node &node, QString *text);
// A plain decimal 32-bit integer: optional sign and digits only.
bool parseInt(const QString &text, int *value);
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
