/*
 * Signs in as the investor, calls the form's click handlers directly and checks the widgets, the
 * fields of the posted requests and the recorded dialogs. Each test starts from the lists loaded
 * in SetUp, and openCard finds a row by its KVIT number and waits for the card's reply. An answer
 * has to be put into dialogs.answers before the click that asks the question. A purchase or
 * bookmark is looked for in the lists only after poll(), since that is what brings the service's
 * new state to the form.
 */
#include "net/poll_timer.h"
#include "service.h"

using namespace merko;
using namespace merko::test;

// The market against the stand-in service: the rating, the card, a purchase and bookmarks.

namespace {

// Gives the position of the first row with this number, or -1 when there is none, so callers test
// the sign before using it as an index. The position holds for the present rows only and is looked
// up again after a poll.
int rowOf(const RowList<InstrumentRow> *list, int number)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->row(i).number == number)
            return i;
    return -1;
}

} // namespace

class MarketE2E : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // A fatal assertion inside a helper leaves only that helper; the wrapper makes it end
        // SetUp too, and then the test body does not run on a half-loaded form.
        ASSERT_NO_FATAL_FAILURE(signInAndLoad(QStringLiteral("investor@merko.example")));
        ASSERT_FALSE(form->compID->text().isEmpty());
    }

    // Opens the card of a rating row and waits for its reply.
    bool openCard(int number, bool buy)
    {
        const int row = rowOf(form->ratingLB, number);
        if (row < 0)
            return false;
        // The placeholder must be set before the click, because the wait ends once Label17 differs
        // from it. Without it, a second card in the same test would pass at once on the first
        // card's text. The whole text is compared, so "12% - 17%" counts as a reply despite its
        // dash.
        form->Label17->setText(QStringLiteral("-"));
        if (buy)
            form->buyKVITClick(number, form->ratingLB->row(row).pictureTag);
        else
            form->ratingLBItemClick(row);
        return waitFor(*form, [&] { return form->Label17->text() != u"-"; });
    }
};

