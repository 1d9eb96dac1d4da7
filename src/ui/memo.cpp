#include "ui/memo.h"

#include <algorithm>

namespace merko {

const QString Memo::cutMark = QStringLiteral("… (начало журнала обрезано) …");

void Memo::append(const QString &line)
{
    const QString old = text();
    const QString header = cutMark + u'\n';
    // The lines kept so far, without the mark of an earlier cut.
    const bool cutBefore = old.startsWith(header);
    const QStringView body = cutBefore ? QStringView(old).mid(header.size()) : QStringView(old);
    const qsizetype separator = body.isEmpty() && !cutBefore ? 0 : 1;
    const qsizetype total = body.size() + separator + line.size();
    if (total <= keptChars) {
        setText(old.isEmpty() ? line : old + u'\n' + line);
        return;
    }
    // Keep the last keptChars characters of body + "\n" + line, never starting inside a pair
    // of surrogates.
    qsizetype drop = total - keptChars;
    const qsizetype lineStart = body.size() + separator;
    if (drop >= lineStart && QStringView(line)[drop - lineStart].isLowSurrogate())
        ++drop;
    else if (drop < body.size() && body[drop].isLowSurrogate())
        ++drop;
    QString kept;
    kept.reserve(header.size() + total - drop);
    kept += header;
    if (drop < body.size()) {
        kept += body.mid(drop);
        kept += u'\n';
    }
    kept += QStringView(line).mid(std::max<qsizetype>(0, drop - lineStart));
    setText(kept);
}

} // namespace merko
