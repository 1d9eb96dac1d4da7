/*
 * Drives sign-in, registration and sign-out through the form's own click handlers, then checks the
 * commands the test transport recorded, the dialogs raised and the state of the controls. Tests
 * that need a server reply queue it with transport->answer before the click that uses it, in the
 * order the posts go out. Registration is the longest path: a refused PIN request leads to an
 * offer, the agreement page, a confirmation and a second PIN request. The sign-out tests work the
 * other way round: they first fill the controls with leftovers, run the reset, then check what is
 * cleared and what must stay.
 */
#include "session/sign_in.h"
#include "support.h"

using namespace merko;
using namespace merko::test;

// Starts each test from a window that has already run FormCreate, so the bodies only set the
// fields they are about. The base set-up has to come first because it makes the form that f()
// returns.
class SessionTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
    }
    // Enters a PIN through the keypad handlers rather than by setting the text, so the handlers
    // themselves are under test. Digits 1 to 9 sit on Button3 to Button11, that is, digit n on
    // button n + 2, while 0 is on Button14. Any other character matches no case and is skipped
    // without a failure.
    void typePin(const char *digits)
    {
        for (const char *d = digits; *d; ++d) {
            switch (*d) {
            case '1':
                f().Button3Click();
                break;
            case '2':
                f().Button4Click();
                break;
            case '3':
                f().Button5Click();
                break;
            case '4':
                f().Button6Click();
                break;
            case '5':
                f().Button7Click();
                break;
            case '6':
                f().Button8Click();
                break;
            case '7':
                f().Button9Click();
                break;
            case '8':
                f().Button10Click();
                break;
            case '9':
                f().Button11Click();
                break;
            case '0':
                f().Button14Click();
                break;
            }
        }
    }
};

// An empty address gets its own prompt; the other two are malformed in different ways, one without
// a dot and one without an @. The last check shows that all three are refused before anything is
// posted.
TEST_F(SessionTest, EmailChecksBeforeAskingForAPin)
{
    struct Case
    {
        const char *email, *message;
    } cases[] = {
        {"", "Введите свой Email для получения кода авторизации!"},
        {"ivan@merko", "Ошибочный Email!"},
        {"ivan.merko", "Ошибочный Email!"},
    };
    for (const Case &c : cases) {
        // The whole message list is compared below, so a message from the previous case would make
        // this one fail.
        dialogs.messages.clear();
        f().Edit_Email->setText(QString::fromUtf8(c.email));
        f().Get_Code_BTClick();
        EXPECT_EQ(dialogs.messages, QStringList {QString::fromUtf8(c.message)}) << c.email;
    }
    EXPECT_TRUE(transport->posted().isEmpty());
}

TEST_F(SessionTest, PinRequestShowsTheKeypad)
{
    f().Edit_Email->setText(QStringLiteral("a.b@c")); // both characters in any order pass
    transport->answer(QStringLiteral("<r><done>ПИН код отправлен на a.b@c</done></r>"));
    f().Get_Code_BTClick();
    // The lists are compared whole, so the order of the lines in the command counts as well as
    // their values.
    EXPECT_EQ(transport->lastPosted(),
        (QStringList {QStringLiteral("mob=4"), QStringLiteral("comm=25"), QStringLiteral("logEmail=a.b@c")}));
    EXPECT_TRUE(f().Edit_Auth_Code->isVisible());
    EXPECT_TRUE(f().GridPanelLayout2->isVisible());
    EXPECT_TRUE(f().leftMenu->isOpen());
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("ПИН код отправлен на a.b@c")});
}

// The marker is cut out only in its bracketed form. "Email не найден. (#noMail)" loses "(#noMail)"
// but keeps the space before it, and the question adds its own leading space, hence the two spaces
// in the expected text. A bare "#noMail" is left in the sentence as it came.
TEST_F(SessionTest, RegistrationOfferTexts)
{
    EXPECT_EQ(SignIn::registrationOffer(QStringLiteral("Email не найден. (#noMail)")),
        QStringLiteral("Email не найден.  Создать для Вас профиль инвестора?"));
    EXPECT_EQ(SignIn::registrationOffer(QStringLiteral("Нет такого #noMail")),
        QStringLiteral("Нет такого #noMail Создать для Вас профиль инвестора?"));
}

