#include "net/closing_tags.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace merko {

namespace {
// Longer names are never asked about; a "</" far from any ">" is skipped cheaply.
constexpr qsizetype maxName = 64;

// Where the next "</" at or after `from` starts, or -1: sixteen places at a time where SSE2 is
// there (every x86-64 processor), as a reply holds a "<" every few dozen bytes.
qsizetype nextClosing(QByteArrayView text, qsizetype from)
{
    const char *const data = text.data();
    const qsizetype size = text.size();
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('<');
    const __m128i slash = _mm_set1_epi8('/');
    for (; size - i >= 17; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + 1));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(here, open), _mm_cmpeq_epi8(next, slash));
        if (const int bits = _mm_movemask_epi8(both))
            return i + __builtin_ctz(unsigned(bits));
    }
#endif
    for (; size - i >= 2; ++i)
        if (data[i] == '<' && data[i + 1] == '/')
            return i;
    return -1;
}
} // namespace

ClosingTags::ClosingTags(QByteArrayView text)
{
    // "</name>" occurs at p exactly when the first ">" after p + 2 ends a name equal to `name`
    // (a name holds no ">"), so each "</" contributes the text up to the next ">". Every "</"
    // counts, also one inside another's name.
    QByteArrayView last;
    for (qsizetype p = nextClosing(text, 0); p >= 0; p = nextClosing(text, p + 1)) {
        const QByteArrayView rest = text.sliced(p + 2, std::min(maxName + 1, text.size() - p - 2));
        const qsizetype end = rest.indexOf('>');
        if (end < 0)
            continue;
        const QByteArrayView name = rest.first(end);
        // Rows repeat one tag thousands of times: compare with the last before searching.
        if (name == last)
            continue;
        last = name;
        add(name);
    }
}

void ClosingTags::add(QByteArrayView name)
{
    if (name.size() > maxName)
        return;
    if (std::find(m_names.begin(), m_names.end(), name) == m_names.end())
        m_names.push_back(name.toByteArray());
}

bool ClosingTags::contains(QLatin1String closingTag) const
{
    Q_ASSERT(closingTag.size() <= maxName + 3);
    if (!closingTag.startsWith(QLatin1String("</")) || !closingTag.endsWith(u'>'))
        return false;
    const QLatin1String name = closingTag.sliced(2, closingTag.size() - 3);
    return std::any_of(
        m_names.begin(), m_names.end(), [name](const QByteArray &n) { return QLatin1String(n) == name; });
}

} // namespace merko
