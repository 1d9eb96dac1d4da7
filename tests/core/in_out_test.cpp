/*
 * Drives the deposit and withdrawal window through its click and change handlers, then checks what
 * it shows, which lines reach the scripted transport, which dialogs appear and which pages open.
 * SetUp signs in and fills the reference lists; openWith opens the window and picks a way of
 * payment; the test then sets amount and details, scripts the reply and the answer to the
 * question, and presses the send button. The reply has to be scripted before the press, because
 * the results are checked right after it without a wait. Table rows share one form, so the loops
 * reset the dialogs, fields or pages their checks depend on.
 */
#include "net/poll_timer.h"
#include "ops/in_out.h"
#include "support.h"

using namespace merko;
using namespace merko::test;

// The deposit and withdrawal window: its openers, the fields of each way of payment, the
// checks and form lines of the request, the payment pages and the amount's tidy form.

class InOutTest : public FormTest
{
protected:
    using FormTest::FormTest;

    void SetUp() override
    {
        FormTest::SetUp();
        createSignedIn();
        // This pair, "1" and "0", is one that lets a withdrawal open without the profile question.
        // With "0" and "0" outBTClick would ask first and openWith could not open the window for a
        // withdrawal.
        f().cust_status->setText(QStringLiteral("1"));
        f().compStatus->setText(QStringLiteral("0"));
        // The reference lists as the refresh fills them: ways of both groups, accounts of
        // every currency, saved cards and wallets.
        for (const auto &[name, type, group] : std::initializer_list<std::tuple<const char *, int, float>> {
                 {"Банковский перевод", 1, 1}, {"На банковский счёт", 20, 2}, {"Карта онлайн", 2, 1},
                 {"Карта эскроу-агента", 3, 1}, {"На карту", 22, 2}, {"WebMoney", 4, 1}, {"ЮMoney", 5, 1},
                 {"QIWI", 6, 1}, {"На WebMoney", 23, 2}, {"На ЮMoney", 24, 2}, {"На QIWI", 25, 2}})
            f().pmtTypeCombo->addItem({.text = u8(name), .tag = type, .tagFloat = group});
        // The third number ends up in tagFloat and is what the openers filter by: currency 3
        // leaves two accounts, currency 1 leaves one. The order counts too, since 902 must come
        // out as the second rouble account, at index 1.
        for (const auto &[text, id, currency] : std::initializer_list<std::tuple<const char *, int, float>> {
                 {"40817810938160012345 (Сбербанк)", 901, 3}, {"AT611904300234573201", 903, 1},
                 {"40817810100001234567 (Тинькофф)", 902, 3}})
            f().allBankAcc->addItem({.text = u8(text), .tag = id, .tagFloat = currency});
        // One saved card and one saved wallet are enough: the change handler picks index 0, and
        // these texts then turn up in the cardNumSel, wmPurseSelOut and purseNumSel lines.
        f().cardsSel->addItem({.text = QStringLiteral("4276 **** **** 1234"), .tag = 3});
        f().allPurses->addItem({.text = QStringLiteral("410011234567890"), .tag = 3});
        f().session.escrowCardRUR = QStringLiteral("4276 3800 1234 5678");
        f().session.escrowCardRUR_2 = QStringLiteral("5536 9137 8765 4321");
        f().session.wmPurseUSD = QStringLiteral("Z418");
        f().session.wmPurseEUR = QStringLiteral("E302");
        f().session.wmPurseRUR = QStringLiteral("R720");
        // A long interval, so that the drop to 50 after an accepted request can be told from the
        // regular poll.
        f().Timer1->setInterval(45000);
    }

    // Opens the window from an account with that balance, as its row carries it, and picks the
    // way of payment with that number.
    void openWith(bool deposit, int type, int currency = 3, const char *available = "1000.50")
    {
        // The balance goes in twice, as a float and as its text. The text matters for the exact
        // comparison: "20 000 000" has spaces, so toFloat gives 0 for it, and a float would also
        // round large sums.
        const QString text = u8(available);
        if (deposit)
            f().inBTClick(currency, text.toFloat(), QStringLiteral("RUR"), text);
        else
            f().outBTClick(currency, text.toFloat(), QStringLiteral("RUR"), text);
        // ASSERT here returns from this helper, not from the test that called it, so a missing way
        // still lets the caller run on. The change handler is then called by hand, as a user's
        // choice in the picker would do.
        ASSERT_TRUE(f().in_out_typeCB->selectByTag(type)) << type;
        f().in_out_typeCBChange();
    }

