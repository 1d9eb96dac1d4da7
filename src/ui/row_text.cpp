#include "ui/row_text.h"

#include "ui/display_text.h"

namespace merko {

namespace {

// The bytes of a text in an allocation of their own.
std::shared_ptr<const char> ownCopy(const char *utf8, std::size_t size)
{
    std::shared_ptr<char[]> own(new char[size]);
    std::memcpy(own.get(), utf8, size);
    return std::shared_ptr<const char>(own, own.get());
}

} // namespace

QString joinedText(std::initializer_list<QByteArrayView> parts)
{
    QByteArray joined;
    qsizetype size = 0;
    for (const QByteArrayView &part : parts)
        size += part.size() + 1;
    joined.reserve(size);
    for (const QByteArrayView &part : parts) {
        if (&part != parts.begin())
            joined += ' ';
        joined += part;
    }
    return QString::fromUtf8(joined);
}

RowText RowText::of(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty())
        return {};
    return RowText(ownCopy(utf8.constData(), std::size_t(utf8.size())), utf8.size());
}

RowText RowTextBlock::add(const char *utf8, std::size_t size)
{
    // A text of at most displayCap bytes has at most displayCap characters: it shows whole.
    if (size <= std::size_t(displayCap))
        return copy(utf8, size);
    return add(displayText(QString::fromUtf8(utf8, qsizetype(size))));
}

RowText RowTextBlock::add(const QString &text)
{
    const QByteArray utf8 = displayText(text).toUtf8();
    return copy(utf8.constData(), std::size_t(utf8.size()));
}

RowText RowTextBlock::copy(const char *utf8, std::size_t size)
{
    if (size == 0)
        return {};
    if (size > pieceSize - m_used) {
        // A text larger than a piece gets a piece of its own; the current one stays in use.
        if (size > pieceSize / 4)
            return RowText(ownCopy(utf8, size), qsizetype(size));
        m_piece.reset(new char[pieceSize]);
        m_used = 0;
    }
    char *at = m_piece.get() + m_used;
    std::memcpy(at, utf8, size);
    m_used += size;
    return RowText(std::shared_ptr<const char>(m_piece, at), qsizetype(size));
}

} // namespace merko
