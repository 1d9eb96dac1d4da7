/*
 * Drives the bank account page with a scripted transport and scripted dialogs in place of a server
 * and a user. A test opens the page for a currency, types the details, sets the transport's answer
 * and only then presses the add button, because the outcome is checked right after the click with
 * no waiting. The checks cover the messages, the posted lines, the page left active, and the list
 * checksum and timer interval, which decide how soon and how fully the bank accounts are fetched
 * again.
 */
#include "net/poll_timer.h"
#include "support.h"

using namespace merko;
using namespace merko::test;

// A new bank account from the deposit and withdrawal window: the page by currency, the
// minimum lengths, the form lines and what follows the reply.

class BankAccountTest : public FormTest
{
protected:
    // The checksum and the 45000 ms interval are marks for the later checks: a successful add must
    // turn them into an empty string and 10, a failed one must leave both as they are. The two
    // beneficiary names differ, so the posted lines show which field was used.
    void SetUp() override
    {
        FormTest::SetUp();
        createSignedIn();
        f().Poluchatel_RF->setText(u8("Иванов Сергей Петрович"));
        f().Poluchatel_INO->setText(QStringLiteral("Ivanov Sergey"));
        f().allBankAcc->setTagString(QStringLiteral("bank-sum"));
        f().Timer1->setInterval(45000);
    }

    // The deposit window for a currency, then the bank account page.
    void openPage(int currency)
    {
        // The order matters: Button12Click takes no currency, so the page can only follow the one
        // the deposit window was opened with.
        f().inBTClick(currency, 100.0f, QStringLiteral("XXX"), QStringLiteral("100"));
        f().Button12Click();
    }

    // Overwrites the details of both groups, including the one the current currency hides, so
    // nothing typed for an earlier case remains. The default bank name lets a case get past the
    // name check to the details it is about.
    void type(
        const char *bik, const char *acc, const char *swift, const char *iban, const char *bank = "Банк")
    {
        f().bank_name->setText(u8(bank));
        f().BIC_RF->setText(u8(bik));
        f().ACC_RF->setText(u8(acc));
        f().SWIFT_INO->setText(u8(swift));
        f().ACC_INO->setText(u8(iban));
    }

    TForm1 &f() { return *form; }
};

TEST_F(BankAccountTest, PageShowsTheDetailsOfTheWindowCurrency)
{
    struct Case
    {
        int currency;
        const char *title;
        bool russian, foreign;
    };
    // The order of the cases counts: currency 0 sets no title of its own, so it shows the rouble
    // title only because currency 3 comes just before it.
    const Case cases[] = {
        {1, "Добавить счет (USD)", false, true}, {2, "Добавить счет (EUR)", false, true},
        {3, "Добавить счет (RUR)", true, false},
        {0, "Добавить счет (RUR)", false, false}, // the title of the last opening stays
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currency);
        openPage(c.currency);
        EXPECT_TRUE(f().winTab->isActive(f().bankAccTab));
        EXPECT_TRUE(f().winTab->lastMoveSlides());
        EXPECT_EQ(f().addBankAccTitle->text(), u8(c.title));
        for (Control *ctl : {f().Poluchatel_RF, f().BIC_RF, f().ACC_RF})
            EXPECT_EQ(ctl->isVisible(), c.russian) << ctl->objectName().toStdString();
        for (Control *ctl : {f().Poluchatel_INO, f().SWIFT_INO, f().ACC_INO})
            EXPECT_EQ(ctl->isVisible(), c.foreign) << ctl->objectName().toStdString();
        f().noNewBankAccClick();
        EXPECT_TRUE(f().winTab->isActive(f().in_out_Tab));
    }
    EXPECT_TRUE(transport->posted().isEmpty());
}

