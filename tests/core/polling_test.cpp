/*
 * Checks what a polling tick posts and how long the timer then waits. The window tests create the
 * form, script an answer on the transport where one is wanted, fire Timer1Timer or tick, and call
 * settle before they look at the posted lines, the interval and the controls a reply changes. The
 * PollTimer tests drive the timer without a window, the longer one on a clock that the test
 * advances itself. The request tests share one list of checksum names, which holds the order in
 * which a refresh sends them.
 */
#include "support.h"
#include "sync/polling.h"

using namespace merko;
using namespace merko::test;

using PollingTest = FormTest;

namespace {
// The tests compare complete line lists, so the order here is part of what is expected. Entry i
// also pairs with values[i] in the test of the checksum holders, so a new name needs its place in
// both lists.
const QStringList checksumNames = {
    QStringLiteral("parsCheckSum"),
    QStringLiteral("drCheckSum"),
    QStringLiteral("currCheckSum"),
    QStringLiteral("countryCheckSum"),
    QStringLiteral("portfelCheckSum"),
    QStringLiteral("markCheckSum"),
    QStringLiteral("transCheckSum"),
    QStringLiteral("admTransCheckSum"),
    QStringLiteral("forCheckSum"),
    QStringLiteral("accCheckSum"),
    QStringLiteral("pmtTypeCheckSum"),
    QStringLiteral("bankAccCheckSum"),
    QStringLiteral("purseCheckSum"),
    QStringLiteral("cardCheckSum"),
    QStringLiteral("custCheckSum"),
};
}

TEST_F(PollingTest, FirstTickWithoutSettingsIsACookielessRefreshWithEmptyChecksums)
{
    f().FormCreate();
    // No answer is scripted, so this post fails. The transport records its lines all the same,
    // which lets one tick show both the request and the effect of a failure.
    f().Timer1Timer();
    settle();
    QStringList expected = {QStringLiteral("mob=4"), QStringLiteral("cookie="), QStringLiteral("comm=50")};
    for (const QString &name : checksumNames)
        expected << name + u'=';
    EXPECT_EQ(transport->lastPosted(), expected);
    EXPECT_EQ(f().Timer1->interval(), 45000);
    EXPECT_EQ(f().online->color(), QColor(0xFF, 0x00, 0x00)) << "a failed poll leaves the circle red";
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PollingTest, RefreshCarriesEveryChecksumFromItsHolder)
{
    createSignedIn(QStringLiteral("7"));
    // Two of the fifteen checksums, parsCheckSum and custCheckSum, live in the session; the other
    // thirteen are tag strings of controls. The values all differ, so two holders swapped in the
    // request would show.
    f().session.parsCheckSum = QStringLiteral("p");
    f().ratingLB->setTagString(QStringLiteral("dr"));
    f().currCombo->setTagString(QStringLiteral("cu"));
    f().citizenshipCB->setTagString(QStringLiteral("co"));
    f().portfelLB->setTagString(QStringLiteral("po"));
    f().markLB->setTagString(QStringLiteral("ma"));
    f().transLB->setTagString(QStringLiteral("tr"));
    f().admTransLB->setTagString(QStringLiteral("ad"));
    f().forumLB->setTagString(QStringLiteral("fo"));
    f().accLB->setTagString(QStringLiteral("ac"));
    f().pmtTypeCombo->setTagString(QStringLiteral("pm"));
    f().allBankAcc->setTagString(QStringLiteral("ba"));
    f().allPurses->setTagString(QStringLiteral("pu"));
    f().cardsSel->setTagString(QStringLiteral("ca"));
    f().session.custCheckSum = QStringLiteral("cs");
    const QStringList values = {QStringLiteral("p"), QStringLiteral("dr"), QStringLiteral("cu"),
        QStringLiteral("co"), QStringLiteral("po"), QStringLiteral("ma"), QStringLiteral("tr"),
        QStringLiteral("ad"), QStringLiteral("fo"), QStringLiteral("ac"), QStringLiteral("pm"),
        QStringLiteral("ba"), QStringLiteral("pu"), QStringLiteral("ca"), QStringLiteral("cs")};
    QStringList expected = {QStringLiteral("mob=4"), QStringLiteral("cookie=K"), QStringLiteral("comm=50")};
    for (int i = 0; i < checksumNames.size(); ++i)
        expected << checksumNames[i] + u'=' + values[i];
    EXPECT_EQ(Polling::refreshRequest(f()), expected);
}

TEST_F(PollingTest, KindOfRequestFollowsCookieAndCustomerId)
{
    struct Case
    {
        const char *cookie, *custID, *comm;
    } cases[] = {{"", "", "comm=50"}, {"", "5", "comm=50"}, {"K", "", "comm=3"}, {"K", "5", "comm=50"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.comm);
        // The fixture runs SetUp once per test, so it is called again here to start each case over
        // before FormCreate.
        SetUp();
        f().FormCreate();
        f().cookie->setText(QString::fromLatin1(c.cookie));
        f().custID->setText(QString::fromLatin1(c.custID));
        f().Timer1Timer();
        settle();
        const QStringList lines = transport->lastPosted();
        EXPECT_TRUE(lines.contains(QString::fromLatin1(c.comm))) << lines.join(u'&').toStdString();
        // The customer request goes out only with a cookie and no customer id, and carries no
        // checksum lines. That is why its three lines are compared whole, while a refresh is
        // recognised by comm=50.
        if (QLatin1String(c.comm) == QLatin1String("comm=3")) {
            EXPECT_EQ(lines,
                (QStringList {
                    QStringLiteral("mob=4"), QStringLiteral("cookie=K"), QStringLiteral("comm=3")}));
        }
    }
}

