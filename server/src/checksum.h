// Section checksums: a digest of a section's serialised content.
#pragma once

#include <string>
#include <string_view>

namespace merko {

// 16 hexadecimal digits; never "0" or empty, so a client that cleared its
// copy of a checksum always gets the section again.
std::string checksumOf(std::string_view content);

} // namespace merko
