/*
 * Hands XML replies to the form and reads back the two transaction lists they fill. The fixture
 * creates the form and sets a cookie before the first reply, since the posted command lines are
 * compared with that cookie in them. The first tests look at computed row fields, at how sections
 * replace lists and at the search; the later ones set up the user's answer and the service's
 * reply, press a row command, then compare question, posted lines, messages, lists and timer
 * interval. The cases of one test share one form, so each starts from what the last one left.
 */
#include "elements.h"
#include "net/poll_timer.h"
#include "support.h"

using namespace merko;
using namespace merko::test;

// The history and the approval list: each element becomes one transaction row with its colour,
// icon and buttons computed, and the three commands on a row (delete, approve, reject) with their
// questions, wire lines, "done", "error" and failures.

namespace {

// The dark pair marks rows whose confirm value is above zero, the bright pair rows at zero or
// below. Green covers sums from zero up, red the negative ones.
const QColor darkGreen(0xFF006400u), darkRed(0xFF8B0000u), green(0xFF28A828u), red(0xFFFF0000u);

} // namespace

class TransactionsTest : public FormTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below already use the form. The
        // cookie "K" is what the command test expects to find as "cookie=K".
        FormTest::SetUp();
        f().FormCreate();
        f().cookie->setText(QStringLiteral("K"));
    }
    void refresh(const QString &text) { handOver(1, text); }
};

TEST_F(TransactionsTest, RowsByStateSignAndCurrencyInBothLists)
{
    struct Case
    {
        const char *list;
        Transaction e;
        QColor line1;
        const char *currency, *picture, *caption, *reject;
    };
    // The values of `e` are id, sum, curr and confirm. Currency codes 1, 2 and 3 give USD, EUR and
    // RUR, while 0 and 4 give an empty name. Confirm 7 counts as confirmed and -1 as pending. "- 1
    // 000.00" must still read as negative in spite of its blanks, and "-0.01" must not round to
    // zero and turn green.
    const Case cases[] = {
        {"trans", {"1", "10.50", "3", "1"}, darkGreen, "RUR", "", "", ""},
        {"trans", {"2", "-5", "1", "0"}, red, "USD", "delete", "Удалить", ""},
        {"trans", {"3", "-0.01", "2", "7"}, darkRed, "EUR", "", "", ""},
        {"trans", {"4", "0", "3", "-1"}, green, "RUR", "delete", "Удалить", ""},
        {"trans", {"5", "1 000.00", "3", "0"}, green, "RUR", "delete", "Удалить", ""},
        {"trans", {"6", "- 1 000.00", "3", "1"}, darkRed, "RUR", "", "", ""},
        {"trans", {"7", "12", "4", "1"}, darkGreen, "", "", "", ""},
        {"trans", {"8", "12", "0", "0"}, green, "", "delete", "Удалить", ""},
        {"admTrans", {"9", "-5", "1", "0"}, red, "USD", "done", "Одобрить", "Отклонить"},
        {"admTrans", {"10", "10.50", "2", "1"}, darkGreen, "EUR", "", "", ""},
        {"admTrans", {"11", "20000.00", "3", "0"}, green, "RUR", "done", "Одобрить", "Отклонить"},
        {"admTrans", {"12", "-15000.00", "3", "2"}, darkRed, "RUR", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.list << " sum " << c.e.sum << " curr " << c.e.curr << " confirm " << c.e.confirm);
        const bool history = QLatin1String(c.list) == u"trans";
        refresh(reply(transaction(c.list, c.e)));
        // A complaint about the reply would show up as a message, so this stops before the row is
        // read.
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
        TransactionRows *list = history ? f().transLB : f().admTransLB;
        // One row after every reply, although the earlier cases filled the same list, shows that a
        // section replaces the rows and does not append to them.
        ASSERT_EQ(list->count(), 1);
        const TransactionRow &row = list->row(0);
        EXPECT_EQ(row.transId, QByteArray(c.e.id).toInt());
        EXPECT_EQ(row.line1Color, c.line1);
        EXPECT_EQ(row.currency, QLatin1String(c.currency));
        // A row is pending exactly when it has a button, so the expectation comes from the
        // caption: its first character is the terminating zero when there is none.
        EXPECT_EQ(row.pending, *c.caption != 0);
        EXPECT_EQ(row.buttonPicture, QLatin1String(c.picture));
        EXPECT_EQ(row.buttonCaption, QString::fromUtf8(c.caption));
        EXPECT_EQ(row.rejectCaption, QString::fromUtf8(c.reject));
        EXPECT_EQ(row.rowHeight, 70);
        // The same text is expected for every case, even for the sum "-5" in USD: this line is
        // shown as the reply carries it, and only colour and currency are worked out from the sum
        // and the code.
        EXPECT_EQ(row.line1, QStringLiteral("+10.50 RUR"));
        EXPECT_EQ(row.line4, QStringLiteral("10.01.2025 11:02 · транзакция №%1").arg(QLatin1String(c.e.id)));
    }
}

