/*
 * Checks how the time of the last processed reply and the failures in a row decide the freshness
 * line, the offline band and the poll period, first on Freshness alone and then through the form.
 * The plain tests pass explicit times, and the form tests move clockNow by hand, so none waits for
 * real time. In the form tests a reply is queued with transport->answer before tick() runs the
 * poll and hands it over. The last tests cover the refresh command and the masking of amounts.
 */
#include "support.h"
#include "window/freshness.h"

#include <gtest/gtest.h>

namespace merko {
namespace {

using test::FormTest;

const QDateTime start(QDate(2026, 12, 13), QTime(14, 0));

TEST(Freshness, TextSaysWhenTheDataWasLastProcessed)
{
    struct Case
    {
        const char *name;
        QDateTime processedAt; // invalid: nothing processed yet
        QDateTime now;
        QString text;
    };
    // The date appears as soon as the calendar day differs, not after 24 hours: 23:59 read at
    // 14:00 the next day is about 14 hours old and still names its day. With nothing processed the
    // text is empty.
    const Case cases[] = {
        {"nothing yet", {}, start, {}},
        {"today", start.addSecs(32 * 60), start.addSecs(40 * 60), QStringLiteral("Обновлено 14:32")},
        {"just before midnight, read after it", QDateTime(QDate(2026, 12, 12), QTime(23, 59)), start,
            QStringLiteral("Обновлено 12.12.2026 23:59")},
        {"last year", QDateTime(QDate(2025, 1, 2), QTime(9, 5)), start,
            QStringLiteral("Обновлено 02.01.2025 09:05")},
    };
    for (const Case &c : cases) {
        Freshness f(start);
        if (c.processedAt.isValid())
            f.processed(c.processedAt);
        EXPECT_EQ(f.text(c.now), c.text) << c.name;
    }
}

TEST(Freshness, OfflineAfterThreeFailuresOrTwoMinutesOfSilenceOnlineAtTheNextReply)
{
    struct Case
    {
        const char *name;
        int failures;
        int secondsSinceLastReply;
        bool offline;
    };
    // The cases keep the two causes apart: three failures at 100 seconds are offline by count
    // alone, and no failure at 120 seconds is offline by silence alone. 119 seconds pins the edge
    // of the second limit.
    const Case cases[] = {
        {"one failure", 1, 45, false},
        {"two failures", 2, 90, false},
        {"three failures", 3, 100, true},
        {"two minutes without a reply and no failure reported (posts hanging)", 0, 120, true},
        {"just under two minutes", 1, 119, false},
    };
    for (const Case &c : cases) {
        Freshness f(start);
        f.processed(start);
        for (int i = 0; i < c.failures; ++i)
            f.failed();
        const QDateTime now = start.addSecs(c.secondsSinceLastReply);
        EXPECT_EQ(f.offline(now), c.offline) << c.name;
        // One processed reply has to clear both causes at the same instant: it restarts the
        // silence at now and sets the failure count back to zero.
        f.processed(now);
        EXPECT_FALSE(f.offline(now)) << c.name << ": a processed reply ends it";
        EXPECT_EQ(f.failuresInARow(), 0) << c.name;
    }
    // Without any reply the silence is measured from the time given to the constructor, so a
    // client that never reaches the server still goes offline.
    Freshness fromStart(start);
    EXPECT_FALSE(fromStart.offline(start.addSecs(60))) << "silence counts from the start";
    EXPECT_TRUE(fromStart.offline(start.addSecs(121)));
}

TEST(Freshness, BackOffNeverFasterThanTheRegularPollAndBounded)
{
    // failures in a row -> the next period
    const std::pair<int, int> cases[] = {
        {0, 45000}, {1, 45000}, {2, 45000}, {3, 45000}, {4, 90000}, {5, 180000}, {6, 300000}, {50, 300000}};
    // The period doubles from the fourth failure on: 45 s, 90 s, 180 s, and the next would be 360
    // s but is held at 300 s. The row with 50 failures guards the bound, as 45000 doubled that
    // often would not fit an int. The period is asked for 10 seconds after the reply, so silence
    // plays no part.
    for (const auto &[failures, interval] : cases) {
        Freshness f(start);
        f.processed(start);
        for (int i = 0; i < failures; ++i)
            f.failed();
        EXPECT_EQ(f.pollInterval(start.addSecs(10)), interval) << failures << " failures";
    }
}

class FreshnessTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        createSignedIn();
    }
    // One tick of the poll timer and its reply handed over.
    void tick()
    {
        // The timer slot only starts the poll; settle() brings its outcome in, so checks after
        // tick() see the finished state.
        f().Timer1Timer();
        settle();
    }
    void advance(int seconds) { clockNow = clockNow.addSecs(seconds); }
};

