// The tree the well-formedness check builds as it reads a reply of the usual form: node for node,
// name for name and value for value the tree pugixml builds of the same text, which the handlers
// read before; and the tree of a text of another form, which pugixml parses, read the same way.
#include "net/xml_check.h"
#include "net/xml_reply.h"
#include "xml_tree_dump.h"

#include <gtest/gtest.h>

#include <string>

using namespace merko;
using namespace merko::test;

TEST(XmlTree, PlainReadingBuildsPugixmlsTree)
{
    const char *const texts[] = {
        "<r/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n<rating kvit_id=\"51\" str1='Эко &amp; Ко "
        "&#171;Север&#xBB;' sum=\"1 000,50\">51</rating>\n<error><![CDATA[a < b]]></error>\n</r>\n",
        // References and line ends: CR LF and CR are LF in text and character data; in a value
        // every tab, LF and CR (CR LF together) is one blank, a referenced one stays as it is.
        "<r a=\"x&lt;&gt;&amp;&quot;&apos;y\" b='\t1\n2\r3\r\n4' "
        "c=\"&#9;&#10;&#13;&#x20;\">a\r\nb\rc\n&#13;</r>",
        "<r><![CDATA[1\r\n2\r3]]></r>",
        // Character data holds no references: one with a line end to replace keeps them as written.
        "<r><![CDATA[&amp;\r\n&#9;&lt;]]>&amp;\r</r>",
        "<r>&#1114111;&#x7FF;&#128;&#x10000;</r>",
        // White space alone is kept only as the one child of an element.
        "<r> </r>",
        "<r> <a/> </r>",
        "<r><a>\n</a><b> <c/></b><d><c/> </d></r>",
        "<r>  <![CDATA[x]]>  </r>",
        "<r><![CDATA[]]></r>",
        "<r><![CDATA[ ]]> x </r>",
        "<r>x<![CDATA[y]]>z</r>",
        "<r>&#32;</r>",
        "<r>\r\n</r>",
        // Runs of one name, texts between the document element's children.
        "<r><a n='1'/><a n='2'/>text<b/><a/><a></a></r>",
        "<r><a><b><c><d><e><f><g/></f></e></d></c></b></a></r>",
        "<a:b x.y-z_1='1' q = \"2\"\n></a:b  >",
        "<r>]]&gt; ]] > ]</r>",
    };
    for (const char *text : texts) {
        const std::string plain = plainTreeOf(text);
        EXPECT_FALSE(plain.empty()) << "built no tree: " << text;
        EXPECT_EQ(plain, pugixmlTreeOf(text)) << text;
    }
}

// A reply of another form (a comment, a document type, a name beyond ASCII) is parsed by pugixml
// once expat has checked it, and reads as the plain reply does.
TEST(XmlTree, ATextOfAnotherFormReadsTheSame)
{
    const std::string reply = "<r><rating drType=\"1\" str1=\"Эко &amp; Ко\">51</rating><rating>52</rating>"
                              "<error>Ошибка</error>\n<drCheckSum>d1</drCheckSum></r>";
    XmlReply plain;
    ASSERT_TRUE(plain.parse(QByteArray::fromStdString(reply)));
    const std::string expected = dumpTree(plain.tree());
    for (const std::string &other : {"<!-- a comment -->" + reply, "<!DOCTYPE r>" + reply,
             reply.substr(0, reply.size() - 4) + "<?pi x?></r>"}) {
        XmlReply parsed;
        ASSERT_TRUE(parsed.parse(QByteArray::fromStdString(other))) << other;
        EXPECT_EQ(dumpTree(parsed.tree()), expected) << other;
        // The outline of both: two ratings, the error, the checksum.
        const ReplyOutline outline = outlineOf(parsed.tree());
        ASSERT_EQ(outline.runs.size(), 3u) << other;
        EXPECT_EQ(outline.runs[0].name(), "rating");
        EXPECT_EQ(outline.runs[0].count, 2);
        EXPECT_EQ(outline.runs[1].name(), "error");
        EXPECT_EQ(outline.runs[2].name(), "drCheckSum");
        EXPECT_EQ(outline.texts.size(), 0u) << "a piece of white space between rows is no text";
        EXPECT_EQ(ElementAttributes(outline.runs[0].first).value("str1"), "Эко & Ко");
        EXPECT_EQ(outline.runs[0].first.attribute("drType"), "1");
        EXPECT_EQ(outline.runs[0].first.attribute("none"), "");
    }
}

// Attributes by name, in any order, and the one the search finds after the last.
TEST(XmlTree, AttributesByName)
{
    XmlReply doc;
    ASSERT_TRUE(doc.parse(QByteArrayLiteral("<r><a x='1' yy='2' z='3' y='4'/></r>")));
    const ElementAttributes a(doc.root().firstChild());
    EXPECT_EQ(a.value("z"), "3");
    EXPECT_EQ(a.value("x"), "1");
    EXPECT_EQ(a.value("y"), "4");
    EXPECT_EQ(a.value("yy"), "2");
    EXPECT_EQ(a.value("w"), "");
    EXPECT_EQ(a.value("z"), "3");
}

// A text far denser than a reply, yet within what a reply may hold, is read on without a tree once
// its records would outgrow its bytes, and pugixml builds the tree: the same one.
TEST(XmlTree, ADenseTextIsParsedWhole)
{
    std::string text = "<r>";
    for (int i = 0; i < 90000; ++i)
        text += "<a/>";
    text += "<b c='1'>x</b></r>";
    ASSERT_LT(90002u, maxReplyNodes(text.size()));
    EXPECT_TRUE(plainTreeOf(text).empty()) << "the check gave up its tree";
    XmlReply doc;
    ASSERT_TRUE(doc.parse(QByteArray::fromStdString(text)));
    EXPECT_EQ(childElementCount(doc.root()), 90001);
    EXPECT_EQ(dumpTree(doc.tree()), pugixmlTreeOf(text));
    const ReplyOutline outline = outlineOf(doc.tree());
    ASSERT_EQ(outline.runs.size(), 2u);
    EXPECT_EQ(outline.runs[0].count, 90000);
    EXPECT_EQ(outline.runs[1].first.attribute("c"), "1");
}
