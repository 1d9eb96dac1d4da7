#include "net/charset.h"

#include <QRegularExpression>
#include <QTextCodec>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

QTextCodec *codecFor(const QByteArray &charset)
{
    return charset.isEmpty() ? nullptr : QTextCodec::codecForName(charset);
}

// A body read through its codec, or byte for byte when there is none.
QString decodeWith(QTextCodec *codec, const QByteArray &body)
{
    return codec ? codec->toUnicode(body) : QString::fromLatin1(body);
}

// The charset a reply's body is read in, by the rules of decodeReply.
QByteArray replyCharset(const QByteArray &body, const QByteArray &contentType)
{
    const MediaType media = parseContentType(contentType);
    if (isXmlMediaType(media.type))
        return xmlDeclaredEncoding(body);
    QByteArray charset = media.charset;
    if (charset.isEmpty() && media.type == "text/html")
        charset = htmlMetaCharset(body);
    return charset;
}

// The UTF-8 form of each byte of a one-byte character set, taken from its codec once: the
// cyrillic code pages the service speaks are read by a table instead of through UTF-16.
class ByteTable
{
public:
    explicit ByteTable(QTextCodec *codec)
    {
        for (int b = 0; b < 256; ++b) {
            const QByteArray utf8 = codec ? codec->toUnicode(QByteArray(1, char(b))).toUtf8()
                                          : QString(QChar(char16_t(b))).toUtf8();
            m_size[b] = std::uint8_t(std::min<qsizetype>(utf8.size(), 4));
            std::memcpy(m_bytes[b], utf8.constData(), m_size[b]);
            // The decoding loop takes for granted that every byte has a form of one to three
            // bytes and that ASCII stands for itself; a codec that breaks it is not read so.
            if (utf8.size() == 0 || utf8.size() > 3 || (b < 0x80 && (utf8.size() != 1 || utf8[0] != char(b))))
                m_usable = false;
        }
    }

    bool usable() const { return m_usable; }

    QByteArray decode(const QByteArray &body) const
    {
        const auto *in = reinterpret_cast<const unsigned char *>(body.constData());
        const auto *const end = in + body.size();
        qsizetype size = 0;
        for (const unsigned char *p = in; p != end; ++p)
            size += m_size[*p];
        if (size == body.size())
            return body; // nothing but ASCII
        QByteArray out(size, Qt::Uninitialized);
        char *o = out.data();
        for (const unsigned char *p = in; p != end; ++p) {
            if (*p < 0x80) {
                *o++ = char(*p);
                continue;
            }
            std::memcpy(o, m_bytes[*p], 3); // room: the table's longest is three bytes
            o += m_size[*p];
        }
        return out;
    }

private:
    std::uint8_t m_size[256] {};
    char m_bytes[256][4] {};
    bool m_usable = true;
};

// The table of a one-byte character set read that way (none for the others): Latin-1 (a body
// that declares nothing), windows-1251 and KOI8-R.
const ByteTable *byteTableFor(QTextCodec *codec)
{
    static const ByteTable latin1(nullptr);
    static const ByteTable cp1251(QTextCodec::codecForMib(2251));
    static const ByteTable koi8r(QTextCodec::codecForMib(2084));
    if (!codec)
        return &latin1;
    switch (codec->mibEnum()) {
    case 4:
        return &latin1;
    case 2251:
        return cp1251.usable() ? &cp1251 : nullptr;
    case 2084:
        return koi8r.usable() ? &koi8r : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

QString decodeReply(const QByteArray &body, const QByteArray &contentType)
{
    return decodeWith(codecFor(replyCharset(body, contentType)), body);
}

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Sixteen bytes at a time with SSSE3 (every x86-64 processor of the last fifteen years has it):
// each byte is classified by three table lookups, its high and low half with the byte before
// it, and the high half of itself, and the classes of an error meet in one bit of all three
// (after Keiser and Lemire, "Validating UTF-8 in less than one instruction per byte").
namespace utf8class {
constexpr char tooShort = 1 << 0; // a lead, then no continuation
constexpr char tooLong = 1 << 1; // ASCII, then a continuation
constexpr char overlong3 = 1 << 2; // E0 80..9F
constexpr char tooLarge = 1 << 3; // F4 90.., F5 and above
constexpr char surrogate = 1 << 4; // ED A0..BF
constexpr char overlong2 = 1 << 5; // C0, C1
constexpr char overlong4 = 1 << 6; // F0 80..8F; also F5 and above then 80..8F
constexpr char tooLarge1000 = 1 << 6;
constexpr char twoConts = char(1 << 7); // a continuation after a continuation: right only
                                        // where a three- or four-byte lead stands before
constexpr char carry = tooShort | tooLong | twoConts;
} // namespace utf8class

__attribute__((target("ssse3"), always_inline)) inline bool soundUtf8Blocks(
    const unsigned char *p, const unsigned char *const end)
{
    using namespace utf8class;
    const __m128i firstHigh = _mm_setr_epi8(tooLong, tooLong, tooLong, tooLong, tooLong, tooLong, tooLong,
        tooLong, twoConts, twoConts, twoConts, twoConts, tooShort | overlong2, tooShort,
        tooShort | overlong3 | surrogate, tooShort | tooLarge | tooLarge1000 | overlong4);
    constexpr char large = carry | tooLarge | tooLarge1000;
    const __m128i firstLow = _mm_setr_epi8(carry | overlong3 | overlong2 | overlong4, carry | overlong2,
        carry, carry, carry | tooLarge, large, large, large, large, large, large, large, large,
        large | surrogate, large, large);
    constexpr char cont80 = tooLong | overlong2 | twoConts | overlong3 | tooLarge1000 | overlong4;
    constexpr char cont90 = tooLong | overlong2 | twoConts | overlong3 | tooLarge;
    constexpr char contA0 = tooLong | overlong2 | twoConts | surrogate | tooLarge;
    const __m128i secondHigh = _mm_setr_epi8(tooShort, tooShort, tooShort, tooShort, tooShort, tooShort,
        tooShort, tooShort, cont80, cont90, contA0, contA0, tooShort, tooShort, tooShort, tooShort);
    const __m128i nibble = _mm_set1_epi8(0x0F);
    // The last three bytes of a block that leave a sequence open into the next one.
    const __m128i lastComplete = _mm_setr_epi8(
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, char(0xF0 - 1), char(0xE0 - 1), char(0xC0 - 1));

    __m128i previous = _mm_setzero_si128();
    __m128i open = _mm_setzero_si128();
    __m128i error = _mm_setzero_si128();
    alignas(16) unsigned char rest[16] = {};
    for (;;) {
        __m128i in;
        if (end - p >= 16) {
            in = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            p += 16;
        } else if (p != end) { // the rest, filled up with NULs, which end any sequence left open
            std::memcpy(rest, p, std::size_t(end - p));
            in = _mm_load_si128(reinterpret_cast<const __m128i *>(rest));
            p = end;
        } else {
            break;
        }
        if (_mm_movemask_epi8(in) == 0) {
            error = _mm_or_si128(error, open); // ASCII cannot finish an open sequence
            open = _mm_setzero_si128();
        } else {
            const __m128i prev1 = _mm_alignr_epi8(in, previous, 15);
            const __m128i classes = _mm_and_si128(
                _mm_and_si128(_mm_shuffle_epi8(firstHigh, _mm_and_si128(_mm_srli_epi16(prev1, 4), nibble)),
                    _mm_shuffle_epi8(firstLow, _mm_and_si128(prev1, nibble))),
                _mm_shuffle_epi8(secondHigh, _mm_and_si128(_mm_srli_epi16(in, 4), nibble)));
            // Where two bytes back stands a lead of three or more, or three back one of four, a
            // continuation must follow a continuation: its class bit is then no error.
            const __m128i third
                = _mm_subs_epu8(_mm_alignr_epi8(in, previous, 14), _mm_set1_epi8(char(0xE0 - 0x80)));
            const __m128i fourth
                = _mm_subs_epu8(_mm_alignr_epi8(in, previous, 13), _mm_set1_epi8(char(0xF0 - 0x80)));
            const __m128i mustFollow = _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(char(0x80)));
            error = _mm_or_si128(error, _mm_xor_si128(mustFollow, classes));
            open = _mm_subs_epu8(in, lastComplete);
        }
        previous = in;
    }
    error = _mm_or_si128(error, open);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(error, _mm_setzero_si128())) == 0xFFFF;
}