// Each limit is tried from both sides. For roubles a BIK of 8 characters is refused and one of 9
// passes, as do account numbers of 19 and 20; for other currencies a SWIFT of 3 is refused and one
// of 4 passes, and likewise the account number. Only the group of the window's currency is
// checked, so good details typed in the other group do not help.
TEST_F(BankAccountTest, MinimumLengthsByCurrency)
{
    struct Case
    {
        int currency;
        const char *bik, *acc, *swift, *iban;
        const char *message; // "" : sent
        const char *bank = "Банк";
    };
    // The IBAN check moves the first four characters to the end, turns letters into numbers (A is
    // 10, T is 29) and wants a remainder of 1 modulo 97. AT611904300234573201 gives 1; with 62 for
    // 61 the number grows by one, gives 2 and is refused. A value that starts with digits, as the
    // last one does, is taken as a plain account number.
    const Case cases[] = {
        {3, "04452522", "40817810938160012345", "", "", "Введите корректный БИК!"},
        {3, "044525225", "4081781093816001234", "", "", "Введите корректный номер счета!"},
        {3, "", "", "RZBAATWW", "AT61", "Введите корректный БИК!"},
        {3, "044525225", "40817810938160012345", "", "", ""},
        {3, "БИК БИК БИК", "x234567890123456789012345", "", "", ""}, // only lengths are checked
        {1, "", "", "RZB", "AT611904300234573201", "Введите корректный SWIFT!"},
        {1, "", "", "RZBA", "AT6", "Введите корректный номер счета!"},
        {2, "044525225", "40817810938160012345", "", "", "Введите корректный SWIFT!"},
        {2, "", "", "RZBA", "1234", ""}, // an account number of four characters
        // The bank name comes first, whatever else is missing.
        {1, "", "", "", "", "Введите название банка!", ""},
        {1, "", "", "RZBAATWW", "AT611904300234573201", "Введите название банка!", "   "},
        {3, "044525225", "40817810938160012345", "", "", "Введите название банка!", ""},
        // An IBAN is held to its check digits (ISO 13616, mod 97).
        {1, "", "", "RZBAATWW", "AT621904300234573201", "Введите корректный номер счета!"},
        {2, "", "", "COBADEFFXXX", "DE89370400440532013001", "Введите корректный номер счета!"},
        {2, "", "", "RZBA", "AT61", "Введите корректный номер счета!"}, // too short for an IBAN
        {1, "", "", "RZBAATWW", "AT611904300234573201", ""},
        {2, "", "", "COBADEFFXXX", "de89 3704 0044 0532 0130 00", ""}, // groups and case do not matter
        {1, "", "", "CHASUS33", "021000021123456789", ""}, // no IBAN: an account number
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.currency) + " " + c.bik + " " + c.acc + " " + c.swift + " " + c.iban
            + " «" + c.bank + "»");
        dialogs = ScriptedDialogs();
        openPage(c.currency);
        type(c.bik, c.acc, c.swift, c.iban, c.bank);
        // The transport keeps the posts of earlier cases, so only the growth counts. A case that
        // passes the checks is answered with an error, which keeps the page open and lets the same
        // page checks serve both outcomes.
        const auto before = transport->posted().size();
        if (!*c.message)
            transport->answer(QStringLiteral("<r><error>later</error></r>"));
        f().addNewBankAccClick();
        EXPECT_EQ(dialogs.messages, *c.message ? lines({c.message}) : lines({"later"}));
        EXPECT_EQ(transport->posted().size() - before, *c.message ? 0 : 1);
        EXPECT_TRUE(f().winTab->isActive(f().bankAccTab)) << "the page stays with its input";
        EXPECT_EQ(f().BIC_RF->text(), u8(c.bik));
    }
}

TEST_F(BankAccountTest, LinesOfARoubleAndADollarAccount)
{
    openPage(3);
    type("044525225", "40817810938160012345", "", "");
    transport->answer(QStringLiteral("<r><error>x</error></r>"));
    f().addNewBankAccClick();
    EXPECT_EQ(transport->lastPosted(),
        lines({"mob=4", "comm=18", "cookie=K", "order=15", "bank_name=Банк", "ru_bank_bik=044525225",
            "acc_num_inside=40817810938160012345", "swift=", "acc_iban=", "acc_currency=3",
            "beneficiaryName=Иванов Сергей Петрович"}));

    f().noNewBankAccClick();
    f().Cancel_in_out_BTClick();
    openPage(1);
    // Only the foreign details are typed now. The BIK and account number of the rouble account are
    // still in their fields, which is why they turn up again in the dollar post, while the
    // beneficiary name changes with the currency.
    f().SWIFT_INO->setText(QStringLiteral("RZBAATWW"));
    f().ACC_INO->setText(QStringLiteral("AT611904300234573201"));
    transport->answer(QStringLiteral("<r><error>x</error></r>"));
    f().addNewBankAccClick();
    EXPECT_EQ(transport->lastPosted(),
        lines({"mob=4", "comm=18", "cookie=K", "order=15", "bank_name=Банк", "ru_bank_bik=044525225",
            "acc_num_inside=40817810938160012345", "swift=RZBAATWW", "acc_iban=AT611904300234573201",
            "acc_currency=1", "beneficiaryName=Ivanov Sergey"}))
        << "the hidden group's details go too";
}

