#include "net/charset.h"
#include "qt_printers.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace merko {
namespace {

// "Привет" in the legacy Cyrillic code pages and in UTF-8.
const QByteArray kHelloCp1251 = QByteArray::fromHex("cff0e8e2e5f2");
const QByteArray kHelloKoi8r = QByteArray::fromHex("f0d2c9d7c5d4");
const QByteArray kHelloUtf8 = QByteArray("Привет");
const QString kHello = QString::fromUtf8("Привет");

struct CharsetCase
{
    const char *name;
    QByteArray contentType;
    QByteArray body;
    QString text;
};

void PrintTo(const CharsetCase &c, std::ostream *os) { *os << c.name; }

class DecodeReply : public testing::TestWithParam<CharsetCase>
{
};

TEST_P(DecodeReply, UsesTheDeclaredCharset)
{
    EXPECT_EQ(decodeReply(GetParam().body, GetParam().contentType), GetParam().text);
    EXPECT_EQ(decodeReplyUtf8(GetParam().body, GetParam().contentType), GetParam().text.toUtf8());
}

QString u8(const char *text) { return QString::fromUtf8(text); }

const CharsetCase kCharsetCases[] = {
    // XML media types: the document's declaration decides.
    {"XmlDeclaredWindows1251", "text/xml",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>" + kHelloCp1251 + "</r>",
        u8("<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>Привет</r>")},
    {"XmlDeclaredKoi8rSingleQuotes", "application/xml; charset=utf-8",
        "<?xml version='1.0' encoding='KOI8-R'?><r>" + kHelloKoi8r + "</r>",
        u8("<?xml version='1.0' encoding='KOI8-R'?><r>Привет</r>")},
    {"PlusXmlMediaType", "application/rss+xml",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>" + kHelloCp1251 + "</r>",
        u8("<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>Привет</r>")},
    {"XmlWithoutDeclarationIsUtf8EvenIfHeaderSaysOtherwise", "text/xml; charset=windows-1251",
        "<r>" + kHelloUtf8 + "</r>", u8("<r>Привет</r>")},
    {"XmlDeclarationWithoutEncodingIsUtf8", "text/xml", "<?xml version=\"1.0\"?><r>" + kHelloUtf8 + "</r>",
        u8("<?xml version=\"1.0\"?><r>Привет</r>")},
    // Other media types: the Content-Type charset parameter.
    {"Koi8rHeaderCharset", "text/plain; charset=koi8-r", kHelloKoi8r, kHello},
    {"QuotedUpperCaseCharsetParameter", "text/html; CHARSET=\"Windows-1251\"", kHelloCp1251, kHello},
    {"Utf8HeaderCharset", "text/html; charset=UTF-8", kHelloUtf8, kHello},
    {"HtmlHeaderCharsetWinsOverMeta", "text/html; charset=utf-8", "<meta charset=\"koi8-r\">" + kHelloUtf8,
        u8("<meta charset=\"koi8-r\">Привет")},
    // HTML without a header charset: the meta tag.
    {"HtmlMetaCharset", "text/html", "<html><head><meta charset=\"windows-1251\"></head>" + kHelloCp1251,
        u8("<html><head><meta charset=\"windows-1251\"></head>Привет")},
    {"HtmlMetaHttpEquiv", "text/html",
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=koi8-r\">" + kHelloKoi8r,
        u8("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=koi8-r\">Привет")},
    {"MetaIgnoredOutsideHtml", "text/plain", "<meta charset=\"windows-1251\">\xcf\xf0",
        u8("<meta charset=\"windows-1251\">Ïð")},
    // Nothing declared, or a name nobody knows: byte for byte.
    {"NoCharsetByteForByte", "text/plain", kHelloCp1251, u8("Ïðèâåò")},
    {"NoContentTypeByteForByte", "", kHelloUtf8, QString::fromLatin1(kHelloUtf8)},
    {"HtmlWithoutAnyCharsetByteForByte", "text/html", "<p>\xcf\xf0</p>", u8("<p>Ïð</p>")},
    {"UnknownCharsetByteForByte", "text/plain; charset=x-no-such-charset", kHelloCp1251, u8("Ïðèâåò")},
};

INSTANTIATE_TEST_SUITE_P(Cases, DecodeReply, testing::ValuesIn(kCharsetCases),
    [](const testing::TestParamInfo<CharsetCase> &info) { return std::string(info.param.name); });

struct ParserCase
{
    const char *name;
    QString text;
    QByteArray bytes;
};

void PrintTo(const ParserCase &c, std::ostream *os) { *os << c.name; }

class XmlForParser : public testing::TestWithParam<ParserCase>
{
};

TEST_P(XmlForParser, HandsTheParserUtf8ThatNoDeclarationContradicts)
{
    const QByteArray bytes = xmlForParser(GetParam().text.toUtf8());
    EXPECT_EQ(bytes, GetParam().bytes);

    // Whatever pugixml would guess from the declaration, the text must come out right.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(
        bytes.constData(), std::size_t(bytes.size()), pugi::parse_default, pugi::encoding_auto));
    EXPECT_STREQ(doc.document_element().child_value(), "Привет");
}

