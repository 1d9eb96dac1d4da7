/*
 * Drives the main form through its commands that ask before acting, and checks both answers. Each
 * row of one table pairs a function that presses a command with the exact question expected and
 * whether that question counts as destructive. Two tests walk the table, building a signed-in form
 * filled from one shared fixture for each row. One answers No and expects no post and an unchanged
 * window; the other answers Yes and expects exactly one post. The expected texts repeat ids, sums
 * and rates of the fixture, so the two must be changed together.
 */
#include "net/poll_timer.h"
#include "support.h"

using namespace merko;
using namespace merko::test;

// Every command that moves money or cannot be undone asks first, and the question says what it
// will do: which request, what amount in which currency, by which way. "Нет" sends nothing and
// leaves the window as it was; where "Да" deletes something, "Нет" is the default.

namespace {

// What the window shows, to compare before and after a "Нет".
struct Shown
{
    bool mainShown;
    bool windowShown;
    QString page;
    QString typedSale;
    QString typedInOut;
    // Row counts only: a row whose text changed while the count stayed the same would not be
    // noticed.
    int history, approvals, portfolio, bookmarks;
    // The defaulted comparison covers each field, so a field added here is compared at once, but
    // shownOf must also fill it.
    bool operator==(const Shown &) const = default;
};

// The values are matched to the fields of Shown by position, so both orders must stay the same.
// The int() casts are needed because braces refuse to narrow the list sizes.
Shown shownOf(TForm1 &f)
{
    return {f.mainTab->isVisible(), f.winTab->isVisible(), f.winTab->activeName(), f.inputWinEdit->text(),
        f.in_out_sum->text(), int(f.transLB->rows().size()), int(f.admTransLB->rows().size()),
        int(f.portfelLB->rows().size()), int(f.markLB->rows().size())};
}

// The rates, the accounts, the currencies and the reference lists as a refresh brings them, and
// a portfolio, a history, an approval list and bookmarks with one row each to ask about.
const char *fixture
    = "<r><currPars bid='92.15' ask='93.40'>USD/RUR</currPars>"
      "<currPars bid='1.0850' ask='1.0900'>EUR/USD</currPars>"
      "<allCurr currency_num='1' currency_full_name='Доллар США'>USD</allCurr>"
      "<allCurr currency_num='2' currency_full_name='Евро'>EUR</allCurr>"
      "<allCurr currency_num='3' currency_full_name='Российский рубль'>RUR</allCurr>"
      "<acc accCurr='3' accCurrTxt='RUR' accReady='150000,00' str1='150 000.00 RUR'>Рубль</acc>"
      "<acc accCurr='1' accCurrTxt='USD' accReady='2500,00' str1='2 500.00 USD'>Доллар</acc>"
      "<portfel kusSum='1000.00' dr_id='51' drCompID='7' aggType='1' drStatus='2' drType='0' kusStatus='1' "
      "str1='1 000.00 RUR' str2='ООО «ЭкоФерма» · 18% годовых' str3='Доля №77 от 01.12.2026'>77</portfel>"
      "<portfel kusSum='500.00' dr_id='52' drCompID='8' aggType='1' drStatus='1' drType='0' kusStatus='1' "
      "str1='500.00 USD' str2='АО «Север»'>301</portfel>"
      "<trans sum='-200' curr='3' confirm='0' str1='-200.00 RUR' str2='Вывод на карту'>41</trans>"
      "<admTrans sum='5000' curr='1' confirm='0' str1='+5 000.00 USD' str2='Пополнение банковским переводом' "
      "str3='' str4='Инвестор: Иванов И. И. (ID 1234)'>12</admTrans>"
      "<mark aggType='1' drCompID='1' drStatus='2' drType='0' mark_id='703' str1='АО «Север» · 12%'>75</mark>"
      "</r>";

// The fixture brings no ways of payment, wallets or bank accounts, so the deposit and withdrawal
// rows add them by hand. tagFloat 1 marks a way for deposits and 2 one for withdrawals; the
// wallet's tag 3 and the account's tagFloat 3 are the RUR currency number.
void withWays(TForm1 &f)
{
    f.cust_status->setText(QStringLiteral("1"));
    f.compStatus->setText(QStringLiteral("0"));
    f.pmtTypeCombo->addItem({.text = u8("ЮMoney"), .tag = 5, .tagFloat = 1});
    f.pmtTypeCombo->addItem({.text = u8("На банковский счёт"), .tag = 20, .tagFloat = 2});
    f.allPurses->addItem({.text = QStringLiteral("410011234567890"), .tag = 3});
    f.allBankAcc->addItem({.text = u8("40817810938160012345 (Сбербанк)"), .tag = 901, .tagFloat = 3});
}

// The number, balance and code repeat the fixture's USD account; the target is picked by its
// currency number. Selling USD uses the bid: 1000 * 92.15 = 92 150.00 RUR.
void convertUsdToRur(TForm1 &f)
{
    f.convBTClick(1, 2500.0f, QStringLiteral("USD"), QStringLiteral("2500.00"));
    f.inputWinEdit->setText(QStringLiteral("1000"));
    f.inputWinCombo->selectByTag(3);
    f.okBTinputWinClick();
}
// Buying USD uses the ask: 9340 / 93.40 = 100.00 USD. With the bid it would be about 101.36, so
// the row tells the two rates apart.
void convertRurToUsd(TForm1 &f)
{
    f.convBTClick(3, 150000.0f, QStringLiteral("RUR"), QStringLiteral("150000.00"));
    f.inputWinEdit->setText(QStringLiteral("9340"));
    f.inputWinCombo->selectByTag(1);
    f.okBTinputWinClick();
}
void convertRurToEur(TForm1 &f)
{
    f.convBTClick(3, 150000.0f, QStringLiteral("RUR"), QStringLiteral("150000.00"));
    f.inputWinEdit->setText(QStringLiteral("10000"));
    f.inputWinCombo->selectByTag(2);
    f.okBTinputWinClick();
}
// The bid is blanked after the fixture has filled it, and it is the rate a USD to RUR conversion
// needs. The question then drops the rate and the estimated sum but is still asked.
void convertWithoutRates(TForm1 &f)
{
    f.USDRUR_BID->setText(QString());
    convertUsdToRur(f);
}
void sell(TForm1 &f)
{
    f.sellKVITClick(77, QStringLiteral("1000.00"));
    f.inputWinEdit->setText(QStringLiteral("500"));
    f.okBTinputWinClick();
}
// Same path as a sale: the sum of 0 alone turns it into taking the share off sale, with a
// different question.
void takeOffSale(TForm1 &f)
{
    f.sellKVITClick(77, QStringLiteral("1000.00"));
    f.inputWinEdit->setText(QStringLiteral("0"));
    f.okBTinputWinClick();
}
// The way is chosen before the sum, and its change handler is called explicitly so that the
// window's fields follow the chosen way.
void deposit(TForm1 &f)
{
    withWays(f);
    f.inBTClick(3, 150000.0f, QStringLiteral("RUR"), QStringLiteral("150000.00"));
    f.in_out_typeCB->selectByTag(5);
    f.in_out_typeCBChange();
    f.in_out_sum->setText(QStringLiteral("25000"));
    f.Go_in_out_BTClick();
}
// The sum is typed with a comma and one decimal, and the question must show it as 1 234.50.
void withdraw(TForm1 &f)
{
    withWays(f);
    f.outBTClick(3, 150000.0f, QStringLiteral("RUR"), QStringLiteral("150000.00"));
    f.in_out_typeCB->selectByTag(20);
    f.in_out_typeCBChange();
    f.in_out_sum->setText(QStringLiteral("1234,5"));
    f.Go_in_out_BTClick();
}
void approve(TForm1 &f) { f.okAdmTransBTClick(12); }
void reject(TForm1 &f) { f.rejectAdmTransBTClick(12); }
void deleteTransaction(TForm1 &f) { f.delTransBTClick(41); }
// 703 is the bookmark's mark_id, while the question names the KVIT by the element's text, 75.
void deleteBookmark(TForm1 &f) { f.delMarkKVITClick(703); }
// 301 is the share number, the element's text; the question also finds dr_id 52 from the same
// portfolio row.
void cancelOrder(TForm1 &f) { f.cancelKVITClick(301); }
void deleteProfile(TForm1 &f) { f.deleteProfileClick(); }
void merge(TForm1 &f) { f.goUnionBTClick(); }

struct QuestionCase
{
    const char *command;
    // Takes nothing but the form, so each function carries its own sums and ids.
    void (*press)(TForm1 &);
    const char *question;
    bool destructive; // "Нет" is the default
};

const QuestionCase questions[] = {
    {"conversion of USD into RUR", convertUsdToRur,
        "Обменять 1 000.00 USD на RUR?\n\nСписать со счёта USD: 1 000.00 USD\nКурс: 1 USD = 92.15 RUR\n"
        "Зачислить на счёт RUR: около 92 150.00 RUR\nТочную сумму сервис рассчитает по курсу на момент "
        "обмена.",
        false},
    {"conversion of RUR into USD, at the ask", convertRurToUsd,
        "Обменять 9 340.00 RUR на USD?\n\nСписать со счёта RUR: 9 340.00 RUR\nКурс: 1 USD = 93.40 RUR\n"
        "Зачислить на счёт USD: около 100.00 USD\nТочную сумму сервис рассчитает по курсу на момент обмена.",
        false},
    {"conversion of RUR into EUR, through USD", convertRurToEur,
        "Обменять 10 000.00 RUR на EUR?\n\nСписать со счёта RUR: 10 000.00 RUR\nКурс: 1 EUR = 101.81 RUR\n"
        "Зачислить на счёт EUR: около 98.22 EUR\nТочную сумму сервис рассчитает по курсу на момент обмена.",
        false},
    {"conversion before the rates came", convertWithoutRates,
        "Обменять 1 000.00 USD на RUR?\n\nСписать со счёта USD: 1 000.00 USD\n"
        "Курс обмена ещё не получен: сумму зачисления рассчитает сервис.",
        false},
    {"sale", sell,
        "Выставить долю на продажу на сумму 500.00 RUR?\n\nKVIT №51, доля №77\n1 000.00 RUR\n"
        "ООО «ЭкоФерма» · 18% годовых",
        false},
    {"taking off sale", takeOffSale,
        "Снять долю с продажи?\n\nKVIT №51, доля №77\n1 000.00 RUR\nООО «ЭкоФерма» · 18% годовых", false},
    {"deposit to a wallet", deposit,
        "Пополнить счёт RUR на 25 000.00 RUR?\n\nСпособ: ЮMoney\nС кошелька: 410011234567890\n"
        "После ответа сервиса откроется страница оплаты в браузере.",
        false},
    {"withdrawal to a bank account", withdraw,
        "Вывести 1 234.50 RUR со счёта RUR?\n\nСпособ: На банковский счёт\n"
        "На банковский счёт: 40817810938160012345 (Сбербанк)",
        false},
    {"approval", approve,
        "Подтвердить транзакцию?\n\nТранзакция №12: +5 000.00 USD\nПополнение банковским переводом\n"
        "Инвестор: Иванов И. И. (ID 1234)",
        false},
    {"rejection", reject,
        "Отклонить транзакцию?\n\nТранзакция №12: +5 000.00 USD\nПополнение банковским переводом\n"
        "Инвестор: Иванов И. И. (ID 1234)",
        true},
    {"deleting a pending request", deleteTransaction,
        "Удалить транзакцию?\n\nТранзакция №41: -200.00 RUR\nВывод на карту", true},
    {"deleting a bookmark", deleteBookmark, "Удалить закладку?\n\nKVIT №75 · АО «Север» · 12%", true},
    {"cancelling an order", cancelOrder,
        "Отменить заявку на покупку KVIT?\n\nKVIT №52, доля №301\n500.00 USD\nАО «Север»", true},
    {"deleting the profile", deleteProfile, "Удалить профиль?", true},
    {"merging", merge, "Объединить доли для всех KVIT из вашего портфеля?\n\nВ портфеле 2 доли.", false},
};

} // namespace