TEST_F(FreshnessTest, DeadServerShowsTheBandBacksOffAndOneReplyEndsIt)
{
    EXPECT_FALSE(f().offlineBand->isVisible());
    EXPECT_TRUE(f().freshLabel->text().isEmpty()) << "nothing processed yet";

    // The server does not answer: each tick's post fails. The interval is set as each tick
    // starts, from what the window knew then.
    struct Step
    {
        int interval; // set by this tick
        bool offline; // after its post failed
    };
    // The period lags the band by design of the tick: the third failure shows the band, but the
    // fourth tick starts knowing three failures and still sets 45 s. The fifth tick knows four and
    // sets 90 s.
    const Step steps[] = {{45000, false}, {45000, false}, {45000, true}, {45000, true}, {90000, true},
        {180000, true}, {300000, true}, {300000, true}};
    int n = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(++n);
        tick();
        // The clock moves by the period just set, as if the timer had run it out before the next
        // tick.
        advance(s.interval / 1000);
        EXPECT_EQ(f().Timer1->interval(), s.interval);
        EXPECT_EQ(f().offlineBand->isVisible(), s.offline);
    }
    EXPECT_TRUE(f().offlineBand->text().startsWith(QStringLiteral("Нет связи с сервером.")))
        << f().offlineBand->text().toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "a dead server is no box";

    // It answers again.
    clockNow = QDateTime(QDate(2026, 12, 13), QTime(14, 32));
    // An empty root holds no data but parses, and that is enough to count as a processed reply.
    transport->answer(QStringLiteral("<r/>"));
    tick();
    EXPECT_FALSE(f().offlineBand->isVisible());
    EXPECT_EQ(f().freshLabel->text(), QStringLiteral("Обновлено 14:32"));
    // This tick began while the longer period was in force, so 45000 afterwards shows that the
    // reply itself resets the timer.
    EXPECT_EQ(f().Timer1->interval(), 45000) << "the regular period is back at once";

    // A day later without a reply since: the line names the day, and the silence is offline.
    advance(24 * 3600);
    // Called directly because no tick runs here; a poll would bring a new outcome and hide the
    // effect of the silence.
    f().showFreshness();
    EXPECT_EQ(f().freshLabel->text(), QStringLiteral("Обновлено 13.12.2026 14:32"));
    EXPECT_TRUE(f().offlineBand->isVisible());
}

