// Commands and polls on their own threads: hanging polls hold back neither commands nor later
// ticks, polls in flight are bounded, closing the window gives up whatever still hangs, and a post
// that throws is a failed post.

#include "net/background_requests.h"
#include "ops/command_exchange.h"
#include "ops/exchange.h"
#include "support.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

using namespace merko;
using namespace merko::test;

namespace {

using namespace std::chrono_literals;

// A server that never answers a poll (customer or refresh request) until released, and answers
// anything else at once. A hang ends on its own after a long while, so that a fault shows as a
// failed test rather than a stuck one.
class SilentPollServer : public Transport
{
public:
    PostResult post(const QStringList &lines) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_posted << lines;
        m_changed.notify_all();
        const bool poll
            = lines.contains(QStringLiteral("comm=50")) || lines.contains(QStringLiteral("comm=3"));
        if (!poll)
            return {true, QByteArrayLiteral("<r><done>ok</done></r>"), {}};
        ++m_hanging;
        m_changed.notify_all();
        m_changed.wait_for(lock, 20s, [this] { return m_released || m_abandoned; });
        --m_hanging;
        if (m_abandoned)
            return {false, {}, QStringLiteral("abandoned")};
        return {false, {}, QStringLiteral("read: timed out")};
    }
    PostResult postMultipart(const QStringList &fields, const FilePart &) override { return post(fields); }
    void abandon() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_abandoned = true;
        m_changed.notify_all();
    }

    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    bool waitForHanging(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_hanging == count; });
    }
    int hanging()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_hanging;
    }
    QList<QStringList> posted()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_posted;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QList<QStringList> m_posted;
    int m_hanging = 0;
    bool m_released = false;
    bool m_abandoned = false;
};

class RequestsTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Environment env = f().env();
        env.transport = [s = server](const QString &, const QString &) {
            return std::static_pointer_cast<Transport>(s);
        };
        form = std::make_unique<TForm1>(env);
        f().FormCreate();
        f().Timer1->setEnabled(false); // the test fires the ticks
    }
    void TearDown() override
    {
        server->release();
        FormTest::TearDown();
    }

    std::shared_ptr<SilentPollServer> server = std::make_shared<SilentPollServer>();
};

} // namespace

TEST_F(RequestsTest, HangingPollsHoldBackNeitherTheNextTickNorACommand)
{
    f().Timer1Timer();
    ASSERT_TRUE(server->waitForHanging(1));
    f().Timer1Timer();
    ASSERT_TRUE(server->waitForHanging(2)) << "a hanging poll held back the next tick's poll";

    const PostResult command = postCommand(f(), {QStringLiteral("mob=4"), QStringLiteral("comm=18")});
    EXPECT_TRUE(command.ok) << command.failure.toStdString();
    EXPECT_EQ(server->hanging(), 2) << "the command came back while both polls still hang";
}

TEST_F(RequestsTest, TicksAddNoPollWhileTheBoundIsOutAndResumeOnceOneEnds)
{
    ASSERT_EQ(BackgroundRequests::maxPollsInFlight, 2);
    f().Timer1Timer();
    f().Timer1Timer();
    ASSERT_TRUE(server->waitForHanging(2));
    f().Timer1Timer();
    f().Timer1Timer();
    EXPECT_EQ(f().requests().inFlight(BackgroundRequests::Kind::Poll), 2);
    EXPECT_EQ(f().Timer1->interval(), 45000) << "a skipped tick still sets the regular period";

    server->release();
    settle();
    EXPECT_EQ(server->posted().size(), 2) << "ticks at the bound sent nothing, not even later";
    f().Timer1Timer();
    settle();
    EXPECT_EQ(server->posted().size(), 3) << "polling resumes once the hanging polls have ended";
}

TEST_F(RequestsTest, ClosingTheWindowGivesUpHangingPolls)
{
    f().Timer1Timer();
    f().Timer1Timer();
    ASSERT_TRUE(server->waitForHanging(2));

    f().FormClose();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(f().requests().waitForDone(5000)) << "the hanging posts were not given up";
    EXPECT_EQ(server->hanging(), 0);

    // Nothing more goes out once the window closes, commands included (they fail at once).
    f().Timer1Timer();
    const PostResult command = postCommand(f(), {QStringLiteral("mob=4"), QStringLiteral("comm=18")});
    EXPECT_FALSE(command.ok);
    EXPECT_FALSE(exchange(f(), Command::Buy, {QStringLiteral("mob=4"), QStringLiteral("comm=10")}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "no connection-failure box while the window closes";
    EXPECT_EQ(server->posted().size(), 2);
}

namespace {

// A transport whose every post throws, as the HTTP parser does for a reply it cannot store.
class ThrowingTransport : public Transport
{
public:
    PostResult post(const QStringList &) override
    {
        ++posts;
        throw std::length_error("field value too large");
    }
    PostResult postMultipart(const QStringList &fields, const FilePart &) override { return post(fields); }
    std::atomic_int posts {0};
};

} // namespace

// What a post throws ends neither the process nor the window: a poll that throws fails silently
// and the next tick polls again; a command that throws shows its connection failure.
TEST_F(FormTest, APostThatThrowsIsAFailedPost)
{
    auto thrower = std::make_shared<ThrowingTransport>();
    Environment env = f().env();
    env.transport = [thrower](const QString &, const QString &) {
        return std::static_pointer_cast<Transport>(thrower);
    };
    form = std::make_unique<TForm1>(env);
    f().FormCreate();
    f().Timer1->setEnabled(false);

    f().Timer1Timer();
    settle();
    EXPECT_EQ(thrower->posts, 1);
    EXPECT_EQ(f().requests().inFlight(BackgroundRequests::Kind::Poll), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    f().Timer1Timer();
    settle();
    EXPECT_EQ(thrower->posts, 2) << "polling goes on";

    const PostResult command = postCommand(f(), {QStringLiteral("mob=4"), QStringLiteral("comm=18")});
    EXPECT_FALSE(command.ok);
    EXPECT_TRUE(command.failure.contains(QStringLiteral("field value too large")))
        << command.failure.toStdString();
    EXPECT_FALSE(exchange(f(), Command::Buy, {QStringLiteral("mob=4"), QStringLiteral("comm=10")}));
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Server connection fail! (Buy)")});
}
