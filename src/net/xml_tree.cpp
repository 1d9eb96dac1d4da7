#include "net/xml_tree.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstring>

namespace merko {

const XmlTree::Node *XmlTree::documentElement() const
{
    for (const Node *n = document.firstChild; n; n = n->next)
        if (n->type == XmlNodeType::Element)
            return n;
    return nullptr;
}

bool XmlTree::adopt(const pugi::xml_document &doc, const char *buffer, std::size_t size)
{
    *this = XmlTree();
    m_base = buffer;
    // A string of pugixml's tree stands in the buffer it parsed in place; one outside it can only be
    // empty (a missing value), and reads as the NUL after the buffer's bytes.
    const auto offsetOf = [buffer, size](const char *s, std::uint32_t *offset, std::uint32_t *length) {
        *length = std::uint32_t(std::strlen(s));
        const bool inside = s >= buffer && s <= buffer + size;
        *offset = std::uint32_t(inside ? s - buffer : std::ptrdiff_t(size));
        return inside || *length == 0;
    };
    // Depth first over pugixml's tree, with the record each level appends to.
    struct Level
    {
        pugi::xml_node source;
        Node *parent;
        Node *last;
    };
    std::vector<Level> levels {{doc.first_child(), &document, nullptr}};
    while (!levels.empty()) {
        Level &level = levels.back();
        const pugi::xml_node n = level.source;
        if (!n) {
            levels.pop_back();
            continue;
        }
        level.source = n.next_sibling();
        Node node {0, 0, nullptr, nullptr, nullptr, 0, XmlNodeType::Element};
        const char *text = nullptr;
        switch (n.type()) {
        case pugi::node_element:
            text = n.name();
            break;
        case pugi::node_pcdata:
            node.type = XmlNodeType::Text;
            text = n.value();
            break;
        case pugi::node_cdata:
            node.type = XmlNodeType::CharacterData;
            text = n.value();
            break;
        default:
            continue;
        }
        if (!offsetOf(text, &node.text, &node.size))
            return false;
        std::size_t count = 0;
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            ++count;
        Attribute *attributes = m_attributes.take(count);
        node.attributes = attributes;
        node.attributeCount = std::uint32_t(count);
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute(), ++attributes)
            if (!offsetOf(a.name(), &attributes->name, &attributes->nameSize)
                || !offsetOf(a.value(), &attributes->value, &attributes->valueSize))
                return false;
        Node *record = m_nodes.take(1);
        *record = node;
        (level.last ? level.last->next : level.parent->firstChild) = record;
        level.last = record;
        if (node.type == XmlNodeType::Element)
            levels.push_back({n.first_child(), record, nullptr});
    }
    const Node *root = documentElement();
    if (!root)
        return true;
    std::string_view runName;
    for (const Node *n = root->firstChild; n; n = n->next) {
        if (n->type != XmlNodeType::Element) {
            rootTexts.push_back(n);
            continue;
        }
        const std::string_view name(textAt(n->text), n->size);
        if (!runs.empty() && name == runName) {
            ++runs.back().count;
        } else {
            runs.push_back({n, 1});
            runName = name;
        }
    }
    return true;
}

std::string_view XmlNode::attribute(std::string_view name) const
{
    for (std::size_t i = 0; i < attributeCount(); ++i)
        if (attributeAt(i).name() == name)
            return attributeAt(i).value();
    return {};
}

XmlTreeBuilder::XmlTreeBuilder(XmlTree *tree, const char *text) : m_tree(tree), m_text(text)
{
    *m_tree = XmlTree();
    m_tree->m_base = text;
    m_open[0] = &m_tree->document;
}

void XmlTreeBuilder::abandon()
{
    *m_tree = XmlTree();
    m_tree = nullptr;
    m_rawNodes = {};
    m_rawAttributes = {};
}

XmlTree::Node *XmlTreeBuilder::append(const XmlTree::Node &node)
{
    XmlTree::Node *record = m_tree->m_nodes.take(1);
    *record = node;
    XmlTree::Node *&last = m_last[m_depth];
    (last ? last->next : m_open[m_depth]->firstChild) = record;
    last = record;
    return record;
}