    QStringList shownDetails() const
    {
        // Names come out in the order of the list below, not in the order they stand on the form,
        // so an expected list has to follow it: pickers before their edits, escrow fields after
        // them.
        QStringList shown;
        // The pickers are cast because a braced list in a range-for needs one element type, here
        // Control *.
        for (Control *c :
            {static_cast<Control *>(f().bankAccCB), f().Button12, static_cast<Control *>(f().cardsSel),
                f().cardNum, static_cast<Control *>(f().purseSel), f().purse, f().escrowCardEdit, f().Button1,
                f().escrowCardEdit_2, f().Button18, f().escrowWMpurse, f().Button2})
            if (c->isVisible())
                shown << c->objectName();
        return shown;
    }
    TForm1 &f() const { return *form; }
    // Both halves are needed: opening the window hides the main pages, and closing it has to bring
    // them back.
    bool windowOpen() const { return f().winTab->isVisible() && !f().mainTab->isVisible(); }
};

// Both openers run on the same form, the second after a cancel, so lists that were appended to
// rather than refilled would show up in the second half.
TEST_F(InOutTest, OpenersFillTheWindowForTheirDirection)
{
    f().inBTClick(3, 1000.50f, QStringLiteral("RUR"), QStringLiteral("1000.50"));
    EXPECT_TRUE(windowOpen());
    EXPECT_TRUE(f().winTab->isActive(f().in_out_Tab));
    EXPECT_EQ(f().in_out_header->text(), u8("ПОПОЛНЕНИЕ (RUR)"));
    // The send button carries the request's context: tag is the currency, tagFloat and tagCents
    // the balance, tagString "1" for a deposit or "2" for a withdrawal.
    EXPECT_EQ(f().Go_in_out_BT->tag(), 3);
    EXPECT_EQ(f().Go_in_out_BT->tagFloat(), 1000.50f);
    // 1000.50 is 100050 hundredths, an integer that comparisons can use without rounding.
    EXPECT_EQ(f().Go_in_out_BT->tagCents(), Cents(100050)) << "the exact balance beside it";
    EXPECT_EQ(f().Go_in_out_BT->tagString(), QStringLiteral("1"));
    QList<int> ways;
    for (const ComboItem &i : f().in_out_typeCB->items())
        ways << i.tag;
    // These are the entries of group 1 in the order of the reference list; the group 2 entries
    // mixed in between are left out.
    EXPECT_EQ(ways, (QList<int> {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(f().in_out_typeCB->itemIndex(), 0);
    EXPECT_EQ(f().in_out_typeCB->selectedText(), u8("Банковский перевод"));
    EXPECT_EQ(shownDetails(), lines({"bankAccCB", "Button12"})) << "the first way's fields";
    ASSERT_EQ(f().bankAccCB->count(), 2) << "the roubles accounts only";
    EXPECT_EQ(f().bankAccCB->item(1).text, u8("40817810100001234567 (Тинькофф)"));
    EXPECT_EQ(f().bankAccCB->item(1).tag, 902);
    EXPECT_EQ(f().bankAccCB->item(1).tagFloat, 3.0f);
    EXPECT_EQ(f().bankAccCB->itemIndex(), 0);

    f().Cancel_in_out_BTClick();
    EXPECT_FALSE(f().winTab->isVisible());
    EXPECT_TRUE(f().mainTab->isVisible());

    f().outBTClick(1, 250.0f, QStringLiteral("USD"), QStringLiteral("250"));
    EXPECT_TRUE(windowOpen());
    EXPECT_EQ(f().in_out_header->text(), u8("ВЫВОД (USD)"));
    EXPECT_EQ(f().Go_in_out_BT->tagString(), QStringLiteral("2"));
    ways.clear();
    for (const ComboItem &i : f().in_out_typeCB->items())
        ways << i.tag;
    // The numbers of the deposit ways must be gone, and the account list below has to shrink from
    // two roubles accounts to the single one of currency 1.
    EXPECT_EQ(ways, (QList<int> {20, 22, 23, 24, 25}));
    ASSERT_EQ(f().bankAccCB->count(), 1);
    EXPECT_EQ(f().bankAccCB->item(0).tag, 903);
    // The opener also brings the caption up to date for its first way, 20, with no call of the
    // change handler from the test.
    EXPECT_EQ(f().Go_in_out_BT->text(), u8("Подать заявку"));
    EXPECT_TRUE(transport->posted().isEmpty());
}

// The question comes when cust_status is "0" and compStatus is "0" or "10". A compStatus of "11",
// or a cust_status of "1", opens the window directly.
TEST_F(InOutTest, WithdrawalAsksForTheProfileFirst)
{
    struct Case
    {
        const char *custStatus, *compStatus;
        bool asks;
        bool answer;
    };
    const Case cases[] = {
        {"0", "10", true, true},
        {"0", "10", true, false},
        {"0", "0", true, true},
        {"0", "11", false, false},
        {"1", "0", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.custStatus) + "/" + c.compStatus + (c.answer ? " Yes" : " No"));
        // Fresh dialogs for each row, so the questions list holds just what this row asked.
        dialogs = ScriptedDialogs();
        dialogs.answers = {c.answer};
        // A row that opened the window leaves it open; cancelling puts the main pages back before
        // the next try.
        f().Cancel_in_out_BTClick();
        // Starts on pages other than the profile, so that landing there can come from a Yes, and
        // staying away from it shows what a No does.
        f().mainTab->setPage(f().TabItem3);
        f().TabControl5->last();
        // Checks the starting point itself: were the last page the profile, the rows answered No
        // would fail for the wrong reason.
        ASSERT_FALSE(f().TabControl5->isActive(f().profileTab));
        f().cust_status->setText(u8(c.custStatus));
        f().compStatus->setText(u8(c.compStatus));
        f().outBTClick(3, 100.0f, QStringLiteral("RUR"), QStringLiteral("100"));
        if (!c.asks) {
            EXPECT_TRUE(dialogs.questions.isEmpty());
            EXPECT_TRUE(windowOpen());
            continue;
        }
        EXPECT_EQ(dialogs.questions,
            lines(
                {"Для вывода со счета вам необходимо заполнить данные личного профиля с указанием налогового "
                 "номера (ИНН) и загрузить фотокопию паспорта. Перейти к профилю?"}));
        // Neither answer opens the window. Yes leads to the profile, after which the user has to
        // start the withdrawal again; No leaves the pages as they were.
        EXPECT_FALSE(f().winTab->isVisible());
        EXPECT_EQ(f().mainTab->isActive(f().TabItem7), c.answer);
        EXPECT_EQ(f().TabControl5->isActive(f().profileTab), c.answer);
    }
}

TEST_F(InOutTest, FieldsAndCaptionByWayOfPayment)
{
    struct Case
    {
        int type;
        const char *caption; // "" : the caption stays as it was
        std::initializer_list<const char *> shown;
    };
    // The rows include numbers with no fields of their own. 0, 7 and 19 leave the caption alone,
    // whereas 21 and 26 still get the withdrawal caption, as do 20 and 22 to 25.
    const Case cases[] = {
        {1, "Уведомить", {"bankAccCB", "Button12"}},
        {2, "Выполнить", {}},
        {3, "Уведомить",
            {"cardsSel", "cardNum", "escrowCardEdit", "Button1", "escrowCardEdit_2", "Button18"}},
        {4, "Уведомить", {"purseSel", "purse", "escrowWMpurse", "Button2"}},
        {5, "Выполнить", {"purseSel", "purse"}},
        {6, "Выполнить", {"purseSel", "purse"}},
        {7, "", {}},
        {0, "", {}},
        {19, "", {}},
        {20, "Подать заявку", {"bankAccCB", "Button12"}},
        {21, "Подать заявку", {}},
        {22, "Подать заявку", {"cardsSel", "cardNum"}},
        {23, "Подать заявку", {"purseSel", "purse"}},
        {24, "Подать заявку", {"purseSel", "purse"}},
        {25, "Подать заявку", {"purseSel", "purse"}},
        {26, "Подать заявку", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // The picker is rebuilt with a single item, so a number that the reference lists do not
        // hold can be tried as well.
        f().in_out_typeCB->clear();
        f().in_out_typeCB->addItem({.text = QStringLiteral("way"), .tag = c.type});
        f().in_out_typeCB->setItemIndex(0);
        // With nothing chosen beforehand, an index of 0 after the call is the handler's own choice
        // and not a leftover from the previous row.
        f().cardsSel->setItemIndex(-1);
        f().purseSel->setItemIndex(-1);
        // A marker text: if it survives the call, the handler did not touch the caption.
        f().Go_in_out_BT->setText(QStringLiteral("before"));
        f().in_out_typeCBChange();
        EXPECT_EQ(f().Go_in_out_BT->text(), *c.caption ? u8(c.caption) : QStringLiteral("before"));
        QStringList shown;
        for (const char *s : c.shown)
            shown << u8(s);
        EXPECT_EQ(shownDetails(), shown);
        // The choice is checked just for a visible picker; the table says nothing about the index
        // of a hidden one.
        if (f().cardsSel->isVisible()) {
            EXPECT_EQ(f().cardsSel->itemIndex(), 0) << "first saved card chosen";
        }
        if (f().purseSel->isVisible()) {
            EXPECT_EQ(f().purseSel->itemIndex(), 0) << "first saved wallet chosen";
        }
    }

    // No way chosen at all: nothing shown, the caption kept.
    f().in_out_typeCB->clear();
    f().Go_in_out_BT->setText(QStringLiteral("before"));
    f().in_out_typeCBChange();
    EXPECT_EQ(shownDetails(), QStringList());
    EXPECT_EQ(f().Go_in_out_BT->text(), QStringLiteral("before"));
}

// The escrow texts come from the session values set in SetUp: two card numbers for way 3, and one
// wallet picked by currency for way 4.
TEST_F(InOutTest, EscrowDetailsFollowTheWayAndTheCurrency)
{
    openWith(true, 3);
    EXPECT_EQ(f().escrowCardEdit->text(), QStringLiteral("4276 3800 1234 5678"));
    EXPECT_EQ(f().escrowCardEdit_2->text(), QStringLiteral("5536 9137 8765 4321"));
    // The order of these rows matters. Currency 7 has no wallet, so it shows "R720" because the
    // row for currency 3 wrote it just before; moved to the front, it would find another text.
    for (const auto &[currency, purse] : {std::pair {1, "Z418"}, {2, "E302"}, {3, "R720"}, {7, "R720"}}) {
        SCOPED_TRACE(currency);
        openWith(true, 4, currency);
        EXPECT_EQ(f().escrowWMpurse->text(), u8(purse)) << "an unknown currency leaves the text";
    }
}

TEST_F(InOutTest, EveryStopMessageSendsNothingAndKeepsTheWindow)
{
    struct Case
    {
        const char *what;
        bool deposit;
        int type;
        const char *sum;
        std::function<void(TForm1 &)> setup;
        const char *message;
    };
    // These run after openWith, since opening chooses the first entry again and would undo an
    // earlier -1.
    const auto noBank = [](TForm1 &form) { form.bankAccCB->setItemIndex(-1); };
    const auto noCard = [](TForm1 &form) { form.cardsSel->setItemIndex(-1); };
    const auto noPurse = [](TForm1 &form) { form.purseSel->setItemIndex(-1); };
    const auto none = [](TForm1 &) {};
    // The table also fixes the order of checks: 5000 with no account reports the balance, so the
    // amount is judged before the account. 1000.51 is one hundredth over the default 1000.50. NaN
    // needs its own stop, because it compares false with any balance and a plain "greater than"
    // would let it pass. Two blanks count as an incorrect amount, not as a missing one.
    const Case cases[] = {
        {"no amount", true, 1, "", none, "Укажите сумму заявки!"},
        {"no amount, withdrawal", false, 20, "", none, "Укажите сумму заявки!"},
        {"deposit without account", true, 1, "500", noBank,
            "Банковский счет - источник пополнения не выбран!"},
        {"deposit without card", true, 3, "500", noCard, "Номер карты - источника пополнения не выбран!"},
        {"WebMoney without wallet", true, 4, "500", noPurse, "Кошелёк - источник пополнения не выбран!"},
        {"Yandex without wallet", true, 5, "500", noPurse, "Кошелёк - источник пополнения не выбран!"},
        {"QIWI without wallet", true, 6, "500", noPurse, "Кошелёк - источник пополнения не выбран!"},
        {"over the balance", false, 20, "1000.51", none, "Сумма превышает остаток по счету!"},
        {"over the balance before the account", false, 20, "5000", noBank,
            "Сумма превышает остаток по счету!"},
        {"withdrawal not a number", false, 20, "12abc", none, "Укажите корректную сумму вывода!"},
        {"withdrawal of blanks", false, 20, "  ", none, "Укажите корректную сумму вывода!"},
        {"withdrawal of NaN", false, 20, "nan", none, "Укажите корректную сумму вывода!"},
        {"withdrawal of infinity", false, 20, "inf", none, "Укажите корректную сумму вывода!"},
        {"withdrawal without account", false, 20, "500", noBank, "Банковский счет для вывода не выбран!"},
        {"withdrawal without card", false, 22, "500", noCard, "Номер карты для вывода не выбран!"},
        {"WebMoney withdrawal without wallet", false, 23, "500", noPurse, "Кошелёк для вывода не выбран!"},
        {"Yandex withdrawal without wallet", false, 24, "500", noPurse, "Кошелёк для вывода не выбран!"},
        {"QIWI withdrawal without wallet", false, 25, "500", noPurse, "Кошелёк для вывода не выбран!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        openWith(c.deposit, c.type);
        f().in_out_sum->setText(u8(c.sum));
        // The amount goes in before the setup, and both after opening, so the window is in its
        // final state when the button is pressed.
        c.setup(f());
        f().Go_in_out_BTClick();
        EXPECT_EQ(dialogs.messages, lines({c.message}));
        EXPECT_TRUE(windowOpen());
        // A stop must leave the button enabled, or the user could not correct the input and try
        // again.
        EXPECT_TRUE(f().Go_in_out_BT->isEnabled());
        EXPECT_EQ(f().in_out_sum->text(), u8(c.sum)) << "the input stays";
    }
    // Checked once after the loop, for the transport and the platform keep what all rows did: one
    // row that sent something is enough to fail here.
    EXPECT_TRUE(transport->posted().isEmpty());
    EXPECT_TRUE(platform.opened.isEmpty());
}

// Compares the whole posted list, so a missing, extra or misplaced line fails. The edit's line
// goes out even when empty; the picker's line goes out just when an entry is chosen.
TEST_F(InOutTest, SentLinesByWayOfPayment)
{
    struct Case
    {
        const char *what;
        bool deposit;
        int type;
        std::function<void(TForm1 &)> setup;
        std::initializer_list<const char *> lines; // after the head and type, sum, curr
    };
    const auto none = [](TForm1 &) {};
    // Clearing the picker is what removes the cardNumSel line; the typed number alone would go out
    // next to the saved one, as bothPurses shows for wallets.
    const auto typedCard = [](TForm1 &form) {
        form.cardsSel->setItemIndex(-1);
        form.cardNum->setText(QStringLiteral("2202200012345678"));
    };
    const auto typedPurse = [](TForm1 &form) {
        form.purseSel->setItemIndex(-1);
        form.purse->setText(QStringLiteral("Z111"));
    };
    const auto bothPurses = [](TForm1 &form) { form.purse->setText(QStringLiteral("Z111")); };
    const auto secondAccount = [](TForm1 &form) { form.bankAccCB->setItemIndex(1); };
    // A number typed for another way first: it belongs to that way and does not go out here.
    const auto typedFor = [](int other, Control *TForm1::*edit, const char *number) {
        // Captured by value, because the returned function runs after the arguments of typedFor
        // are gone.
        return [=](TForm1 &form) {
            // Remembers the way the row opened with, so the detour through the other one ends
            // where it began.
            const int way = InOut::paymentType(form);
            form.in_out_typeCB->selectByTag(other);
            form.in_out_typeCBChange();
            (form.*edit)->setText(QString::fromUtf8(number));
            form.in_out_typeCB->selectByTag(way);
            form.in_out_typeCBChange();
        };
    };
    // The handler runs but the way stays the same, so the typed wallet must survive; it is a
    // change of way that drops a typed number.
    const auto sameWayAgain = [](TForm1 &form) {
        form.purse->setText(QStringLiteral("Z111"));
        form.in_out_typeCBChange(); // the picker's item chosen again
    };
    // A card typed for this way, then another way chosen and this one again.
    const auto cardAwayAndBack = [](TForm1 &form) {
        // On the way back the typed number is gone and the first saved card is chosen again, hence
        // "cardNum=" together with the saved number in the expected lines.
        form.cardsSel->setItemIndex(-1);
        form.cardNum->setText(QStringLiteral("2202200012345678"));
        form.in_out_typeCB->selectByTag(2);
        form.in_out_typeCBChange();
        form.in_out_typeCB->selectByTag(3);
        form.in_out_typeCBChange();
    };
    // A deposit sends order=2 and a withdrawal order=3. The wmFormatSel line belongs to way 4
    // alone; way 23 sends the same wallet lines without it.
    const Case cases[] = {
        {"bank transfer in", true, 1, secondAccount, {"order=2", "bankAccTrans=902"}},
        {"partner", true, 2, none, {"order=2"}},
        {"saved card, no typed number", true, 3, none,
            {"order=2", "cardNum=", "cardNumSel=4276 **** **** 1234"}},
        {"typed card only", true, 3, typedCard, {"order=2", "cardNum=2202200012345678"}},
        {"WebMoney saved", true, 4, none,
            {"order=2", "wmPurseInputOut=", "wmPurseSelOut=410011234567890", "wmFormatSel=2"}},
        {"WebMoney typed", true, 4, typedPurse, {"order=2", "wmPurseInputOut=Z111", "wmFormatSel=2"}},
        {"Yandex both", true, 5, bothPurses, {"order=2", "purseNum=Z111", "purseNumSel=410011234567890"}},
        {"QIWI typed", true, 6, typedPurse, {"order=2", "purseNum=Z111"}},
        {"bank transfer out", false, 20, none, {"order=3", "bankAccTrans=901"}},
        {"card out", false, 22, typedCard, {"order=3", "cardNum=2202200012345678"}},
        {"WebMoney out has no format line", false, 23, none,
            {"order=3", "wmPurseInputOut=", "wmPurseSelOut=410011234567890"}},
        {"Yandex out", false, 24, typedPurse, {"order=3", "purseNum=Z111"}},
        {"QIWI out", false, 25, none, {"order=3", "purseNum=", "purseNumSel=410011234567890"}},
        {"QIWI after a wallet typed for ЮMoney", true, 6, typedFor(5, &TForm1::purse, "hello"),
            {"order=2", "purseNum=", "purseNumSel=410011234567890"}},
        {"the same way chosen again keeps its wallet", true, 5, sameWayAgain,
            {"order=2", "purseNum=Z111", "purseNumSel=410011234567890"}},
        {"card typed, another way, the card way again", true, 3, cardAwayAndBack,
            {"order=2", "cardNum=", "cardNumSel=4276 **** **** 1234"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Numbers typed in the row before are wiped, so they cannot pass for this row's.
        f().cardNum->setText(QString());
        f().purse->setText(QString());
        openWith(c.deposit, c.type);
        f().in_out_sum->setText(QStringLiteral("500"));
        c.setup(f());
        // An error reply is enough here: the request has been recorded by then, and no window
        // closes or page opens.
        transport->answer(QStringLiteral("<r><error>no</error></r>"));
        dialogs.answers = {true}; // the question is answered Yes
        f().Go_in_out_BTClick();
        QStringList expected = lines({"mob=4", "cookie=K", "comm=18"});
        // After the three head lines at 0 to 2 come type at 3, sum at 4 and curr at 5. Other tests
        // read the sum with at(4), so a new line before it would break them.
        expected << QStringLiteral("type=%1").arg(c.type) << QStringLiteral("sum=500")
                 << QStringLiteral("curr=3");
        for (const char *l : c.lines)
            expected << u8(l);
        EXPECT_EQ(transport->lastPosted(), expected);
    }
}

// With no way to choose, the picker is empty and no detail fields show, yet the request still goes
// out with type=0 and without detail lines.
TEST_F(InOutTest, NoWaysOfPaymentSendTypeZero)
{
    f().pmtTypeCombo->clear();
    // The balance is 0 while 100 is asked for: a deposit is not held against the balance.
    f().inBTClick(3, 0.0f, QStringLiteral("RUR"), QStringLiteral("0"));
    EXPECT_EQ(f().in_out_typeCB->count(), 0);
    EXPECT_EQ(shownDetails(), QStringList());
    f().in_out_sum->setText(QStringLiteral("100"));
    transport->answer(QStringLiteral("<r><error>no</error></r>"));
    dialogs.answers = {true}; // the question is answered Yes
    f().Go_in_out_BTClick();
    EXPECT_EQ(transport->lastPosted(),
        lines({"mob=4", "cookie=K", "comm=18", "type=0", "sum=100", "curr=3", "order=2"}));
}

TEST_F(InOutTest, WithdrawalComparesWithTheExactBalance)
{
    struct Case
    {
        const char *available;
        const char *sum;
        bool sent;
    };
    // Rows where single precision would decide wrongly. 1000.30 as a float is about 1000.29999,
    // less than the amount typed. Near 1182000 floats lie 0.125 apart, so .56 rounds to .50 and
    // would look covered. Above 16777216 they lie 2 apart, so 20000001 becomes 20000000.
    const Case cases[] = {
        {"1000.50", "1000.50", true},
        {"1000.50", "1000.51", false},
        {"1000.50", "1 000,50", true},
        {"1000.30", "1000.30", true}, // no exact binary form: still the whole balance
        {"1000.30", "1000.31", false},
        {"0", "0", true}, // the service judges a zero amount
        {"1 182 000,50", "1182000.56", false},
        {"20 000 000", "20000001", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.available) + " " + c.sum);
        dialogs = ScriptedDialogs();
        // The transport keeps the posts of earlier rows, so the row is judged by the increase.
        const auto before = transport->posted().size();
        openWith(false, 20, 3, c.available);
        f().in_out_sum->setText(u8(c.sum));
        // A reply is scripted just for the rows that send, so that none is left over for a later
        // one.
        if (c.sent)
            transport->answer(QStringLiteral("<r><error>no</error></r>"));
        dialogs.answers = {true}; // the question is answered Yes
        f().Go_in_out_BTClick();
        EXPECT_EQ(transport->posted().size() - before, c.sent ? 1 : 0);
        // "no" is the text of the scripted error, so seeing it proves that the request went out
        // and its reply was read.
        EXPECT_EQ(dialogs.messages, c.sent ? lines({"no"}) : lines({"Сумма превышает остаток по счету!"}));
    }
}

// After the service's "done" the balances are brought up to date at once (an early poll), not at
// the next regular one, so "Доступно" cannot be spent twice from a stale screen.
TEST_F(InOutTest, DoneClosesTheWindowShowsTheTextThenOpensThePage)
{
    // Values with characters that mean something in a link: the plus, ampersand, hash, space and
    // Cyrillic letters have to arrive escaped, as "a+b&c" becomes "a%2Bb%26c".
    f().compID->setText(QStringLiteral("77"));
    f().email->setText(QStringLiteral("a+b&c@mail.example"));
    f().custphoneEdit->setText(QStringLiteral("+7 900 #1"));
    f().fio->setText(u8("Иванов Иван & Co"));
    struct Case
    {
        int type;
        const char *link;
        bool deposit = true;
    };
    // The link of way 2 carries the amount as typed, "1 000,5" escaped to "1%20000%2C5", while the
    // posted line has the tidy 1000.5. An empty link means that no page may open.
    const Case cases[] = {
        {2,
            "https://pay.merko.example/deposit?com=1&compID=77&sum=1%20000%2C5&email=a%2Bb%26c%40mail.example"
            "&phone=%2B7%20900%20%231&fio=%D0%98%D0%B2%D0%B0%D0%BD%D0%BE%D0%B2%20%D0%98%D0%B2%D0%B0%D0%BD%20%"
            "26%20Co"},
        {4, "https://wallet.webmoney.example/logon"},
        {5, "https://money.yandex.example/to/410011234567890"},
        {6, "https://qiwi.example/n/MERKO"},
        {1, ""},
        {3, ""},
        {20, "", false},
        {22, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        dialogs = ScriptedDialogs();
        dialogs.answers = {true};
        platform.opened.clear();
        // The previous row left the interval at 50; without this the check at the end would pass
        // by itself.
        f().Timer1->setInterval(45000);
        openWith(c.deposit, c.type);
        f().in_out_sum->setText(QStringLiteral("1 000,5"));
        // What the user sees when the message comes: the window closed, the button not yet
        // free, the page not yet open.
        bool closedFirst = false, busyButton = false;
        // -1 cannot be a list size, so a 0 afterwards also proves that the message was shown and
        // the callback ran.
        qsizetype openedMeanwhile = -1;
        // The callback refers to locals of this row, so the new ScriptedDialogs at the top of the
        // loop has to replace it before another message can come.
        dialogs.duringMessage = [&] {
            closedFirst
                = !f().winTab->isVisible() && f().mainTab->isVisible() && f().in_out_sum->text().isEmpty();
            busyButton = !f().Go_in_out_BT->isEnabled();
            openedMeanwhile = platform.opened.size();
        };
        transport->answer(u8("<r><done>Заявка принята</done></r>"));
        f().Go_in_out_BTClick();
        EXPECT_EQ(dialogs.messages, lines({"Заявка принята"}));
        EXPECT_TRUE(closedFirst);
        EXPECT_TRUE(busyButton);
        EXPECT_EQ(openedMeanwhile, 0);
        EXPECT_EQ(platform.opened, *c.link ? lines({c.link}) : QStringList());
        EXPECT_TRUE(f().Go_in_out_BT->isEnabled());
        EXPECT_EQ(transport->lastPosted().at(4), QStringLiteral("sum=1000.5"));
        EXPECT_EQ(dialogs.questions.size(), 1);
        EXPECT_EQ(f().Timer1->interval(), 50) << "an early poll brings the balances up to date";
    }
}

// Whatever goes wrong, the window, the amount and the button stay ready for another try. Ways 4, 5
// and 6 open a page on success, so way 5 makes "opens nothing" a real check.
TEST_F(InOutTest, FailuresKeepTheWindowAndOpenNothing)
{
    struct Case
    {
        const char *what;
        std::function<void(ScriptedTransport &)> reply;
        bool debugShown;
        QStringList messages; // oneFailureText for a failure
        bool memo;
    };
    const auto answer = [](const char *text) {
        return [text](ScriptedTransport &t) { t.answer(QString::fromUtf8(text)); };
    };
    // An empty reply and a single character show the user nothing. Text that is no XML and a root
    // without children give a failure message, and the memo is written just while the debug page
    // is visible.
    const Case cases[] = {
        {"error", answer("<r><error>Отказ</error></r>"), false, lines({"Отказ"}), false},
        {"connection", [](ScriptedTransport &t) { t.fail(); }, false, oneFailureText, false},
        {"one character", answer("x"), true, {}, true},
        {"empty", answer(""), false, {}, false},
        {"no XML", answer("<html"), false, oneFailureText, false},
        {"no children", answer("<r/>"), true, oneFailureText, true},
        {"reply to the memo only with the debug page", answer("<r/>"), false, oneFailureText, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        // Emptied for each row, because the check below asks merely whether the memo holds
        // something.
        f().Memo1->setText(QString());
        f().debugTab->setVisible(c.debugShown);
        openWith(true, 5);
        f().in_out_sum->setText(QStringLiteral("500"));
        c.reply(*transport);
        dialogs.answers = {true}; // the question is answered Yes
        f().Go_in_out_BTClick();
        expectTexts(dialogs.messages, c.messages);
        EXPECT_TRUE(windowOpen());
        EXPECT_TRUE(f().Go_in_out_BT->isEnabled());
        EXPECT_EQ(f().in_out_sum->text(), QStringLiteral("500"));
        EXPECT_EQ(!f().Memo1->text().isEmpty(), c.memo);
        EXPECT_TRUE(platform.opened.isEmpty());
    }
}

TEST_F(InOutTest, LeavingTheButtonTidiesTheAmount)
{
    // The text is cleaned, not printed anew from a number: "12.30" keeps its last zero. What
    // cannot be read as one finite number, such as "1,2,3" or "nan", is emptied. Sign and balance
    // are not judged here, so "-5" stays.
    const std::pair<const char *, const char *> cases[] = {
        {"1 000,5", "1000.5"},
        {"12.30", "12.30"},
        {"0", "0"},
        {"-5", "-5"},
        {"- 5", "- 5"},
        {"abc", ""},
        {"", ""},
        {"1,2,3", ""},
        {"nan", ""},
        {"inf", ""},
    };
    for (const auto &[typed, after] : cases) {
        SCOPED_TRACE(typed);
        f().in_out_sum->setText(u8(typed));
        // Works on the amount field alone, so the window need not be open.
        f().Go_in_out_BTExit();
        EXPECT_EQ(f().in_out_sum->text(), u8(after));
    }
}

// Where the user's decimal separator is a comma, the amount goes with a comma.
class InOutCommaTest : public InOutTest
{
protected:
    // The locale passes through the constructor that InOutTest inherits from FormTest, so the form
    // is built with it from the start.
    InOutCommaTest() : InOutTest(QLocale(QLocale::German, QLocale::Germany)) { }
};

TEST_F(InOutCommaTest, AmountKeepsTheLocalSeparator)
{
    // Either separator typed comes out as the comma. "12abc" goes out as typed, since a deposit's
    // amount is not checked for being a number; the same text stops a withdrawal.
    const std::pair<const char *, const char *> cases[]
        = {{"1 000,5", "1000,5"}, {"1 000.5", "1000,5"}, {"12abc", "12abc"}};
    for (const auto &[typed, sent] : cases) {
        SCOPED_TRACE(typed);
        // Way 2 has no detail fields, so the amount is the only input that matters here.
        openWith(true, 2);
        f().in_out_sum->setText(u8(typed));
        transport->answer(QStringLiteral("<r><error>no</error></r>"));
        dialogs.answers = {true}; // the question is answered Yes
        f().Go_in_out_BTClick();
        EXPECT_EQ(transport->lastPosted().at(4), QStringLiteral("sum=") + u8(sent));
    }
    // Leaving the button follows the same locale: spaces go, and the point turns into a comma.
    f().in_out_sum->setText(QStringLiteral("1 000.5"));
    f().Go_in_out_BTExit();
    EXPECT_EQ(f().in_out_sum->text(), QStringLiteral("1000,5"));
}
