#pragma once

#include <cstddef>

namespace merko {

// What a tree of the text would hold, counted from the bytes alone: the deepest element and the
// nodes (elements, attributes, text and character-data pieces, comments, processing
// instructions). An upper bound for what any parser builds of a well-formed text.
struct XmlShape
{
    std::size_t depth = 0;
    std::size_t nodes = 0;
};
XmlShape measureXml(const char *data, std::size_t size);

// A reply is the document element and its children, which hold only text and attributes: a few
// levels more leave room, and a text nested deeper is no reply.
inline constexpr std::size_t maxReplyDepth = 8;
// The nodes a reply of `size` bytes may make. A real reply spends thirty bytes and more on each
// element or attribute; a text that packs them far closer costs the parser many times its size
// in memory (a node is about fifty bytes) and is refused. Small replies are never refused for
// it.
inline constexpr std::size_t maxReplyNodes(std::size_t size) { return 100000 + size / 16; }

// Whether UTF-8 bytes form one well-formed XML 1.0 document of a reply's shape: a single
// document element, nothing but markup and white space around it, every reference defined, no
// attribute twice, nothing cut off, no deeper than maxReplyDepth and within maxReplyNodes.
// pugixml reads leniently and accepts all of those, so every reply passes this check (expat,
// told the bytes are UTF-8 whatever the declaration says) before pugixml builds its tree. The
// shape is measured first, so a text refused for it costs no memory at all.
bool isWellFormedXml(const char *data, std::size_t size);

} // namespace merko