TEST_F(FreshnessTest, FailureRepeatedOnEveryPollIsToldOnceUntilAReplyIsProcessed)
{
    const QString bad = QStringLiteral("<r><accCheckSum>a</accCheckSum><kvit58_7>много</kvit58_7></r>");
    const QString other = QStringLiteral("<r><kvit58monthTP>x</kvit58monthTP></r>");
    struct Step
    {
        const char *what;
        QString reply;
        int boxes; // boxes shown so far
    };
    // The count is a running total, so an unchanged number means the tick showed no box. The
    // repeats of bad stay at 1, other makes 2, the good reply adds none but forgets the last
    // fault, and bad is told again as 3.
    const Step steps[] = {
        {"the first time", bad, 1},
        {"the same again", bad, 1},
        {"and again", bad, 1},
        {"another fault is told", other, 2},
        {"a good reply", QStringLiteral("<r/>"), 2},
        {"the first fault after it is told again", bad, 3},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        transport->answer(s.reply);
        tick();
        EXPECT_EQ(dialogs.messages.size(), s.boxes);
    }
    // Three unreadable replies in a row (bad, bad, bad, other) made the band say why.
    transport->answer(bad);
    // The good reply reset the failure count, so the last step of the table was the first failure,
    // this is the second and the next tick brings the third, which shows the band.
    tick();
    transport->answer(bad);
    tick();
    EXPECT_TRUE(f().offlineBand->isVisible());
    EXPECT_TRUE(f().offlineBand->text().contains(QStringLiteral("не удаётся прочитать")));
}

TEST_F(FreshnessTest, CustomerReplyThatIsNoXmlIsToldOnceAndASignInAsksAgain)
{
    f().custID->setText(QString()); // the next polls ask for the customer record
    for (int i = 0; i < 3; ++i) {
        transport->answer(QStringLiteral("<customer><broken"));
        tick();
    }
    // Three polls met the same broken record, yet one box is shown. The failures still count,
    // hence the band below.
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Auth PIN parse Error!")});
    EXPECT_EQ(f().cookie->text(), QStringLiteral("K")) << "the session stays";
    EXPECT_TRUE(f().offlineBand->isVisible());

    // The user signs in again: the answer to that is told.
    f().leftMenu->close();
    f().Edit_Email->setText(QStringLiteral("investor@merko.example"));
    f().Edit_Auth_Code->setText(QStringLiteral("1234"));
    transport->answer(QStringLiteral("<r><customer></customer>")); // a record, but no XML
    f().Enter_BTClick();
    settle();
    transport->answer(QStringLiteral("<customer><broken"));
    tick();
    // One box is from the polls above and one from the sign-in and the tick after it together:
    // signing in lets the fault be told again, but just once.
    EXPECT_EQ(dialogs.messages, QStringList(2, QStringLiteral("Auth PIN parse Error!")));
}

TEST_F(FreshnessTest, RefreshNowPollsAtOnce)
{
    f().Timer1Timer();
    // Pins the regular period first, so that the short one below can come from the click alone.
    ASSERT_EQ(f().Timer1->interval(), 45000);
    f().refreshNowClick();
    EXPECT_LT(f().Timer1->interval(), 1000);
}

TEST_F(FreshnessTest, DiscreetModeMasksTheDrawnTextAndIsRemembered)
{
    const QString line = QStringLiteral("Остаток: 1 257 000.50 RUR");
    // Drawn with no-break spaces inside the amount, so that it is never cut across two lines.
    const QString drawn = QStringLiteral("Остаток: 1\u00A0257\u00A0000.50\u00A0RUR");
    EXPECT_EQ(f().shown(line), drawn);
    f().discreetClick();
    EXPECT_TRUE(f().isDiscreet());
    EXPECT_FALSE(f().shown(line).contains(u'1'));
    // The text has eight digits, so eight bullets mean that digits are replaced one for one and
    // the blank and the point are not turned into bullets.
    EXPECT_EQ(f().shown(QStringLiteral("495 000.00"), true).count(QChar(0x2022)), 8);
    EXPECT_EQ(f().discreetBT->text(), QStringLiteral("Показать суммы (Ctrl+Shift+H)"));
    // Read back from the folder while the form is still open, so the setting must be written at
    // the click and not on closing.
    EXPECT_EQ(Preferences::load(QDir(dir.path())).discreet, true);

    f().discreetClick();
    EXPECT_EQ(f().shown(line), drawn);
    EXPECT_EQ(Preferences::load(QDir(dir.path())).discreet, false);
}

} // namespace
} // namespace merko