using QuestionsTest = FormTest;

// Runs all rows in one test, so whatever a row leaves behind has to be reset at the top of the
// loop.
TEST_F(QuestionsTest, EachCommandSaysWhatItWillDoAndNoSendsNothing)
{
    for (const QuestionCase &c : questions) {
        SCOPED_TRACE(c.command);
        SetUp();
        // Questions pile up in this object, and the check below expects a list of exactly one.
        dialogs = ScriptedDialogs();
        createSignedIn();
        // A poll tick during the row could add a post of its own and spoil the count.
        f().Timer1->setEnabled(false);
        handOver(1, u8(fixture));
        // Counted after signing in and handing over the fixture, so only what the press sends
        // makes a difference.
        const qsizetype postsBefore = transport->posted().size();
        const int intervalBefore = f().Timer1->interval();
        dialogs.answers = {false};

        // The window as it stands when the question comes: opened by the press, before the answer.
        Shown asked {};
        // Comparing with the state before the press would fail, since pressing may itself open a
        // page and type into it. The snapshot is therefore taken while the question is up.
        dialogs.duringConfirm = [&] { asked = shownOf(f()); };
        c.press(f());

        EXPECT_EQ(dialogs.questions, QStringList {u8(c.question)});
        // Destructive questions are recorded separately; a harmless one must leave that list
        // empty.
        EXPECT_EQ(dialogs.destructive, c.destructive ? QStringList {u8(c.question)} : QStringList());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(transport->posted().size(), postsBefore) << "a No sends nothing";
        EXPECT_TRUE(shownOf(f()) == asked) << "a No leaves the window as it was";
        EXPECT_EQ(f().Timer1->interval(), intervalBefore) << "nothing to bring up to date";
    }
}

// The same questions answered Yes send their command.
TEST_F(QuestionsTest, YesSendsTheCommand)
{
    for (const QuestionCase &c : questions) {
        SCOPED_TRACE(c.command);
        SetUp();
        dialogs = ScriptedDialogs();
        createSignedIn();
        f().Timer1->setEnabled(false);
        handOver(1, u8(fixture));
        const qsizetype postsBefore = transport->posted().size();
        dialogs.answers = {true};
        // Set before the press, because the post is counted as soon as the press returns.
        transport->answer(QStringLiteral("<r><done>Готово</done></r>"));
        c.press(f());
        EXPECT_EQ(dialogs.questions.size(), 1);
        // Exactly one: neither a doubled command nor an immediate extra post passes. What was
        // posted is not examined here.
        EXPECT_EQ(transport->posted().size(), postsBefore + 1);
    }
}
