// The reply decoding as the transport does it: status line, header fields, bodies by length, by
// chunks or until the close, the size cap, and the reading of the body's character set. The input
// is the whole reply off the wire.

#include "net/charset.h"
#include "net/http_reply.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const merko::PostResult result
        = merko::decodeHttpReply(std::string_view(reinterpret_cast<const char *>(data), size));
    if (result.ok == !result.failure.isEmpty())
        __builtin_trap(); // a result is either a reply or a failure
    // What the reply processor does next with the text. (Only a leading byte-order mark is one;
    // a second U+FEFF is text and stays, and the parser rejects such a reply.)
    if (result.ok)
        static_cast<void>(merko::xmlForParser(result.text));
    return 0;
}
