// The well-formedness check every reply passes: the plain reading, which settles the replies of
// the usual form in one pass, held to expat's verdict on the same bytes. Where the plain reading
// says a text is well-formed, the tree it builds on its way must be the one pugixml builds.
// The UTF-8 check that reads sixteen bytes at a time is held to Qt's on the same bytes, and the
// closing tags the check takes on its way to a search of the bytes.

#include "net/charset.h"
#include "net/closing_tags.h"
#include "net/xml_check.h"
#include "xml_tree_dump.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    if (merko::isSoundUtf8(text, size) != QByteArrayView(text, qsizetype(size)).isValidUtf8()) {
        std::fprintf(stderr, "the UTF-8 check disagrees with Qt's\n");
        std::abort();
    }
    const merko::PlainVerdict plain = merko::plainXmlVerdict(text, size);
    const bool checked = merko::isWellFormedXml(text, size);
    const bool expat = merko::isWellFormedByExpat(text, size);
    if (checked != expat) {
        std::fprintf(stderr, "the check says %d, expat %d (plain reading %d)\n", checked, expat, int(plain));
        std::abort();
    }
    // The closing tags the check takes on its way are those a search of the bytes finds.
    merko::ClosingTags taken;
    if (merko::isWellFormedXml(text, size, merko::Utf8::Unchecked, &taken)
        && !(taken == merko::ClosingTags(QByteArrayView(text, qsizetype(size))))) {
        std::fprintf(stderr, "the check's closing tags differ from the search of the bytes\n");
        std::abort();
    }
    // The same check as the client runs it, building the tree on its way, says the same; where the
    // plain reading says a text is well-formed, it builds the tree, and the tree pugixml would:
    // the same nodes, names and values.
    const merko::test::TreeReading reading = merko::test::readWithTree(std::string(text, size));
    if (reading.wellFormed != expat || reading.built != (plain == merko::PlainVerdict::WellFormed)) {
        std::fprintf(stderr, "building the tree, the check says %d (built %d), expat %d (plain reading %d)\n",
            reading.wellFormed, reading.built, expat, int(plain));
        std::abort();
    }
    if (reading.built) {
        const std::string &built = reading.tree;
        const std::string parsed = merko::test::pugixmlTreeOf(std::string(text, size));
        if (parsed.empty()) {
            std::fprintf(stderr, "well-formed by the plain reading, refused by pugixml\n");
            std::abort();
        }
        if (built != parsed) {
            std::fprintf(stderr, "the plain reading's tree differs from pugixml's:\n%s\n---\n%s\n",
                built.c_str(), parsed.c_str());
            std::abort();
        }
    }
    return 0;
}
