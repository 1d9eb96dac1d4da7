/*
 * Runs whole user journeys through the client against a running service and follows one
 * transaction from the investor's request to the administrator's decision and back. Helpers sign a
 * user in, ask for a withdrawal and press a row command; `form` is the window they all work on, so
 * changing user means replacing it or swapping it with another. Lists are brought up to date by
 * `poll`, so a row is looked up again after each one. The last test keeps two windows alive and
 * checks the notices that each side's changes cause.
 */
#include "net/poll_timer.h"
#include "ops/command.h"
#include "ops/exchange.h"
#include "service.h"

using namespace merko;
using namespace merko::test;

// The history, the approval list and the feed against the stand-in service: an investor's
// withdrawal request waits in the administrator's approval list; approving confirms it in the
// investor's history, rejecting refuses it; the investor deletes a pending request.

namespace {

// Gives the position of the row with this number, or -1. Tests assert on the result before using
// it as an index, and compare with -1 to show that a row has gone.
int rowOf(const TransactionRows *list, int transId)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->row(i).transId == transId)
            return i;
    return -1;
}

const QColor darkRed(0xFF8B0000u), red(0xFFFF0000u);

} // namespace

class HistoryE2E : public ServiceTest
{
protected:
    void signInAs(const char *email)
    {
        // A fatal assertion ends only the function it stands in, so this wrapper is what makes
        // `signInAs` stop when the nested sign-in fails.
        ASSERT_NO_FATAL_FAILURE(signInAndLoad(QString::fromLatin1(email)));
        ASSERT_FALSE(form->compID->text().isEmpty());
        // Drops what the sign-in may have shown, so that later checks see only the dialogs of the
        // test's own steps.
        dialogs = ScriptedDialogs();
    }

    // The session reset, then another user in a fresh window.
    void switchTo(const char *email)
    {
        // The session is cleared while the old window still exists. The new window reads the
        // shared settings and would otherwise find the previous user there.
        form->clearCust();
        newWindow();
        signInAs(email);
    }

    // Asks for a withdrawal to a saved card through the command exchange; its number.
    int requestWithdrawal(const char *sum)
    {
        const QStringList lines = commandLines(*form, Command::InOut, 3,
            {QStringLiteral("type=22"), QStringLiteral("sum=") + QLatin1String(sum), QStringLiteral("curr=3"),
                QStringLiteral("cardNum="), QStringLiteral("cardNumSel=4276 **** **** 1234")});
        const auto reply = exchange(*form, Command::InOut, lines);
        // Zero stands for a failed request, and the tests assert that the number is above it.
        if (!reply)
            return 0;
        int id = 0;
        walkReply(*form, *reply, [&](const QString &text) {
            // "Заявка на вывод №<id> на сумму ..."
            const qsizetype at = text.indexOf(u'№');
            // Takes the digits between "№" and the next blank: "Заявка на вывод №51 на сумму"
            // gives 51. A text without the sign gives 0.
            id = at < 0 ? 0 : text.mid(at + 1).section(u' ', 0, 0).toInt();
            return true;
        });
        return id;
    }

    // Presses a row's command, answers Yes, and lets the early poll bring the list back.
    void runOnRow(void (TForm1::*press)(int), int transId, TransactionRows *list)
    {
        dialogs = ScriptedDialogs();
        dialogs.answers = {true};
        (form.get()->*press)(transId);
        // Exactly one message is expected, the service's confirmation. The empty list and the
        // short interval have to be checked before the poll, which fills the list again.
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(list->count(), 0) << "emptied after done";
        EXPECT_EQ(form->Timer1->interval(), 50);
        ASSERT_TRUE(poll());
    }
};

