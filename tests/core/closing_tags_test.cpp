// The one-pass search for closing tags answers as a search of the text for each tag would,
// wherever the tag stands and however tags overlap.

#include "net/closing_tags.h"
#include "net/xml_check.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace merko;

TEST(ClosingTags, AnswerAsTheTextSearchWould)
{
    const QLatin1String asked[] = {QLatin1String("</rating>"), QLatin1String("</portfel>"),
        QLatin1String("</admTransCheckSum>"), QLatin1String("</custCheckSum>"), QLatin1String("</a>")};
    const char *const texts[] = {
        "<r><rating>1</rating><rating>2</rating></r>",
        "<r><!--</portfel>--></r>", // an emptied list announces itself in a comment
        "<r><x>text &lt;/rating&gt; and </x><![CDATA[</portfel>]]></r>",
        "<r a='</custCheckSum>'></r>", // even where XML does not allow it
        "<r></rat</rating></r>", // a "</" inside the name of another
        "<r></</a></r>",
        "<r></rating ></portfel\n></r>", // a blank ends no name: not the tag
        "</a>",
        "<r>no closing tag here: </", // cut off
        "<r></rating", // cut off inside the name
        "",
        "<r></admTransCheckSum></custCheckSum></a></r>",
        "<r>Привет</rating></Привет></r>", // text beyond ASCII around a tag
        "<r><rating>1</rating ><a>2</a\t></r>", // well-formed, with blanks before ">"
        "<r><a/><portfel></portfel></r>",
    };
    for (const char *raw : texts) {
        const QString text = QString::fromUtf8(raw);
        const ClosingTags tags(text.toUtf8());
        for (const QLatin1String tag : asked)
            EXPECT_EQ(tags.contains(tag), text.contains(tag)) << raw << " asked " << tag.data();
        // The well-formedness check takes them on its way, or searches the bytes where it cannot.
        ClosingTags checked;
        if (isWellFormedXml(raw, std::strlen(raw), Utf8::Unchecked, &checked))
            EXPECT_EQ(checked, tags) << raw;
    }
}

TEST(ClosingTags, FindsATagAfterAnUnclosedLongName)
{
    // A "</" followed by a long run without ">" must not hide the tags after it.
    const QString text = QStringLiteral("<r></") + QString(5000, u'x') + QStringLiteral("</rating></r>");
    EXPECT_TRUE(ClosingTags(text.toUtf8()).contains(QLatin1String("</rating>")));
    EXPECT_FALSE(ClosingTags(text.toUtf8()).contains(QLatin1String("</portfel>")));
}

// The search reads sixteen places at a time: a tag is found wherever it stands against those
// blocks, its "<" and "/" in one block or in two, and near the end of the text.
TEST(ClosingTags, FoundAtEveryPlaceOfABlock)
{
    for (int place = 0; place < 40; ++place)
        for (const QByteArray &after : {QByteArray(), QByteArray("x"), QByteArray(20, 'x')}) {
            const QByteArray text = QByteArray(place, 'a') + "</rating>" + after;
            const ClosingTags tags(text);
            EXPECT_TRUE(tags.contains(QLatin1String("</rating>"))) << text.constData();
            EXPECT_FALSE(tags.contains(QLatin1String("</portfel>"))) << text.constData();
            const QByteArray apart = QByteArray(place, 'a') + "< /rating>" + after;
            EXPECT_FALSE(ClosingTags(apart).contains(QLatin1String("</rating>"))) << apart.constData();
        }
}
