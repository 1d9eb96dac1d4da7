#include "net/multipart_form.h"

namespace merko {

namespace {

constexpr qsizetype kMaxLine = 76;

bool isLiteral(char c) { return (c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t'; }

QByteArray escaped(char c)
{
    static const char hex[] = "0123456789ABCDEF";
    const auto b = static_cast<unsigned char>(c);
    QByteArray out(3, '=');
    out[1] = hex[b >> 4];
    out[2] = hex[b & 0x0F];
    return out;
}

// A quoted parameter value of Content-Disposition: quotes and line breaks cannot appear raw.
QByteArray quotedParam(const QString &text)
{
    QByteArray out = text.toUtf8();
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}

} // namespace

QByteArray quotedPrintable(const QByteArray &bytes)
{
    QByteArray out;
    qsizetype lineLength = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        const bool last = i + 1 == bytes.size();
        // A blank ending the text would be taken for padding and dropped by the reader; before
        // a soft break it is followed by the '=' and so stays.
        const bool literal = isLiteral(c) && !(last && (c == ' ' || c == '\t'));
        // Only the text's last line may use all 76 characters; any other keeps one for the '='.
        if (lineLength + (literal ? 1 : 3) > (last ? kMaxLine : kMaxLine - 1)) {
            out += "=\r\n";
            lineLength = 0;
        }
        // Every encoded line follows a line break, and a line starting with "--" followed by the
        // boundary would end the part there: a hyphen never starts a line.
        const QByteArray token = literal && !(c == '-' && lineLength == 0) ? QByteArray(1, c) : escaped(c);
        out += token;
        lineLength += token.size();
    }
    return out;
}

QByteArray multipartBoundary(const QDateTime &localTime)
{
    return "--------" + localTime.toString(QStringLiteral("MMddyyHHmmsszzz")).toLatin1();
}

QByteArray multipartBody(const QByteArray &boundary, const QStringList &fields, const FilePart &file)
{
    const QByteArray dash = "--" + boundary + "\r\n";
    QByteArray body;
    for (const QString &line : fields) {
        const qsizetype eq = line.indexOf(u'=');
        const QString name = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        body += dash + "Content-Disposition: form-data; name=" + quotedParam(name)
            + "\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
            + quotedPrintable(value.toUtf8()) + "\r\n";
    }
    body += dash + "Content-Disposition: form-data; name=" + quotedParam(file.fieldName)
        + "; filename=" + quotedParam(file.fileName) + "\r\nContent-Type: " + file.contentType.toUtf8()
        + "\r\nContent-Transfer-Encoding: binary\r\n\r\n" + file.content + "\r\n";
    body += "--" + boundary + "--\r\n";
    return body;
}

} // namespace merko
