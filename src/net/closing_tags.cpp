#include "net/closing_tags.h"

#include <algorithm>

namespace merko {

namespace {
// Longer names are never asked about; a "</" far from any ">" is skipped cheaply.
constexpr qsizetype maxName = 64;
} // namespace

ClosingTags::ClosingTags(QByteArrayView text)
{
    // "</name>" occurs at p exactly when the first ">" after p + 2 ends a name equal to `name`
    // (a name holds no ">"), so each "</" contributes the text up to the next ">". Every "</"
    // counts, also one inside another's name.
    QByteArrayView last;
    for (qsizetype p = text.indexOf('<'); p >= 0 && p + 1 < text.size(); p = text.indexOf('<', p + 1)) {
        if (text[p + 1] != '/')
            continue;
        const QByteArrayView rest = text.sliced(p + 2, std::min(maxName + 1, text.size() - p - 2));
        const qsizetype end = rest.indexOf('>');
        if (end < 0)
            continue;
        const QByteArrayView name = rest.first(end);
        // Rows repeat one tag thousands of times: compare with the last before searching.
        if (name == last)
            continue;
        last = name;
        if (std::find(m_names.begin(), m_names.end(), name) == m_names.end())
            m_names.push_back(name.toByteArray());
    }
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
