#include "ops/exchange.h"
#include "support.h"

using namespace merko;
using namespace merko::test;

namespace {

enum class Outcome { Refused, OneChar, NotXml, NoChildren };

struct LadderCase
{
    Command command;
    Outcome outcome;
    bool debugShown;
    const char *message; // shown to the user, "" for none
    const char *memo;    // last memo line, "" when the memo stays untouched
    bool menuOpened = false;
};

const LadderCase ladder[] = {
    {Command::Buy, Outcome::Refused, false, "Server connection fail! (Buy)", ""},
    {Command::Buy, Outcome::OneChar, false, "", ""},
    {Command::Buy, Outcome::OneChar, true, "", "Пустой ответ сервера! (Buy)"},
    {Command::Buy, Outcome::NotXml, false, "Parse Error! (Buy)", ""},
    {Command::Buy, Outcome::NotXml, true, "Parse Error! (Buy)", "<oops"},
    {Command::Buy, Outcome::NoChildren, false, "Server return empty data! (Buy)", ""},
    {Command::Sell, Outcome::Refused, false, "Server connection fail! (Sell KVIT)", ""},
    {Command::Sell, Outcome::OneChar, true, "", "Пустой ответ сервера! (Sell KVIT)"},
    {Command::Sell, Outcome::NotXml, false, "Parse Error! (Sell)", ""},
    {Command::MakeMark, Outcome::OneChar, true, "", "Пустой ответ сервера!  (makeMark)"},
    {Command::DelMark, Outcome::NoChildren, false, "Server return empty data! (DelMArk)", ""},
    {Command::NewBankAcc, Outcome::OneChar, false, "", "Пустой ответ сервера! (newBankAcc)"},
    {Command::NewBankAcc, Outcome::NotXml, false, "Parse Error! (newBankAcc)", "<oops"},
    {Command::NewBankAcc, Outcome::NoChildren, false, "Server return empty data!  (newBankAcc)", "<r/>"},
    {Command::NewUser, Outcome::NoChildren, false, "Server return empty data!  (newUser)", "<r/>"},
    {Command::InOut, Outcome::OneChar, true, "", "x"},
    {Command::InOut, Outcome::NotXml, false, "In/Out parse Error!", ""},
    {Command::InOut, Outcome::NoChildren, false, "Error! Server return empty data (In/Out)", ""},
    {Command::Auth, Outcome::Refused, false, "Server connection fail! (Auth)", "", true},
    {Command::Auth, Outcome::OneChar, false, "", "x", true},
    {Command::Auth, Outcome::NotXml, false, "Auth EMAIL parse Error!", "<oops", true},
    {Command::Auth, Outcome::NoChildren, false, "Error! Server return empty data (1)", "<r/>", true},
    {Command::GetRegPIN, Outcome::NotXml, false, "EMAIL parse Error! (getRegPIN)", "<oops", true},
    {Command::GetRegPIN, Outcome::NoChildren, false, "Error! Server return empty data (getRegPIN)", "<r/>", true},
};

} // namespace

using ExchangeTest = FormTest;

TEST_F(ExchangeTest, FailureLadder)
{
    for (const LadderCase &c : ladder) {
        SCOPED_TRACE(testing::Message() << "command " << int(c.command) << " outcome " << int(c.outcome)
                                        << " debug " << c.debugShown);
        SetUp();
        f().FormCreate();
        dialogs.messages.clear();
        f().debugTab->setVisible(c.debugShown);
        const QString memoBefore = f().Memo1->text();
        switch (c.outcome) {
        case Outcome::Refused: transport->fail(); break;
        case Outcome::OneChar: transport->answer(QStringLiteral("x")); break;
        case Outcome::NotXml: transport->answer(QStringLiteral("<oops")); break;
        case Outcome::NoChildren: transport->answer(QStringLiteral("<r/>")); break;
        }
        EXPECT_FALSE(exchange(f(), c.command, {QStringLiteral("mob=4")}).has_value());
        EXPECT_EQ(dialogs.messages, *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        if (*c.memo)
            EXPECT_EQ(f().Memo1->text().section(u'\n', -1), QString::fromUtf8(c.memo));
        else
            EXPECT_EQ(f().Memo1->text(), memoBefore);
        EXPECT_EQ(f().leftMenu->isOpen(), c.menuOpened);
    }
}

TEST_F(ExchangeTest, WalkShowsEveryTextInOrderAndRunsSuccessOnceAfterDone)
{
    f().FormCreate();
    transport->answer(QStringLiteral("<any><error>Нет денег</error><note>x</note><done>Готово</done></any>"));
    const auto reply = exchange(f(), Command::Buy, {QStringLiteral("mob=4")});
    ASSERT_TRUE(reply.has_value());
    int successes = 0;
    QStringList seenAtSuccess;
    walkReply(f(), *reply, [&](const QString &) {
        ++successes;
        seenAtSuccess = dialogs.messages;
        return true;
    });
    EXPECT_EQ(dialogs.messages, (QStringList{QStringLiteral("Нет денег"), QStringLiteral("Готово")}));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(seenAtSuccess.size(), 2) << "success actions run after the done text was shown";
}

TEST_F(ExchangeTest, OtherChildrenShowNothing)
{
    f().FormCreate();
    transport->answer(QStringLiteral("<r><info>a</info><x/></r>"));
    const auto reply = exchange(f(), Command::Del, {QStringLiteral("mob=4")});
    ASSERT_TRUE(reply.has_value());
    bool ran = false;
    walkReply(f(), *reply, [&](const QString &) { return ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ExchangeTest, CommandPostsWithTheUserAgentAndBlocksWhilePosting)
{
    f().FormCreate();
    bool busySeen = false;
    transport->answer(QStringLiteral("<r><done>ok</done></r>"));
    QObject::connect(form.get(), &TForm1::busyChanged, [&] { busySeen |= f().isBusy(); });
    ASSERT_TRUE(exchange(f(), Command::Convert, {QStringLiteral("mob=4"), QStringLiteral("comm=18")}));
    EXPECT_TRUE(busySeen);
    EXPECT_FALSE(f().isBusy());
    EXPECT_EQ(lastAgent, QStringLiteral("Mozilla/3.0 (MERKOAPP Mobile App) v_MSW v1.191"));
    EXPECT_EQ(transport->lastPosted(), (QStringList{QStringLiteral("mob=4"), QStringLiteral("comm=18")}));
}
