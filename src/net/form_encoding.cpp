/*
 * Turns name=value lines into one form body: encodeForm cuts and joins the lines,
 * encodeFormComponent escapes each piece, so only the separators added between pieces stay raw.
 */
#include "net/form_encoding.h"

namespace merko {

QByteArray encodeFormComponent(const QString &text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and c >> 4 would index
        // before hex; unsigned it gives 12, 'C'.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-'
            || c == '.' || c == '_') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

QByteArray encodeForm(const QStringList &lines)
{
    QByteArray body;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            body += '&';
        const QString &line = lines.at(i);
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            body += encodeFormComponent(line);
        } else {
            body += encodeFormComponent(line.left(eq));
            body += '=';
            // Later '=' signs belong to the value and are escaped: "a=b=c" becomes a=b%3Dc.
            body += encodeFormComponent(line.mid(eq + 1));
        }
    }
    return body;
}

} // namespace merko
