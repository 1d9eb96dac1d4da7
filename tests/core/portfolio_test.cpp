/*
 * Drives the portfolio section and the sell, cancel and merge commands through a created window.
 * Refresh replies are handed over directly and checked in the rows of portfelLB, in the labels of
 * the totals and in the parent of the merge button. For a command the test scripts the answer to
 * the question and the reply to the post first, then calls the click handler or sellKVIT, and
 * afterwards compares the posted lines, the messages and the poll interval. The last fixture holds
 * the post back to look at the window while it runs.
 */
#include "elements.h"
#include "net/poll_timer.h"
#include "ops/portfolio.h"
#include "support.h"

#include <QSemaphore>
#include <QTimer>

using namespace merko;
using namespace merko::test;

// The portfolio section (holding rows, totals, the merge button's row) and the three commands
// on holdings: sell, cancel, merge.

namespace {

// QColor takes such a word as AARRGGBB and treats the colour as opaque whatever the first byte
// says.
const QColor red(0xFFFF0000u), lime(0xFF32CD32u), peru(0xFFCD853Fu), darkGreen(0xFF006400u),
    dimGrey(0xFF696969u);

} // namespace

// Gives each test a window with cookie K and customer 1234. The cookie returns as cookie=K in the
// posted lines, and without the customer id a merge would open the side menu instead of asking its
// question.
class PortfolioTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
        f().Timer1->setEnabled(false); // polls come from the test only
        f().cookie->setText(QStringLiteral("K"));
        f().custID->setText(QStringLiteral("1234"));
    }
    // Slot 1 belongs to the refresh reply, so the text is processed as if a poll had brought it.
    void refresh(const QString &text) { handOver(1, text); }
    // The answer is system2 while the button is parked and portfelLB while the last row of the
    // list hosts it.
    QString mergeParent() const { return form->parentOf(QStringLiteral("goUnionBT")); }

    // Three holdings, the portfolio's checksum and its totals.
    void fillPortfolio()
    {
        // Four rows are three holdings and the merge row. A failed ASSERT leaves only this helper,
        // so the calling test runs on after it.
        refresh(reply(threeHoldings()));
        ASSERT_EQ(f().portfelLB->count(), 4);
    }
};

TEST_F(PortfolioTest, ThreeHoldingsGiveFourRowsWithTheMergeButtonInTheLast)
{
    EXPECT_EQ(mergeParent(), QStringLiteral("system2"));
    // The arguments of holding are number, state, status, amount text and instrument. The numbers
    // 308, 301, 303 are out of order on purpose: a list that sorted them would fail the check of
    // document order.
    refresh(reply(holding(308, 3, 5, "80000.00", 53) + holding(301, 1, 1, "50000.00", 52)
        + holding(303, 1, 2, "100 000,50", 51)));
    ASSERT_EQ(f().portfelLB->count(), 4);
    const QList<int> numbers {308, 301, 303};
    for (int i = 0; i < 3; ++i) {
        const InstrumentRow &row = f().portfelLB->row(i);
        EXPECT_EQ(row.holding, numbers[i]) << "document order";
        EXPECT_FALSE(row.unionHost);
        EXPECT_EQ(row.rowHeight, 85);
    }
    const InstrumentRow &r = f().portfelLB->row(2);
    EXPECT_EQ(r.number, 51) << "dr_id is the instrument the tile opens";
    EXPECT_EQ(r.pictureTag, QStringLiteral("101"));
    EXPECT_EQ(r.holdingSum, QStringLiteral("100 000,50")) << "the amount text as sent";
    EXPECT_EQ(r.line1, QStringLiteral("100 000,50 RUR"));
    EXPECT_EQ(r.line3, QStringLiteral("Доля №303"));
    EXPECT_EQ(r.line5, QStringLiteral("Статус"));

    const InstrumentRow &host = f().portfelLB->row(3);
    EXPECT_TRUE(host.unionHost);
    EXPECT_EQ(host.rowHeight, 100);
    EXPECT_EQ(host.holding, 0);
    EXPECT_TRUE(host.holdingSum.isEmpty());
    EXPECT_TRUE(host.rightPicture.isEmpty());
    EXPECT_FALSE(host.tileShown);
    EXPECT_EQ(mergeParent(), QStringLiteral("portfelLB"));

    // The next portfolio replaces the rows whole and ends with a new last row.
    refresh(reply(holding(310, 1, 2)));
    ASSERT_EQ(f().portfelLB->count(), 2);
    EXPECT_EQ(f().portfelLB->row(0).holding, 310);
    EXPECT_TRUE(f().portfelLB->row(1).unionHost);
    EXPECT_EQ(mergeParent(), QStringLiteral("portfelLB"));

    // A portfolio without holdings still has the merge row.
    refresh(reply(QStringLiteral("<!--</portfel>--><portfelCheckSum>p0</portfelCheckSum>")));
    // The closing tag stands in an XML comment, and that is enough to empty the list although no
    // holding follows. The merge row is added even then, which makes the count 1 and not 0.
    ASSERT_EQ(f().portfelLB->count(), 1);
    EXPECT_TRUE(f().portfelLB->row(0).unionHost);
}