// The sections keep the server's order, fill only their own list, and find rows by any line.
TEST_F(TransactionsTest, SectionsFillTheirListsInOrderAndSearchFindsAnyLine)
{
    refresh(reply(transaction("trans", {"1"}, "ПАО Сбербанк") + transaction("trans", {"2"}, "Банк ВТБ")
        + transaction("admTrans", {"3", "5", "3", "0"})
        + QStringLiteral("<transCheckSum>t1</transCheckSum>")));
    ASSERT_EQ(f().transLB->count(), 2);
    EXPECT_EQ(f().transLB->row(0).transId, 1);
    EXPECT_EQ(f().transLB->row(1).transId, 2);
    EXPECT_EQ(f().transLB->tagString(), QStringLiteral("t1"));
    ASSERT_EQ(f().admTransLB->count(), 1);
    EXPECT_EQ(f().admTransLB->row(0).transId, 3);

    // The blanks around the word and its lower case must not matter: it has to find "Банк ВТБ".
    f().SearchBox4->setText(QStringLiteral("  втб "));
    ASSERT_EQ(f().transLB->shown()->rowCount(), 1);
    // The only row shown is number 0 in the filtered view but number 1 in the full list, and
    // `sourceRow` has to translate between the two.
    EXPECT_EQ(f().transLB->sourceRow(0), 1);
    f().SearchBox4->setText(QStringLiteral("ТРАНЗАКЦИЯ №1"));
    EXPECT_EQ(f().transLB->shown()->rowCount(), 1);
    f().SearchBox4->setText(QString());
    EXPECT_EQ(f().transLB->shown()->rowCount(), 2);

    // A reply without the section leaves the lists as they are.
    refresh(reply(QStringLiteral("<drCheckSum>d</drCheckSum>")));
    EXPECT_EQ(f().transLB->count(), 2);
    EXPECT_EQ(f().admTransLB->count(), 1);
    // The approval list also empties on its checksum alone.
    refresh(reply(QStringLiteral("<admTransCheckSum>a2</admTransCheckSum>")));
    EXPECT_EQ(f().admTransLB->count(), 0);
    EXPECT_EQ(f().transLB->count(), 2);
}

// With a decimal comma the amount may come with either separator.
class TransactionsCommaTest : public FormTest
{
protected:
    TransactionsCommaTest() : FormTest(QLocale(QLocale::Russian, QLocale::Russia)) { }
};

TEST_F(TransactionsCommaTest, AmountReadsInTheUsersDecimalConvention)
{
    // This fixture does not derive from `TransactionsTest`, so the form is created here, before
    // the first reply.
    f().FormCreate();
    handOver(1,
        reply(transaction("trans", {"1", "-1 000.50", "3", "0"})
            + transaction("trans", {"2", "1 000,50", "3", "1"})));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    ASSERT_EQ(f().transLB->count(), 2);
    // "-1 000.50" has a point although the locale writes a comma. It must still read as negative,
    // and with confirm 0 that gives the bright red.
    EXPECT_EQ(f().transLB->row(0).line1Color, red);
    EXPECT_EQ(f().transLB->row(1).line1Color, darkGreen);
}

