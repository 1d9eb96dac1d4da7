// Replies that are not well-formed XML, through each path that parses one: a command, the
// refresh slot and the customer slot. Each must give that path's parse failure and change
// nothing else, the settings file least of all.
#include "net/xml_check.h"
#include "net/xml_reply.h"
#include "ops/command_exchange.h"
#include "ops/exchange.h"
#include "support.h"
#include "xml_tree_dump.h"

#include <cstring>

using namespace merko;
using namespace merko::test;

namespace {

// Every base reply holds the element <x a="1">T</x>, which no path reads; the kinds of damage
// are made on it or around the document.
struct Damage
{
    const char *name;
    QString (*apply)(const QString &reply);
};

QString replaceMarker(const QString &reply, const char *with)
{
    return QString(reply).replace(QStringLiteral("<x a=\"1\">T</x>"), QString::fromUtf8(with));
}

const Damage damages[] = {
    {"two document elements", [](const QString &r) { return r + QStringLiteral("<r/>"); }},
    {"text after the document element", [](const QString &r) { return r + QStringLiteral("garbage"); }},
    {"server warning before the XML",
        [](const QString &r) { return QStringLiteral("Warning: mysql_connect() failed\n") + r; }},
    {"bare ampersand", [](const QString &r) { return replaceMarker(r, "<x a=\"1\">T & U</x>"); }},
    {"undefined entity", [](const QString &r) { return replaceMarker(r, "<x a=\"1\">T&nbsp;U</x>"); }},
    {"duplicated attribute", [](const QString &r) { return replaceMarker(r, "<x a=\"1\" a=\"2\">T</x>"); }},
    {"truncated document", [](const QString &r) { return r.left(r.size() - 3); }},
};

const QString commandReply = QStringLiteral("<r><x a=\"1\">T</x><done>Заявка принята</done></r>");
const QString refreshReply
    = QStringLiteral("<r><drCheckSum>NEW</drCheckSum><x a=\"1\">T</x><custCheckSum>C2</custCheckSum>"
                     "<rating aggType=\"1\" drCompID=\"1\" drStatus=\"2\" drType=\"0\">1</rating></r>");
const QString customerReply
    = QStringLiteral("<r><x a=\"1\">T</x><customer cookie=\"NEWCOOKIE\" custID=\"77\" "
                     "appMerkoSRVver=\"1.191\" citizenship=\"0\" "
                     "statCurr=\"0\" invMailStop=\"0\" selfEmployed=\"0\" passScan=\"0\" countryNdfl=\"13\" "
                     "countryNalog=\"0\">Иванов Иван</customer></r>");

class StrictXmlTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
        writeIni("old@merko.example\r\nOLDCOOKIE\r\n");
        f().Edit_Email->setText(QStringLiteral("old@merko.example"));
        f().cookie->setText(QStringLiteral("OLDCOOKIE"));
        f().custID->setText(QStringLiteral("42"));
        f().ratingLB->setTagString(QStringLiteral("OLD"));
        dialogs.messages.clear();
    }
};

} // namespace

TEST_F(StrictXmlTest, BaseRepliesAreTakenWhole)
{
    // The undamaged replies pass, so each failure below is the damage's doing.
    transport->answer(commandReply);
    EXPECT_TRUE(exchange(f(), Command::Buy, {QStringLiteral("mob=4")}).has_value());
    handOver(1, refreshReply);
    EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("NEW"));
    handOver(3, customerReply);
    EXPECT_EQ(f().cookie->text(), QStringLiteral("NEWCOOKIE"));
    EXPECT_EQ(iniBytes(), QByteArray("old@merko.example\r\nNEWCOOKIE\r\n"));

    SetUp();
    f().handOverRefresh(prepareReply(refreshReply.toUtf8()));
    EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("NEW")) << "prepared on the poll's worker";
    EXPECT_TRUE(f().custID->text().isEmpty()) << "prepared: the clearing rule ran";

    // As the poll prepares it while the debug page is hidden: the tree in the body's own bytes,
    // no text kept; the memo, shown meanwhile, says so instead of showing the parser's buffer.
    SetUp();
    PostResult received {true, refreshReply.toUtf8(), {}};
    const char *const bytes = received.body.constData();
    const std::shared_ptr<PreparedReply> prepared = prepareReply(std::move(received), false);
    ASSERT_TRUE(prepared->doc);
    EXPECT_EQ(prepared->doc->buffer().constData(), bytes) << "parsed in place, not in a copy";
    f().debugTab->show();
    f().handOverRefresh(prepared);
    EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("NEW")) << "prepared without its text";
    EXPECT_TRUE(f().custID->text().isEmpty()) << "without its text: the clearing rule ran";
    EXPECT_TRUE(
        f().Memo1->text().endsWith(QStringLiteral("(текст ответа не сохранён: отладка была скрыта)")));
    EXPECT_TRUE(f().session.ajax1.isEmpty());
}