TEST_F(PollingTest, PendingRefreshReplySuppressesTheTick)
{
    f().FormCreate();
    // A filled ajax1 slot is a refresh reply that still waits to be processed. Another poll would
    // bring a second reply for the same slot, so the tick sends nothing.
    f().session.ajax1 = QByteArrayLiteral("<r/>");
    f().Timer1->setInterval(10);
    f().Timer1Timer();
    settle();
    EXPECT_TRUE(transport->posted().isEmpty());
    EXPECT_EQ(f().Timer1->interval(), 45000) << "the interval goes back even when nothing is sent";
}

TEST_F(PollingTest, ReplyIsHandedOverAndProcessed)
{
    f().FormCreate();
    transport->answer(QStringLiteral("<r><drCheckSum>abc</drCheckSum></r>"));
    f().Timer1Timer();
    settle();
    EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("abc"));
    EXPECT_EQ(f().online->color(), QColor(0x60, 0xF0, 0x60));
    EXPECT_TRUE(f().session.ajax1.isEmpty());
}

TEST_F(PollingTest, EmptyReplyLeavesNoTrace)
{
    f().FormCreate();
    transport->answer(QString());
    f().Timer1Timer();
    settle();
    EXPECT_EQ(f().online->color(), QColor(0xFF, 0x00, 0x00));
    EXPECT_TRUE(f().AniIndicator1->isVisible()) << "still loading: no reply was processed";
}

TEST(PollTimer, SameIntervalKeepsThePeriodDifferentRestartsIt)
{
    PollTimer t;
    t.setEnabled(true);
    const int started = t.restarts();
    t.setInterval(1000);
    // 1000 is the interval the timer already has. Setting it once more, or enabling an enabled
    // timer, must not begin the period anew, or repeated calls could put off the tick again and
    // again.
    t.setEnabled(true);
    EXPECT_EQ(t.restarts(), started);
    t.setInterval(100);
    EXPECT_EQ(t.restarts(), started + 1);
    EXPECT_EQ(t.interval(), 100);
}

// A chain of early polls keeps its short periods for the first few links, then waits at least a
// second per poll until a regular tick; an early poll asked for after a pause starts afresh.
TEST(PollTimer, ChainOfEarlyPollsIsHeldToOnceASecondUntilARegularTick)
{
    // The timer reads this variable through the lambda, so adding to it is all it takes to let
    // time pass.
    qint64 now = 0;
    PollTimer t(nullptr, [&now] { return now; });
    t.setEnabled(true);
    // On the test's clock, the ticks at 1000, 1010 and 1110 ms get the 10, 100 and 10 they ask
    // for. The tick at 1120 asks for 100 and gets 1000, and the one at 2120 asks for 10 and stays
    // at 1000. After the regular tick at 47120 short periods are granted again. The last step has
    // no tick: 1500 ms after the previous one, a request for 50 is met as asked.
    struct Step
    {
        const char *what;
        qint64 wait; // ms that pass before the step
        bool tick; // the period ends first
        int asked; // the interval then asked for
        int expected; // the interval the timer runs
        bool restarted; // whether that restarted the period
    } steps[] = {
        {"the start tick, then a refresh asks for a customer request", 1000, true, 10, 10, true},
        {"early poll 1", 10, true, 100, 100, true},
        {"early poll 2", 100, true, 10, 10, true},
        {"early poll 3 ends the free ones", 10, true, 100, 1000, true},
        {"a held tick keeps the chain held; the same interval changes nothing", 1000, true, 10, 1000, false},
        {"the regular interval set by the tick", 0, false, 45000, 45000, true},
        {"a regular tick ends the chain", 45000, true, 10, 10, true},
        {"early poll 1 again", 10, true, 100, 100, true},
        {"early poll 2 again", 100, true, 10, 10, true},
        {"early poll 3 again", 10, true, 10, 1000, true},
        {"a command a while after the last tick starts afresh", 1500, false, 50, 50, true},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        now += s.wait;
        if (s.tick)
            t.tick();
        // Read after the tick, so that the difference below counts what setInterval did and
        // nothing the tick may have done.
        const int restartsBefore = t.restarts();
        t.setInterval(s.asked);
        EXPECT_EQ(t.interval(), s.expected);
        EXPECT_EQ(t.restarts(), restartsBefore + (s.restarted ? 1 : 0));
    }
}

// The same through the window: a server that answers every refresh with a new customer checksum.
TEST_F(PollingTest, ServerChangingTheCustomerChecksumOnEveryRefreshCannotDriveFastPolls)
{
    f().FormCreate();
    f().Timer1->setEnabled(false); // the test fires the ticks
    QList<int> intervals;
    for (int i = 0; i < 6; ++i) {
        // The checksum differs each time, c0 to c5, and each one asks for an early poll. The
        // window has no cookie, so the next request is again a refresh and not a customer request,
        // and the chain could go on for ever.
        transport->answer(QStringLiteral("<r><custCheckSum>c%1</custCheckSum></r>").arg(i));
        f().Timer1->tick();
        settle();
        intervals << f().Timer1->interval();
    }
    EXPECT_EQ(intervals, (QList<int> {10, 10, 10, 1000, 1000, 1000}));
    EXPECT_EQ(transport->posted().size(), 6) << "held polls still go out, once a second";

    f().Timer1->tick(); // no answer: the regular period stays
    settle();
    EXPECT_EQ(f().Timer1->interval(), 45000);
    transport->answer(QStringLiteral("<r><custCheckSum>c9</custCheckSum></r>"));
    f().Timer1->tick();
    settle();
    EXPECT_EQ(f().Timer1->interval(), 10) << "a regular tick ends the chain";
}