// No entry is put in dialogs.answers, which makes the offer count as declined. The flow then ends
// after the one post that brought the error, with the menu open for another try.
TEST_F(SessionTest, UnknownEmailDeclinedOfferStops)
{
    f().Edit_Email->setText(QStringLiteral("new@merko.example"));
    transport->answer(QStringLiteral("<r><error>Email не найден. (#noMail)</error></r>"));
    f().Get_Code_BTClick();
    EXPECT_EQ(dialogs.questions,
        QStringList {QStringLiteral("Email не найден.  Создать для Вас профиль инвестора?")});
    EXPECT_EQ(transport->posted().size(), 1);
    EXPECT_TRUE(f().leftMenu->isOpen());
}

// Follows a new investor from the refused PIN request to the keypad, four posts in all: the PIN
// request, the registration request, the signed agreement and a fresh PIN request.
TEST_F(SessionTest, RegistrationToAFreshPinRequest)
{
    f().Edit_Email->setText(QStringLiteral("new@merko.example"));
    // A leftover cookie, so that the session reset at the end of the registration has something
    // visible to clear.
    f().cookie->setText(QStringLiteral("stale"));
    transport->answer(QStringLiteral("<r><error>Email не найден. (#noMail)</error></r>"));
    transport->answer(QStringLiteral("<r><done>Код регистрации отправлен</done></r>"));
    dialogs.answers = {true};
    f().Get_Code_BTClick();
    // Accepting the offer repeats command 25 with the address under newLogEmail instead of
    // logEmail. That key is the only difference between the two requests.
    EXPECT_EQ(transport->lastPosted(),
        (QStringList {QStringLiteral("mob=4"), QStringLiteral("comm=25"),
            QStringLiteral("newLogEmail=new@merko.example")}));
    EXPECT_TRUE(f().winTab->isVisible());
    EXPECT_FALSE(f().mainTab->isVisible());
    EXPECT_EQ(f().winTab->activePage(), f().custAgrTab);

    // Three digits are too few: the page complains and the count of posts stays at 2, so the check
    // runs before the command is sent.
    f().code_r->setText(QStringLiteral("123"));
    f().signAgrBTClick();
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("Введите корректный ПИН код!"));
    EXPECT_EQ(transport->posted().size(), 2);

    // Two replies are queued for a single click, because a confirmed registration goes straight on
    // to ask for a sign-in PIN.
    f().code_r->setText(QStringLiteral("5555"));
    transport->answer(QStringLiteral("<r><done>Регистрация выполнена #newInvRegOK</done></r>"));
    transport->answer(QStringLiteral("<r><done>ПИН код отправлен</done></r>"));
    f().signAgrBTClick();
    const auto posted = transport->posted();
    // An assertion rather than an expectation, since the indexing below would run past the end of
    // a shorter list.
    ASSERT_EQ(posted.size(), 4);
    EXPECT_EQ(posted[2],
        (QStringList {QStringLiteral("mob=4"), QStringLiteral("status_r=1"),
            QStringLiteral("mail_r=new@merko.example"), QStringLiteral("code_r=5555"),
            QStringLiteral("comm=11")}));
    // The address is back under logEmail: the investor now exists, so this is an ordinary PIN
    // request.
    EXPECT_EQ(posted[3].last(), QStringLiteral("logEmail=new@merko.example"));
    EXPECT_FALSE(f().winTab->isVisible());
    EXPECT_TRUE(f().mainTab->isVisible());
    EXPECT_TRUE(f().cookie->text().isEmpty()) << "the session was reset";
    // The reply that carries the marker steers the flow and is not shown to the investor.
    EXPECT_FALSE(dialogs.messages.contains(QStringLiteral("Регистрация выполнена #newInvRegOK")));
    EXPECT_TRUE(f().GridPanelLayout2->isVisible());
}

