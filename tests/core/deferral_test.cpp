#include "net/poll_timer.h"
#include "ops/command_exchange.h"
#include "support.h"

#include <QSemaphore>
#include <QTimer>

using namespace merko;
using namespace merko::test;

// While a command posts or a box is open, hand-overs and poll ticks wait and then run in
// order: the window never works inside its own wait.
class DeferralTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
        f().Timer1->setEnabled(false); // ticks come from the test only
        pollsBefore = 0;
        pollsBefore = polls();
    }

    // Refresh polls sent since SetUp.
    int polls() const
    {
        int n = -pollsBefore;
        for (const QStringList &lines : transport->posted())
            n += lines.contains(QStringLiteral("comm=50")) ? 1 : 0;
        return n;
    }

public:
    // Runs `during` while a command posts: the post waits until `during` has run.
    void whileACommandPosts(const std::function<void()> &during)
    {
        QSemaphore released;
        QTimer::singleShot(0, form.get(), [&] {
            during();
            released.release();
        });
        postBlocking(f(), transport, [&](Transport &) {
            released.acquire();
            return PostResult {true, QByteArrayLiteral("<r/>"), {}};
        });
    }

    // Runs `during` while a message box is open.
    void whileABoxIsOpen(const std::function<void()> &during)
    {
        dialogs.duringMessage = [this, during] {
            const std::function<void()> once = during; // the next line ends this closure
            dialogs.duringMessage = nullptr;
            once();
        };
        f().dialogs().message(QStringLiteral("Скопировано в буфер!"));
    }

    // Runs `during` while the file dialog is open; the dialog is then cancelled.
    void whileThePickerIsOpen(const std::function<void()> &during)
    {
        platform.duringPick = [this, during] {
            const std::function<void()> once = during;
            platform.duringPick = nullptr;
            once();
        };
        f().pasLoadClick();
    }

private:
    int pollsBefore = 0;
};

TEST_F(DeferralTest, TicksFallingDueMeanwhileMakeOnePollAfterwards)
{
    using Occupy = void (DeferralTest::*)(const std::function<void()> &);
    const struct
    {
        const char *what;
        Occupy occupy;
    } cases[] = {
        {"a slow command", &DeferralTest::whileACommandPosts},
        {"an open box", &DeferralTest::whileABoxIsOpen},
        {"the open file dialog", &DeferralTest::whileThePickerIsOpen},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        int pollsDuring = -1;
        (this->*c.occupy)([&] {
            for (int i = 0; i < 3; ++i)
                f().Timer1Timer();
            pollsDuring = polls();
        });
        settle();
        EXPECT_EQ(pollsDuring, 0);
        EXPECT_EQ(polls(), 1);
        EXPECT_EQ(f().Timer1->interval(), 45000);

        f().Timer1Timer();
        settle();
        EXPECT_EQ(polls(), 2) << "the next tick polls again";
    }
}

TEST_F(DeferralTest, HandOversDuringABoxRunInOrderAfterIt)
{
    using Occupy = void (DeferralTest::*)(const std::function<void()> &);
    const struct
    {
        const char *what;
        Occupy occupy;
        QStringList boxes; // the box itself, if it is one
    } cases[] = {
        {"a message box", &DeferralTest::whileABoxIsOpen, {QStringLiteral("Скопировано в буфер!")}},
        {"the file dialog", &DeferralTest::whileThePickerIsOpen, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        SetUp();
        QString ratingDuringBox;
        QStringList messagesDuringBox;
        (this->*c.occupy)([&] {
            handOver(1, QStringLiteral("<r><drCheckSum>first</drCheckSum><error>Первое</error></r>"));
            f().Timer1Timer();
            handOver(1, QStringLiteral("<r><drCheckSum>second</drCheckSum><error>Второе</error></r>"));
            ratingDuringBox = f().ratingLB->tagString();
            messagesDuringBox = dialogs.messages;
        });
        EXPECT_EQ(ratingDuringBox, QString()) << "nothing was processed inside the box";
        EXPECT_EQ(messagesDuringBox, c.boxes) << "no box opened over it";
        settle();
        EXPECT_EQ(dialogs.messages, c.boxes + lines({"Первое", "Второе"}));
        EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("second"));
        EXPECT_TRUE(f().session.ajax1.isEmpty());
        EXPECT_EQ(polls(), 1) << "the tick between the replies polled once the first was processed";
        EXPECT_FALSE(f().isBoxOpen());
    }
}
