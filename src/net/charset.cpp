#include "net/charset.h"

#include <QRegularExpression>
#include <QTextCodec>

namespace merko {

namespace {

struct MediaType
{
    QByteArray type; // lower case, without parameters
    QByteArray charset; // as given, unquoted; empty when absent
};

MediaType parseContentType(const QByteArray &contentType)
{
    MediaType result;
    const QList<QByteArray> parts = contentType.split(';');
    result.type = parts.value(0).trimmed().toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray param = parts.at(i).trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
            && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        result.charset = value.trimmed();
        break;
    }
    return result;
}

bool isXmlMediaType(const QByteArray &type)
{
    return type == "text/xml" || type == "application/xml" || type.endsWith("+xml");
}

// The encoding named by a leading XML declaration, read from the raw bytes: the declaration
// itself is ASCII in every encoding the server can use. A UTF-16 byte-order mark wins.
QByteArray xmlDeclaredEncoding(const QByteArray &body)
{
    if (body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF"))
        return "UTF-16";
    qsizetype start = body.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (body.mid(start, 5) != "<?xml")
        return "UTF-8";
    const qsizetype end = body.indexOf("?>", start);
    if (end < 0)
        return "UTF-8";
    static const QRegularExpression encodingAttr(QStringLiteral(R"(\sencoding\s*=\s*(["'])([^"']*)\1)"));
    const QString declaration = QString::fromLatin1(body.mid(start, end - start));
    const QRegularExpressionMatch match = encodingAttr.match(declaration);
    if (!match.hasMatch() || match.captured(2).trimmed().isEmpty())
        return "UTF-8";
    return match.captured(2).trimmed().toLatin1();
}

// <meta charset="..."> or <meta http-equiv="Content-Type" content="...; charset=...">, looked
// for near the top of the page where a browser would look.
QByteArray htmlMetaCharset(const QByteArray &body)
{
    static const QRegularExpression metaCharset(
        QStringLiteral(R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([A-Za-z0-9._:\-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(body.left(4096));
    const QRegularExpressionMatch match = metaCharset.match(head);
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

QString decodeWith(const QByteArray &charset, const QByteArray &body)
{
    if (charset.isEmpty())
        return QString::fromLatin1(body);
    QTextCodec *codec = QTextCodec::codecForName(charset);
    if (!codec)
        return QString::fromLatin1(body);
    return codec->toUnicode(body);
}

} // namespace

QString decodeReply(const QByteArray &body, const QByteArray &contentType)
{
    const MediaType media = parseContentType(contentType);
    if (isXmlMediaType(media.type))
        return decodeWith(xmlDeclaredEncoding(body), body);
    QByteArray charset = media.charset;
    if (charset.isEmpty() && media.type == "text/html")
        charset = htmlMetaCharset(body);
    return decodeWith(charset, body);
}

QByteArray xmlForParser(const QString &text)
{
    // Views and one encoding pass: a reply can be tens of megabytes, so no working copy of it.
    QStringView rest(text);
    if (rest.startsWith(QChar(0xFEFF)))
        rest = rest.mid(1);
    if (!rest.startsWith(QLatin1String("<?xml")))
        return rest.toUtf8();
    const qsizetype end = rest.indexOf(QLatin1String("?>"));
    if (end < 0)
        return rest.toUtf8();
    static const QRegularExpression encodingAttr(QStringLiteral(R"((\sencoding\s*=\s*)(["'])[^"']*\2)"));
    QString declaration = rest.left(end).toString();
    declaration.replace(encodingAttr, QStringLiteral("\\1\"UTF-8\""));
    // Already so declared (the usual case): one conversion, no second copy of a large reply.
    if (declaration == rest.left(end))
        return rest.toUtf8();
    QByteArray out = rest.mid(end).toUtf8();
    out.prepend(declaration.toUtf8());
    return out;
}

} // namespace merko