// A done reply counts as a finished registration only when it carries #newInvRegOK. Without it
// nothing is shown and the page stays open. Cancelling then closes the page and opens the menu,
// but leaves the typed code in its field.
TEST_F(SessionTest, AgreementDoneWithoutMarkerStaysOnThePage)
{
    f().winTab->setPage(f().custAgrTab);
    f().winTab->show();
    f().mainTab->hide();
    f().code_r->setText(QStringLiteral("5555"));
    transport->answer(QStringLiteral("<r><done>Принято</done></r>"));
    f().signAgrBTClick();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(f().winTab->isVisible());
    f().cancelSignAgrBTClick();
    EXPECT_FALSE(f().winTab->isVisible());
    EXPECT_TRUE(f().leftMenu->isOpen());
    EXPECT_EQ(f().code_r->text(), QStringLiteral("5555"));
}

// The keys build text, but the PIN is sent as a number. "0071" less its last digit is "007", then
// 2 makes "0072", which is posted as code=72 without the leading zeros.
TEST_F(SessionTest, KeypadAndPinChecks)
{
    typePin("0071");
    f().backPINbuttClick();
    typePin("2");
    EXPECT_EQ(f().Edit_Auth_Code->text(), QStringLiteral("0072"));
    f().Edit_Email->setText(QStringLiteral("ivan@merko.example"));
    transport->answer(QStringLiteral("<r><customer cookie='x'>I</customer></r>"));
    f().Enter_BTClick();
    EXPECT_EQ(transport->lastPosted(),
        (QStringList {QStringLiteral("mob=4"), QStringLiteral("comm=1"),
            QStringLiteral("email=ivan@merko.example"), QStringLiteral("code=72")}));
    // Sign-in cuts the timer period to 100 ms, so the next tick follows almost at once instead of
    // after the regular wait.
    EXPECT_EQ(f().Timer1->interval(), 100);
    EXPECT_TRUE(f().session.ajax3.contains("</customer>"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Neither text gives a usable number: one is empty, and the other has eleven digits, beyond
    // the 2147483647 that a 32-bit int can hold.
    for (const char *bad : {"", "99999999999"}) {
        dialogs.messages.clear();
        f().Edit_Auth_Code->setText(QString::fromLatin1(bad));
        f().Enter_BTClick();
        EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Incorrect PIN!")}) << bad;
    }
    // Deleting from an empty field must be harmless and leave it empty.
    f().Edit_Auth_Code->setText(QString());
    f().backPINbuttClick();
    EXPECT_EQ(f().Edit_Auth_Code->text(), QString());
}

// Covers two failures that must read differently. An error reply gives the form's own text, not
// the server's, and leaves the typed PIN in place; a post that gets no reply is reported as a
// connection failure.
TEST_F(SessionTest, WrongPinAndRefusedConnection)
{
    f().Edit_Auth_Code->setText(QStringLiteral("1111"));
    transport->answer(QStringLiteral("<r><error>Неверный код</error></r>"));
    f().Enter_BTClick();
    EXPECT_EQ(
        dialogs.messages, QStringList {QStringLiteral("Пользователь не найден или введён ошибочный код!")});
    EXPECT_TRUE(f().session.ajax3.isEmpty());
    EXPECT_TRUE(f().leftMenu->isOpen());
    EXPECT_EQ(f().Edit_Auth_Code->text(), QStringLiteral("1111"));

    // No reply is queued for this second attempt. The menu is closed first, so that finding it
    // open afterwards proves the handler opened it.
    dialogs.messages.clear();
    f().leftMenu->close();
    f().Enter_BTClick();
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Server connection fail!")});
    EXPECT_TRUE(f().leftMenu->isOpen());
}

TEST_F(SessionTest, SignOutResetsTheSession)
{
    f().Edit_Email->setText(QStringLiteral("ivan@merko.example"));
    // The session's fields, and what the investor typed or was shown of their own: nothing of
    // it is left for whoever signs in next.
    const std::initializer_list<Control *> investorFields
        = {f().cookie, f().custID, f().fio, f().compID, f().referalEdit, f().fioEdit, f().snilsEdit,
            f().buySum, f().inputWinEdit, f().in_out_sum, f().cardNum, f().purse, f().bank_name, f().BIC_RF,
            f().ACC_RF, f().SWIFT_INO, f().ACC_INO, f().Poluchatel_RF, f().Poluchatel_INO};
    for (Control *c : investorFields)
        c->setText(QStringLiteral("x"));
    f().readySum->setText(QStringLiteral("1 182 000.50 RUR"));
    f().readySum->setTagFloat(1182000.5f);
    for (ComboBox *copy : {f().bankAccCB, f().purseSel}) {
        copy->addItem({.text = QStringLiteral("40817810938160012345 (ПАО Сбербанк)"), .tag = 901});
        copy->setItemIndex(0);
    }
    f().citizenshipCB->addItem({.text = QStringLiteral("Россия"), .tag = 643});
    f().citizenshipCB->setItemIndex(0);
    f().mailNotifySwitch->setChecked(true);
    f().goToAdminBT->show();
    f().AdminTab->show();
    // The admin page is made the active one, so hiding it in the reset also forces a move to a
    // page that is still visible.
    f().TabControl5->setPage(f().AdminTab);
    f().inBTClick(3, 100.0f, QStringLiteral("RUR"), QStringLiteral("100")); // the deposit window is open
    f().exitBT->show();
    f().EnterBT->hide();
    f().pasLoaded->show();
    f().user->setText(QStringLiteral("Иван"));
    f().ratingLB->setTagString(QStringLiteral("r"));
    f().forumLB->setTagString(QStringLiteral("f"));
    f().currCombo->setTagString(QStringLiteral("c"));
    // A marker value for the one tag in this group that the reset has to leave alone.
    f().citizenshipCB->setTagString(QStringLiteral("keep"));
    f().portfelLB->setTagString(QStringLiteral("p"));
    f().accLB->setTagString(QStringLiteral("a"));
    f().ratingLB->setRows({InstrumentRow()});
    f().portfelLB->setRows({InstrumentRow()});
    f().portfelVolume1->setText(QStringLiteral("100 RUR"));
    f().session.custCheckSum = QStringLiteral("cs");
    f().mainTab->setPage(f().TabItem2);
    f().leftMenu->open();

    f().exitBTClick();

    for (Control *c : investorFields)
        EXPECT_TRUE(c->text().isEmpty()) << c->objectName().toStdString();
    EXPECT_EQ(f().readySum->text(), QStringLiteral("-"));
    EXPECT_EQ(f().readySum->tagFloat(), 0.0f);
    EXPECT_EQ(f().bankAccCB->count(), 0);
    EXPECT_EQ(f().purseSel->count(), 0);
    EXPECT_EQ(f().citizenshipCB->itemIndex(), -1);
    EXPECT_EQ(f().citizenshipCB->count(), 1) << "the countries stay";
    EXPECT_FALSE(f().mailNotifySwitch->isChecked());
    EXPECT_FALSE(f().goToAdminBT->isVisible());
    EXPECT_FALSE(f().AdminTab->isVisible());
    EXPECT_EQ(f().TabControl5->activePage(), f().profileTab) << "no hidden page stays on show";
    EXPECT_FALSE(f().winTab->isVisible());
    EXPECT_TRUE(f().mainTab->isVisible());
    EXPECT_FALSE(f().exitBT->isVisible());
    EXPECT_TRUE(f().EnterBT->isVisible());
    EXPECT_FALSE(f().pasLoaded->isVisible());
    EXPECT_EQ(f().user->text(), QStringLiteral("Пользователь не авторизован!"));
    EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("0"));
    EXPECT_EQ(f().ratingLB->count(), 1) << "the rating keeps its rows";
    EXPECT_EQ(f().forumLB->tagString(), QStringLiteral("0"));
    EXPECT_EQ(f().currCombo->tagString(), QStringLiteral("0"));
    EXPECT_EQ(f().citizenshipCB->tagString(), QStringLiteral("keep"));
    EXPECT_EQ(f().portfelLB->count(), 0);
    EXPECT_EQ(f().portfelLB->tagString(), QString());
    EXPECT_EQ(f().accLB->tagString(), QString());
    // The volume labels fall back to a formatted zero rather than to empty text.
    EXPECT_EQ(f().portfelVolume1->text(), QStringLiteral("0 RUR"));
    EXPECT_EQ(f().portfelVolume4->text(), QStringLiteral("Выставлено на продажу: 0 RUR (0.0%)"));
    EXPECT_EQ(f().session.custCheckSum, QStringLiteral("cs")) << "session-wide values stay";
    EXPECT_EQ(f().Edit_Email->text(), QStringLiteral("ivan@merko.example"));
    EXPECT_EQ(f().mainTab->activePage(), f().TabItem1);
    EXPECT_EQ(f().TabControl2->activePage(), f().TabItem5);
    EXPECT_FALSE(f().leftMenu->isOpen());
    // The file keeps the address on its first line and an empty second line where the cookie was,
    // so the next start offers the address but no session.
    EXPECT_EQ(iniBytes(), QByteArray("ivan@merko.example\r\n\r\n"));
}

// Each data section as the reset leaves it: its checksum, and whether its rows stay.
TEST_F(SessionTest, SignOutResetsEachSectionAsTabled)
{
    // One row per section. The checksum is the tag expected after the reset: "0" and "" are reset
    // values, while "x" is the seed put in below and means the tag was not touched.
    struct Case
    {
        Control *control;
        const char *checksum;
        bool rowsStay;
    } cases[] = {
        {f().ratingLB, "0", true},
        {f().currCombo, "0", true},
        {f().citizenshipCB, "x", true},
        {f().portfelLB, "", false},
        {f().markLB, "", false},
        {f().transLB, "", false},
        {f().admTransLB, "", false},
        {f().forumLB, "0", true},
        {f().accLB, "", false},
        {f().pmtTypeCombo, "x", true},
        {f().allBankAcc, "x", true},
        {f().allPurses, "x", true},
        {f().cardsSel, "x", true},
    };
    // Counts rows for either kind of control. The list must hold nothing but list boxes and combo
    // boxes, because the second cast is used without a null check.
    const auto rows = [](Control *c) {
        if (auto *list = qobject_cast<ListBox *>(c))
            return list->count();
        return qobject_cast<ComboBox *>(c)->count();
    };
    // Gives every section the same start, a tag of "x" and one row, so whatever differs afterwards
    // is the work of the reset.
    for (const Case &c : cases) {
        c.control->setTagString(QStringLiteral("x"));
        // The order of the casts matters. The lists with typed rows are picked out first, because
        // the static_cast to TextList further down is unchecked and fits only a list box that none
        // of them matched.
        if (auto *instruments = dynamic_cast<RowList<InstrumentRow> *>(c.control))
            instruments->setRows({InstrumentRow()});
        else if (auto *accounts = dynamic_cast<AccountRows *>(c.control))
            accounts->setRows({AccountRow()});
        else if (auto *transactions = dynamic_cast<RowList<TransactionRow> *>(c.control))
            transactions->setRows({TransactionRow()});
        else if (auto *feed = dynamic_cast<RowList<FeedRow> *>(c.control))
            feed->setRows({FeedRow()});
        else if (qobject_cast<ListBox *>(c.control))
            static_cast<TextList *>(c.control)->setRows({{.text = QStringLiteral("row")}});
        else
            qobject_cast<ComboBox *>(c.control)->addItem({.text = QStringLiteral("item")});
    }
    f().session.parsCheckSum = QStringLiteral("x");
    f().session.custCheckSum = QStringLiteral("x");
    // Parks the button inside a list whose rows are about to be cleared; the reset has to bring it
    // back to system2 rather than lose it with them.
    f().moveControl(f().goUnionBT, f().portfelLB);

    f().clearCust();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(c.control->tagString(), QString::fromLatin1(c.checksum));
        EXPECT_EQ(rows(c.control), c.rowsStay ? 1 : 0);
    }
    EXPECT_EQ(f().session.parsCheckSum, QStringLiteral("x"));
    EXPECT_EQ(f().session.custCheckSum, QStringLiteral("x"));
    EXPECT_EQ(f().parentOf(QStringLiteral("goUnionBT")), QStringLiteral("system2"));
}

// A directory under the settings file's name makes the write fail. The cookie is cleared all the
// same and one message names the file, but the return to the first page and the closing of the
// menu do not happen.
TEST_F(SessionTest, SignOutWithAnUnwritableSettingsFileReportsAndStays)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("merko.ini")));
    f().cookie->setText(QStringLiteral("K"));
    f().mainTab->setPage(f().TabItem2);
    f().leftMenu->open();
    f().exitBTClick();
    EXPECT_TRUE(f().cookie->text().isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("merko.ini")));
    EXPECT_EQ(f().mainTab->activePage(), f().TabItem2);
    EXPECT_TRUE(f().leftMenu->isOpen());
}
