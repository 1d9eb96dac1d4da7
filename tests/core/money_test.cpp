#include "ops/portfolio.h"
#include "support.h"
#include "ui/money.h"

using namespace merko;
using namespace merko::test;

// Amounts of money: the exact reading in cents, and every check of a typed amount against a
// balance or a holding (buy, withdraw, convert, sell) with large balances written as the
// service writes them, through the handlers the view calls.

TEST(CentsTest, ParsedExactlyAndCutBelowACent)
{
    struct Case
    {
        const char *text; // with the separator "."
        std::optional<qint64> cents;
    };
    const Case cases[] = {
        {"0", 0},
        {"1000.10", 100010},
        {"1000.1", 100010},
        {"1182000.56", 118200056},
        {"20000000.37", 2000000037},
        {"20000001", 2000000100},
        {"1500.456", 150045}, // cut, never rounded
        {"1500.459", 150045},
        {"0.005", 0},
        {"-12.5", -1250},
        {"+7", 700},
        {"007.50", 750},
        {".5", 50},
        {"5.", 500},
        {"1.5E3", 150000},
        {"1.5e-1", 15},
        {"25e-4", 0},
        {"99999999999999.99", 9999999999999999}, // the largest amount kept
        {"100000000000000000", std::nullopt}, // beyond any balance
        {"1e16", std::nullopt},
        {"1e999", std::nullopt},
        {"0e999", 0},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1 000", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString point = QString::fromUtf8(c.text);
        QString comma = point;
        comma.replace(u'.', u',');
        for (const auto &[text, separator] : {std::pair {point, u'.'}, std::pair {comma, u','}}) {
            const std::optional<Cents> got = Cents::parse(text, QChar(separator));
            ASSERT_EQ(got.has_value(), c.cents.has_value()) << text.toStdString();
            if (got) {
                EXPECT_EQ(got->count(), *c.cents) << text.toStdString();
            }
        }
    }
}

TEST(CentsTest, WrittenWholeWithoutTrailingZeros)
{
    const std::pair<qint64, const char *> cases[] = {{0, "0"}, {150000, "1500"}, {100010, "1000.1"},
        {118200050, "1182000.5"}, {2000000037, "20000000.37"}, {5, "0.05"}, {-1250, "-12.5"}};
    for (const auto &[cents, text] : cases) {
        EXPECT_EQ(Cents(cents).toText(QStringLiteral(".")), QString::fromUtf8(text));
        EXPECT_EQ(Cents(cents).toText(QStringLiteral(",")), QString::fromUtf8(text).replace(u'.', u','));
    }
}

namespace {

enum class Check { Buy, Withdraw, Convert, Sell };

enum class Outcome {
    Sent, // the command went out (for a purchase: the confirmation was asked)
    Refused, // the check's own message, nothing sent
    Ignored, // the button of an account that could not be read does nothing
};

struct CheckCase
{
    Check check;
    const char *balance; // "accReady", the card's "availableSum", or the holding's amount
    const char *typed;
    Outcome outcome;
};

// Each balance is written with a decimal point or comma and with or without the blanks between
// thousands, as the service writes them; each typed amount too.
const CheckCase checkCases[] = {
    {Check::Withdraw, "1 182 000,50", "1182000.50", Outcome::Sent},
    {Check::Withdraw, "1 182 000,50", "1 182 000,5", Outcome::Sent},
    {Check::Withdraw, "1 182 000,50", "1182000.56", Outcome::Refused},
    {Check::Withdraw, "1182000.50", "1 182 000,51", Outcome::Refused},
    {Check::Withdraw, "20 000 000", "20000000", Outcome::Sent},
    {Check::Withdraw, "20 000 000,00", "20 000 001", Outcome::Refused},
    {Check::Withdraw, "20000000", "20000000.01", Outcome::Refused},
    {Check::Withdraw, "1 000.10", "1000,10", Outcome::Sent},
    {Check::Withdraw, "1000,10", "1000.11", Outcome::Refused},
    {Check::Withdraw, "nan", "999999999", Outcome::Ignored},
    {Check::Convert, "1 182 000,50", "1182000.50", Outcome::Sent},
    {Check::Convert, "1 182 000,50", "1 182 000,56", Outcome::Refused},
    {Check::Convert, "20 000 000", "20 000 000", Outcome::Sent},
    {Check::Convert, "20 000 000", "20000001", Outcome::Refused},
    {Check::Convert, "20 000 000.37", "20000000,37", Outcome::Sent},
    {Check::Convert, "20 000 000.37", "20000000.38", Outcome::Refused},
    {Check::Convert, "1 000,10", "1000.10", Outcome::Sent},
    {Check::Convert, "1000.10", "1 000,11", Outcome::Refused},
    {Check::Convert, "inf", "1", Outcome::Ignored},
    {Check::Buy, "20 000 000.37 RUR", "20 000 000.37", Outcome::Sent},
    {Check::Buy, "20 000 000,37 RUR", "20000000,38", Outcome::Refused},
    {Check::Buy, "1 182 000,50 RUR", "1182000.5", Outcome::Sent},
    {Check::Buy, "1 182 000.50 RUR", "1 182 000,56", Outcome::Refused},
    {Check::Buy, "20 000 000 RUR", "20000001", Outcome::Refused},
    {Check::Buy, "1 000.10 USD", "1000,10", Outcome::Sent},
    {Check::Buy, "nan RUR", "999999999", Outcome::Refused},
    {Check::Buy, "1e999 RUR", "1", Outcome::Refused},
    {Check::Sell, "20 000 000.37", "20 000 000,37", Outcome::Sent},
    {Check::Sell, "20000000,37", "20000000.38", Outcome::Refused},
    {Check::Sell, "1 182 000,50", "1182000.56", Outcome::Refused},
    {Check::Sell, "1000.10", "1 000,10", Outcome::Sent},
};

const char *checkName(Check c)
{
    switch (c) {
    case Check::Buy:
        return "buy";
    case Check::Withdraw:
        return "withdraw";
    case Check::Convert:
        return "convert";
    case Check::Sell:
        return "sell";
    }
    return "";
}

} // namespace