__attribute__((target("ssse3"))) bool soundUtf8Ssse3(const char *data, std::size_t size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    return soundUtf8Blocks(p, p + size);
}

// The same instructions in their AVX encoding. Where AVX is, code that ran before on the same
// thread may have left the upper halves of the vector registers in use (the codec lookup of Qt's
// compatibility module does, just before this check on every reply); every SSE instruction then
// waits on them, which made this check three to four times slower on the poll's thread than on
// its own. The AVX encoding does not wait, and the upper halves are cleared first, also for the
// SSE code that runs after the check on this thread.
__attribute__((target("avx"))) bool soundUtf8Avx(const char *data, std::size_t size)
{
    _mm256_zeroupper();
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    return soundUtf8Blocks(p, p + size);
}
#endif

} // namespace

bool isSoundUtf8(const char *data, std::size_t size)
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        return soundUtf8Avx(data, size);
#endif
    return isSoundUtf8WithoutAvx(data, size);
}

bool isSoundUtf8WithoutAvx(const char *data, std::size_t size)
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        return soundUtf8Ssse3(data, size);
#endif
    return QByteArrayView(data, qsizetype(size)).isValidUtf8();
}

QByteArray decodeReplyUtf8(const QByteArray &body, const QByteArray &contentType)
{
    QTextCodec *codec = codecFor(replyCharset(body, contentType));
    // UTF-8 as it should be is taken as it is; a byte-order mark, which the codec drops, or a
    // broken sequence, which it replaces, go the long way.
    if (codec && codec->mibEnum() == 106 && !body.startsWith("\xEF\xBB\xBF")
        && isSoundUtf8(body.constData(), std::size_t(body.size())))
        return body;
    if (const ByteTable *table = byteTableFor(codec))
        return table->decode(body);
    return decodeWith(codec, body).toUtf8();
}

QByteArray xmlForParser(const QByteArray &utf8)
{
    // A reply can be tens of megabytes: its bytes are handed on as they are unless the
    // declaration must change, and then copied once.
    constexpr QByteArrayView bom("\xEF\xBB\xBF");
    const qsizetype start = utf8.startsWith(bom) ? bom.size() : 0;
    const QByteArrayView rest = QByteArrayView(utf8).sliced(start);
    const auto whole = [&] { return start == 0 ? utf8 : rest.toByteArray(); };
    if (!rest.startsWith("<?xml"))
        return whole();
    const qsizetype end = rest.indexOf("?>");
    if (end < 0)
        return whole();
    static const QRegularExpression encodingAttr(QStringLiteral(R"((\sencoding\s*=\s*)(["'])[^"']*\2)"));
    const QString original = QString::fromUtf8(rest.first(end));
    QString declaration = original;
    declaration.replace(encodingAttr, QStringLiteral("\\1\"UTF-8\""));
    // Already so declared (the usual case).
    if (declaration == original)
        return whole();
    QByteArray out = declaration.toUtf8();
    out.append(rest.sliced(end));
    return out;
}

} // namespace merko
