/*
 * Runs the bytes through expat with no handlers set and keeps only its verdict; the first error
 * ends the check.
 */
#include "sync/xml_check.h"

#include <expat.h>

#include <algorithm>
#include <memory>

namespace merko {

bool isWellFormedXml(const char *data, std::size_t size)
{
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate("UTF-8"), &XML_ParserFree);
    if (!parser)
        return false;
    // XML_Parse takes an int length: feed very large texts in pieces.
    constexpr std::size_t piece = std::size_t(1) << 30;
    // The body runs at least once, so empty input also reaches expat, as a final piece with no
    // document element, and fails.
    do {
        const std::size_t n = std::min(size, piece);
        const bool last = n == size;
        if (XML_Parse(parser.get(), data, int(n), last) != XML_STATUS_OK)
            return false;
        data += n;
        size -= n;
    } while (size > 0);
    return true;
}

} // namespace merko