// Every holding state and instrument status, through the section: what the row draws and
// what its right picture does.
TEST_F(PortfolioTest, HoldingRowsByStateAndStatusAsTheElementGivesThem)
{
    // In state 1 the status decides: 1 offers to cancel, 2 to 4 offer to sell, 5 shows done. State
    // 2 waits for profit, and state 3 is done and faded to 0.4. An unknown status, or a state such
    // as 4 or 7, draws no picture and takes no tap, but the row still appears.
    struct Case
    {
        int state, status;
        const char *picture, *caption;
        bool tappable;
        QColor line1, line5;
        qreal opacity;
    };
    const Case cases[] = {
        {1, 1, "delete", "Отмена", true, lime, dimGrey, 1.0},
        {1, 3, "sell", "Продать", true, peru, red, 1.0},
        {1, 2, "sell", "Продать", true, darkGreen, red, 1.0},
        {1, 4, "sell", "Продать", true, red, red, 1.0},
        {1, 5, "done", "", false, darkGreen, dimGrey, 1.0},
        {2, 4, "waitProfit", "", false, dimGrey, dimGrey, 1.0},
        {3, 5, "done", "", false, dimGrey, dimGrey, 0.4},
        {3, 2, "done", "", false, dimGrey, dimGrey, 0.4},
        {1, 0, "", "", false, darkGreen, dimGrey, 1.0},
        {4, 2, "", "", false, darkGreen, dimGrey, 1.0},
        {7, 2, "", "", false, darkGreen, dimGrey, 1.0},
    };
    QString elements;
    // The number is built from the case, for example 435 for state 3 and status 5, so each row can
    // be traced back to its own case.
    for (const Case &c : cases)
        elements += holding(400 + c.state * 10 + c.status, c.state, c.status);
    refresh(reply(elements));
    ASSERT_EQ(f().portfelLB->count(), int(std::size(cases)) + 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(testing::Message() << "state " << c.state << " status " << c.status);
        const InstrumentRow &row = f().portfelLB->row(i);
        EXPECT_EQ(row.rightPicture, QString::fromUtf8(c.picture));
        EXPECT_EQ(row.rightCaption, QString::fromUtf8(c.caption));
        EXPECT_EQ(row.rightTappable, c.tappable);
        EXPECT_EQ(row.line1Color, c.line1);
        EXPECT_EQ(row.line5Color, c.line5);
        EXPECT_EQ(row.line2Color, dimGrey);
        EXPECT_DOUBLE_EQ(row.rowOpacity, c.opacity);
        EXPECT_EQ(row.rowHeight, 85);
        EXPECT_FALSE(row.chevron);
        EXPECT_TRUE(row.searchText().isEmpty());
        EXPECT_EQ(row.line5, QStringLiteral("Статус"));
        EXPECT_EQ(row.holding, 400 + c.state * 10 + c.status);
        EXPECT_EQ(row.holdingSum, QStringLiteral("1000.00"));
    }
}

