#pragma once

// Both trees of a text written out the same way, node by node with every name and value whole, so
// that the tree the plain reading builds can be held to pugixml's: the tests and the
// well-formedness fuzz target compare the two.
#include "net/xml_check.h"
#include "net/xml_tree.h"

#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace merko::test {

inline void dumpText(std::string &out, char kind, std::string_view text)
{
    out += kind;
    out += std::to_string(text.size());
    out += ':';
    out += text;
    out += '\n';
}

// `first` and its next siblings, with what they hold.
inline void dumpNodes(XmlNode first, std::string &out)
{
    for (XmlNode n = first; n; n = n.nextSibling()) {
        switch (n.type()) {
        case XmlNodeType::Element:
            dumpText(out, 'E', n.name());
            for (std::size_t i = 0; i < n.attributeCount(); ++i) {
                const XmlAttribute a = n.attributeAt(i);
                dumpText(out, 'A', a.name());
                dumpText(out, '=', a.value());
            }
            dumpNodes(n.firstChild(), out);
            out += "/\n";
            break;
        case XmlNodeType::Text:
            dumpText(out, 'T', n.value());
            break;
        case XmlNodeType::CharacterData:
            dumpText(out, 'C', n.value());
            break;
        case XmlNodeType::Document:
            out += "?document\n";
            break;
        }
    }
}
inline std::string dumpTree(const XmlTree &tree)
{
    std::string out;
    dumpNodes(XmlNode(&tree, tree.document.firstChild), out);
    return out;
}

inline void dumpTree(const pugi::xml_node &parent, std::string &out)
{
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        switch (n.type()) {
        case pugi::node_element:
            dumpText(out, 'E', n.name());
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
                dumpText(out, 'A', a.name());
                dumpText(out, '=', a.value());
            }
            dumpTree(n, out);
            out += "/\n";
            break;
        case pugi::node_pcdata:
            dumpText(out, 'T', n.value());
            break;
        case pugi::node_cdata:
            dumpText(out, 'C', n.value());
            break;
        default:
            out += "?other\n";
            break;
        }
    }
}

// pugixml's tree of `text`, parsed as the client once asked it to, written out; "" when it
// refuses the text.
inline std::string pugixmlTreeOf(std::string text)
{
    pugi::xml_document doc;
    if (!doc.load_buffer_inplace(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
            pugi::encoding_utf8))
        return {};
    std::string out;
    dumpTree(doc, out);
    return out;
}

// The well-formedness check of `text` (in a copy) as the client runs it, building the tree on its
// way: its verdict, whether it built the tree, and the tree written out.
struct TreeReading
{
    bool wellFormed = false;
    bool built = false;
    std::string tree;
};
inline TreeReading readWithTree(std::string text)
{
    XmlTree tree;
    XmlTreeBuilder builder(&tree, text.data());
    TreeReading reading;
    reading.wellFormed = isWellFormedXml(text.data(), text.size(), Utf8::Unchecked, nullptr, &builder);
    reading.built = builder.wholeText();
    if (reading.built) {
        if (builder.writes())
            builder.finish(text.data());
        reading.tree = dumpTree(tree);
    }
    return reading;
}
// The tree the check builds of `text`, written out; "" when it built none.
inline std::string plainTreeOf(std::string text) { return readWithTree(std::move(text)).tree; }

} // namespace merko::test
