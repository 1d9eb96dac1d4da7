/*
 * Stores row texts in counted memory pieces. A block packs texts one after another into its
 * current piece, and each text holds one use of the piece it points into, so a piece outlives the
 * block while a text still needs it.
 */
#include "ui/row_text.h"

#include "ui/display_text.h"

namespace merko {

RowTextPiece *RowTextPiece::make(std::size_t size)
{
    // One allocation holds the header and, right behind it, the bytes, which stay uninitialised.
    return new (::operator new(sizeof(RowTextPiece) + size)) RowTextPiece;
}

void RowTextPiece::free()
{
    this->~RowTextPiece();
    ::operator delete(this);
}

RowText RowText::ownCopy(const char *utf8, std::size_t size)
{
    RowTextPiece *piece = RowTextPiece::make(size);
    std::memcpy(piece->bytes(), utf8, size);
    // The text takes over the use that make() counted, so use() is not called.
    return RowText(piece, 0, size);
}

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
    return ownCopy(utf8.constData(), std::size_t(utf8.size()));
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
    // Also taken for the first text, as m_used starts at pieceSize. Starting a new piece wastes
    // under a quarter of the old one, since larger texts go elsewhere.
    if (size > pieceSize - m_used) {
        // A text larger than a piece gets a piece of its own; the current one stays in use.
        if (size > pieceSize / 4)
            return RowText::ownCopy(utf8, size);
        if (m_piece)
            m_piece->release();
        m_piece = RowTextPiece::make(pieceSize);
        m_used = 0;
    }
    std::memcpy(m_piece->bytes() + m_used, utf8, size);
    // This use belongs to the returned text; the block keeps its own.
    m_piece->use();
    const std::size_t offset = m_used;
    m_used += size;
    return RowText(m_piece, offset, size);
}

} // namespace merko
