// The well-formedness check every reply passes: the plain reading, which settles the replies of
// the usual form in one pass, held to expat's verdict on the same bytes. Where the plain reading
// says a text is well-formed, pugixml must build its tree too, as the client then asks it to.
// The UTF-8 check that reads sixteen bytes at a time is held to Qt's on the same bytes, and the
// closing tags the check takes on its way to a search of the bytes.

#include "net/charset.h"
#include "net/closing_tags.h"
#include "net/xml_check.h"

#include <QByteArrayView>

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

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
    if (plain == merko::PlainVerdict::WellFormed) {
        std::vector<char> buffer(text, text + size);
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_buffer_inplace(buffer.data(), buffer.size(),
            pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
        if (!r || !doc.document_element()) {
            std::fprintf(
                stderr, "well-formed by the plain reading, refused by pugixml: %s\n", r.description());
            std::abort();
        }
    }
    return 0;
}