TEST_F(PortfolioTest, TotalsGoToTheirLabelsAndLeaveTheRows)
{
    fillPortfolio();
    // Element and label names do not match one to one: portfelNakopleno goes to portfelVolume2 and
    // totTakeProfit to portfelVolume3. The member pointer lets one loop reach each label through
    // the form.
    const struct
    {
        const char *element;
        Control *TForm1::*label;
    } totals[] = {
        {"portfelVolume", &TForm1::portfelVolume1},
        {"portf_RUR", &TForm1::portf_RUR},
        {"portf_USD", &TForm1::portf_USD},
        {"portf_EUR", &TForm1::portf_EUR},
        {"portfelNakopleno", &TForm1::portfelVolume2},
        {"totTakeProfit", &TForm1::portfelVolume3},
        {"portfelSale", &TForm1::portfelVolume4},
    };
    for (const auto &t : totals) {
        SCOPED_TRACE(t.element);
        // Kept to prove that the reply changed the label, and that the text was not there already.
        const QString before = (f().*t.label)->text();
        const QString text = QStringLiteral("1 182 000,50 RUR (3.5%)");
        refresh(reply(QStringLiteral("<%1>%2</%1>").arg(QLatin1String(t.element), text)));
        EXPECT_EQ((f().*t.label)->text(), text);
        EXPECT_NE(before, text);
        // The names of several totals begin with portfel, but a closing tag such as
        // </portfelVolume> must not count as </portfel>, or a reply with totals would wipe the
        // holdings.
        EXPECT_EQ(f().portfelLB->count(), 4) << "a reply with totals only leaves the rows";
        EXPECT_EQ(mergeParent(), QStringLiteral("portfelLB"));
        EXPECT_EQ(f().portfelLB->tagString(), QStringLiteral("p1"));
    }
    // Only the total that came changes.
    refresh(reply(QStringLiteral("<portfelVolume>7 RUR</portfelVolume>")));
    EXPECT_EQ(f().portfelVolume1->text(), QStringLiteral("7 RUR"));
    EXPECT_EQ(f().portf_USD->text(), QStringLiteral("1 182 000,50 RUR (3.5%)"));
}

