#pragma once

#include <QByteArrayView>
#include <QString>

#include <cassert>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <thread>
#include <utility>

namespace merko {

// A piece of memory that row texts are written into, freed with the last text that uses it.
// Rows live on the window's thread alone: they are built there from a reply, shown, searched and
// dropped there, and no other thread is given one. So the count of uses is a plain integer, not
// an atomic one (a row of the rating holds six texts, and a full refresh builds and drops tens of
// thousands of rows); builds with assertions (the sanitizers' among them) check that a piece stays
// on the thread that made it.
class RowTextPiece
{
public:
    // A piece with room for `size` bytes, used once by its maker.
    static RowTextPiece *make(std::size_t size);
    char *bytes() { return reinterpret_cast<char *>(this + 1); }
    void use()
    {
        checkThread();
        ++m_uses;
    }
    void release()
    {
        checkThread();
        if (--m_uses == 0)
            free();
    }

private:
    RowTextPiece() = default;
    void free();
#ifdef NDEBUG
    void checkThread() const { }
#else
    void checkThread() const { assert(m_thread == std::this_thread::get_id()); }
    std::thread::id m_thread = std::this_thread::get_id();
#endif
    std::size_t m_uses = 1;
};

// A text of a list row as the reply gave it: UTF-8 (a shown text already cut to what may be
// shown, a tag whole), kept in a piece of its section's texts (RowTextBlock). A copy shares the
// piece, so a row copied out of its list keeps its texts. It becomes a QString only when something
// asks for one: the view for a row it shows, the search, a question, the export.
class RowText
{
public:
    RowText() = default;
    RowText(const RowText &other) noexcept
        : m_piece(other.m_piece), m_offset(other.m_offset), m_size(other.m_size)
    {
        if (m_piece)
            m_piece->use();
    }
    RowText(RowText &&other) noexcept
        : m_piece(std::exchange(other.m_piece, nullptr))
        , m_offset(std::exchange(other.m_offset, 0))
        , m_size(std::exchange(other.m_size, 0))
    { }
    RowText &operator=(const RowText &other) noexcept
    {
        RowText copy(other);
        swap(copy);
        return *this;
    }
    RowText &operator=(RowText &&other) noexcept
    {
        RowText taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~RowText()
    {
        if (m_piece)
            m_piece->release();
    }
    // A text made outside a section, in a piece of its own.
    static RowText of(const QString &text);

    QString toString() const { return QString::fromUtf8(data(), m_size); }
    operator QString() const { return toString(); }
    QByteArrayView utf8() const { return {data(), m_size}; }
    bool isEmpty() const { return m_size == 0; }

    friend bool operator==(const RowText &a, const RowText &b) { return a.utf8() == b.utf8(); }
    friend bool operator==(const RowText &a, const QString &b) { return a.toString() == b; }
    friend bool operator==(const RowText &a, const char16_t *b) { return a.toString() == QStringView(b); }

private:
    friend class RowTextBlock;
    // The bytes in a piece of their own.
    static RowText ownCopy(const char *utf8, std::size_t size);
    // Takes one use of `piece`. Texts come from a reply, which is far smaller than 2 GB.
    RowText(RowTextPiece *piece, std::size_t offset, std::size_t size)
        : m_piece(piece), m_offset(quint32(offset)), m_size(qint32(size))
    { }
    const char *data() const { return m_piece ? m_piece->bytes() + m_offset : nullptr; }
    void swap(RowText &other) noexcept
    {
        std::swap(m_piece, other.m_piece);
        std::swap(m_offset, other.m_offset);
        std::swap(m_size, other.m_size);
    }

    RowTextPiece *m_piece = nullptr;
    quint32 m_offset = 0;
    qint32 m_size = 0;
};

// The parts joined by blanks, made into one QString at once (the search text of a row).
QString joinedText(std::initializer_list<QByteArrayView> parts);

// The texts of one list's rows, written one after another into large pieces, so that a
// section of thousands of rows makes a few allocations instead of one per text. The rows share
// the pieces: a piece is freed with the last row that uses it.
class RowTextBlock
{
public:
    RowTextBlock() = default;
    RowTextBlock(const RowTextBlock &) = delete;
    RowTextBlock &operator=(const RowTextBlock &) = delete;
    ~RowTextBlock()
    {
        if (m_piece)
            m_piece->release();
    }

    // A text to show. `utf8` must be sound UTF-8; a text longer than a value may show is cut as
    // displayText cuts.
    RowText add(const char *utf8, std::size_t size);
    RowText add(const char *utf8Terminated) { return add(utf8Terminated, std::strlen(utf8Terminated)); }
    RowText add(std::string_view utf8) { return add(utf8.data(), utf8.size()); }
    RowText add(const QString &text);
    // A tag: kept whole, as sent.
    RowText addTag(const char *utf8Terminated) { return copy(utf8Terminated, std::strlen(utf8Terminated)); }
    RowText addTag(std::string_view utf8) { return copy(utf8.data(), utf8.size()); }

private:
    static constexpr std::size_t pieceSize = 64 * 1024;
    RowText copy(const char *utf8, std::size_t size);

    RowTextPiece *m_piece = nullptr; // the piece being written, with the block's own use of it
    std::size_t m_used = pieceSize; // before the first piece, as if one were full
};

} // namespace merko