TEST_F(MarketE2E, RatingShowsTheDemoInstruments)
{
    ASSERT_EQ(form->ratingLB->count(), 34);
    const InstrumentRow &first = form->ratingLB->row(0);
    EXPECT_EQ(first.number, 51);
    EXPECT_EQ(first.tileLetters, QStringLiteral("A"));
    EXPECT_EQ(first.badgeText, QStringLiteral("CLASSIC"));
    EXPECT_EQ(first.rightPicture, QStringLiteral("buy"));
    EXPECT_FALSE(first.line1.isEmpty());
    // The space after the number matters: a text starting with "510" would otherwise pass as well.
    EXPECT_TRUE(first.searchText().startsWith(QStringLiteral("51 ")));
    const int redeemed = rowOf(form->ratingLB, 53);
    ASSERT_GE(redeemed, 0);
    EXPECT_TRUE(form->ratingLB->row(redeemed).rightPicture.isEmpty()) << "no buy picture at status 5";
    EXPECT_EQ(form->markLB->count(), 3);
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(MarketE2E, OpeningACardSendsTheRequestAndFillsIt)
{
    ASSERT_TRUE(openCard(51, false));
    const QStringList request {QStringLiteral("mob=4"), QStringLiteral("cookie=") + form->cookie->text(),
        QStringLiteral("comm=21"), QStringLiteral("order=1"), QStringLiteral("kvit_id=51")};
    // The whole list is compared, so one request must have exactly these five fields in this
    // order.
    EXPECT_TRUE(posted().contains(request));
    EXPECT_EQ(form->Label17->text(), QStringLiteral("12% - 17%"));
    EXPECT_TRUE(form->readySum->text().endsWith(QStringLiteral(" RUR")))
        << form->readySum->text().toStdString();
    // The balance is 1 182 000.50 RUR, but KVIT №51 has only 450 000 RUR left for sale: that is
    // what is offered.
    EXPECT_EQ(form->Label20->text(), QStringLiteral("450 000 RUR"));
    EXPECT_EQ(form->buySum->text(), QStringLiteral("450000"));
    // Near 1.18 million a float moves in steps of 0.125, so 1182000.501f is the same value as
    // 1182000.5f.
    EXPECT_FLOAT_EQ(form->readySum->tagFloat(), 1182000.501f);
    EXPECT_FALSE(form->Label14->tagString().isEmpty()) << "explanations came";
    EXPECT_FALSE(form->AniIndicator2->isVisible());
    // A card opened from its row leaves this item hidden; one opened through the buy handler shows
    // it, as the purchase test checks.
    EXPECT_FALSE(form->ListBoxItem22->isVisible());

    form->kvitInfoLBItemClick(QStringLiteral("ListBoxItem3"));
    EXPECT_EQ(form->Label35->text(), QStringLiteral("ВАЛЮТА"));
    EXPECT_TRUE(form->TabControl2->isActive(form->TabItem9));
    EXPECT_EQ(dialogs.messages, QStringList());
}

TEST_F(MarketE2E, BuyingMovesToThePortfolioAndTheEarlyPollBringsIt)
{
    ASSERT_TRUE(openCard(54, true));
    EXPECT_TRUE(form->ListBoxItem22->isVisible());
    const QString portfolio = form->portfelLB->tagString();
    const QString accounts = form->accLB->tagString();
    // The typed form is kept in the question, while the request has the comma turned into a point
    // and the space left in: "1 000,5" goes out as "1 000.5".
    form->buySum->setText(QStringLiteral("1 000,5"));
    dialogs.answers = {true};
    form->buyButtonClick();
    ASSERT_EQ(dialogs.questions, QStringList {QStringLiteral("Купить KVIT №54 на сумму 1 000,5 RUR ?")});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("1 000.50")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(posted().last().contains(QStringLiteral("kusSum=1 000.5")));
    EXPECT_TRUE(form->mainTab->isActive(form->TabItem2));
    EXPECT_TRUE(form->TabControl3->isActive(form->TabItem8));
    EXPECT_EQ(form->Timer1->interval(), 50);

    ASSERT_TRUE(poll()); // the early poll
    EXPECT_NE(form->portfelLB->tagString(), portfolio) << "the new holding changed the portfolio";
    EXPECT_NE(form->accLB->tagString(), accounts) << "the money was taken";

    // A redeemed instrument cannot be bought: the service's refusal is shown, nothing moves.
    ASSERT_TRUE(openCard(53, true));
    // The first purchase moved the page and shortened the interval. Both are set to other values
    // here, so that a refusal which still moved the page or asked for an early poll would show.
    form->mainTab->setPage(form->TabItem1);
    form->buySum->setText(QStringLiteral("100"));
    form->Timer1->setInterval(45000);
    dialogs.answers = {true};
    form->buyButtonClick();
    EXPECT_EQ(dialogs.messages.size(), 2) << "the refusal after the first purchase's text";
    EXPECT_TRUE(form->mainTab->isActive(form->TabItem1));
    EXPECT_EQ(form->Timer1->interval(), 45000);
}

TEST_F(MarketE2E, BookmarkAppearsAfterTheEarlyPollAndDeletingRemovesIt)
{
    ASSERT_LT(rowOf(form->markLB, 60), 0);
    ASSERT_TRUE(openCard(60, false));
    dialogs.answers = {true};
    form->makeMarkBTClick();
    EXPECT_EQ(dialogs.questions.last(), QStringLiteral("Сделать закладку на KVIT #60"));
    EXPECT_EQ(form->Timer1->interval(), 50);
    ASSERT_TRUE(poll());
    const int row = rowOf(form->markLB, 60);
    ASSERT_GE(row, 0) << "the bookmark came with the early poll";
    EXPECT_EQ(form->markLB->count(), 4);

    dialogs.answers = {true};
    // A bookmark is deleted by its own markId, not by the KVIT number. The list then goes from 4
    // rows to 0 at once, and to 3 with the next poll.
    form->delMarkKVITClick(form->markLB->row(row).markId);
    EXPECT_EQ(firstLines(dialogs.questions).last(), QStringLiteral("Удалить закладку?"));
    EXPECT_EQ(form->markLB->count(), 0) << "emptied at once";
    ASSERT_TRUE(poll());
    EXPECT_EQ(form->markLB->count(), 3);
    EXPECT_LT(rowOf(form->markLB, 60), 0);

    // A bookmark row opens the card ready to buy.
    form->markLBItemClick(0);
    // Checked without waiting for the card's reply; the wait for the indicator comes after it.
    EXPECT_TRUE(form->ListBoxItem22->isVisible());
    EXPECT_TRUE(waitFor(*form, [&] { return !form->AniIndicator2->isVisible(); }));
}
