#pragma once

#include <QByteArray>
#include <QString>

namespace merko {

// Turns a reply body into text by the character set the reply declares:
// - an XML media type (text/xml, application/xml, anything ending in +xml): the encoding of the
//   document's XML declaration, UTF-8 when there is none;
// - otherwise the charset parameter of Content-Type, and for text/html a <meta> charset when the
//   header gives none;
// - a reply that declares nothing is read byte for byte (each byte one character, Latin-1).
// An unknown charset name is read byte for byte too.
QString decodeReply(const QByteArray &body, const QByteArray &contentType);

// The reply text as UTF-8 for the XML parser, with the declaration's encoding rewritten to
// UTF-8 and any byte-order mark dropped, so a declared windows-1251 cannot mislead a parser
// that reads UTF-8 only.
QByteArray xmlForParser(const QString &text);

} // namespace merko