TEST_F(HistoryE2E, ApprovalAndRejectionReachTheInvestorsHistory)
{
    signInAs("investor@merko.example");
    const int approved = requestWithdrawal("1500.00");
    const int rejected = requestWithdrawal("2500.00");
    ASSERT_GT(approved, 0) << dialogs.messages.join(u'|').toStdString();
    ASSERT_GT(rejected, 0);
    ASSERT_TRUE(poll());
    // Both requests must look alike to the investor at this point: pending, bright red as money
    // going out, and open to deletion.
    for (int id : {approved, rejected}) {
        const int row = rowOf(form->transLB, id);
        ASSERT_GE(row, 0) << id;
        const TransactionRow &r = form->transLB->row(row);
        EXPECT_TRUE(r.pending);
        EXPECT_EQ(r.buttonCaption, QStringLiteral("Удалить"));
        EXPECT_EQ(r.line1Color, red);
        EXPECT_EQ(r.currency, QStringLiteral("RUR"));
    }
    EXPECT_EQ(form->admTransLB->count(), 0) << "an investor has no approval list";

    switchTo("admin@merko.example");
    ASSERT_GE(rowOf(form->admTransLB, approved), 0);
    ASSERT_GE(rowOf(form->admTransLB, rejected), 0);
    // The row is examined before `runOnRow`, which empties this list.
    const TransactionRow &waiting = form->admTransLB->row(rowOf(form->admTransLB, approved));
    EXPECT_EQ(waiting.buttonCaption, QStringLiteral("Одобрить"));
    EXPECT_EQ(waiting.rejectCaption, QStringLiteral("Отклонить"));
    EXPECT_TRUE(waiting.line4.toString().contains(QStringLiteral("investor@merko.example")))
        << waiting.line4.toString().toStdString();

    runOnRow(&TForm1::okAdmTransBTClick, approved, form->admTransLB);
    EXPECT_EQ(firstLines(dialogs.questions), QStringList {QStringLiteral("Подтвердить транзакцию?")});
    EXPECT_TRUE(dialogs.messages.value(0).contains(QStringLiteral("подтверждена")));
    // An empty list would pass this check too, so the next line looks for the other request to
    // show that the rows have really been loaded again.
    EXPECT_EQ(rowOf(form->admTransLB, approved), -1);
    ASSERT_GE(rowOf(form->admTransLB, rejected), 0) << "the list came back";

    runOnRow(&TForm1::rejectAdmTransBTClick, rejected, form->admTransLB);
    EXPECT_EQ(firstLines(dialogs.questions), QStringList {QStringLiteral("Отклонить транзакцию?")});
    EXPECT_TRUE(dialogs.messages.value(0).contains(QStringLiteral("отклонена")));
    EXPECT_EQ(rowOf(form->admTransLB, rejected), -1);
    // Searches all posted requests, because `runOnRow` ends with a poll and the command is no
    // longer the last one.
    EXPECT_TRUE(posted().contains(QStringList {QStringLiteral("mob=4"), QStringLiteral("comm=19"),
        QStringLiteral("cookie=") + form->cookie->text(), QStringLiteral("order=1"),
        QStringLiteral("id=") + QString::number(rejected)}));

    switchTo("investor@merko.example");
    const TransactionRow &done = form->transLB->row(rowOf(form->transLB, approved));
    EXPECT_FALSE(done.pending);
    EXPECT_EQ(done.line1Color, darkRed) << "a confirmed withdrawal";
    EXPECT_TRUE(done.buttonCaption.isEmpty());
    // A refused request stays in the history without being pending, and its second line tells what
    // happened. A deleted one disappears, as the next test shows.
    const TransactionRow &refused = form->transLB->row(rowOf(form->transLB, rejected));
    EXPECT_FALSE(refused.pending);
    EXPECT_TRUE(refused.line2.toString().contains(QStringLiteral("отклонена")))
        << refused.line2.toString().toStdString();
}

TEST_F(HistoryE2E, InvestorDeletesAPendingRequest)
{
    signInAs("investor@merko.example");
    const int id = requestWithdrawal("1000.00");
    ASSERT_GT(id, 0);
    ASSERT_TRUE(poll());
    ASSERT_GE(rowOf(form->transLB, id), 0);
    // Counted after the poll that brought the new request in, so that exactly one row fewer is
    // expected once it is deleted.
    const int before = form->transLB->count();

    runOnRow(&TForm1::delTransBTClick, id, form->transLB);
    EXPECT_EQ(firstLines(dialogs.questions), QStringList {QStringLiteral("Удалить транзакцию?")});
    EXPECT_EQ(rowOf(form->transLB, id), -1);
    EXPECT_EQ(form->transLB->count(), before - 1);
}