TEST_F(StrictXmlTest, DamagedReplyIsAParseFailureOnEveryPath)
{
    for (const Damage &d : damages) {
        SCOPED_TRACE(d.name);

        SetUp();
        transport->answer(d.apply(commandReply));
        EXPECT_FALSE(exchange(f(), Command::Buy, {QStringLiteral("mob=4")}).has_value());
        EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Parse Error! (Buy)")}) << "command";

        SetUp();
        f().debugTab->show();
        handOver(1, d.apply(refreshReply));
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_TRUE(f().Memo1->text().endsWith(QStringLiteral("\nRefresh parse Error!")));
        EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("OLD")) << "no checksum taken";
        EXPECT_EQ(f().custID->text(), QStringLiteral("42")) << "no clearing rule";
        EXPECT_TRUE(f().AniIndicator1->isVisible());
        EXPECT_TRUE(f().session.ajax1.isEmpty());

        // The same refresh checked on the poll's worker before the hand-over.
        SetUp();
        f().debugTab->show();
        f().handOverRefresh(prepareReply(d.apply(refreshReply).toUtf8()));
        EXPECT_TRUE(f().Memo1->text().endsWith(QStringLiteral("\nRefresh parse Error!"))) << "prepared";
        EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("OLD")) << "prepared: no checksum taken";
        EXPECT_EQ(f().custID->text(), QStringLiteral("42")) << "prepared: no clearing rule";
        EXPECT_TRUE(f().session.ajax1.isEmpty());

        // Prepared without its text, as while the debug page is hidden: still refused.
        SetUp();
        f().handOverRefresh(prepareReply(PostResult {true, d.apply(refreshReply).toUtf8(), {}}, false));
        EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("OLD")) << "textless: no checksum taken";
        EXPECT_EQ(f().custID->text(), QStringLiteral("42")) << "textless: no clearing rule";
        EXPECT_TRUE(f().AniIndicator1->isVisible()) << "textless";
        EXPECT_TRUE(f().session.ajax1.isEmpty());

        SetUp();
        handOver(3, d.apply(customerReply));
        EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Auth PIN parse Error!")}) << "customer";
        EXPECT_TRUE(f().leftMenu->isOpen());
        EXPECT_EQ(f().cookie->text(), QStringLiteral("OLDCOOKIE")) << "the session is kept";
        EXPECT_TRUE(f().session.ajax3.isEmpty());
        EXPECT_EQ(iniBytes(), QByteArray("old@merko.example\r\nOLDCOOKIE\r\n"));
    }
}

TEST(XmlCheck, AcceptsWhatXmlAllows)
{
    const char *const good[] = {
        "<r/>",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<r>\xD0\x9F</r>\n",
        "\xEF\xBB\xBF<r/>",
        "<!-- before --><r a='1' b=\"&amp;&lt;&gt;&quot;&apos;&#1055;&#x41F;\"><![CDATA[a & b < c]]></r><?pi "
        "x?>\n ",
        "<!DOCTYPE r [<!ENTITY me \"MERKO\">]><r>&me;</r>",
        "<r><a><b><c/></b></a></r>",
    };
    for (const char *text : good)
        EXPECT_TRUE(isWellFormedXml(text, std::strlen(text))) << text;
    const char *const bad[] = {
        "",
        "   ",
        "<r>",
        "<r></R>",
        "<r a=1/>",
        "<r>\x01</r>",
        "<r><!-- a -- b --></r>",
        "<r>]]></r>",
        "<r a='<'/>",
        "<r>&#0;</r>",
        " <?xml version=\"1.0\"?><r/>",
    };
    for (const char *text : bad)
        EXPECT_FALSE(isWellFormedXml(text, std::strlen(text))) << text;
}

