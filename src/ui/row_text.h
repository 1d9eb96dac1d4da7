#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace merko {

// A text of a list row as the reply gave it: UTF-8 (a shown text already cut to what may be
// shown, a tag whole), kept in the block of texts its section was built into (RowTextBlock). A
// copy shares the block, so a row copied out of its list keeps its texts. It becomes a QString
// only when something asks for one: the view for a row it shows, the search, a question, the
// export.
class RowText
{
public:
    RowText() = default;
    // A text made outside a section, in a block of its own.
    static RowText of(const QString &text);

    QString toString() const { return QString::fromUtf8(m_data.get(), m_size); }
    operator QString() const { return toString(); }
    QByteArrayView utf8() const { return {m_data.get(), m_size}; }
    bool isEmpty() const { return m_size == 0; }

    friend bool operator==(const RowText &a, const RowText &b) { return a.utf8() == b.utf8(); }
    friend bool operator==(const RowText &a, const QString &b) { return a.toString() == b; }
    friend bool operator==(const RowText &a, const char16_t *b) { return a.toString() == QStringView(b); }

private:
    friend class RowTextBlock;
    RowText(std::shared_ptr<const char> data, qsizetype size) : m_data(std::move(data)), m_size(size) { }

    std::shared_ptr<const char> m_data;
    qsizetype m_size = 0;
};

// The parts joined by blanks, made into one QString at once (the search text of a row).
QString joinedText(std::initializer_list<QByteArrayView> parts);

// The texts of one list's rows, written one after another into large pieces, so that a
// section of thousands of rows makes a few allocations instead of one per text. The rows share
// the pieces: a piece is freed with the last row that uses it.
class RowTextBlock
{
public:
    // A text to show. `utf8` must be sound UTF-8; a text longer than a value may show is cut as
    // displayText cuts.
    RowText add(const char *utf8, std::size_t size);
    RowText add(const char *utf8Terminated) { return add(utf8Terminated, std::strlen(utf8Terminated)); }
    RowText add(const QString &text);
    // A tag: kept whole, as sent.
    RowText addTag(const char *utf8Terminated) { return copy(utf8Terminated, std::strlen(utf8Terminated)); }

private:
    static constexpr std::size_t pieceSize = 64 * 1024;
    RowText copy(const char *utf8, std::size_t size);

    std::shared_ptr<char[]> m_piece;
    std::size_t m_used = pieceSize; // before the first piece, as if one were full
};

} // namespace merko
