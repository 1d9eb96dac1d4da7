#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace merko {

// Turns a reply body into text by the character set the reply declares:
// - an XML media type (text/xml, application/xml, anything ending in +xml): the encoding of the
//   document's XML declaration, UTF-8 when there is none;
// - otherwise the charset parameter of Content-Type, and for text/html a <meta> charset when the
//   header gives none;
// - a reply that declares nothing is read byte for byte (each byte one character, Latin-1).
// An unknown charset name is read byte for byte too.
QString decodeReply(const QByteArray &body, const QByteArray &contentType);

// Whether the bytes are well-formed UTF-8 (Unicode's definition: no overlong form, no surrogate,
// nothing above U+10FFFF, nothing cut off), as QByteArrayView::isValidUtf8 says, in about a
// quarter of its time over a reply's mix of ASCII markup and Cyrillic text (x86 with SSSE3, in
// AVX's encoding where there is AVX; Qt's own check elsewhere).
bool isSoundUtf8(const char *data, std::size_t size);
// The same check as a processor without AVX runs it (the tests hold both to the same verdicts).
bool isSoundUtf8WithoutAvx(const char *data, std::size_t size);

// The same text in UTF-8, without a UTF-16 copy on the way where it can: UTF-8 that is valid
// and has no byte-order mark is the body itself (shared, not copied), and windows-1251, KOI8-R
// and a body that declares nothing are read byte by byte through a table.
QByteArray decodeReplyUtf8(const QByteArray &body, const QByteArray &contentType);

// A reply's text in UTF-8 made ready for the XML parser: the declaration's encoding rewritten
// to UTF-8 and a byte-order mark dropped, so a declared windows-1251 cannot mislead a parser
// that reads UTF-8 only. Shares the bytes when nothing changes.
QByteArray xmlForParser(const QByteArray &utf8);

} // namespace merko
