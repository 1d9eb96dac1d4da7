/*
 * Drives the buy button, the jump to the card's buy block and the commands that add and remove a
 * bookmark, with scripted dialogs answering for the user and a scripted transport answering for
 * the service. A test fills the form's controls, queues answers and replies, calls a click handler
 * and reads back the boxes, the posted lines and the controls. Queueing has to come first, because
 * the handler asks, posts and walks the reply before it returns. The fixture's instrument tag,
 * available sum and timer interval are the starting state the tests share.
 */
#include "net/poll_timer.h"
#include "support.h"

#include <QSignalSpy>

using namespace merko;
using namespace merko::test;

// The purchase from the card's buy block and the two bookmark commands.

class BuyingTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        createSignedIn();
        // This tag is the number that shows up as №51 in the questions and as dr_id=51 or newDr=51
        // in the requests; 0 stands for no instrument open.
        f().TitleKVIT_NUM->setTag(51);
        f().readySum->setText(QStringLiteral("1 000.50 RUR"));
        // The float sits 0.001 above 1000.50 while the cents are exact, so by either value a
        // purchase of 1000.50 fits and one of 1000.51 does not.
        f().readySum->setTagFloat(float(1000.50 + 0.001));
        f().readySum->setTagCents(Cents(100050));
        // Any interval other than 50 would do here: a successful command shortens it to 50, and
        // the tests tell the two apart.
        f().Timer1->setInterval(45000);
    }
};

