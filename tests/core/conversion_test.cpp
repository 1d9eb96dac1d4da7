/*
 * Checks the number formatter on its own, then drives the form through opening the input window,
 * typing an amount, pressing OK or Cancel, and reading back widgets, dialogs and posted lines. The
 * fixture signs in and hands over a currency list first, because the target picker is built from
 * it. The transport's reply and the dialog answers must be scripted before the OK click, which
 * runs the whole exchange before it returns. Between opener and click the state lives in the
 * widgets: the edit's tags carry the source account and the tab's tag string carries the mode.
 */
#include "net/poll_timer.h"
#include "ops/conversion.h"
#include "ops/input_window.h"
#include "support.h"
#include "ui/number_format.h"

#include <limits>

using namespace merko;
using namespace merko::test;

// The input window and the conversion: the opener's texts, prefill and targets, the checks in
// order, the command's form lines and number format, and what its reply does to the window.

namespace {

// The numbers come back in the command as curr and curr2, and the order here is the order in which
// the picker lists the targets, so changing either one changes the expectations below.
const char *const currencies
    = "<allCurr currency_num='1' currency_full_name='Доллар США'>USD</allCurr>"
      "<allCurr currency_num='2' currency_full_name='Евро'>EUR</allCurr>"
      "<allCurr currency_num='3' currency_full_name='Российский рубль'>RUR</allCurr>";

} // namespace

