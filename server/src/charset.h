// Conversion of reply texts from UTF-8 to windows-1251, for clients that are
// served in the Cyrillic code page.
#pragma once

#include <string>
#include <string_view>

namespace merko {

// Characters that windows-1251 cannot hold become '?'; malformed UTF-8
// sequences likewise.
std::string utf8ToCp1251(std::string_view utf8);

// Replaces malformed UTF-8 sequences by '?', so that whatever a client sends
// can be echoed into a well-formed reply.
std::string sanitizeUtf8(std::string_view bytes);

} // namespace merko
