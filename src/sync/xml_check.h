#pragma once

#include <cstddef>

namespace merko {

// Whether UTF-8 bytes form one well-formed XML 1.0 document: a single document element, nothing
// but markup and white space around it, every reference defined, no attribute twice, nothing
// cut off. pugixml reads leniently and accepts all of those, so every reply passes this check
// (expat, told the bytes are UTF-8 whatever the declaration says) before pugixml builds its tree.
bool isWellFormedXml(const char *data, std::size_t size);

} // namespace merko
