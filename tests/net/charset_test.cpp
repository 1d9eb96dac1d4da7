#include "net/charset.h"
#include "qt_printers.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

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
    const QByteArray bytes = xmlForParser(GetParam().text);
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
    const QByteArray bytes = xmlForParser(decodeReply(reply, "text/xml"));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(
        bytes.constData(), std::size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8));
    EXPECT_STREQ(doc.document_element().child("done").child_value(), "Привет");
}

} // namespace
} // namespace merko