const ParserCase kParserCases[] = {
    {"DeclaredWindows1251Rewritten", u8("<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>Привет</r>"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>Привет</r>"},
    {"DeclaredLatin1SingleQuotesRewritten",
        u8("<?xml version='1.0' encoding='ISO-8859-1' standalone='yes'?><r>Привет</r>"),
        "<?xml version='1.0' encoding=\"UTF-8\" standalone='yes'?><r>Привет</r>"},
    {"NoDeclarationUnchanged", u8("<r>Привет</r>"), "<r>Привет</r>"},
    {"ByteOrderMarkDropped", QChar(0xFEFF) + u8("<?xml version=\"1.0\"?><r>Привет</r>"),
        "<?xml version=\"1.0\"?><r>Привет</r>"},
    {"EncodingOutsideDeclarationUntouched", u8("<r a=\" encoding='koi8-r'\">Привет</r>"),
        "<r a=\" encoding='koi8-r'\">Привет</r>"},
};

INSTANTIATE_TEST_SUITE_P(Cases, XmlForParser, testing::ValuesIn(kParserCases),
    [](const testing::TestParamInfo<ParserCase> &info) { return std::string(info.param.name); });

TEST(XmlForParser, Windows1251ReplyReachesTheParserIntact)
{
    const QByteArray reply
        = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><r><done>" + kHelloCp1251 + "</done></r>";
    const QByteArray bytes = xmlForParser(decodeReplyUtf8(reply, "text/xml"));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(
        bytes.constData(), std::size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8));
    EXPECT_STREQ(doc.document_element().child("done").child_value(), "Привет");
}

// The way to UTF-8 without UTF-16 gives, byte for byte, what the way through the codecs gives:
// each byte of the one-byte character sets, between ASCII and beside every other byte, and
// UTF-8 that is broken, carries a byte-order mark or holds characters XML refuses.
TEST(DecodeReplyUtf8, GivesWhatTheCodecsGive)
{
    const QByteArray contentTypes[] = {
        "text/html; charset=windows-1251",
        "text/plain; charset=koi8-r",
        "text/plain", // nothing declared: byte for byte
        "text/plain; charset=cp1251", // another name of the same table
        "text/plain; charset=utf-8",
        "text/plain; charset=iso-8859-5", // a one-byte set the client has no table for
        "text/plain; charset=utf-16le",
    };
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += "a" + QByteArray(1, char(b)) + char(255 - b);
    const QByteArray bodies[] = {
        everyByte, "plain ASCII only", "", kHelloUtf8,
        "\xEF\xBB\xBF" + kHelloUtf8, // a byte-order mark
        "\xEF\xBB\xBF\xEF\xBB\xBF<r/>", // two
        "<r>\xD0</r>", // cut off
        "<r>\xC0\x80 \xED\xA0\x80 \xF4\x90\x80\x80</r>", // overlong, surrogate, beyond U+10FFFF
        "<r>\xEF\xBF\xBE\xEF\xBF\xBF\x01</r>", // U+FFFE, U+FFFF, a control character
    };
    for (const QByteArray &contentType : contentTypes)
        for (const QByteArray &body : bodies)
            EXPECT_EQ(decodeReplyUtf8(body, contentType), decodeReply(body, contentType).toUtf8())
                << contentType.constData() << " / " << body.toHex().left(64).constData();
}

// The check reads sixteen bytes at a time and carries a sequence's start into the next block: each
// boundary of the encoding's ranges, sound and broken, is put at every place of a block and
// followed by nothing, ASCII or Cyrillic; then random mixes of pieces. Qt's check is the reference.
TEST(SoundUtf8, AgreesWithQtAtEveryPlaceOfABlock)
{
    const struct
    {
        QByteArray bytes;
        bool sound;
    } pieces[] = {
        {"\x7F", true},
        {"\xC2\x80", true},
        {"\xDF\xBF", true},
        {"\xD0\x96", true},
        {"\xE0\xA0\x80", true},
        {"\xED\x9F\xBF", true},
        {"\xEE\x80\x80", true},
        {"\xEF\xBF\xBF", true},
        {"\xF0\x90\x80\x80", true},
        {"\xF4\x8F\xBF\xBF", true},
        {"\xF1\x80\x80\x80", true},
        {"\x80", false},
        {"\xBF", false},
        {"\xC0\x80", false},
        {"\xC1\xBF", false}, // overlong
        {"\xC2", false},
        {"\xC2\x41", false},
        {"\xC2\x80\x80", false}, // cut off, one too many
        {"\xE0\x80\x80", false},
        {"\xE0\x9F\xBF", false}, // overlong
        {"\xED\xA0\x80", false},
        {"\xED\xBF\xBF", false}, // surrogates
        {"\xE1\x80", false},
        {"\xE1\x80\x41", false},
        {"\xE1\x41\x80", false},
        {"\xF0\x80\x80\x80", false},
        {"\xF0\x8F\xBF\xBF", false}, // overlong
        {"\xF4\x90\x80\x80", false},
        {"\xF5\x80\x80\x80", false}, // beyond U+10FFFF
        {"\xF1\x80\x80", false},
        {"\xF1\x80\x80\x41", false},
        {"\xF8\x88\x80\x80\x80", false},
        {"\xFE", false},
        {"\xFF", false},
    };
    const QByteArray after[] = {"", "x", "xyz", "\xD0\x96", QByteArray(20, 'x')};
    // The check as this machine runs it and as one without AVX would.
    const std::pair<const char *, bool (*)(const char *, std::size_t)> checks[]
        = {{"this machine's", isSoundUtf8}, {"without AVX", isSoundUtf8WithoutAvx}};
    for (const auto &piece : pieces)
        for (int place = 0; place < 34; ++place)
            for (const QByteArray &tail : after) {
                const QByteArray text = QByteArray(place, 'a') + piece.bytes + tail;
                ASSERT_EQ(text.isValidUtf8(), piece.sound) << text.toHex().constData();
                for (const auto &[how, check] : checks)
                    EXPECT_EQ(check(text.constData(), std::size_t(text.size())), piece.sound)
                        << how << " " << text.toHex().constData();
            }

    std::vector<QByteArray> sound;
    for (const auto &piece : pieces)
        if (piece.sound)
            sound.push_back(piece.bytes);
    std::mt19937 random(2026);
    for (int round = 0; round < 3000; ++round) {
        QByteArray text;
        const int count = int(random() % 24);
        for (int i = 0; i < count; ++i) {
            switch (random() % 4) {
            case 0:
                text += pieces[random() % std::size(pieces)].bytes;
                break;
            case 1:
                text += char(random() % 256);
                break;
            default:
                text += sound[random() % sound.size()]; // sound ones, mostly
            }
        }
        for (const auto &[how, check] : checks)
            EXPECT_EQ(check(text.constData(), std::size_t(text.size())), text.isValidUtf8())
                << how << " " << text.toHex().constData();
    }
}

TEST(DecodeReplyUtf8, TakesSoundUtf8AsItIs)
{
    const QByteArray body = "<?xml version=\"1.0\"?><r>" + kHelloUtf8 + "</r>";
    EXPECT_EQ(decodeReplyUtf8(body, "text/xml").constData(), body.constData());
    EXPECT_EQ(decodeReplyUtf8(body, "text/html; charset=UTF-8").constData(), body.constData());
    EXPECT_EQ(xmlForParser(body).constData(), body.constData());
}

} // namespace
} // namespace merko
