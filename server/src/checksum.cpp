/*
 * Folds the content byte by byte into a 64-bit hash, printed with leading zeros so the length is
 * always 16.
 */
#include "checksum.h"

#include <cstdint>
#include <cstdio>

namespace merko {

std::string checksumOf(std::string_view content)
{
    std::uint64_t h = 14695981039346656037ull; // FNV-1a, 64 bits
    for (unsigned char c : content) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

} // namespace merko