TEST_F(TransactionsTest, CommandsAskSendAndEmptyTheirListAfterDone)
{
    struct Case
    {
        const char *what;
        void (TForm1::*press)(int);
        const char *question;
        QStringList wire;
        TransactionRows *TForm1::*list;
        TransactionRows *TForm1::*other;
    };
    // Approve and reject share comm=19 and differ only in order, 2 against 1. Delete uses comm=18
    // and names the row with "del" instead of "id".
    const Case cases[] = {
        {"delete", &TForm1::delTransBTClick, "Удалить транзакцию?",
            lines({"mob=4", "comm=18", "cookie=K", "order=6", "del=5008"}), &TForm1::transLB,
            &TForm1::admTransLB},
        {"approve", &TForm1::okAdmTransBTClick, "Подтвердить транзакцию?",
            lines({"mob=4", "comm=19", "cookie=K", "order=2", "id=5008"}), &TForm1::admTransLB,
            &TForm1::transLB},
        {"reject", &TForm1::rejectAdmTransBTClick, "Отклонить транзакцию?",
            lines({"mob=4", "comm=19", "cookie=K", "order=1", "id=5008"}), &TForm1::admTransLB,
            &TForm1::transLB},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists get a row with the same number, so a command that emptied the wrong list, or
        // both, would be noticed.
        const auto fill = [this] {
            refresh(reply(transaction("trans", {"5008", "50000.00", "3", "0"})
                + transaction("admTrans", {"5008", "50000.00", "3", "0"})
                + QStringLiteral(
                    "<transCheckSum>t1</transCheckSum><admTransCheckSum>a1</admTransCheckSum>")));
        };
        fill();
        // Any value other than 50 would do: it shows whether a command has moved the next poll
        // forward.
        f().Timer1->setInterval(45000);
        dialogs = ScriptedDialogs();
        // Earlier cases have already posted, so the test compares with this count and not with
        // zero.
        const int before = int(transport->posted().size());

        // No: nothing is sent and the rows stay.
        (f().*c.press)(5008);
        EXPECT_EQ(firstLines(dialogs.questions), QStringList {QString::fromUtf8(c.question)});
        EXPECT_EQ(transport->posted().size(), before);
        EXPECT_EQ((f().*c.list)->count(), 1);

        // "error": its text, the rows stay, no early poll.
        dialogs.answers = {true};
        // The reply is set up before the press, because the checks right after it expect the whole
        // exchange to be over.
        transport->answer(QStringLiteral("<r><error>Транзакция №5008 уже обработана.</error></r>"));
        (f().*c.press)(5008);
        EXPECT_EQ(transport->lastPosted(), c.wire);
        EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Транзакция №5008 уже обработана.")});
        EXPECT_EQ((f().*c.list)->count(), 1);
        EXPECT_EQ(f().Timer1->interval(), 45000);

        // "done": its text, then the list empties at once, its checksum stays, the poll comes early.
        dialogs = ScriptedDialogs();
        dialogs.answers = {true};
        transport->answer(QStringLiteral("<r><done>Транзакция №5008 выполнена.</done></r>"));
        (f().*c.press)(5008);
        EXPECT_EQ(transport->lastPosted(), c.wire);
        EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Транзакция №5008 выполнена.")});
        EXPECT_EQ((f().*c.list)->count(), 0);
        EXPECT_EQ((f().*c.other)->count(), 1) << "the other list is not touched";
        // Members are compared to pick the checksum `fill` gave this list: t1 for the history, a1
        // for the approvals.
        EXPECT_EQ((f().*c.list)->tagString(), c.list == &TForm1::transLB ? u"t1" : u"a1");
        EXPECT_EQ(f().Timer1->interval(), 50);

        // The rows return with the next reply that carries the section.
        fill();
        EXPECT_EQ((f().*c.list)->count(), 1);
    }
}

// A command on a transaction that fails, however it fails, leaves both lists as they are. (The
// failure texts of each command are in the exchange's ladder table.)
TEST_F(TransactionsTest, FailedCommandsLeaveTheLists)
{
    refresh(
        reply(transaction("trans", {"5", "1", "3", "0"}) + transaction("admTrans", {"5", "1", "3", "0"})));
    f().debugTab->show();
    // Three commands with four outcomes each: no reply set up at all, text that is not XML, an
    // element left open, and a well-formed reply with neither "done" nor "error".
    for (void (TForm1::*press)(int) :
        {&TForm1::delTransBTClick, &TForm1::okAdmTransBTClick, &TForm1::rejectAdmTransBTClick})
        for (const char *answer : {static_cast<const char *>(nullptr), "x", "<r>", "<r/>"}) {
            SCOPED_TRACE(answer ? answer : "refused");
            dialogs = ScriptedDialogs();
            // Without the Yes nothing would be sent, and the lists would stay full without the
            // failure being tested.
            dialogs.answers = {true};
            if (answer)
                transport->answer(QString::fromUtf8(answer));
            (f().*press)(5);
            EXPECT_EQ(f().transLB->count(), 1);
            EXPECT_EQ(f().admTransLB->count(), 1);
        }
}
