// The XML reply every request gets: a document element whose children are
// read by the client one by one ("done", "error", sections, records).
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace merko {

class Reply
{
public:
    Reply();
    Reply(const Reply &) = delete;
    Reply &operator=(const Reply &) = delete;

    pugi::xml_node root() const { return doc_.document_element(); }

    void done(std::string_view text);
    void error(std::string_view text);

    // The document element and its content, without an XML declaration.
    // Every element is written with a closing tag: the client finds sections
    // by searching the raw text for "</name>".
    std::string body() const;

private:
    pugi::xml_document doc_;
};

// Appends <name>text</name> to parent.
pugi::xml_node addElement(pugi::xml_node parent, const char *name, std::string_view text = {});
void setAttr(pugi::xml_node node, const char *name, std::string_view value);
void setAttr(pugi::xml_node node, const char *name, long long value);

// Serialises a node's children as the reply would carry them.
std::string serializeChildren(pugi::xml_node node);

} // namespace merko