// The shape of a text, counted before any parser builds a thing: what looks like markup inside
// quoted values, comments, character data and the document type's subset is not counted as
// such, and nothing there hides the elements after it.
TEST(XmlCheck, MeasuresDepthAndNodesFromTheBytes)
{
    const struct
    {
        const char *text;
        std::size_t depth;
        std::size_t nodes;
    } cases[] = {
        {"<r/>", 1, 1},
        {"<r a='1' b=\"2\"/>", 1, 3},
        {"<r a='>' b=\"=/\">x</r>", 1, 4},
        {"<r><!-- <a><b> --><![CDATA[<c><d>]]><?pi <e>?></r>", 1, 4},
        {"<r>\n <a/>\n <b>x</b>\n</r>", 2, 7},
        {"<a><a><a>", 3, 3},
        {"<r></r></r></r><a/>", 1, 2},
        {"<!DOCTYPE r [<!-- ' ] > --><!ENTITY e '<a>]>'><?pi ]>?>]><r><a><b/></a></r>", 3, 3},
        {"<!DOCTYPE r SYSTEM 'x>'><r/>", 1, 1},
    };
    for (const auto &c : cases) {
        const XmlShape shape = measureXml(c.text, std::strlen(c.text));
        EXPECT_EQ(shape.depth, c.depth) << c.text;
        EXPECT_EQ(shape.nodes, c.nodes) << c.text;
    }
}

// A reply is the document element and its children: a few levels more are allowed, and as many
// nodes as the bytes of a real reply could hold. Beyond either, well-formed or not, it is refused.
TEST(XmlCheck, RefusesTextsDeeperOrDenserThanAReply)
{
    const auto nested = [](int levels) {
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += "<a>";
            close += "</a>";
        }
        return open + close;
    };
    const auto flat = [](int elements, const char *element) {
        std::string text = "<r>";
        for (int i = 0; i < elements; ++i)
            text += element;
        return text + "</r>";
    };
    ASSERT_EQ(maxReplyDepth, 8u);
    ASSERT_EQ(maxReplyNodes(0), 100000u);
    const struct
    {
        const char *name;
        std::string text;
        bool ok;
    } cases[] = {
        {"eight levels", nested(8), true},
        {"nine levels", nested(9), false},
        // 4 bytes and one node each: refused past 133,333 (100,000 + a sixteenth of the bytes).
        {"130,000 empty elements", flat(130000, "<a/>"), true},
        {"140,000 empty elements", flat(140000, "<a/>"), false},
        {"140,000 elements of 32 bytes", flat(140000, "<a b='12345678901234567890123'/>"), true},
        {"35,000 elements of four empty attributes", flat(35000, "<a b='' c='' d='' e=''/>"), false},
        {"140,000 pieces of text", flat(140000, "<a/>x"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isWellFormedXml(c.text.data(), c.text.size()), c.ok) << c.name;
}

// The plain reading settles the replies the service sends, in both its encodings, and gives up
// on what it does not read itself.
TEST(XmlCheck, PlainReadingSettlesRepliesAndLeavesTheRestToExpat)
{
    const struct
    {
        const char *text;
        PlainVerdict verdict;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n<rating kvit_id=\"51\" str1='Эко &amp; Ко "
         "&#171;Север&#xBB;'"
         " sum=\"1 000,50\">51</rating>\n<error><![CDATA[a < b]]></error>\n<drCheckSum>d1</drCheckSum></r>\n",
            PlainVerdict::WellFormed},
        {"<?xml version='1.0' encoding='windows-1251' standalone='yes' ?><r/>", PlainVerdict::WellFormed},
        {"<r a=\"&lt;&gt;&quot;&apos;\" b='\"' c=\"'\">]&gt; ]] > text</r>", PlainVerdict::WellFormed},
        {"<r>\t\r\n\xC2\x85\xEF\xBF\xBD\xF0\x9F\x98\x80</r>", PlainVerdict::WellFormed},
        {"<a:b x.y-z_1='1'></a:b  >", PlainVerdict::WellFormed},
        // Left to expat: well-formed, but not of the plain form.
        {"<!-- c --><r/>", PlainVerdict::Unsure},
        {"<r><?pi x?></r>", PlainVerdict::Unsure},
        {"<!DOCTYPE r><r/>", PlainVerdict::Unsure},
        {"<r>&#1114111;</r>", PlainVerdict::WellFormed},
        {"<Привет/>", PlainVerdict::Unsure},
        {"<r Привет='1'/>", PlainVerdict::Unsure},
        {"\xEF\xBB\xBF<r/>", PlainVerdict::Unsure},
        {"<?xml version=\"1.1\"?><r/>", PlainVerdict::Unsure},
        // Left to expat, which refuses them.
        {"<r>&nbsp;</r>", PlainVerdict::Unsure},
        {"<r>&#0;</r>", PlainVerdict::Unsure},
        {"<r>&#xD800;</r>", PlainVerdict::Unsure},
        {"<r>&#1114112;</r>", PlainVerdict::Unsure},
        {"<r a='1' a='2'/>", PlainVerdict::Unsure},
        {"<r a='1'b='2'/>", PlainVerdict::Unsure},
        {"<r a='<'/>", PlainVerdict::Unsure},
        {"<r>]]></r>", PlainVerdict::Unsure},
        {"<r>\x01</r>", PlainVerdict::Unsure},
        {"<r>\xEF\xBF\xBF</r>", PlainVerdict::Unsure},
        {"<r>\xD0</r>", PlainVerdict::Unsure},
        {"<r></s>", PlainVerdict::Unsure},
        {"<r/><r/>", PlainVerdict::Unsure},
        {"<r/>x", PlainVerdict::Unsure},
        {"<r>", PlainVerdict::Unsure},
        {"", PlainVerdict::Unsure},
    };
    for (const auto &c : cases) {
        const std::size_t size = std::strlen(c.text);
        EXPECT_EQ(plainXmlVerdict(c.text, size), c.verdict) << c.text;
        EXPECT_EQ(isWellFormedXml(c.text, size), isWellFormedByExpat(c.text, size)) << c.text;
    }
}

