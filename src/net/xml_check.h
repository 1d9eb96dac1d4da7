#pragma once

#include <cstddef>

namespace merko {

class ClosingTags;
class XmlTreeBuilder;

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

// What the plain reading of a text found: it is well-formed (and of a reply's shape), it is
// well-formed but denser than a reply may be, or it is not of the plain form and only expat can
// tell.
enum class PlainVerdict { WellFormed, TooLarge, Unsure };
// Whether the bytes are known to be sound UTF-8 already (a transport's body, which decodeReplyUtf8
// made or checked), so that the check need not read them once more for it.
enum class Utf8 { Unchecked, Sound };
// The plain reading: one pass over the bytes that reads the form every reply has (a declaration,
// one element of elements, text, character data and predefined or character references, ASCII
// names) and gives up on everything else.
PlainVerdict plainXmlVerdict(const char *data, std::size_t size, Utf8 utf8 = Utf8::Unchecked);
// The check by expat alone, the reference the plain reading is held to.
bool isWellFormedByExpat(const char *data, std::size_t size);

// Whether UTF-8 bytes form one well-formed XML 1.0 document of a reply's shape: a single
// document element, nothing but markup and white space around it, every reference defined, no
// attribute twice, nothing cut off, no deeper than maxReplyDepth and within maxReplyNodes.
// pugixml reads leniently and accepts all of those, so every reply passes this check before
// pugixml builds its tree. A reply of the plain form is settled by the plain reading; anything
// else by expat (told the bytes are UTF-8 whatever the declaration says), its shape measured
// first, so a text refused for it costs no memory at all.
// Given `closingTags`, a well-formed text's closing tags are put there too: the plain reading
// takes them on its way (the names of its end tags, unless character data, which may hold
// "</name>" as well, stands in the text); otherwise they are searched for in the bytes.
// Given `tree`, the text's tree is built on the way: where the plain reading settles the text as
// well-formed, `tree->wholeText()` says so afterwards, and, when `tree->writes()`, finish()
// rewrites the values that hold references or line ends in the bytes (or a copy); otherwise the
// tree of a well-formed text is the caller's to make.
bool isWellFormedXml(const char *data, std::size_t size, Utf8 utf8 = Utf8::Unchecked,
    ClosingTags *closingTags = nullptr, XmlTreeBuilder *tree = nullptr);

} // namespace merko
