/*
 * Builds the XML reply in memory and writes it out as text. Reply owns the document, and the free
 * helpers append to whatever node they are given. Body and serializeChildren share one format, so
 * a section is serialised alike in both.
 */
#include "reply.h"

#include <sstream>

namespace merko {

namespace {
// Raw output adds no line breaks or indents, and the last flag writes an empty element as a pair
// of tags.
constexpr unsigned kFormat
    = pugi::format_raw | pugi::format_no_declaration | pugi::format_no_empty_element_tags;
}

Reply::Reply() { doc_.append_child("merko"); }

void Reply::done(std::string_view text) { addElement(root(), "done", text); }
void Reply::error(std::string_view text) { addElement(root(), "error", text); }

std::string Reply::body() const
{
    std::ostringstream out;
    doc_.save(out, "", kFormat, pugi::encoding_utf8);
    return out.str();
}

pugi::xml_node addElement(pugi::xml_node parent, const char *name, std::string_view text)
{
    pugi::xml_node n = parent.append_child(name);
    if (!text.empty())
        n.text().set(std::string(text).c_str());
    return n;
}

void setAttr(pugi::xml_node node, const char *name, std::string_view value)
{
    node.append_attribute(name).set_value(std::string(value).c_str());
}

void setAttr(pugi::xml_node node, const char *name, long long value)
{
    node.append_attribute(name).set_value(value);
}

std::string serializeChildren(pugi::xml_node node)
{
    std::ostringstream out;
    for (pugi::xml_node c : node.children())
        c.print(out, "", kFormat, pugi::encoding_utf8);
    return out.str();
}

} // namespace merko