class MoneyChecksTest : public FormTest
{
protected:
    using FormTest::FormTest;

    // A fresh signed-in window with what the checks need: the currencies, a way of withdrawal
    // and a rouble bank account, a customer allowed to withdraw, a card open for instrument 51.
    void newWindow()
    {
        SetUp();
        createSignedIn();
        f().compID->setText(QStringLiteral("77"));
        f().cust_status->setText(QStringLiteral("1"));
        handOver(1,
            reply(QStringLiteral("<allCurr currency_num='1' currency_full_name='Доллар США'>USD</allCurr>"
                                 "<allCurr currency_num='3' currency_full_name='Рубль'>RUR</allCurr>")));
        f().pmtTypeCombo->addItem({.text = QStringLiteral("На банковский счёт"), .tag = 20, .tagFloat = 2});
        f().allBankAcc->addItem({.text = QStringLiteral("40817810938160012345"), .tag = 901, .tagFloat = 3});
        f().TitleKVIT_NUM->setTag(51);
        dialogs = ScriptedDialogs();
    }

    // The account row made from `accReady`; false when it could not be read at all.
    const AccountRow *account(const char *accReady)
    {
        handOver(1,
            reply(QStringLiteral("<acc accCurr='3' accCurrTxt='RUR' accReady='%1' str1='x'>Рубль</acc>")
                      .arg(QString::fromUtf8(accReady))));
        return f().accLB->count() == 1 ? &f().accLB->row(0) : nullptr;
    }

    void check(const CheckCase &c)
    {
        const QString typed = QString::fromUtf8(c.typed);
        QString refusal;
        const auto sentBefore = transport->posted().size();
        transport->answer(QStringLiteral("<r><done>Принято</done></r>"));
        if (c.check != Check::Buy)
            dialogs.answers = {true}; // a question that comes is answered Yes
        switch (c.check) {
        case Check::Withdraw: {
            const AccountRow *row = account(c.balance);
            ASSERT_TRUE(row);
            // The row's values, as the view hands them over from the pressed button.
            f().outBTClick(row->currency, row->ready, row->abbreviation, row->readyText);
            f().in_out_sum->setText(typed);
            if (f().winTab->isVisible())
                f().Go_in_out_BTClick();
            refusal = QStringLiteral("Сумма превышает остаток по счету!");
            break;
        }
        case Check::Convert: {
            const AccountRow *row = account(c.balance);
            ASSERT_TRUE(row);
            f().convBTClick(row->currency, row->ready, row->abbreviation, row->readyText);
            f().inputWinEdit->setText(typed);
            if (f().winTab->isVisible())
                f().okBTinputWinClick();
            refusal = QStringLiteral("Недостаточно средств на счете!");
            break;
        }
        case Check::Buy:
            handOver(2, QStringLiteral("<r><kvit availableSum='%1'/></r>").arg(QString::fromUtf8(c.balance)));
            dialogs.messages.clear(); // an unreadable card is reported on arrival
            f().buySum->setText(typed);
            f().buyButtonClick(); // the confirmation is answered No
            refusal = QStringLiteral("Недостаточно средств! Доступно: ") + f().readySum->text();
            break;
        case Check::Sell:
            f().sellKVITClick(77, QString::fromUtf8(c.balance));
            f().inputWinEdit->setText(typed);
            f().okBTinputWinClick();
            refusal = QStringLiteral("Сумма продажи превышает размер KVIT!");
            break;
        }
        const bool sent
            = c.check == Check::Buy ? !dialogs.questions.isEmpty() : transport->posted().size() > sentBefore;
        switch (c.outcome) {
        case Outcome::Sent:
            EXPECT_TRUE(sent);
            EXPECT_FALSE(dialogs.messages.contains(refusal)) << dialogs.messages.join(u'|').toStdString();
            break;
        case Outcome::Refused:
            EXPECT_FALSE(sent);
            EXPECT_EQ(dialogs.messages, QStringList {refusal});
            break;
        case Outcome::Ignored:
            EXPECT_FALSE(sent);
            EXPECT_FALSE(f().winTab->isVisible()) << "no window opens";
            break;
        }
    }