TEST_F(HistoryE2E, FeedShowsBothKinds)
{
    ASSERT_TRUE(poll());
    ASSERT_GT(form->forumLB->count(), 2);
    // Both counters must end above zero: with one kind missing, the colour check in the loop would
    // pass without having seen it.
    int service = 0, companies = 0;
    for (const FeedRow &row : form->forumLB->rows()) {
        EXPECT_EQ(row.rowHeight, 65);
        (row.forCode == u"2" ? service : companies)++;
        EXPECT_EQ(row.backgroundColor, QColor::fromRgba(row.forCode == u"2" ? 0xFFFFDD00u : 0xFFD8E9FFu));
    }
    EXPECT_GT(service, 0);
    EXPECT_GT(companies, 0);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
}

// Two clients at once: what the administrator does in theirs reaches the investor's as a
// change notice at its next poll, and the investor's new request reaches the administrator's.
TEST_F(HistoryE2E, ChangesMadeInOneClientAreAnnouncedInTheOther)
{
    signInAs("investor@merko.example");
    const int first = requestWithdrawal("1500.00");
    ASSERT_GT(first, 0) << dialogs.messages.join(u'|').toStdString();
    ASSERT_TRUE(poll());
    ASSERT_GE(rowOf(form->transLB, first), 0);
    EXPECT_EQ(platform.notices, QStringList()) << "the first load and the investor's own request are no news";

    // The investor's window is set aside alive, not signed out as `switchTo` would do, because it
    // has to notice the change at a later poll.
    std::unique_ptr<TForm1> investor = std::move(form);
    newWindow();
    form->clearCust(); // not the investor's session, read from the shared settings file
    signInAs("admin@merko.example");
    runOnRow(&TForm1::okAdmTransBTClick, first, form->admTransLB);
    EXPECT_EQ(platform.notices, QStringList())
        << "the administrator's first load and own approval are no news";
    // Swaps the windows in one step: the investor's becomes `form` again, and the administrator's
    // is kept for the second half.
    std::unique_ptr<TForm1> admin = std::exchange(form, std::move(investor));

    // A customer record that changed with the money comes first, then the sections.
    for (int i = 0; i < 3 && form->transLB->row(rowOf(form->transLB, first)).pending; ++i)
        ASSERT_TRUE(poll());
    const int row = rowOf(form->transLB, first);
    ASSERT_GE(row, 0);
    const TransactionRow &approved = form->transLB->row(row);
    // The notice is built from the row as it is now. Passing both lines to one `arg` call fills
    // them in together, so a percent sign in the first could not be taken for a place marker.
    EXPECT_EQ(platform.notices,
        QStringList {QStringLiteral("Транзакция №%1 подтверждена | %2 · %3")
                         .arg(first)
                         .arg(approved.line1, approved.line2)});
    EXPECT_TRUE(approved.line1.toString().contains(QStringLiteral("1 500.00 RUR")))
        << approved.line1.toString().toStdString();
    // Both windows report to the same `platform`, and the check below expects a single notice.
    platform.notices.clear();

    // A new request waits in the administrator's approval list.
    const int second = requestWithdrawal("700.00");
    ASSERT_GT(second, 0);
    investor = std::exchange(form, std::move(admin));
    for (int i = 0; i < 3 && rowOf(form->admTransLB, second) < 0; ++i)
        ASSERT_TRUE(poll());
    ASSERT_EQ(platform.notices.size(), 1);
    EXPECT_TRUE(
        platform.notices[0].startsWith(QStringLiteral("Транзакция №%1 ждёт одобрения | ").arg(second)))
        << platform.notices[0].toStdString();
    // The investor's window is destroyed when the test returns, so its outstanding requests are
    // waited for first.
    investor->requests().waitForDone();
}
