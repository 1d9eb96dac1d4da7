#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
}

namespace merko {

enum class XmlNodeType : std::uint8_t { Document, Element, Text, CharacterData };

// Records of one kind in blocks that never move, so that a record's address holds while more are
// added and a large tree is never copied to grow. Blocks are small enough to come from the heap
// that freed them a reply before, not from fresh pages.
template<typename T, std::size_t BlockSize> class RecordBlocks
{
public:
    RecordBlocks() = default;
    RecordBlocks(RecordBlocks &&o) noexcept
        : m_blocks(std::move(o.m_blocks))
        , m_next(std::exchange(o.m_next, nullptr))
        , m_end(std::exchange(o.m_end, nullptr))
    { }
    RecordBlocks &operator=(RecordBlocks &&o) noexcept
    {
        m_blocks = std::move(o.m_blocks);
        m_next = std::exchange(o.m_next, nullptr);
        m_end = std::exchange(o.m_end, nullptr);
        return *this;
    }

    // `n` records one after the other.
    T *take(std::size_t n)
    {
        if (std::size_t(m_end - m_next) < n)
            newBlock(n);
        T *first = m_next;
        m_next += n;
        return first;
    }
    // Room for `n` records one after the other in the block in use, to be taken one by one:
    // where the first of them will be.
    T *makeRoom(std::size_t n)
    {
        if (std::size_t(m_end - m_next) < n)
            newBlock(n);
        return m_next;
    }
    std::size_t bytes() const { return m_blocks.size() * BlockSize * sizeof(T); }

private:
    void newBlock(std::size_t n)
    {
        const std::size_t size = n > BlockSize ? n : BlockSize;
        m_blocks.push_back(std::make_unique_for_overwrite<T[]>(size));
        m_next = m_blocks.back().get();
        m_end = m_next + size;
    }
    std::vector<std::unique_ptr<T[]>> m_blocks;
    T *m_next = nullptr;
    T *m_end = nullptr;
};

// A reply's tree: its elements, text and character-data pieces and attributes as records, their
// names and values in the reply's own buffer (references replaced), found by their offsets and
// sizes there (pugixml's end with a NUL too, the plain reading's do not). The plain reading of the
// well-formedness check builds it as it reads (XmlTreeBuilder); a text of another form is parsed by pugixml
// and its tree taken over (adopt). Handlers read it through XmlNode.
class XmlTree
{
public:
    struct Attribute
    {
        std::uint32_t name; // offsets in the buffer
        std::uint32_t value;
        std::uint32_t nameSize;
        std::uint32_t valueSize;
    };
    struct Node
    {
        std::uint32_t text; // an element's name, a piece's value: its offset in the buffer
        std::uint32_t size;
        Node *next;
        Node *firstChild;
        const Attribute *attributes;
        std::uint32_t attributeCount;
        XmlNodeType type;
    };
    // A run of the document element's children of one name, the outline a refresh walks by.
    struct Run
    {
        const Node *first;
        std::uint32_t count;
    };

    XmlTree() = default;
    XmlTree(const XmlTree &) = delete;
    XmlTree &operator=(const XmlTree &) = delete;
    XmlTree(XmlTree &&) = default;
    XmlTree &operator=(XmlTree &&) = default;

    // Takes pugixml's tree of the text at `buffer` (of `size` bytes, a NUL after them), which it
    // parsed in place. False if the tree holds a text outside the buffer, which it never does.
    bool adopt(const pugi::xml_document &doc, const char *buffer, std::size_t size);
    // The document element, null when there is none.
    const Node *documentElement() const;
    const char *textAt(std::uint32_t offset) const { return m_base + offset; }
    // The room the records take.
    std::size_t bytes() const { return m_nodes.bytes() + m_attributes.bytes(); }

    Node document {0, 0, nullptr, nullptr, nullptr, 0, XmlNodeType::Document};
    // The document element's element children as runs of one name, and its text pieces.
    std::vector<Run> runs;
    std::vector<const Node *> rootTexts;

private:
    friend class XmlTreeBuilder;
    const char *m_base = "";
    RecordBlocks<Node, 1024> m_nodes;
    RecordBlocks<Attribute, 4096> m_attributes;
};

// An attribute of an element of an XmlTree.
class XmlAttribute
{
public:
    XmlAttribute(const XmlTree *tree, const XmlTree::Attribute *a) : m_tree(tree), m_a(a) { }
    std::string_view name() const { return {m_tree->textAt(m_a->name), m_a->nameSize}; }
    std::string_view value() const { return {m_tree->textAt(m_a->value), m_a->valueSize}; }

private:
    const XmlTree *m_tree;
    const XmlTree::Attribute *m_a;
};

// A node of an XmlTree, or none: a small handle, passed by value.
class XmlNode
{
public:
    XmlNode() = default;
    XmlNode(const XmlTree *tree, const XmlTree::Node *node) : m_tree(node ? tree : nullptr), m_node(node) { }

