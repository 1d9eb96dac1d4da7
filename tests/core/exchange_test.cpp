/*
 * Checks how a command's request is posted, how its failures are told to the user and how a good
 * reply is walked. A large table pairs commands with four failed outcomes; for each row the test
 * scripts the transport, sends the command by a window handler or by calling exchange directly,
 * and compares message box, memo and menu. The functions before the table put up what each handler
 * reads and then press its button. The remaining tests take replies that did parse and follow
 * walkReply through errors, done texts and unknown elements, and the last one watches the busy
 * state and the posted fields.
 */
#include "ops/exchange.h"
#include "ops/portfolio.h"
#include "support.h"
#include "ui/display_text.h"

#include <QCoreApplication>
#include <QImage>

#include <optional>

using namespace merko;
using namespace merko::test;

namespace {

// The steps at which an exchange can fail, in the order they are met: no answer, an answer too
// short to be a reply, text that does not parse, and a root element with nothing in it.
enum class Outcome { Refused, OneChar, NotXml, NoChildren };

// How a row sends its command: as the user does, through the window's handler (which also
// signs in and puts up what the handler reads); without one, the exchange is called directly.
using Press = void (*)(TForm1 &);

// The session the handlers expect. The functions that press a button call this first, directly or
// through pendingTransaction.
void signIn(TForm1 &f)
{
    f.cookie->setText(QStringLiteral("K"));
    f.custID->setText(QStringLiteral("1234"));
}

// The history and the approval list each hold transaction 5, pending.
void pendingTransaction(TForm1 &f)
{
    signIn(f);
    handOverText(f, 1,
        reply(QStringLiteral("<trans sum='1' curr='3' confirm='0' str1='+1 RUR'>5</trans>"
                             "<admTrans sum='1' curr='3' confirm='0' str1='+1 RUR'>5</admTrans>")));
}

// The id 5 matches the transaction put up by pendingTransaction, which also fills the approval
// list for the two functions after this one.
void delTrans(TForm1 &f)
{
    pendingTransaction(f);
    f.delTransBTClick(5);
}
void okTrans(TForm1 &f)
{
    pendingTransaction(f);
    f.okAdmTransBTClick(5);
}
void abortTrans(TForm1 &f)
{
    pendingTransaction(f);
    f.rejectAdmTransBTClick(5);
}
void makeMark(TForm1 &f)
{
    signIn(f);
    // The handler is given no argument and takes the instrument from the tag of the card's title,
    // so the tag must be set before the click.
    f.TitleKVIT_NUM->setTag(51);
    f.makeMarkBTClick();
}
void delMark(TForm1 &f)
{
    signIn(f);
    f.delMarkKVITClick(703);
}
// 100 of the 1 000.50 RUR available for instrument 51, from the card's buy block.
void buy(TForm1 &f)
{
    signIn(f);
    f.TitleKVIT_NUM->setTag(51);
    f.readySum->setText(QStringLiteral("1 000.50 RUR"));
    // The label holds the balance twice, as text and as 100050 cents; both say 1 000.50 and have
    // to be changed together. The sum of 100 lies below it.
    f.readySum->setTagCents(Cents(100050));
    f.buySum->setText(QStringLiteral("100"));
    f.buyButtonClick();
}
// The whole of a RUR balance of 1500.456 into the first other currency.
void convert(TForm1 &f)
{
    signIn(f);
    // The currency list has to arrive first, because a conversion out of currency 3 needs another
    // one to go to, here 1. The click then opens the input window, and its OK button sends the
    // command.
    handOverText(f, 1,
        reply(
            QStringLiteral("<allCurr currency_num='1' currency_full_name='Доллар США'>USD</allCurr>"
                           "<allCurr currency_num='3' currency_full_name='Российский рубль'>RUR</allCurr>")));
    f.convBTClick(3, 1500.456f, QStringLiteral("RUR"), QStringLiteral("1500.456"));
    f.okBTinputWinClick();
}
// A deposit of 500 RUR to a ЮMoney wallet.
void inOut(TForm1 &f)
{
    signIn(f);
    f.cust_status->setText(QStringLiteral("1"));
    f.compStatus->setText(QStringLiteral("0"));
    // The payment type and the wallet are filled in by hand, before inBTClick opens the form.
    f.pmtTypeCombo->addItem({.text = QStringLiteral("ЮMoney"), .tag = 5, .tagFloat = 1});
    f.allPurses->addItem({.text = QStringLiteral("410011234567890"), .tag = 3});
    f.inBTClick(3, 1000.5f, QStringLiteral("RUR"), QStringLiteral("1000.50"));
    f.in_out_typeCB->selectByTag(5);
    // The choice by tag is followed by an explicit call of its change handler, and the sum is
    // entered after that, just before the send. The sum of 500 stays within the balance of 1000.5.
    f.in_out_typeCBChange();
    f.in_out_sum->setText(QStringLiteral("500"));
    f.Go_in_out_BTClick();
}
void newBankAcc(TForm1 &f)
{
    signIn(f);
    f.Poluchatel_RF->setText(QStringLiteral("Иванов Сергей Петрович"));
    f.inBTClick(3, 100.0f, QStringLiteral("XXX"), QStringLiteral("100"));
    // Called once inBTClick has opened the money form. The bank, the BIC and the account number
    // are filled in after it, directly before the button that sends them.
    f.Button12Click();
    f.bank_name->setText(QStringLiteral("Банк"));
    f.BIC_RF->setText(QStringLiteral("044525225"));
    f.ACC_RF->setText(QStringLiteral("40817810938160012345"));
    f.addNewBankAccClick();
}
void sell(TForm1 &f)
{
    signIn(f);
    f.sellKVITClick(77, QStringLiteral("1000.00"));
    // The click only puts up the holding 77 with its sum. The sale itself is called directly, with
    // the same amount of 500 given as text and as a number.
    Portfolio::sellKVIT(f, QStringLiteral("500"), 500);
}
void cancel(TForm1 &f)
{
    signIn(f);
    f.cancelKVITClick(301);
}
void merge(TForm1 &f)
{
    signIn(f);
    f.goUnionBTClick();
}
// The profile put into editing and saved.
void saveProfile(TForm1 &f)
{
    signIn(f);
    // The same button does both jobs, so the first click posts nothing and only the second sends
    // the profile.
    f.EditSaveProfileBTClick();
    f.EditSaveProfileBTClick();
}
void deleteProfile(TForm1 &f)
{
    signIn(f);
    f.deleteProfileClick();
}
// A picked photo, uploaded on its thread; its reply is handed over to the upload slot.
void sendFile(TForm1 &f)
{
    signIn(f);
    const QString picked = f.env().workDir.filePath(QStringLiteral("picked.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(picked, "PNG");
    f.TakePhotoFromLibraryAction1DidFinishTaking(picked);
    // waitForDone lets the upload's thread finish, and processEvents then delivers its reply to
    // the window. Neither is enough alone, and the rounds repeat in case a delivered event starts
    // another request.
    for (int i = 0; i < 3; ++i) {
        f.requests().waitForDone();
        QCoreApplication::processEvents();
    }
}

// One row: what is sent, how it fails and what the user then sees. The memo has three states that
// are easy to mix up: null skips the check, an empty string demands an unchanged memo, and other
// text must equal its last line. A null reply means the outcome's usual answer, while an empty
// string is itself an answer with nothing in it.
struct LadderCase
{
    std::optional<Command> command; // none: the upload, not a command of the table
    Outcome outcome;
    bool debugShown;
    const char *message; // shown to the user, "" for none
    const char *memo; // last memo line, "" when the memo stays untouched, null when not looked at
    bool menuOpened = false;
    Press press = nullptr;
    const char *reply = nullptr; // the server's answer when not the outcome's usual one
};

// The texts are compared letter by letter, so uneven blanks and spellings such as DelMArk count.
// The commands differ in more than their names. Buy writes to the memo only with the debug page
// shown, NewBankAcc writes there in both cases, and Auth and GetRegPIN also open the menu when
// they fail. A one-character answer shows no box for any command here: with Buy it leaves just a
// memo line, and InOut writes the raw x there.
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
    {Command::GetRegPIN, Outcome::NoChildren, false, "Error! Server return empty data (getRegPIN)", "<r/>",
        true},
    // Commands as their buttons send them: each names itself in its texts.
    {Command::Del, Outcome::Refused, true, "Server connection fail! (Del)", nullptr, false, delTrans},
    {Command::Del, Outcome::OneChar, true, "", "Пустой ответ сервера! (Del)", false, delTrans},
    {Command::Del, Outcome::NotXml, true, "Parse Error! (Del)", nullptr, false, delTrans},
    {Command::Del, Outcome::NoChildren, true, "Server return empty data! (Del)", nullptr, false, delTrans},
    {Command::OkTrans, Outcome::Refused, true, "Server connection fail! (okTrans)", nullptr, false, okTrans},
    {Command::OkTrans, Outcome::OneChar, true, "", "Пустой ответ сервера! (okTrans)", false, okTrans},
    {Command::OkTrans, Outcome::NotXml, true, "Parse Error! (okTrans)", nullptr, false, okTrans},
    {Command::OkTrans, Outcome::NoChildren, true, "Server return empty data! (okTrans)", nullptr, false,
        okTrans},
    {Command::TransAbort, Outcome::Refused, true, "Server connection fail! (transAbort)", nullptr, false,
        abortTrans},
    {Command::TransAbort, Outcome::OneChar, true, "", "Пустой ответ сервера! (transAbort)", false,
        abortTrans},
    {Command::TransAbort, Outcome::NotXml, true, "Parse Error! (transAbort)", nullptr, false, abortTrans},
    {Command::TransAbort, Outcome::NoChildren, true, "Server return empty data! (transAbort)", nullptr, false,
        abortTrans},
    {Command::MakeMark, Outcome::Refused, true, "Server connection fail! (makeMark)", nullptr, false,
        makeMark},
    {Command::MakeMark, Outcome::OneChar, true, "", "Пустой ответ сервера!  (makeMark)", false, makeMark},
    {Command::MakeMark, Outcome::NotXml, true, "Parse Error! (makeMark)", nullptr, false, makeMark},
    {Command::MakeMark, Outcome::NoChildren, true, "Server return empty data! (makeMark)", nullptr, false,
        makeMark},
    {Command::DelMark, Outcome::Refused, true, "Server connection fail! (DelMark)", nullptr, false, delMark},
    {Command::DelMark, Outcome::OneChar, true, "", "Пустой ответ сервера! (DelMark)", false, delMark},
    {Command::DelMark, Outcome::NotXml, true, "Parse Error! (DelMark)", nullptr, false, delMark},
    {Command::DelMark, Outcome::NoChildren, true, "Server return empty data! (DelMArk)", nullptr, false,
        delMark},
    {Command::Buy, Outcome::Refused, false, "Server connection fail! (Buy)", nullptr, false, buy},
    {Command::Buy, Outcome::NotXml, false, "Parse Error! (Buy)", nullptr, false, buy, "<r><done>"},
    {Command::Buy, Outcome::NoChildren, false, "Server return empty data! (Buy)", nullptr, false, buy},
    {Command::Convert, Outcome::Refused, false, "Server connection fail! (Convert)", nullptr, false, convert},
    {Command::Convert, Outcome::NotXml, false, "Parse Error! (Convert)", nullptr, false, convert,
        "<r><done>"},
    {Command::Convert, Outcome::NoChildren, false, "Server return empty data! (Convert)", nullptr, false,
        convert},
    {Command::InOut, Outcome::Refused, false, "Server connection fail! (In/Out)", "", false, inOut},
    {Command::InOut, Outcome::NotXml, false, "In/Out parse Error!", "", false, inOut, "<html"},
    {Command::InOut, Outcome::NoChildren, true, "Error! Server return empty data (In/Out)", "<r/>", false,
        inOut},
    {Command::InOut, Outcome::NoChildren, false, "Error! Server return empty data (In/Out)", "", false,
        inOut},
    // The memo is written with the debug page hidden too.
    {Command::NewBankAcc, Outcome::OneChar, false, "", "Пустой ответ сервера! (newBankAcc)", false,
        newBankAcc},
    {Command::NewBankAcc, Outcome::OneChar, false, "", "Пустой ответ сервера! (newBankAcc)", false,
        newBankAcc, ""},
    {Command::NewBankAcc, Outcome::Refused, false, "Server connection fail! (newBankAcc)", "", false,
        newBankAcc},
    {Command::NewBankAcc, Outcome::NotXml, false, "Parse Error! (newBankAcc)", "<html", false, newBankAcc,
        "<html"},
    {Command::NewBankAcc, Outcome::NoChildren, false, "Server return empty data!  (newBankAcc)", "<r/>",
        false, newBankAcc},
    {Command::Sell, Outcome::Refused, false, "Server connection fail! (Sell KVIT)", nullptr, false, sell},
    {Command::Sell, Outcome::NotXml, false, "Parse Error! (Sell)", nullptr, false, sell, "<r>"},
    {Command::Sell, Outcome::NoChildren, false, "Server return empty data! (Sell)", nullptr, false, sell},
    {Command::Cancel, Outcome::Refused, false, "Server connection fail! (Cancel)", nullptr, false, cancel},
    {Command::Cancel, Outcome::NoChildren, false, "Server return empty data! (Cancel)", nullptr, false,
        cancel},
    {Command::Union, Outcome::Refused, false, "Server connection fail! (union)", nullptr, false, merge},
    {Command::Union, Outcome::NotXml, false, "Parse Error! (union)", nullptr, false, merge, "<done>"},
    {Command::ProfileSave, Outcome::Refused, false, "Server connection fail! (ProfileSave)", nullptr, false,
        saveProfile},
    {Command::ProfileSave, Outcome::NotXml, false, "Parse Error! (ProfileSave)", nullptr, false, saveProfile,
        "<r><done>"},
    {Command::ProfileSave, Outcome::NoChildren, false, "Server return empty data! (ProfileSave)", nullptr,
        false, saveProfile},
    {Command::DeleteProfile, Outcome::Refused, false, "Server connection fail! (deleteProfile)", nullptr,
        false, deleteProfile},
    {Command::DeleteProfile, Outcome::NotXml, false, "Parse Error! (deleteProfile)", nullptr, false,
        deleteProfile, "oops<"},
    {Command::DeleteProfile, Outcome::NoChildren, false, "Server return empty data! (deleteProfile)", nullptr,
        false, deleteProfile},
    // The upload's reply comes back through its slot.
    {std::nullopt, Outcome::NoChildren, false, "Server return empty data! (sendFile)", nullptr, false,
        sendFile},
    {std::nullopt, Outcome::NotXml, false, "Parse Error! (sendFile)", nullptr, false, sendFile, "<r><done>"},
};

} // namespace

using ExchangeTest = FormTest;

// Plays each row of the table on a newly set up window. The order matters: the debug page and the
// scripted answer have to be in place before the command is sent, since sending it also handles
// the outcome.
TEST_F(ExchangeTest, FailureLadder)
{
    for (const LadderCase &c : ladder) {
        SCOPED_TRACE(testing::Message()
            << "command " << (c.command ? int(*c.command) : -1) << " outcome " << int(c.outcome) << " debug "
            << c.debugShown << " reply " << (c.reply ? c.reply : "usual") << " message " << c.message);
        SetUp();
        f().FormCreate();
        f().Timer1->setEnabled(false); // no poll takes the command's answer
        // Drops whatever the start of the window has shown, so that the comparison below sees the
        // command's own messages.
        dialogs.messages.clear();
        dialogs.answers = {true}; // a command's question is answered Yes
        f().debugTab->setVisible(c.debugShown);
        // Taken after FormCreate and before the command, so text already in the memo does not
        // count as written by it.
        const QString memoBefore = f().Memo1->text();
        switch (c.outcome) {
        case Outcome::Refused:
            transport->fail();
            break;
        case Outcome::OneChar:
            // An empty answer takes this way too: the NewBankAcc row with an empty reply expects
            // the same memo line as the one with x.
            transport->answer(QString::fromUtf8(c.reply ? c.reply : "x"));
            break;
        case Outcome::NotXml:
            transport->answer(QString::fromUtf8(c.reply ? c.reply : "<oops"));
            break;
        case Outcome::NoChildren:
            transport->answer(QString::fromUtf8(c.reply ? c.reply : "<r/>"));
            break;
        }
        // A row with a handler is judged by the window alone. Without one the return value can be
        // checked as well: each of the four failures gives the caller no reply to walk.
        if (c.press)
            c.press(f());
        else
            EXPECT_FALSE(exchange(f(), *c.command, {QStringLiteral("mob=4")}).has_value());
        // At most one box is expected per row, and an empty message means that none may open.
        EXPECT_EQ(dialogs.messages, *c.message ? QStringList {QString::fromUtf8(c.message)} : QStringList());
        if (c.memo && *c.memo) {
            // Only the last line is compared, as the memo may hold earlier lines.
            EXPECT_EQ(f().Memo1->text().section(u'\n', -1), QString::fromUtf8(c.memo));
        } else if (c.memo) {
            EXPECT_EQ(f().Memo1->text(), memoBefore);
        }
        EXPECT_EQ(f().leftMenu->isOpen(), c.menuOpened);
    }
}

TEST_F(ExchangeTest, WalkShowsEveryTextInOrderAndRunsSuccessOnceAfterDone)
{
    f().FormCreate();
    // The root's name is of no importance. The error stands before done, so the reply tests both
    // the order of the boxes and that an error does not stop the success action.
    transport->answer(QStringLiteral("<any><error>Нет денег</error><note>x</note><done>Готово</done></any>"));
    const auto reply = exchange(f(), Command::Buy, {QStringLiteral("mob=4")});
    ASSERT_TRUE(reply.has_value());
    int successes = 0;
    QStringList seenAtSuccess;
    walkReply(f(), *reply, [&](const QString &) {
        ++successes;
        // The messages are copied inside the callback because a look after walkReply could not
        // tell which came first. Two entries here mean that the error and the done text had both
        // been shown before the action ran.
        seenAtSuccess = dialogs.messages;
        return true;
    });
    EXPECT_EQ(dialogs.messages, (QStringList {QStringLiteral("Нет денег"), QStringLiteral("Готово")}));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(seenAtSuccess.size(), 2) << "success actions run after the done text was shown";
}

// However many errors a reply holds, they wait for the user in one box, at the first of them.
TEST_F(ExchangeTest, ErrorsOfOneReplyShareOneBox)
{
    // Makes the given number of error elements. A text with a percent sign is numbered, giving E1,
    // E2 and so on; other text is repeated unchanged.
    const auto errors = [](int count, const QString &text = QStringLiteral("E%1")) {
        QVector<ReplyChild> children;
        for (int i = 1; i <= count; ++i)
            children.append({QStringLiteral("error"), text.contains(u'%') ? text.arg(i) : text});
        return children;
    };
    const auto numbered = [](int from, int to) {
        QStringList l;
        for (int i = from; i <= to; ++i)
            l << QStringLiteral("E%1").arg(i);
        return l.join(u'\n');
    };
    const ReplyChild done {QStringLiteral("done"), QStringLiteral("Готово")};
    // One reply as its child elements, with the boxes it must lead to. The parser is left out, so
    // thousands of errors can be given directly.
    struct Case
    {
        const char *what;
        QVector<ReplyChild> children;
        QStringList shown;
        int handled; // times the command's own error handler ran
    } cases[] = {
        {"one error", errors(1), {QStringLiteral("E1")}, 1},
        {"one long error, cut as any server text", errors(1, QString(displayCap + 10, u'x')),
            {displayText(QString(displayCap + 10, u'x'))}, 1},
        {"error, done, error",
            QVector<ReplyChild> {{QStringLiteral("error"), QStringLiteral("A")}, done,
                {QStringLiteral("error"), QStringLiteral("B")}},
            {QStringLiteral("A\nB"), QStringLiteral("Готово")}, 1},
        {"twenty errors", errors(20), {numbered(1, 20)}, 1},
        {"twenty-one errors", errors(21), {numbered(1, 20) + QStringLiteral("\n… и ещё 1")}, 1},
        {"5,000 errors", errors(5000), {numbered(1, 20) + QStringLiteral("\n… и ещё 4980")}, 1},
        {"many long errors: the count stays in sight", errors(30, QString(1000, u'y')), {[] {
             // The count of the rest must survive the cut, so the list gives way to it. Thirty
             // errors leave ten beyond the twenty listed; the list of 20 019 characters is
             // shortened by the length of that last line and one more for the ellipsis, which
             // makes the whole exactly displayCap long.
             const QString more = QStringLiteral("\n… и ещё 10");
             const QString list = QStringList(20, QString(1000, u'y')).join(u'\n');
             return list.left(displayCap - more.size() - 1) + QChar(0x2026) + more;
         }()},
            1},
        {"no errors", {done}, {QStringLiteral("Готово")}, 0},
    };
    f().FormCreate();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        // Called without hooks, so the errors go to the message box. The walk returns true for
        // these replies whether or not they hold errors.
        EXPECT_TRUE(walkReply(f(), c.children));
        EXPECT_EQ(dialogs.messages, c.shown);

        // A command that handles its errors itself gets the same text, once.
        dialogs.messages.clear();
        QStringList handled;
        WalkHooks hooks;
        // With this hook the errors go to the command and not to a box. The hook gets all of them
        // in one call, hence at most one entry in handled.
        hooks.onError = [&handled](const QString &text) { handled << text; };
        walkReply(f(), c.children, hooks);
        EXPECT_EQ(handled.size(), c.handled);
        if (!handled.isEmpty()) {
            // The hook's text may still be longer than a box allows, so it is put through
            // displayText before it is compared with what the box showed.
            EXPECT_EQ(displayText(handled[0]), c.shown[0]);
        }
    }
}

