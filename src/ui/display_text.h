#pragma once

#include <QString>

namespace merko {

// The most characters one value from the server may put on screen (a label, an edit, a message
// box). Real values are far shorter; a longer one is cut and ends with "…", so a hostile reply
// cannot make the view lay out megabytes of text.
inline constexpr qsizetype displayCap = 4000;

// `text` as shown: whole when it fits, otherwise its first displayCap - 1 characters and "…".
QString displayText(const QString &text);

} // namespace merko