TEST_F(BankAccountTest, DoneAsksForTheListAndSlidesBackAfterTheMessage)
{
    // Accounts 901 and 902 are known before the add. The list later returns 901, 907, 902, with
    // the new account in the middle, so selecting the first or the last entry would not pass: 907
    // has to be found as the one not known before.
    f().allBankAcc->addItem({.text = u8("40817810938160012345 (Сбербанк)"), .tag = 901, .tagFloat = 3});
    f().allBankAcc->addItem({.text = u8("40817810100001234567 (Тинькофф)"), .tag = 902, .tagFloat = 3});
    openPage(3);
    type("044525225", "40817810938160012345", "", "");
    bool pageWhileMessage = false;
    int intervalWhileMessage = 0;
    // Records the state while the message is still up: the page has not slid back yet, but the
    // timer is already down to 10 ms, so the next poll does not depend on the message being closed
    // first.
    dialogs.duringMessage = [&] {
        pageWhileMessage = f().winTab->isActive(f().bankAccTab);
        intervalWhileMessage = f().Timer1->interval();
    };
    transport->answer(u8("<r><done>Счёт добавлен</done></r>"));
    f().addNewBankAccClick();
    EXPECT_EQ(dialogs.messages, lines({"Счёт добавлен"}));
    EXPECT_TRUE(pageWhileMessage);
    EXPECT_EQ(intervalWhileMessage, 10);
    EXPECT_EQ(f().Timer1->interval(), 10);
    EXPECT_TRUE(f().allBankAcc->tagString().isEmpty()) << "the list comes whole with the next poll";
    EXPECT_TRUE(f().winTab->isActive(f().in_out_Tab));
    EXPECT_TRUE(f().winTab->isVisible());
    EXPECT_EQ(f().BIC_RF->text(), QStringLiteral("044525225")) << "the details stay typed";

    // The list comes back with the new account among the known ones: it is the one selected.
    handOver(1,
        reply(u8(
            "<bankAcc acc_id='901' acc_currency='3' acc_num_inside='40817810938160012345'>Сбербанк</bankAcc>"
            "<bankAcc acc_id='907' acc_currency='3' acc_num_inside='40817810938160099999'>Банк</bankAcc>"
            "<bankAcc acc_id='902' acc_currency='3' acc_num_inside='40817810100001234567'>Тинькофф</bankAcc>"
            "<bankAccCheckSum>b2</bankAccCheckSum>")));
    EXPECT_EQ(f().bankAccCB->count(), 3);
    EXPECT_EQ(f().bankAccCB->selectedText(), u8("40817810938160099999 (Банк)"));
}

// Walks through the ways an add can fail. Replies of no or one character put the failure text in
// the memo and show no message; a lost connection shows the message and leaves the memo empty;
// unusable XML shows the failure text and keeps the raw reply in the memo; a server error shows
// its own text and keeps the reply as well.
TEST_F(BankAccountTest, ReplyLadder)
{
    struct Case
    {
        const char *what;
        bool fails;
        const char *reply;
        QStringList messages; // oneFailureText for a failure
        QStringList memo; // the same
    };
    const Case cases[] = {
        {"one character", false, "x", {}, oneFailureText},
        {"empty", false, "", {}, oneFailureText},
        {"connection", true, "", oneFailureText, {}},
        {"no XML", false, "<html", oneFailureText, {QStringLiteral("<html")}},
        {"no children", false, "<r/>", oneFailureText, {QStringLiteral("<r/>")}},
        {"error", false, "<r><error>Этот счёт уже добавлен.</error></r>", lines({"Этот счёт уже добавлен."}),
            lines({"<r><error>Этот счёт уже добавлен.</error></r>"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        // Emptied for each case, so the memo lines compared below come from this reply alone.
        f().Memo1->setText(QString());
        f().debugTab->hide(); // the memo is written all the same
        openPage(3);
        type("044525225", "40817810938160012345", "", "");
        if (c.fails)
            transport->fail();
        else
            transport->answer(u8(c.reply));
        f().addNewBankAccClick();
        expectTexts(dialogs.messages, c.messages);
        expectTexts(f().Memo1->text().split(u'\n', Qt::SkipEmptyParts), c.memo);
        EXPECT_TRUE(f().winTab->isActive(f().bankAccTab));
        // With the checksum and the interval untouched, a failed add neither asks for the whole
        // list again nor hurries the next poll.
        EXPECT_EQ(f().allBankAcc->tagString(), QStringLiteral("bank-sum"));
        EXPECT_EQ(f().Timer1->interval(), 45000);
    }
}