void XmlTreeBuilder::openElement(const char *name, std::size_t size)
{
    XmlTree::Node *record = append({offset(name), std::uint32_t(size), nullptr, nullptr,
        m_tree->m_attributes.makeRoom(maxAttributes), 0, XmlNodeType::Element});
    if (m_depth == 1) {
        // A child of the document element: the run of its name goes on or a new one starts. The
        // last child's name was read moments ago.
        const std::string_view n(name, size);
        if (!m_tree->runs.empty() && n == m_runName) {
            ++m_tree->runs.back().count;
        } else {
            m_tree->runs.push_back({record, 1});
            m_runName = n;
        }
    }
    ++m_depth;
    m_open[m_depth] = record;
    m_last[m_depth] = nullptr;
}

void XmlTreeBuilder::piece(XmlNodeType type, const char *text, std::size_t size, bool raw)
{
    XmlTree::Node *record = append({offset(text), std::uint32_t(size), nullptr, nullptr, nullptr, 0, type});
    if (raw)
        m_rawNodes.push_back(record);
    if (m_depth == 1)
        m_tree->rootTexts.push_back(record);
}

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

// Writes code point `c` as UTF-8 at `out`; returns the end.
char *writeUtf8(char *out, std::uint32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// What a value's replacement takes: in text, references and line ends; in character data line ends
// alone; in an attribute references, and every tab, LF and CR as one blank.
enum class ValueKind { Text, CharacterData, Attribute };

// Replaces, in place, the references of a value the plain reading found sound, and its line ends:
// CR LF and CR become LF, and in an attribute every tab, LF and CR (CR LF together) one blank,
// as XML normalizes them. The result is never longer; returns its size.
std::size_t replaceInPlace(char *p, std::size_t size, ValueKind kind)
{
    const bool attribute = kind == ValueKind::Attribute;
    const char *r = p;
    const char *const end = p + size;
    char *w = p;
    while (r != end) {
        const char c = *r;
        if (c == '&' && kind != ValueKind::CharacterData) {
            ++r;
            if (*r == '#') {
                ++r;
                const bool hex = *r == 'x';
                if (hex)
                    ++r;
                std::uint32_t value = 0;
                for (; *r != ';'; ++r)
                    value = value * (hex ? 16 : 10) + std::uint32_t(hex ? hexDigit(*r) : *r - '0');
                w = writeUtf8(w, value);
            } else {
                static constexpr struct
                {
                    std::string_view name;
                    char c;
                } entities[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
                for (const auto &e : entities)
                    if (std::size_t(end - r) > e.name.size()
                        && std::memcmp(r, e.name.data(), e.name.size()) == 0 && r[e.name.size()] == ';') {
                        *w++ = e.c;
                        r += e.name.size();
                        break;
                    }
            }
            ++r; // the ";"
        } else if (c == '\r') {
            *w++ = attribute ? ' ' : '\n';
            ++r;
            if (r != end && *r == '\n')
                ++r;
        } else if (attribute && (c == '\t' || c == '\n')) {
            *w++ = ' ';
            ++r;
        } else {
            *w++ = c;
            ++r;
        }
    }
    return std::size_t(w - p);
}

} // namespace

void XmlTreeBuilder::finish(char *text)
{
    // The records hold offsets in the bytes as the reader saw them; these are the same bytes, or
    // a copy.
    m_tree->m_base = text;
    for (XmlTree::Node *n : m_rawNodes)
        n->size = std::uint32_t(replaceInPlace(text + n->text, n->size,
            n->type == XmlNodeType::CharacterData ? ValueKind::CharacterData : ValueKind::Text));
    for (XmlTree::Attribute *a : m_rawAttributes)
        a->valueSize = std::uint32_t(replaceInPlace(text + a->value, a->valueSize, ValueKind::Attribute));
}

} // namespace merko
