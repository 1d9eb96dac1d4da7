// The reply decoding as the transport does it: status line, header fields, bodies by length, by
// chunks (with extensions and trailers) or until the close, the size cap and the bounds on
// unparsed framing, and the reading of the body's character set. The input is the whole reply
// off the wire. It is read twice: whole, and in small uneven pieces as a slow socket gives it;
// both readings must agree.

#include "net/charset.h"
#include "net/http_reply.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

merko::PostResult decodeInPieces(std::string_view wire)
{
    static constexpr std::size_t sizes[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233};
    merko::ReplyReader reader;
    merko::ReplyReader::Step step = merko::ReplyReader::Step::NeedMore;
    for (std::size_t i = 0; step == merko::ReplyReader::Step::NeedMore; ++i) {
        if (wire.empty()) {
            step = reader.finish();
            break;
        }
        const boost::asio::mutable_buffer room = reader.prepare();
        const std::size_t n = std::min({room.size(), wire.size(), sizes[i % std::size(sizes)]});
        std::memcpy(room.data(), wire.data(), n);
        wire.remove_prefix(n);
        step = reader.commit(n);
    }
    return reader.takeResult();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view wire(reinterpret_cast<const char *>(data), size);
    const merko::PostResult result = merko::decodeHttpReply(wire);
    if (result.ok == !result.failure.isEmpty())
        __builtin_trap(); // a result is either a reply or a failure
    const merko::PostResult pieces = decodeInPieces(wire);
    if (pieces.ok != result.ok || pieces.body != result.body)
        __builtin_trap(); // how the bytes arrive changes nothing
    // What the reply processor does next with the text. (Only a leading byte-order mark is one;
    // a second U+FEFF is text and stays, and the parser rejects such a reply.)
    if (result.ok)
        static_cast<void>(merko::xmlForParser(result.body));
    return 0;
}
