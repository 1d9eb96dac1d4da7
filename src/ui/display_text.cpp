/*
 * Cuts overlong text for display.
 */
#include "ui/display_text.h"

namespace merko {

QString displayText(const QString &text)
{
    if (text.size() <= displayCap)
        return text;
    qsizetype keep = displayCap - 1;
    // Cutting inside a surrogate pair would leave half a character, so 3998 units stay instead of
    // 3999.
    if (text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

} // namespace merko
