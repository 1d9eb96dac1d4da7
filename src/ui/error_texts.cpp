/*
 * Stores the first error texts, counts them all, and builds one capped message from them.
 */
#include "ui/error_texts.h"

#include "ui/display_text.h"

namespace merko {

void ErrorTexts::add(const QString &text)
{
    if (m_texts.size() < shownTexts)
        m_texts << text;
    ++m_count;
}

QString ErrorTexts::boxText() const
{
    if (m_count <= 1)
        return m_texts.value(0);
    // With 25 errors, 20 are stored and this line says "… и ещё 5".
    const QString more
        = m_count > m_texts.size() ? QStringLiteral("\n… и ещё %1").arg(m_count - m_texts.size()) : QString();
    QString list = m_texts.join(u'\n');
    // Cut so that the count of the others is always seen.
    const qsizetype room = displayCap - more.size();
    if (list.size() > room) {
        // One place is kept for the "…" itself.
        qsizetype keep = room - 1;
        if (list[keep - 1].isHighSurrogate())
            --keep;
        list = list.left(keep) + QChar(0x2026);
    }
    return list + more;
}

} // namespace merko