// Every text one edit away from a reply, an edit at every position: a byte dropped, or one of the
// bytes markup is made of put in. Wherever the plain reading settles a text, expat says the same,
// and the tree it builds of a well-formed one is pugixml's.
// A value and a text longer than the reading's blocks of sixteen bytes take each edit at every
// place of a block.
TEST(XmlCheck, PlainReadingAgreesWithExpatOnEveryTextOneEditFromAReply)
{
    const std::string reply
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><a k=\"v&amp;w\" j='&#x41F;'>П&lt;"
          "</a><b/><![CDATA[x]]]]><c v='Значение длиной в два блока: 0123456789'>Текст, который тоже "
          "длиннее блока в 16 байт</c></r>\n";
    const std::string inserts[]
        = {"<", ">", "&", ";", "]", "'", "\"", "=", "/", "!", "?", "-", "x", " ", "#", "\x01", "\t", "\r",
            "\n", "\r\n", "\xEF", "\xD0", "\xBF", "\xEF\xBF\xBF", "<a>", "</a>", "&#", "]]>", "<!--", "<?"};
    int settled = 0;
    int wellFormed = 0;
    const auto check = [&](const std::string &text) {
        const PlainVerdict plain = plainXmlVerdict(text.data(), text.size());
        const bool expat = isWellFormedByExpat(text.data(), text.size());
        wellFormed += expat ? 1 : 0;
        // The check as the client runs it, building the tree on its way, says what expat says, and
        // what the plain reading settles as well-formed it builds as pugixml does.
        const TreeReading reading = readWithTree(text);
        EXPECT_EQ(reading.wellFormed, expat) << text;
        EXPECT_EQ(reading.built, plain == PlainVerdict::WellFormed) << text;
        if (reading.built) {
            EXPECT_EQ(reading.tree, pugixmlTreeOf(text)) << text;
        }
        if (plain == PlainVerdict::Unsure)
            return;
        ++settled;
        EXPECT_EQ(plain == PlainVerdict::WellFormed, expat) << text;
    };
    for (std::size_t i = 0; i <= reply.size(); ++i) {
        if (i < reply.size())
            check(reply.substr(0, i) + reply.substr(i + 1));
        for (const std::string &insert : inserts)
            check(reply.substr(0, i) + insert + reply.substr(i));
    }
    // It settles most of the texts that are well-formed, not only the untouched reply (the rest
    // hold a comment or an instruction, or lost their declaration's form).
    EXPECT_GT(settled, wellFormed * 3 / 4) << wellFormed << " well-formed";
}

// Numbers in replies: a plain decimal 32-bit integer, read the same from a text and from the
// parser's bytes.
TEST(XmlReplyNumbers, PlainDecimal32BitIntegersOnly)
{
    const struct
    {
        const char *text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0}, {"51", true, 51}, {"+7", true, 7}, {"-12", true, -12},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1}, {"2147483648", false, 0},
        {"-2147483649", false, 0}, {"99999999999999999999", false, 0}, {"", false, 0}, {"-", false, 0},
        {" 5", false, 0}, {"5 ", false, 0}, {"1e3", false, 0}, {"12.0", false, 0},
        {"\xD9\xA3", false, 0}, // an Arabic-Indic digit
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        int fromText = -1;
        int fromBytes = -1;
        EXPECT_EQ(parseInt(QString::fromUtf8(c.text), &fromText), c.ok);
        EXPECT_EQ(parseInt(std::string_view(c.text), &fromBytes), c.ok);
        if (c.ok) {
            EXPECT_EQ(fromText, c.value);
            EXPECT_EQ(fromBytes, c.value);
        }
    }
    int value = -1;
    EXPECT_FALSE(parseInt(QStringLiteral("12") + QChar(0) + QStringLiteral("3"), &value)); // a NUL inside
}