TEST_F(PortfolioTest, SellPictureOpensTheInputWindowForTheHolding)
{
    // An arbitrary value that the click must not touch; it is checked again below.
    f().inputWinEdit->setTagFloat(12.5f);
    f().inputWinCombo->show();
    ASSERT_TRUE(f().mainTab->isVisible());
    const auto postsBefore = transport->posted().size();
    f().sellKVITClick(77, QStringLiteral("1000.00"));
    EXPECT_EQ(f().inputWinStr1->text(), QStringLiteral("СУММА ПРОДАЖИ"));
    EXPECT_EQ(
        f().inputWinStr2->text(), QStringLiteral("Укажите сумму или 0 (ноль) для снятия KVIT с продажи"));
    EXPECT_EQ(f().inputWinStr3->text(), QStringLiteral("Комиссия сервиса составит от 0.4% до 0.97%"));
    EXPECT_FALSE(f().inputWinCombo->isVisible());
    EXPECT_EQ(f().inputWinEdit->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(f().inputWinEdit->prompt(), QStringLiteral("Сумма или 0"));
    // The edit carries the holding until the sale is confirmed: the amount text in its tag string
    // and the number 77 in its tag. sellKVIT gets neither as an argument and still posts
    // kus_id=77, so overwriting these tags in between would sell the wrong holding.
    EXPECT_EQ(f().inputWinEdit->tagString(), QStringLiteral("1000.00"));
    EXPECT_EQ(f().inputWinEdit->tag(), 77);
    EXPECT_EQ(f().inputWinEdit->tagFloat(), 12.5f) << "the float tag is left as it was";
    EXPECT_EQ(f().cancelBTinputWin->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(f().okBTinputWin->text(), QStringLiteral("Продать"));
    EXPECT_EQ(f().oneInputTab->tagString(), QStringLiteral("#sellKVIT"));
    EXPECT_FALSE(f().mainTab->isVisible());
    EXPECT_TRUE(f().winTab->isVisible());
    EXPECT_EQ(f().winTab->activePage(), f().oneInputTab);
    EXPECT_EQ(transport->posted().size(), postsBefore) << "opening sends nothing";
}

TEST_F(PortfolioTest, SellChecksTheAmountAgainstTheHoldingThenSends)
{
    // The typed amount is passed twice, as text and as a number. The number is compared with the
    // holding, and the text is what goes out, so 1000.50 is sent with its last zero.
    struct Case
    {
        const char *what;
        const char *size; // the holding's amount text the window carries
        const char *amountText; // the typed amount after blanks and separators
        double amount;
        const char *message; // "" : sent
        const char *sent; // the sellKusSum line when sent
    };
    // A sale stops when the amount is above the size, so 1000.00 of 1000.00 passes and 1000.01
    // does not. The size may hold blanks and a comma: "1 000,50" is read as 1000.5. Zero means off
    // sale and skips the size, which is why it passes even where the size is no number.
    const Case cases[] = {
        {"zero takes it off sale, no size test", "1000.00", "0", 0, "", "sellKusSum=0"},
        {"an amount equal to the size passes", "1000.00", "1000.00", 1000.0, "", "sellKusSum=1000.00"},
        {"a kopeck above the size", "1000.00", "1000.01", 1000.01, "Сумма продажи превышает размер KVIT!",
            ""},
        {"a negative amount is the server's to judge", "1000.00", "-5", -5, "", "sellKusSum=-5"},
        {"a size written with blanks and a comma", "1 000,50", "1000.50", 1000.5, "", "sellKusSum=1000.50"},
        {"a comma typed is sent as a point", "2000", "1000,50", 1000.5, "", "sellKusSum=1000.50"},
        {"a size that is no number stops a sale", "много", "10", 10,
            "Размер KVIT «много» не удалось прочитать как число. Продажа не отправлена: дождитесь обновления "
            "портфеля и попробуйте снова.",
            ""},
        {"but not taking it off sale", "много", "0", 0, "", "sellKusSum=0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        f().sellKVITClick(77, QString::fromUtf8(c.size));
        const int postsBefore = int(transport->posted().size());
        // A sale that is stopped posts nothing, so an answer scripted for it would be left over
        // for the next case.
        if (!*c.message)
            transport->answer(QStringLiteral("<r><done>Принято</done></r>"));
        dialogs.answers = {true}; // the question is answered Yes
        const CommandOutcome outcome = Portfolio::sellKVIT(f(), QString::fromUtf8(c.amountText), c.amount);
        if (*c.message) {
            EXPECT_EQ(outcome, CommandOutcome::NotSent);
            EXPECT_EQ(dialogs.messages, QStringList {QString::fromUtf8(c.message)});
            EXPECT_EQ(transport->posted().size(), postsBefore);
            EXPECT_TRUE(f().winTab->isVisible()) << "the window stays open for another try";
        } else {
            EXPECT_EQ(outcome, CommandOutcome::Walked);
            EXPECT_EQ(transport->lastPosted(),
                lines({"mob=4", "comm=10", "cookie=K", "order=3", "kus_id=77"}) << QString::fromUtf8(c.sent));
            EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Принято")});
        }
    }
}

TEST_F(PortfolioTest, SellClosesTheWindowOnlyAfterAReplyWithChildren)
{
    struct Case
    {
        const char *what;
        std::function<void(ScriptedTransport &)> answer;
        QStringList messages; // oneFailureText for a failure
        bool closed;
    };
    // What closes the window is a reply with a child element, not success: an error from the
    // server closes it and brings the poll forward to 50 just as done does. After a failed
    // connection, broken XML or an empty root the window stays open and the interval stays at
    // 45000.
    const Case cases[] = {
        {"done", [](ScriptedTransport &t) { t.answer(QStringLiteral("<r><done>Выставлено</done></r>")); },
            {QStringLiteral("Выставлено")}, true},
        {"error", [](ScriptedTransport &t) { t.answer(QStringLiteral("<r><error>Нельзя</error></r>")); },
            {QStringLiteral("Нельзя")}, true},
        {"no connection", [](ScriptedTransport &t) { t.fail(); }, oneFailureText, false},
        {"not XML", [](ScriptedTransport &t) { t.answer(QStringLiteral("<r>")); }, oneFailureText, false},
        {"no children", [](ScriptedTransport &t) { t.answer(QStringLiteral("<r/>")); }, oneFailureText,
            false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        // An earlier case may have left 50 here, which would hide whether this one changed the
        // interval.
        f().Timer1->setInterval(45000);
        f().sellKVITClick(77, QStringLiteral("1000.00"));
        c.answer(*transport);
        dialogs.answers = {true}; // the question is answered Yes
        Portfolio::sellKVIT(f(), QStringLiteral("500"), 500);
        expectTexts(dialogs.messages, c.messages);
        EXPECT_EQ(f().winTab->isVisible(), !c.closed);
        EXPECT_EQ(f().mainTab->isVisible(), c.closed);
        EXPECT_EQ(f().Timer1->interval(), c.closed ? 50 : 45000);
    }
}

TEST_F(PortfolioTest, CancelAsksThenSendsTheOrderNumber)
{
    struct Case
    {
        const char *what;
        bool yes;
        const char *reply; // nullptr: the connection fails
        QStringList messages; // oneFailureText for a failure
        int interval;
    };
    // Unlike a sale, a cancellation refused by the server leaves the interval at 45000; only done
    // brings the poll forward to 50. The failures show one message each and change nothing else.
    const Case cases[] = {
        {"No sends nothing", false, "<r><done>x</done></r>", {}, 45000},
        {"done brings the poll forward", true, "<r><done>Заявка отменена</done></r>",
            {QStringLiteral("Заявка отменена")}, 50},
        {"error is only shown", true, "<r><error>Сбор закрыт</error></r>", {QStringLiteral("Сбор закрыт")},
            45000},
        {"no connection", true, nullptr, oneFailureText, 45000},
        {"no children", true, "<r/>", oneFailureText, 45000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        dialogs.answers = {c.yes};
        f().Timer1->setInterval(45000);
        f().custID->setText(QString()); // cancelling asks nobody to sign in
        const int postsBefore = int(transport->posted().size());
        if (c.yes && c.reply) // after No nothing may be posted
            transport->answer(QString::fromUtf8(c.reply));
        else if (c.yes)
            transport->fail();
        f().cancelKVITClick(301);
        EXPECT_EQ(
            firstLines(dialogs.questions), QStringList {QStringLiteral("Отменить заявку на покупку KVIT?")});
        expectTexts(dialogs.messages, c.messages);
        EXPECT_EQ(f().Timer1->interval(), c.interval);
        // The customer id is empty here, and in that state a merge opens the menu. Cancelling must
        // go through without it.
        EXPECT_FALSE(f().leftMenu->isOpen());
        if (c.yes) {
            EXPECT_EQ(
                transport->lastPosted(), lines({"mob=4", "comm=18", "cookie=K", "order=6", "kus_id=301"}));
        } else {
            EXPECT_EQ(transport->posted().size(), postsBefore);
        }
    }
}

TEST_F(PortfolioTest, MergeEmptiesThePortfolioOnlyAfterDone)
{
    struct Case
    {
        const char *what;
        bool yes;
        const char *reply; // nullptr: the connection fails
        QStringList messages; // oneFailureText for a failure
        bool emptied;
    };
    const Case cases[] = {
        {"No sends nothing", false, "<r><done>x</done></r>", {}, false},
        {"done", true, "<r><done>Доли объединены</done></r>", {QStringLiteral("Доли объединены")}, true},
        {"error only", true, "<r><error>Нечего объединять</error></r>", {QStringLiteral("Нечего объединять")},
            false},
        {"no connection", true, nullptr, oneFailureText, false},
        {"not XML", true, "<done>", oneFailureText, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The case that ends in done empties the list, so the four rows are put back before each
        // pass.
        fillPortfolio();
        dialogs = ScriptedDialogs();
        dialogs.answers = {c.yes};
        f().Timer1->setInterval(45000);
        const int postsBefore = int(transport->posted().size());
        if (c.yes && c.reply) // after No nothing may be posted
            transport->answer(QString::fromUtf8(c.reply));
        else if (c.yes)
            transport->fail();
        f().goUnionBTClick();
        EXPECT_EQ(firstLines(dialogs.questions),
            QStringList {QStringLiteral("Объединить доли для всех KVIT из вашего портфеля?")});
        expectTexts(dialogs.messages, c.messages);
        EXPECT_TRUE(f().goUnionBT->isEnabled()) << "enabled again whatever the post brought";
        // These effects of done belong together. The merge row goes with the holdings, hence 0 and
        // not 1, and the button returns to system2 because its host row is gone. The checksum is
        // dropped with the rows, since a poll that still sent p1 would claim a portfolio that is
        // no longer shown.
        EXPECT_EQ(f().portfelLB->count(), c.emptied ? 0 : 4);
        EXPECT_EQ(f().portfelLB->tagString(), c.emptied ? QString() : QStringLiteral("p1"));
        EXPECT_EQ(mergeParent(), c.emptied ? QStringLiteral("system2") : QStringLiteral("portfelLB"));
        EXPECT_EQ(f().Timer1->interval(), c.emptied ? 50 : 45000);
        if (c.yes) {
            // A merge shares comm=10 with a sale but goes out with mob=5 and order=4, and names no
            // holding because it covers the whole portfolio.
            EXPECT_EQ(transport->lastPosted(), lines({"mob=5", "comm=10", "cookie=K", "order=4"}));
        } else {
            EXPECT_EQ(transport->posted().size(), postsBefore);
        }
    }
    // After a merge the early poll asks for the whole portfolio again.
    fillPortfolio();
    dialogs.answers = {true};
    transport->answer(QStringLiteral("<r><done>Доли объединены</done></r>"));
    f().goUnionBTClick();
    ASSERT_EQ(f().portfelLB->count(), 0);
    // The window's timer is off in this fixture, so the early poll is fired by hand. The line
    // below matches only when nothing follows the equals sign, that is, when the checksum is
    // empty.
    f().Timer1Timer();
    settle();
    EXPECT_TRUE(transport->lastPosted().contains(QStringLiteral("portfelCheckSum=")));
}

TEST_F(PortfolioTest, MergeWithNobodySignedInOpensTheSideMenu)
{
    f().custID->setText(QString());
    const auto postsBefore = transport->posted().size();
    f().goUnionBTClick();
    EXPECT_TRUE(f().leftMenu->isOpen());
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(transport->posted().size(), postsBefore);
}

namespace {

// Holds each post until the test lets it go, so that the window can be looked at meanwhile.
class HeldTransport : public ScriptedTransport
{
public:
    // Starts at zero, so a post blocks until the test calls release, and one release lets one post
    // through.
    QSemaphore release;
    // Blocks the thread it is called on. The release comes from the window's thread, so a post
    // made on that same thread would wait for ever.
    PostResult post(const QStringList &lines) override
    {
        release.acquire();
        return ScriptedTransport::post(lines);
    }
};

} // namespace

class MergePostTest : public PortfolioTest
{
protected:
    // The constructor runs before SetUp, so the transport is swapped before the window is created.
    // The member held already exists at this point, because members are initialised before the
    // constructor body, wherever they are declared in the class.
    MergePostTest() { transport = held; }
    std::shared_ptr<HeldTransport> held = std::make_shared<HeldTransport>();
};

TEST_F(MergePostTest, MergeButtonIsDisabledExactlyWhileItsPostRuns)
{
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "answered" : "connection fails");
        dialogs = ScriptedDialogs();
        dialogs.answers = {true};
        if (succeeds)
            held->answer(QStringLiteral("<r><error>Нечего объединять</error></r>"));
        else
            held->fail();
        // Each flag starts as the opposite of what is expected, so a callback that never ran would
        // fail the test.
        bool enabledBefore = false, enabledDuring = true;
        // Looks at the button while the question is open: it is the post that disables it, not the
        // click.
        dialogs.duringConfirm = [&] { enabledBefore = f().goUnionBT->isEnabled(); };
        // Runs inside the command's wait on the window's thread, while the post is held.
        QTimer::singleShot(0, form.get(), [&] {
            // The state has to be read before the release, because once the post is let go the
            // button may be enabled again at any moment.
            enabledDuring = f().goUnionBT->isEnabled();
            held->release.release();
        });
        f().goUnionBTClick();
        EXPECT_TRUE(enabledBefore);
        EXPECT_FALSE(enabledDuring);
        EXPECT_TRUE(f().goUnionBT->isEnabled());
    }
}