// The rows pin the order of the checks by breaking several things at once. With nobody signed in,
// "abc" and instrument 0 bring no message at all; signed in, the same pair brings the message
// about the amount, not the one about the instrument.
TEST_F(BuyingTest, ChecksInOrderThenTheConfirmation)
{
    struct Case
    {
        const char *what;
        bool signedIn;
        const char *typed;
        int instrument;
        const char *message; // "" : none
        const char *question; // "" : none
    };
    const Case cases[] = {
        {"nobody signed in: the menu, no message", false, "abc", 0, "", ""},
        {"below a kopeck", true, "0,005", 51, "Укажите корректную сумму покупки!", ""},
        {"no number", true, "12abc", 51, "Укажите корректную сумму покупки!", ""},
        {"empty", true, "", 51, "Укажите корректную сумму покупки!", ""},
        {"blanks only", true, "   ", 51, "Укажите корректную сумму покупки!", ""},
        {"infinity is no amount", true, "inf", 51, "Укажите корректную сумму покупки!", ""},
        {"nor NaN", true, "nan", 51, "Укажите корректную сумму покупки!", ""},
        {"nor a number beyond any balance", true, "1e999", 51, "Укажите корректную сумму покупки!", ""},
        {"the amount is checked before the instrument", true, "abc", 0, "Укажите корректную сумму покупки!",
            ""},
        {"no instrument open", true, "0.01", 0, "Выберите KVIT для покупки!", ""},
        {"a kopeck passes", true, "0.01", 51, "", "Купить KVIT №51 на сумму 0.01 RUR ?"},
        {"the whole available amount passes", true, "1000.50", 51, "",
            "Купить KVIT №51 на сумму 1000.50 RUR ?"},
        {"a kopeck more than available", true, "1000.51", 51, "Недостаточно средств! Доступно: 1 000.50 RUR",
            ""},
        {"blanks and a comma, shown as typed", true, "1 000,5", 51, "",
            "Купить KVIT №51 на сумму 1 000,5 RUR ?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without fresh dialogs the boxes of earlier rows would still be listed and the exact
        // comparisons below would fail.
        dialogs = ScriptedDialogs(); // every question answered No
        // The signed-out row leaves the menu open, so it is closed before each click to show what
        // this row does.
        f().leftMenu->close();
        // An empty custID is what counts as signed out.
        f().custID->setText(c.signedIn ? QStringLiteral("1234") : QString());
        f().buySum->setText(QString::fromUtf8(c.typed));
        f().TitleKVIT_NUM->setTag(c.instrument);
        f().buyButtonClick();
        EXPECT_EQ(f().leftMenu->isOpen(), !c.signedIn);
        // An empty string in the table means an empty list is expected, so an extra box fails the
        // row as surely as a wrong one.
        EXPECT_EQ(dialogs.messages, *c.message ? QStringList {QString::fromUtf8(c.message)} : QStringList());
        EXPECT_EQ(
            dialogs.questions, *c.question ? QStringList {QString::fromUtf8(c.question)} : QStringList());
        EXPECT_EQ(f().buySum->text(), QString::fromUtf8(c.typed)) << "a refusal or No leaves the edit";
        // The transport is shared by all rows, so one stray request would fail this row and those
        // after it.
        EXPECT_TRUE(transport->posted().isEmpty());
    }
}

// Only the decimal comma is replaced: "1 000,5" goes out as "1 000.5" with its blank kept. The
// question still shows the text as typed, so the replacement is visible only after Yes.
TEST_F(BuyingTest, YesSendsTheAmountWithAPointAndKeepsItInTheEdit)
{
    f().buySum->setText(QStringLiteral("1 000,5"));
    dialogs.answers = {true};
    transport->answer(QStringLiteral("<r><done>Заявка принята</done></r>"));
    f().buyButtonClick();
    EXPECT_EQ(dialogs.questions, QStringList {QStringLiteral("Купить KVIT №51 на сумму 1 000,5 RUR ?")});
    EXPECT_EQ(transport->posted(),
        QList<QStringList> {
            lines({"mob=4", "comm=10", "cookie=K", "order=2", "dr_id=51", "kusSum=1 000.5"})});
    EXPECT_EQ(f().buySum->text(), QStringLiteral("1 000.5"));
}

// A "done" anywhere in the reply takes the investor to the portfolio and polls early, even when an
// "error" follows it. An error alone, a failed connection, a cut-off document and an empty one
// leave the page and the timer as they were.
TEST_F(BuyingTest, ReplyWalkAndWhatFollowsTheDone)
{
    struct Case
    {
        const char *reply; // nullptr : the connection fails
        QStringList messages; // oneFailureText for a failure
        bool toPortfolio;
    };
    const Case cases[] = {
        {"<r><done>Куплено</done></r>", {QStringLiteral("Куплено")}, true},
        {"<r><done>Куплено</done><error>Но не всё</error></r>",
            {QStringLiteral("Куплено"), QStringLiteral("Но не всё")}, true},
        {"<r><error>Недостаточно средств</error></r>", {QStringLiteral("Недостаточно средств")}, false},
        {nullptr, oneFailureText, false},
        {"<r><done>", oneFailureText, false},
        {"<r/>", oneFailureText, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply ? c.reply : "connection fails");
        dialogs = ScriptedDialogs();
        dialogs.answers = {true};
        // A row with a "done" moves these pages, so each row puts them back; otherwise a later row
        // could pass or fail on the page left behind.
        f().mainTab->setPage(f().TabItem1);
        f().TabControl2->setPage(f().TabItem6);
        f().TabControl3->setPage(f().TitleLabel2_2);
        f().Timer1->setInterval(45000);
        // The page switch comes after the "done" box, never before it.
        QStringList pagesAtBoxes;
        // The hook keeps a reference to this row's list; the new ScriptedDialogs at the top of the
        // loop drops it before the next row opens a box.
        dialogs.duringMessage = [&] { pagesAtBoxes << f().mainTab->activeName(); };
        if (c.reply)
            transport->answer(QString::fromUtf8(c.reply));
        f().buySum->setText(QStringLiteral("100"));
        f().buyButtonClick();
        expectTexts(dialogs.messages, c.messages);
        // The list must hold something before first() may be called on it, so this check ends the
        // test instead of carrying on.
        ASSERT_FALSE(pagesAtBoxes.isEmpty());
        // Only the first box is held to the old page, since the row with two texts opens another
        // one after the "done".
        EXPECT_EQ(pagesAtBoxes.first(), QStringLiteral("TabItem1"));
        EXPECT_EQ(f().mainTab->isActive(f().TabItem2), c.toPortfolio);
        EXPECT_EQ(f().TabControl3->isActive(f().TabItem8), c.toPortfolio);
        EXPECT_EQ(f().Timer1->interval(), c.toPortfolio ? 50 : 45000);
    }
}

TEST_F(BuyingTest, GoToBuyBlockShowsItAtTheTopWithoutARequest)
{
    // The spy has to be connected before the click, or the signal would be missed.
    QSignalSpy toTop(&f(), &TForm1::cardOpened);
    f().goToBuyBlockClick();
    for (Control *row : {f().ListBoxGroupHeader4, f().ListBoxItem24, f().ListBoxItem25, f().ListBoxItem22,
             f().ListBoxItem81, f().ListBoxItem26})
        EXPECT_TRUE(row->isVisible()) << row->objectName().toStdString();
    EXPECT_EQ(toTop.count(), 1);
    settle();
    EXPECT_TRUE(transport->posted().isEmpty());
}

// Bookmarking needs a sign-in and an instrument, but no amount. The default answer is No, so even
// the row that reaches the question posts nothing.
TEST_F(BuyingTest, MakeMarkChecksAndItsQuestion)
{
    struct Case
    {
        const char *what;
        bool signedIn;
        int instrument;
        const char *message, *question;
    };
    const Case cases[] = {
        {"nobody signed in", false, 51, "", ""},
        {"no instrument", true, 0, "Выберите KVIT из рейтинга!", ""},
        {"no question mark", true, 51, "", "Сделать закладку на KVIT #51"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        f().leftMenu->close();
        f().custID->setText(c.signedIn ? QStringLiteral("1234") : QString());
        f().TitleKVIT_NUM->setTag(c.instrument);
        f().makeMarkBTClick();
        EXPECT_EQ(f().leftMenu->isOpen(), !c.signedIn);
        EXPECT_EQ(dialogs.messages, *c.message ? QStringList {QString::fromUtf8(c.message)} : QStringList());
        EXPECT_EQ(
            dialogs.questions, *c.question ? QStringList {QString::fromUtf8(c.question)} : QStringList());
        EXPECT_TRUE(transport->posted().isEmpty());
    }
}

TEST_F(BuyingTest, BookmarkCommandsOnTheWireAndAfterTheirDone)
{
    // The bookmark has two numbers: mark_id 703 names it in the click and in the request, while
    // the element's text, 75, is the KVIT shown in the question.
    handOver(1,
        QStringLiteral("<r><mark aggType='1' drCompID='1' drStatus='2' drType='0' mark_id='703'>75</mark>"
                       "<markCheckSum>m1</markCheckSum></r>"));
    ASSERT_EQ(f().markLB->count(), 1);

    // Removing answered No sends nothing; no sign-in is needed to be asked.
    f().custID->setText(QString());
    f().delMarkKVITClick(703);
    EXPECT_EQ(dialogs.questions, QStringList {QStringLiteral("Удалить закладку?\n\nKVIT №75")});
    EXPECT_EQ(dialogs.destructive, dialogs.questions) << "\"Нет\" is its default";
    EXPECT_TRUE(transport->posted().isEmpty());
    EXPECT_EQ(f().markLB->count(), 1);

    dialogs.answers = {true};
    transport->answer(QStringLiteral("<r><done>Закладка удалена.</done></r>"));
    f().delMarkKVITClick(703);
    // Both bookmark commands share comm=17; order=2 with delMark removes and order=1 with newDr
    // adds.
    EXPECT_EQ(transport->lastPosted(), lines({"mob=4", "comm=17", "cookie=K", "order=2", "delMark=703"}));
    EXPECT_EQ(f().markLB->count(), 0) << "emptied at once";
    EXPECT_EQ(f().markLB->tagString(), QStringLiteral("m1")) << "its checksum stays";
    EXPECT_EQ(f().Timer1->interval(), 50);

    // Adding a bookmark does need a sign-in, so the customer comes back. The timer is set back
    // too, or the 50 left by the removal would hide a missing early poll.
    f().custID->setText(QStringLiteral("1234"));
    f().Timer1->setInterval(45000);
    dialogs.answers = {true};
    transport->answer(QStringLiteral("<r><done>KVIT №51 добавлен в закладки.</done></r>"));
    f().makeMarkBTClick();
    EXPECT_EQ(transport->lastPosted(), lines({"mob=4", "comm=17", "cookie=K", "order=1", "newDr=51"}));
    // The dialogs are not reset within this test, so the removal's text is still in the list and
    // only the last one is compared.
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("KVIT №51 добавлен в закладки."));
    EXPECT_EQ(f().Timer1->interval(), 50);

    // An error changes nothing else.
    handOver(1,
        QStringLiteral(
            "<r><mark aggType='1' drCompID='1' drStatus='2' drType='0' mark_id='9'>75</mark></r>"));
    f().Timer1->setInterval(45000);
    // Two answers for two questions: the removal takes the first, the adding the second.
    dialogs.answers = {true, true};
    transport->answer(QStringLiteral("<r><error>Закладка №9 не найдена.</error></r>"));
    f().delMarkKVITClick(9);
    transport->answer(QStringLiteral("<r><error>уже есть</error></r>"));
    f().makeMarkBTClick();
    // The one bookmark is the one handed over just above, as the earlier removal had emptied the
    // list; a refused removal must not empty it again.
    EXPECT_EQ(f().markLB->count(), 1);
    EXPECT_EQ(f().Timer1->interval(), 45000);
}