    explicit operator bool() const { return m_node != nullptr; }
    bool operator==(const XmlNode &o) const { return m_node == o.m_node; }
    XmlNodeType type() const { return m_node->type; }
    bool isElement() const { return m_node && m_node->type == XmlNodeType::Element; }
    // An element's name; "" for a piece of text.
    std::string_view name() const { return isElement() ? text() : std::string_view(); }
    // A piece's text; "" for an element.
    std::string_view value() const { return m_node && !isElement() ? text() : std::string_view(); }
    XmlNode nextSibling() const { return m_node ? XmlNode(m_tree, m_node->next) : XmlNode(); }
    XmlNode firstChild() const { return m_node ? XmlNode(m_tree, m_node->firstChild) : XmlNode(); }
    // The first element among this node's next siblings.
    XmlNode nextElement() const
    {
        XmlNode n = nextSibling();
        while (n && !n.isElement())
            n = n.nextSibling();
        return n;
    }
    // The value of the first piece of text among its children, "" when there is none.
    std::string_view childValue() const
    {
        for (XmlNode n = firstChild(); n; n = n.nextSibling())
            if (!n.isElement())
                return n.value();
        return "";
    }
    std::span<const XmlTree::Attribute> attributeRecords() const
    {
        return m_node ? std::span<const XmlTree::Attribute>(m_node->attributes, m_node->attributeCount)
                      : std::span<const XmlTree::Attribute>();
    }
    XmlAttribute attributeAt(std::size_t i) const { return {m_tree, m_node->attributes + i}; }
    std::size_t attributeCount() const { return m_node ? m_node->attributeCount : 0; }
    // The value of the attribute of that name, "" when there is none.
    std::string_view attribute(std::string_view name) const;
    const XmlTree *tree() const { return m_tree; }
    const XmlTree::Node *record() const { return m_node; }

private:
    std::string_view text() const { return {m_tree->textAt(m_node->text), m_node->size}; }
    const XmlTree *m_tree = nullptr;
    const XmlTree::Node *m_node = nullptr;
};

// Builds an XmlTree while the plain reading reads a text: the reader reports each element, its
// attributes, its end and each piece of text as it meets them, with the bytes they span in the
// text; finish() then replaces, in place, the references and line ends of the values that hold
// any (as an XML processor reports them), once the whole text is known to be well-formed. Pieces of white
// space only are kept as pugixml keeps them with parse_ws_pcdata_single (the one child of an element), so
// that both trees read the same.
class XmlTreeBuilder
{
public:
    // The most attributes the plain reading takes of one element.
    static constexpr std::size_t maxAttributes = 64;

    XmlTreeBuilder(XmlTree *tree, const char *text);

    void openElement(const char *name, std::size_t size);
    void attribute(const char *name, std::size_t nameSize, const char *value, std::size_t valueSize, bool raw)
    {
        XmlTree::Attribute *a = m_tree->m_attributes.take(1);
        *a = {offset(name), offset(value), std::uint32_t(nameSize), std::uint32_t(valueSize)};
        ++m_open[m_depth]->attributeCount;
        if (raw)
            m_rawAttributes.push_back(a);
    }
    // After an element's start tag.
    void endStartTag(bool empty)
    {
        if (empty)
            closeElement();
    }
    void closeElement() { --m_depth; }
    // Whether the element being read holds any node yet.
    bool openHasChildren() const { return m_last[m_depth] != nullptr; }
    void piece(XmlNodeType type, const char *text, std::size_t size, bool raw);

    // The reading ended with the whole text well-formed, and the tree is whole.
    void readWhole() { m_whole = m_tree != nullptr; }
    bool wholeText() const { return m_whole; }
    // Whether the records of the first `read` bytes take more room than a reply's would: a reply
    // spends some thirty bytes on an attribute and a few hundred on an element, and its records
    // take less room than its text. The rest of a text far denser than that is read without a
    // tree (pugixml builds the tree of whatever the check lets through), so a text refused for its
    // density costs no more than a little of its records first.
    bool full(std::size_t read) const { return m_tree->bytes() > read + read / 2 + (std::size_t(2) << 20); }
    void abandon();
    // Whether finish() writes into the text: some value holds a reference or a line end.
    bool writes() const { return !m_rawNodes.empty() || !m_rawAttributes.empty(); }
    // Replaces them in `text`, the bytes read or a copy of them, which the tree then reads.
    void finish(char *text);

private:
    std::uint32_t offset(const char *p) const { return std::uint32_t(p - m_text); }
    XmlTree::Node *append(const XmlTree::Node &node);

    XmlTree *m_tree;
    const char *m_text;
    bool m_whole = false;
    std::size_t m_depth = 0; // 0: the document is open; 1: the document element
    std::string_view m_runName; // the name of the document element's last child element
    XmlTree::Node *m_open[16] {}; // the open elements by depth (0: the document)
    XmlTree::Node *m_last[16] {}; // the last child of each open element
    std::vector<XmlTree::Node *> m_rawNodes; // the values with references or line ends to replace
    std::vector<XmlTree::Attribute *> m_rawAttributes;
};

} // namespace merko
