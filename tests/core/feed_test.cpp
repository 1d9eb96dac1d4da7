#include "elements.h"
#include "support.h"
#include "sync/feed_list.h"

using namespace merko;
using namespace merko::test;

// The feed: one row per "forum" element with its background by kind, the tap that expands a row
// to its wrapped message and collapses it again, and the search.

namespace {

const QColor yellow(0xFFFFDD00u), lightBlue(0xFFD8E9FFu);

} // namespace

class FeedTest : public FormTest
{
protected:
    // Every message is measured by this stand-in for the view's text layout: 6 units a
    // character, wrapped at the width, 13 a line.
    struct Measured
    {
        QString text;
        QFont font;
        qreal width = 0;
        int calls = 0;
    };

    void SetUp() override
    {
        FormTest::SetUp();
        Environment env = form->env();
        env.textHeight = [this](const QString &text, const QFont &font, qreal width) {
            measured = {text, font, width, measured.calls + 1};
            const int perLine = std::max(1, int(width / 6));
            return qreal((int(text.size()) + perLine - 1) / perLine * 13);
        };
        form = std::make_unique<TForm1>(env);
        attachModelTesters(*form);
        f().FormCreate();
    }
    void refresh(const QString &text) { handOver(1, text); }

    Measured measured;
};

TEST_F(FeedTest, BackgroundIsYellowOnlyForKindExactlyTwo)
{
    struct Case
    {
        const char *code;
        QColor background;
    };
    const Case cases[] = {{"2", yellow}, {"02", lightBlue}, {"2 ", lightBlue}, {"", lightBlue},
        {"1", lightBlue}, {" 2", lightBlue}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.code << '"');
        refresh(reply(forum("104", c.code)));
        ASSERT_EQ(f().forumLB->count(), 1);
        const FeedRow &row = f().forumLB->row(0);
        EXPECT_EQ(row.backgroundColor, c.background);
        EXPECT_EQ(row.forCode, QLatin1String(c.code));
        EXPECT_EQ(row.forId, 104);
        EXPECT_EQ(row.rowHeight, 65);
        EXPECT_FALSE(row.expanded);
        EXPECT_EQ(row.line3, QStringLiteral("Выплата дохода"));
        EXPECT_EQ(row.message, QStringLiteral("Выплачен доход за ноябрь."));
    }
}

TEST_F(FeedTest, TapExpandsToTheWrappedMessageAndCollapsesAgain)
{
    // 30 characters a line at width 180: 150 characters wrap to five lines.
    const QByteArray message(150, 'a');
    refresh(reply(forum("101", "2", "short") + forum("102", "1", message.constData())));
    f().forumLB->setTextWidth(180);

    f().forumLBItemClick(1);
    const FeedRow &row = f().forumLB->row(1);
    EXPECT_TRUE(row.expanded);
    EXPECT_EQ(row.rowHeight, 5 * 13 + 66);
    EXPECT_EQ(measured.text, QString::fromLatin1(message));
    EXPECT_EQ(measured.width, 180);
    EXPECT_TRUE(measured.font.bold());
    EXPECT_EQ(measured.font.pointSize(), 11);
    EXPECT_EQ(f().forumLB->row(0).rowHeight, 65) << "only the tapped row";

    f().forumLBItemClick(1);
    EXPECT_FALSE(f().forumLB->row(1).expanded);
    EXPECT_EQ(f().forumLB->row(1).rowHeight, 65);

    // A height that is not 65, however it came, collapses on the next tap.
    FeedRow changed = f().forumLB->row(0);
    changed.rowHeight = 80;
    f().forumLB->setRow(0, changed);
    const int calls = measured.calls;
    f().forumLBItemClick(0);
    EXPECT_EQ(f().forumLB->row(0).rowHeight, 65);
    EXPECT_EQ(measured.calls, calls) << "collapsing measures nothing";

    // Taps beside any row change nothing.
    f().forumLBItemClick(-1);
    f().forumLBItemClick(2);
    EXPECT_EQ(f().forumLB->row(1).rowHeight, 65);

    // Expansion is lost when the list is rebuilt.
    f().forumLBItemClick(1);
    refresh(reply(forum("101", "2", "short") + forum("102", "1", message.constData())));
    EXPECT_EQ(f().forumLB->row(1).rowHeight, 65);
    EXPECT_FALSE(f().forumLB->row(1).expanded);
}

TEST_F(FeedTest, SearchFindsAWordOfTheMessageInAnyCase)
{
    refresh(
        reply(forum("101", "2", "Новые способы пополнения") + forum("102", "1", "Реструктуризация выплат")));
    f().SearchBox3->setText(QStringLiteral("РЕСТРУКТУРИЗАЦИЯ"));
    ASSERT_EQ(f().forumLB->shown()->rowCount(), 1);
    EXPECT_EQ(f().forumLB->sourceRow(0), 1);
    f().SearchBox3->setText(QStringLiteral("северный"));
    EXPECT_EQ(f().forumLB->shown()->rowCount(), 2) << "a header line counts too";
}