TEST(NumberFormat, GeneralNumber)
{
    struct Case
    {
        double value;
        const char *point; // with the separator "."
    };
    // Results carry at most 15 significant digits, without trailing zeros. The form switches to an
    // exponent at both ends: 0.00001 is still plain while 0.000001 becomes 1E-6, and
    // 123456789012345 is plain while 1e15 becomes 1E15. The last row is rounded before the form is
    // chosen: 999999999999999.9 has too many digits, rounds up to 1 followed by 15 zeros, and so
    // prints as 1E15.
    const Case cases[] = {
        {12.5, "12.5"},
        {1000, "1000"},
        {0, "0"},
        {-5, "-5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {double(1000.10f), "1000.09997558594"},
        {double(1500.456f), "1500.4560546875"},
        {1182000.5, "1182000.5"},
        {0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {0.000001, "1E-6"},
        {-0.00000015, "-1.5E-7"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {999999999999999.9, "1E15"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(generalNumber(c.value, QStringLiteral(".")), QString::fromUtf8(c.point));
        // The comma form is derived from the point form, which works because a result holds at
        // most one separator; 1E-6 has none and must read the same in both.
        EXPECT_EQ(
            generalNumber(c.value, QStringLiteral(",")), QString::fromUtf8(c.point).replace(u'.', u','));
    }
}

TEST(NumberFormat, PrefillShowsTheWholeAmountCutAfterTwoDecimals)
{
    struct Case
    {
        const char *available; // as the account row reads it
        const char *point;
    };
    // Extra decimals are cut, not rounded, so that the prefilled amount never exceeds the balance:
    // 0.999 gives 0.99, where rounding would offer 1. Zero and negative balances give an empty
    // text, as there is nothing to convert.
    const Case cases[] = {
        {"1500.456", "1500.45"},
        {"1500", "1500"},
        {"0", ""},
        {"-3.5", ""},
        {"1000.10", "1000.1"}, // whole, though its single-precision value is just below 1000.10
        {"1182000.5", "1182000.5"},
        {"20000000.37", "20000000.37"},
        {"0.999", "0.99"},
        {"2500.00", "2500"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.available);
        // The result is dereferenced at once, so a new row needs a text that parses with a point
        // as separator.
        const Cents available = *Cents::parse(QString::fromUtf8(c.available), u'.');
        EXPECT_EQ(Conversion::prefill(available, QStringLiteral(".")), QString::fromUtf8(c.point));
        EXPECT_EQ(Conversion::prefill(available, QStringLiteral(",")),
            QString::fromUtf8(c.point).replace(u'.', u','));
    }
}

// Fixture for a signed-in form with three currencies loaded. It inherits the base constructors so
// that a derived fixture can pass another locale.
class ConversionTest : public FormTest
{
protected:
    using FormTest::FormTest;
    void SetUp() override
    {
        FormTest::SetUp();
        createSignedIn();
        handOver(1, reply(QString::fromUtf8(currencies)));
        // A known page is selected before the window hides the tabs, so that tests can check that
        // the same page comes back on closing.
        f().mainTab->setPage(f().TabItem2);
        // Far from the 50 that a finished command sets, so the interval tells whether the next
        // poll was brought forward.
        f().Timer1->setInterval(45000);
    }
    // The conversion button of a RUR row with that balance, as the row carries it.
    void openRur(const char *available = "1500.456")
    {
        // The balance goes in twice: as a float, which ends up in the edit's float tag, and as
        // text, which keeps the exact amount. For 1000.10 the float is about 1000.09998, so a
        // check against it would refuse the full balance.
        const QString text = QString::fromUtf8(available);
        f().convBTClick(3, text.toFloat(), QStringLiteral("RUR"), text);
    }
    // Both halves matter: the input window replaces the main tabs, so having both visible or both
    // hidden counts as not open.
    bool windowOpen() { return f().winTab->isVisible() && !f().mainTab->isVisible(); }
};

// Runs the same set-up under a locale with a decimal comma, whereas the plain fixture's
// expectations use a point.
class CommaLocaleConversionTest : public ConversionTest
{
protected:
    CommaLocaleConversionTest() : ConversionTest(QLocale(QLocale::Russian, QLocale::Russia)) { }
};

TEST_F(ConversionTest, OpenerSetsTheWindowForTheSourceAccount)
{
    openRur();
    EXPECT_TRUE(windowOpen());
    EXPECT_TRUE(f().winTab->isActive(f().oneInputTab));
    EXPECT_EQ(f().inputWinStr1->text(), QStringLiteral("КОНВЕРТАЦИЯ из RUR"));
    EXPECT_EQ(f().inputWinStr2->text(), QStringLiteral("Укажите сумму в RUR и целевую валюту"));
    EXPECT_EQ(f().inputWinStr3->text(), QString());
    EXPECT_EQ(f().inputWinEdit->prompt(), QStringLiteral("Сумма RUR"));
    EXPECT_EQ(f().inputWinEdit->text(), QStringLiteral("1500.45"));
    EXPECT_EQ(f().inputWinEdit->tag(), 3);
    EXPECT_EQ(f().inputWinEdit->tagString(), QStringLiteral("RUR"));
    // The float tag keeps the third decimal that the visible text has lost. Exact comparison works
    // because no arithmetic is done on the value.
    EXPECT_EQ(f().inputWinEdit->tagFloat(), 1500.456f);
    EXPECT_TRUE(f().inputWinCombo->isVisible());
    EXPECT_EQ(f().cancelBTinputWin->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(f().okBTinputWin->text(), QStringLiteral("Обменять"));
    EXPECT_EQ(f().oneInputTab->tagString(), QStringLiteral("#convert"));
    // The source currency is left out, since converting RUR into itself makes no sense; the rest
    // keep the order of the handed-over list.
    EXPECT_EQ(texts(f().inputWinCombo),
        (QStringList {QStringLiteral("USD (Доллар США)"), QStringLiteral("EUR (Евро)")}));
    // The item's tag, not its position, is the currency number: EUR is at index 1 here but has
    // number 2.
    EXPECT_EQ(f().inputWinCombo->item(1).tag, 2);
    EXPECT_EQ(f().inputWinCombo->itemIndex(), 0);

    // From USD the targets are the others in their order; an empty account leaves the edit empty.
    f().convBTClick(1, 0.0f, QStringLiteral("USD"), QStringLiteral("0"));
    // The window is opened a second time without closing it, which shows that the targets are
    // rebuilt rather than appended to the earlier two.
    EXPECT_EQ(texts(f().inputWinCombo),
        (QStringList {QStringLiteral("EUR (Евро)"), QStringLiteral("RUR (Российский рубль)")}));
    EXPECT_EQ(f().inputWinCombo->itemIndex(), 0);
    EXPECT_EQ(f().inputWinEdit->text(), QString());
    EXPECT_EQ(f().inputWinEdit->tagFloat(), 0.0f);
    EXPECT_EQ(f().inputWinStr1->text(), QStringLiteral("КОНВЕРТАЦИЯ из USD"));
}

TEST_F(CommaLocaleConversionTest, PrefillUsesTheUsersSeparator)
{
    openRur();
    EXPECT_EQ(f().inputWinEdit->text(), QStringLiteral("1500,45"));
}

TEST_F(ConversionTest, ChecksInOrderThenTheCommand)
{
    struct Case
    {
        const char *what;
        const char *typed;
        const char *available;
        bool target; // a target currency is selected
        const char *message; // "" : the command is sent
        const char *sum; // the sent "sum=" value
    };
    // The checks run as amount, then funds, then target. Rows with two faults pin that order: "0"
    // without a target complains about the amount, and "2000" without a target about the funds.
    // Only zero is refused as an amount, so -5 passes, being below the balance, and 0.000001
    // passes although it is less than a kopeck.
    const Case cases[] = {
        {"no number", "abc", "1500.456", true, "Введите корректную сумму!", ""},
        {"empty", "", "1500.456", true, "Введите корректную сумму!", ""},
        {"blanks only", "  ", "1500.456", true, "Введите корректную сумму!", ""},
        {"infinity is no amount", "inf", "1500.456", true, "Введите корректную сумму!", ""},
        {"nor NaN", "nan", "1500.456", true, "Введите корректную сумму!", ""},
        {"nor a number beyond any balance", "1e999", "1500.456", true, "Введите корректную сумму!", ""},
        {"zero", "0", "1500.456", true, "Введите корректную сумму!", ""},
        {"zero with a fraction", "0,00", "1500.456", true, "Введите корректную сумму!", ""},
        {"zero before the target", "0", "1500.456", false, "Введите корректную сумму!", ""},
        {"a kopeck above the amount", "1500.47", "1500.456", true, "Недостаточно средств на счете!", ""},
        {"above the amount before the target", "2000", "1500.456", false, "Недостаточно средств на счете!",
            ""},
        // The account's float tag keeps 1000.10 a hair below what it shows; the check is exact.
        {"the whole amount the account shows", "1000.10", "1000.10", true, "", "1000.1"},
        {"a kopeck above what it shows", "1000.11", "1000.10", true, "Недостаточно средств на счете!", ""},
        {"no target", "10", "1500.456", false, "Выберите целевую валюту!", ""},
        {"the prefilled amount", "1500.45", "1500.456", true, "", "1500.45"},
        {"blanks and a comma", "1 000,5", "1500.456", true, "", "1000.5"},
        {"a negative amount goes to the service", "-5", "1500.456", true, "", "-5"},
        {"a tiny amount", "0.000001", "1500.456", true, "", "1E-6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the messages and answers of the previous row, as the lists are compared whole.
        dialogs = ScriptedDialogs();
        openRur(c.available);
        f().inputWinEdit->setText(QString::fromUtf8(c.typed));
        // The opener has already selected the first target, so a row without one must clear the
        // selection explicitly.
        f().inputWinCombo->setItemIndex(c.target ? 0 : -1);
        // The transport is not reset between rows and its posts add up, so a refused row is judged
        // by the count before the click.
        const int posts = int(transport->posted().size());
        if (!*c.message)
            transport->answer(QStringLiteral("<r><done>Готово</done></r>"));
        // Must come after the reset at the top of the loop, which would wipe the answer.
        dialogs.answers = {true}; // the question is answered Yes
        f().okBTinputWinClick();
        if (*c.message) {
            // Comparing the whole list also proves that the first failed check ends the click,
            // with no second message after it.
            EXPECT_EQ(dialogs.messages, QStringList {QString::fromUtf8(c.message)});
            EXPECT_EQ(int(transport->posted().size()), posts) << "nothing is sent";
            EXPECT_TRUE(windowOpen());
            EXPECT_EQ(f().inputWinEdit->text(), QString::fromUtf8(c.typed)) << "the typed text stays";
            continue;
        }
        // curr is the source number from the edit's tag, 3 for RUR, and curr2 is the tag of the
        // selected item, 1 for USD at index 0. The sum has been through the number format, so "1
        // 000,5" is sent as 1000.5.
        EXPECT_EQ(transport->lastPosted(),
            (QStringList {QStringLiteral("mob=4"), QStringLiteral("comm=18"), QStringLiteral("cookie=K"),
                QStringLiteral("order=4"), QStringLiteral("curr=3"), QStringLiteral("curr2=1"),
                QStringLiteral("sum=") + QString::fromUtf8(c.sum)}));
        EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Готово")});
        EXPECT_FALSE(windowOpen());
    }
}

TEST_F(CommaLocaleConversionTest, AmountSentWithTheUsersSeparator)
{
    // Either separator may be typed, but the sum goes out with the locale's own: "1 012.50" loses
    // its blank and its trailing zero and becomes 1012,5.
    const std::pair<const char *, const char *> cases[]
        = {{"12,5", "sum=12,5"}, {"12.5", "sum=12,5"}, {"1 012.50", "sum=1012,5"}, {"7", "sum=7"}};
    for (const auto &[typed, sum] : cases) {
        SCOPED_TRACE(typed);
        openRur();
        f().inputWinEdit->setText(QString::fromUtf8(typed));
        f().inputWinCombo->setItemIndex(1);
        transport->answer(QStringLiteral("<r><done>Готово</done></r>"));
        dialogs.answers = {true}; // the question is answered Yes
        f().okBTinputWinClick();
        const QStringList sent = transport->lastPosted();
        // Stops the test on a short command, because the lines below index into the list.
        ASSERT_EQ(sent.size(), 7);
        EXPECT_EQ(sent[5], QStringLiteral("curr2=2"));
        EXPECT_EQ(sent[6], QString::fromUtf8(sum));
    }
}

TEST_F(ConversionTest, AmountTypedWithACommaSentWithAPoint)
{
    openRur();
    f().inputWinEdit->setText(QStringLiteral("12,5"));
    transport->answer(QStringLiteral("<r><done>Готово</done></r>"));
    dialogs.answers = {true}; // the question is answered Yes
    f().okBTinputWinClick();
    // value() yields an empty string when the line is absent, so a shorter command fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(transport->lastPosted().value(6), QStringLiteral("sum=12.5"));
}

TEST_F(ConversionTest, ReplyClosesTheWindowOnlyOnceWalked)
{
    struct Case
    {
        const char *what;
        bool connects;
        const char *answer;
        QStringList messages; // oneFailureText for a failure
        bool closes;
    };
    // What closes the window is a reply with child elements, not a successful one: an error
    // element closes it just as done does. A reply that is childless, broken, empty or never
    // arrives leaves it open.
    const Case cases[] = {
        {"done", true, "<r><done>Конвертация выполнена</done></r>", {QStringLiteral("Конвертация выполнена")},
            true},
        {"error", true, "<r><error>Недостаточно средств</error></r>",
            {QStringLiteral("Недостаточно средств")}, true},
        {"other names are ignored", true, "<r><note>x</note><done>Да</done><error>Нет</error></r>",
            {QStringLiteral("Да"), QStringLiteral("Нет")}, true},
        {"no children", true, "<r/>", oneFailureText, false},
        {"does not parse", true, "<r><done>", oneFailureText, false},
        {"empty reply: the debug memo only", true, "", {}, false},
        {"no connection", false, "", oneFailureText, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        // Set again for each row, since a row that closes the window leaves the interval at 50.
        f().Timer1->setInterval(45000);
        openRur();
        if (c.connects)
            transport->answer(QString::fromUtf8(c.answer));
        else
            transport->fail();
        dialogs.answers = {true}; // the question is answered Yes
        f().okBTinputWinClick();
        expectTexts(dialogs.messages, c.messages);
        EXPECT_EQ(windowOpen(), !c.closes);
        EXPECT_EQ(f().Timer1->interval(), c.closes ? 50 : 45000);
        if (c.closes) {
            EXPECT_TRUE(f().mainTab->isActive(f().TabItem2)) << "the page shown before comes back";
        } else {
            // The amount survives a failed exchange, so the user can press the button again
            // without retyping it.
            EXPECT_EQ(f().inputWinEdit->text(), QStringLiteral("1500.45"));
        }
    }
}

TEST_F(ConversionTest, CancelClosesAndSendsNothing)
{
    openRur();
    f().cancelBTinputWinClick();
    EXPECT_FALSE(windowOpen());
    EXPECT_TRUE(f().mainTab->isActive(f().TabItem2));
    EXPECT_TRUE(transport->posted().isEmpty());
    // Cancelling changes nothing on the server, so the poll keeps its pace, unlike after a
    // finished command.
    EXPECT_EQ(f().Timer1->interval(), 45000);
    // The carried values stay until the next opener.
    EXPECT_EQ(f().inputWinEdit->tag(), 3);
    EXPECT_EQ(f().inputWinEdit->tagFloat(), 1500.456f);
}

TEST_F(ConversionTest, EmptyCurrencyListLeavesNoTarget)
{
    // Has to happen before opening, because the targets are taken from this list at that moment.
    f().currCombo->clear();
    openRur();
    EXPECT_EQ(f().inputWinCombo->count(), 0);
    EXPECT_EQ(f().inputWinCombo->itemIndex(), -1);
    // A valid amount within the balance is needed to get past the first two checks; otherwise
    // their messages would hide the one about the target.
    f().inputWinEdit->setText(QStringLiteral("10"));
    f().okBTinputWinClick();
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Выберите целевую валюту!")});
    EXPECT_TRUE(transport->posted().isEmpty());
}

TEST_F(ConversionTest, SaleSetupAndTheModeDispatch)
{
    // Selling: the amount picker is hidden, the edit holds the holding's size.
    openRur();
    // Opened on top of a conversion on purpose: whatever the sale does not set itself would still
    // show the conversion's values.
    InputWindow::openForSale(f(), 77, QStringLiteral("1 000,50"));
    EXPECT_TRUE(windowOpen());
    EXPECT_EQ(f().inputWinStr1->text(), QStringLiteral("СУММА ПРОДАЖИ"));
    EXPECT_EQ(
        f().inputWinStr2->text(), QStringLiteral("Укажите сумму или 0 (ноль) для снятия KVIT с продажи"));
    EXPECT_EQ(f().inputWinStr3->text(), QStringLiteral("Комиссия сервиса составит от 0.4% до 0.97%"));
    EXPECT_FALSE(f().inputWinCombo->isVisible());
    EXPECT_EQ(f().inputWinEdit->text(), QStringLiteral("1 000,50"));
    // The tag string changes its meaning with the mode: here it is the original amount text, while
    // a conversion keeps the currency code in it.
    EXPECT_EQ(f().inputWinEdit->tagString(), QStringLiteral("1 000,50"));
    EXPECT_EQ(f().inputWinEdit->prompt(), QStringLiteral("Сумма или 0"));
    EXPECT_EQ(f().inputWinEdit->tag(), 77);
    EXPECT_EQ(f().inputWinEdit->tagFloat(), 1500.456f) << "the sale leaves the float tag as it was";
    EXPECT_EQ(f().okBTinputWin->text(), QStringLiteral("Продать"));
    EXPECT_EQ(f().oneInputTab->tagString(), QStringLiteral("#sellKVIT"));

    // The amount is checked before any mode's command.
    f().inputWinEdit->setText(QStringLiteral("много"));
    f().okBTinputWinClick();
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Введите корректную сумму!")});
    EXPECT_TRUE(windowOpen());

    // A window in no known mode just closes and brings the poll forward.
    f().oneInputTab->setTagString(QString());
    // A valid amount, so that the click gets past the common check and reaches the choice by the
    // tab's tag string.
    f().inputWinEdit->setText(QStringLiteral("5"));
    f().okBTinputWinClick();
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(f().Timer1->interval(), 50);
    EXPECT_TRUE(transport->posted().isEmpty());
}
