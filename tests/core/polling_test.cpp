#include "net/polling.h"
#include "support.h"

using namespace merko;
using namespace merko::test;

using PollingTest = FormTest;

namespace {
const QStringList checksumNames = {
    QStringLiteral("parsCheckSum"), QStringLiteral("drCheckSum"), QStringLiteral("currCheckSum"),
    QStringLiteral("countryCheckSum"), QStringLiteral("portfelCheckSum"), QStringLiteral("markCheckSum"),
    QStringLiteral("transCheckSum"), QStringLiteral("admTransCheckSum"), QStringLiteral("forCheckSum"),
    QStringLiteral("accCheckSum"), QStringLiteral("pmtTypeCheckSum"), QStringLiteral("bankAccCheckSum"),
    QStringLiteral("purseCheckSum"), QStringLiteral("cardCheckSum"), QStringLiteral("custCheckSum"),
};
}

TEST_F(PollingTest, FirstTickWithoutSettingsIsACookielessRefreshWithEmptyChecksums)
{
    f().FormCreate();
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
    f().FormCreate();
    f().cookie->setText(QStringLiteral("K"));
    f().custID->setText(QStringLiteral("7"));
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
    f().purseSel->setTagString(QStringLiteral("pu"));
    f().cardsSel->setTagString(QStringLiteral("ca"));
    f().session.custCheckSum = QStringLiteral("cs");
    const QStringList values = {QStringLiteral("p"), QStringLiteral("dr"), QStringLiteral("cu"),
                                QStringLiteral("co"), QStringLiteral("po"), QStringLiteral("ma"),
                                QStringLiteral("tr"), QStringLiteral("ad"), QStringLiteral("fo"),
                                QStringLiteral("ac"), QStringLiteral("pm"), QStringLiteral("ba"),
                                QStringLiteral("pu"), QStringLiteral("ca"), QStringLiteral("cs")};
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
        SetUp();
        f().FormCreate();
        f().cookie->setText(QString::fromLatin1(c.cookie));
        f().custID->setText(QString::fromLatin1(c.custID));
        f().Timer1Timer();
        settle();
        const QStringList lines = transport->lastPosted();
        EXPECT_TRUE(lines.contains(QString::fromLatin1(c.comm))) << lines.join(u'&').toStdString();
        if (QLatin1String(c.comm) == QLatin1String("comm=3")) {
            EXPECT_EQ(lines, (QStringList{QStringLiteral("mob=4"), QStringLiteral("cookie=K"),
                                          QStringLiteral("comm=3")}));
        }
    }
}

TEST_F(PollingTest, PendingRefreshReplySuppressesTheTick)
{
    f().FormCreate();
    f().session.ajax1 = QStringLiteral("<r/>");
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
    t.setEnabled(true);
    EXPECT_EQ(t.restarts(), started);
    t.setInterval(100);
    EXPECT_EQ(t.restarts(), started + 1);
    EXPECT_EQ(t.interval(), 100);
}