    void sellThroughTheWindow()
    {
        for (const char *typed : {"1 000,50", "1 000.50", "1000,50"}) {
            SCOPED_TRACE(typed);
            newWindow();
            f().sellKVITClick(77, QStringLiteral("2 000.00"));
            f().inputWinEdit->setText(QString::fromUtf8(typed));
            transport->answer(QStringLiteral("<r><done>Выставлено</done></r>"));
            dialogs.answers = {true};
            f().okBTinputWinClick();
            EXPECT_EQ(transport->lastPosted(),
                lines({"mob=4", "comm=10", "cookie=K", "order=3", "kus_id=77", "sellKusSum=1000.50"}));
            EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Выставлено")});
            EXPECT_FALSE(f().winTab->isVisible());
        }
    }

    void checkAll()
    {
        for (const CheckCase &c : checkCases) {
            SCOPED_TRACE(std::string(checkName(c.check)) + " " + c.typed + " of " + c.balance);
            newWindow();
            check(c);
        }
    }
};

class CommaLocaleMoneyChecksTest : public MoneyChecksTest
{
protected:
    CommaLocaleMoneyChecksTest() : MoneyChecksTest(QLocale(QLocale::Russian, QLocale::Russia)) { }
};

TEST_F(MoneyChecksTest, WholeBalanceUsableAndNothingAboveIt) { checkAll(); }

TEST_F(CommaLocaleMoneyChecksTest, WholeBalanceUsableAndNothingAboveIt) { checkAll(); }

TEST_F(MoneyChecksTest, ConversionPrefillShowsTheWholeBalance)
{
    const std::pair<const char *, const char *> cases[]
        = {{"1 000,10", "1000.1"}, {"1 182 000,50", "1182000.5"}, {"20 000 000.37", "20000000.37"},
            {"20 000 000", "20000000"}, {"1500.456", "1500.45"}, {"0", ""}};
    for (const auto &[accReady, shown] : cases) {
        SCOPED_TRACE(accReady);
        newWindow();
        const AccountRow *row = account(accReady);
        ASSERT_TRUE(row);
        f().convBTClick(row->currency, row->ready, row->abbreviation, row->readyText);
        EXPECT_EQ(f().inputWinEdit->text(), QString::fromUtf8(shown));
        // The prefilled amount passes the check.
        if (*shown) {
            transport->answer(QStringLiteral("<r><done>Готово</done></r>"));
            dialogs.answers = {true};
            f().okBTinputWinClick();
            EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Готово")});
        }
    }
}

TEST_F(CommaLocaleMoneyChecksTest, ConversionPrefillShowsTheWholeBalance)
{
    newWindow();
    const AccountRow *row = account("1 000.10");
    ASSERT_TRUE(row);
    f().convBTClick(row->currency, row->ready, row->abbreviation, row->readyText);
    EXPECT_EQ(f().inputWinEdit->text(), QStringLiteral("1000,1"));
}

// A sale typed into the window and sent by its OK button: the amount goes out with a point and
// without blanks, whatever the user's separator.
TEST_F(MoneyChecksTest, SaleThroughTheWindowSendsTheAmountWithAPoint) { sellThroughTheWindow(); }

TEST_F(CommaLocaleMoneyChecksTest, SaleThroughTheWindowSendsTheAmountWithAPoint) { sellThroughTheWindow(); }