TEST_F(ExchangeTest, OtherChildrenShowNothing)
{
    f().FormCreate();
    // The reply has children, so the exchange itself succeeds, but neither of them is an error or
    // a done.
    transport->answer(QStringLiteral("<r><info>a</info><x/></r>"));
    const auto reply = exchange(f(), Command::Del, {QStringLiteral("mob=4")});
    ASSERT_TRUE(reply.has_value());
    bool ran = false;
    // The single = is meant: the callback records that it ran and returns true in one expression.
    walkReply(f(), *reply, [&](const QString &) { return ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ExchangeTest, CommandPostsWithTheUserAgentAndBlocksWhilePosting)
{
    f().FormCreate();
    bool busySeen = false;
    transport->answer(QStringLiteral("<r><done>ok</done></r>"));
    // The window is busy only inside the call, so the state has to be caught by the signal. The |=
    // keeps the first true when a later signal reports that the window is free again.
    QObject::connect(form.get(), &TForm1::busyChanged, [&] { busySeen |= f().isBusy(); });
    ASSERT_TRUE(exchange(f(), Command::Convert, {QStringLiteral("mob=4"), QStringLiteral("comm=18")}));
    EXPECT_TRUE(busySeen);
    EXPECT_FALSE(f().isBusy());
    EXPECT_EQ(lastAgent, QStringLiteral("Mozilla/3.0 (MERKOAPP Mobile App) v_MSW v1.191"));
    // The fields arrive at the transport complete and in the order given.
    EXPECT_EQ(transport->lastPosted(), (QStringList {QStringLiteral("mob=4"), QStringLiteral("comm=18")}));
}
