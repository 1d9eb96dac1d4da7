/*
 * Changes the demo holdings through the form's handlers and checks the rows that the next poll
 * brings. Each test first makes sure that the holding it needs is there, queues a Yes, calls the
 * handler and then reads the portfolio again through holding(). The merge button lives inside the
 * list's last row, so its parent is checked along with the rows whenever they are rebuilt or
 * emptied.
 */
#include "net/poll_timer.h"
#include "service.h"

#include <set>

using namespace merko;
using namespace merko::test;

// The portfolio against the stand-in service: the demo holdings, a sale and its withdrawal, a
// cancelled order and a merge, each seen in the portfolio after the early poll.

class PortfolioE2E : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(signInAndLoad(QStringLiteral("investor@merko.example")));
        ASSERT_FALSE(form->compID->text().isEmpty());
    }

    // The row of holding `number`; null when the portfolio has none.
    const InstrumentRow *holding(int number) const
    {
        for (const InstrumentRow &r : form->portfelLB->rows())
            if (!r.unionHost && r.holding == number)
                return &r;
        return nullptr;
    }

    void expectMergeRowLast() const
    {
        // last() needs a non-empty list, so the count is checked first and a failure leaves the
        // helper here.
        ASSERT_GT(form->portfelLB->count(), 0);
        EXPECT_TRUE(form->portfelLB->rows().last().unionHost);
        EXPECT_EQ(form->parentOf(QStringLiteral("goUnionBT")), QStringLiteral("portfelLB"));
    }
};

TEST_F(PortfolioE2E, DemoPortfolioWithEveryPictureAndTheMergeRow)
{
    ASSERT_EQ(form->portfelLB->count(), 16) << "fifteen holdings and the merge row";
    expectMergeRowLast();
    // The set folds repeated pictures into one, and the comparison fails on a missing kind as well
    // as on an unexpected one. The empty string stands for rows without a picture.
    std::set<QString> pictures;
    for (const InstrumentRow &r : form->portfelLB->rows())
        pictures.insert(r.rightPicture);
    EXPECT_EQ(pictures,
        (std::set<QString> {QString(), QStringLiteral("delete"), QStringLiteral("sell"),
            QStringLiteral("done"), QStringLiteral("waitProfit")}));
    ASSERT_NE(holding(308), nullptr);
    EXPECT_DOUBLE_EQ(holding(308)->rowOpacity, 0.4);
    EXPECT_NE(form->portfelVolume1->text(), QStringLiteral("0 RUR"));
    EXPECT_TRUE(form->portfelVolume4->text().startsWith(QStringLiteral("Выставлено на продажу: ")));
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(PortfolioE2E, PuttingAHoldingOnSaleAndTakingItOff)
{
    const InstrumentRow *row = holding(303);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->rightPicture, QStringLiteral("sell"));
    // Typed into the window and sent by its OK button, as the investor does.
    const struct
    {
        const char *typed;
        const char *sent;
        const char *line5;
    } steps[] = {
        {"1 000,50", "sellKusSum=1000.50", "Выставлено на продажу: 1 000.50 RUR"},
        {"0", "sellKusSum=0", "Не выставлен на продажу"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.typed);
        // Looked up anew in each step, because the poll at the end of the previous one has rebuilt
        // the rows and the old pointer must not be used.
        row = holding(303);
        ASSERT_NE(row, nullptr);
        form->sellKVITClick(row->holding, row->holdingSum);
        ASSERT_TRUE(form->winTab->isVisible());
        // Cleared for each step, so that the single message counted below belongs to this OK
        // click.
        dialogs.messages.clear();
        form->inputWinEdit->setText(QString::fromUtf8(s.typed));
        dialogs.answers = {true}; // the question is answered Yes
        form->okBTinputWinClick();
        ASSERT_EQ(dialogs.messages.size(), 1);
        // The sum is expected as the sixth field; a request with fewer fields gives an empty
        // string and fails here.
        EXPECT_EQ(posted().last().value(5), QString::fromUtf8(s.sent)) << "the form on the wire";
        EXPECT_FALSE(form->winTab->isVisible());
        EXPECT_EQ(form->Timer1->interval(), 50);
        ASSERT_TRUE(poll());
        ASSERT_NE(holding(303), nullptr);
        EXPECT_EQ(holding(303)->line5, QString::fromUtf8(s.line5));
        expectMergeRowLast();
    }
}

TEST_F(PortfolioE2E, CancellingAnOrderReturnsTheMoney)
{
    ASSERT_NE(holding(301), nullptr);
    ASSERT_EQ(holding(301)->rightPicture, QStringLiteral("delete"));
    // A copy from before the cancellation; a different string after the poll shows that the
    // accounts were refreshed too.
    const QString accounts = form->accLB->tagString();
    dialogs.answers = {true};
    form->cancelKVITClick(holding(301)->holding);
    EXPECT_EQ(
        firstLines(dialogs.questions), QStringList {QStringLiteral("Отменить заявку на покупку KVIT?")});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("отменена")))
        << dialogs.messages[0].toStdString();
    EXPECT_EQ(form->Timer1->interval(), 50);
    ASSERT_TRUE(poll());
    EXPECT_EQ(holding(301), nullptr);
    // The neighbouring holding must survive, which shows that the cancellation took away 301 alone
    // and not the whole list.
    EXPECT_NE(holding(302), nullptr);
    EXPECT_NE(form->accLB->tagString(), accounts) << "the reserved money came back";
    expectMergeRowLast();
}

TEST_F(PortfolioE2E, MergingEmptiesThePortfolioUntilTheEarlyPollRebuildsIt)
{
    ASSERT_NE(holding(309), nullptr);
    dialogs.answers = {true};
    form->goUnionBTClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Доли объединены")))
        << dialogs.messages[0].toStdString();
    EXPECT_EQ(form->portfelLB->count(), 0);
    EXPECT_TRUE(form->portfelLB->tagString().isEmpty());
    // With the rows gone the button needs another parent, and it waits in system2 until the poll
    // builds a new merge row and takes it back.
    EXPECT_EQ(form->parentOf(QStringLiteral("goUnionBT")), QStringLiteral("system2"));
    EXPECT_TRUE(form->goUnionBT->isEnabled());

    ASSERT_TRUE(poll());
    ASSERT_NE(holding(303), nullptr);
    // The lowest number of the three survives and carries the joint sum, so 309 and 310 must be
    // gone.
    EXPECT_EQ(holding(303)->holdingSum, QStringLiteral("125000.00")) << "303, 309 and 310 are one now";
    EXPECT_EQ(holding(309), nullptr);
    EXPECT_EQ(holding(310), nullptr);
    expectMergeRowLast();

    // Nothing is left to merge: the service's refusal is shown and the rows stay.
    const int rows = form->portfelLB->count();
    dialogs.answers = {true};
    form->goUnionBTClick();
    // The messages were not cleared after the merge, so two means its confirmation plus the
    // refusal.
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(form->portfelLB->count(), rows);
    expectMergeRowLast();
}
