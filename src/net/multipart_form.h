#pragma once

#include "net/transport.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

namespace merko {

// The upload's multipart/form-data body as the server script reads it.
//
// The boundary is eight hyphens and the local time of the post (mmddyyhhnnsszzz). Each text
// part carries "Content-Type: text/plain" and is quoted-printable; the file part is sent as
// it is ("Content-Transfer-Encoding: binary"). Parts are in the order given, the file last.

// Quoted-printable (RFC 2045) of arbitrary bytes: printable ASCII other than '=' stays, every
// other byte is =XX (upper-case hex), a blank is kept except at the end of an encoded line, and
// lines are cut with soft breaks ("=" CR LF) so that none is longer than 76 characters. A hyphen
// that would start a line is =2D, so no line of a part can pass for its boundary.
QByteArray quotedPrintable(const QByteArray &bytes);

QByteArray multipartBoundary(const QDateTime &localTime);

// `fields` are name=value lines (split at the first '='), values sent as UTF-8.
QByteArray multipartBody(const QByteArray &boundary, const QStringList &fields, const FilePart &file);

} // namespace merko
