/*
 * Checks the account rows and pickers filled after sign-in, then converts money through the input
 * window and follows it to the service and back. convBTClick opens the window with the account's
 * values, the test types a sum and queues a Yes, and okBTinputWinClick either refuses or posts.
 * The balances are read again only after poll(). The amounts exist both as a float and as text,
 * and the large-balance test depends on that difference.
 */
#include "net/poll_timer.h"
#include "service.h"

using namespace merko;
using namespace merko::test;

// The money accounts against the stand-in service: the accounts and reference pickers from the
// sections, and a conversion whose early poll shows both accounts changed.

namespace {

// Finds the first account in a currency, 3 for RUR and 1 for USD in these tests, or null when
// there is none. The pointer leads to a row of the list, so callers fetch it again after a poll.
const AccountRow *account(const AccountRows *list, int currency)
{
    for (const AccountRow &row : list->rows())
        if (row.currency == currency)
            return &row;
    return nullptr;
}

} // namespace

class MoneyE2E : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(signInAndLoad(QStringLiteral("investor@merko.example")));
    }
};

TEST_F(MoneyE2E, AccountsAndPickersFromTheService)
{
    ASSERT_EQ(form->accLB->count(), 3);
    const AccountRow *rur = account(form->accLB, 3);
    ASSERT_TRUE(rur);
    EXPECT_EQ(rur->abbreviation, QStringLiteral("RUR"));
    EXPECT_EQ(rur->ready, 1182000.5f) << "the service writes it with spaces and a decimal comma";
    EXPECT_FALSE(form->readyTotal->text().isEmpty());
    EXPECT_NE(form->readyTotal->text(), QStringLiteral("0 RUR"));

    EXPECT_EQ(form->currCombo->count(), 3);
    EXPECT_EQ(form->statCurrCB->count(), 3);
    EXPECT_GT(form->citizenshipCB->count(), 0);
    // Index 0 is a valid choice and a negative one means nothing is selected, hence the comparison
    // with zero.
    EXPECT_GE(form->citizenshipCB->itemIndex(), 0) << "the customer's citizenship is selected";
    EXPECT_GE(form->statCurrCB->itemIndex(), 0) << "the customer's statistics currency is selected";
    EXPECT_GT(form->pmtTypeCombo->count(), 0);
    EXPECT_GT(form->allBankAcc->count(), 0);
    EXPECT_GT(form->allPurses->count(), 0);
    EXPECT_GT(form->cardsSel->count(), 0);
}

TEST_F(MoneyE2E, ConvertingRurToUsdChangesBothAccountsAfterTheEarlyPoll)
{
    const AccountRow *rur = account(form->accLB, 3);
    const AccountRow *usd = account(form->accLB, 1);
    ASSERT_TRUE(rur && usd);
    // The numbers are copied out before the conversion, as the rows they come from are replaced by
    // the later poll.
    const float rurBefore = rur->ready, usdBefore = usd->ready;

    form->convBTClick(rur->currency, rur->ready, rur->abbreviation, rur->readyText);
    EXPECT_EQ(form->inputWinEdit->text(), QStringLiteral("1182000.5"));
    ASSERT_GT(form->inputWinCombo->count(), 0);
    ASSERT_EQ(form->inputWinCombo->item(0).tag, 1) << "USD comes first among the targets";
    // Spaces, the decimal comma and empty kopecks all go before sending: "9 340,00" is posted as
    // "sum=9340".
    form->inputWinEdit->setText(QStringLiteral("9 340,00"));
    dialogs.answers = {true}; // the question is answered Yes
    form->okBTinputWinClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Конвертация выполнена")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(posted().last().contains(QStringLiteral("sum=9340")));
    EXPECT_FALSE(form->winTab->isVisible());
    EXPECT_EQ(form->Timer1->interval(), 50);

    ASSERT_TRUE(poll()); // the early poll
    rur = account(form->accLB, 3);
    usd = account(form->accLB, 1);
    ASSERT_TRUE(rur && usd);
    // An exact comparison works here: 1182000.5 - 9340 = 1172660.5, and halves are exact in a
    // float of this size. The USD side is only checked to have grown, so the test does not depend
    // on the rate.
    EXPECT_EQ(rur->ready, rurBefore - 9340.0f);
    EXPECT_GT(usd->ready, usdBefore);

    // More than the account holds is refused before anything is sent.
    const int sent = int(posted().size());
    dialogs.messages.clear();
    form->convBTClick(usd->currency, usd->ready, usd->abbreviation, usd->readyText);
    form->inputWinEdit->setText(QStringLiteral("1000000"));
    dialogs.answers = {true}; // the question is answered Yes
    form->okBTinputWinClick();
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Недостаточно средств на счете!")});
    EXPECT_EQ(int(posted().size()), sent);
    // A refusal leaves the window open for another sum, unlike the successful conversion above, so
    // it has to be cancelled.
    EXPECT_TRUE(form->winTab->isVisible());
    form->cancelBTinputWinClick();
    EXPECT_FALSE(form->winTab->isVisible());
}

// The service writes the roubles account as "1 182 000,50": the whole of it can be converted,
// and a few kopecks more cannot, though both round to the same single-precision value.
TEST_F(MoneyE2E, WholeLargeBalanceConvertsAndNothingAboveIt)
{
    const AccountRow *rur = account(form->accLB, 3);
    ASSERT_TRUE(rur);
    // Floats near this value are 0.125 apart, and 0.56 lies nearer to 0.5 than to 0.625. Both
    // literals therefore become 1182000.5, and only readyText can tell the two sums apart.
    ASSERT_EQ(rur->ready, 1182000.56f) << "the kopecks above are lost in the float tag";

    const int sent = int(posted().size());
    form->convBTClick(rur->currency, rur->ready, rur->abbreviation, rur->readyText);
    form->inputWinEdit->setText(QStringLiteral("1 182 000,56"));
    dialogs.answers = {true}; // the question is answered Yes
    form->okBTinputWinClick();
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Недостаточно средств на счете!")});
    EXPECT_EQ(int(posted().size()), sent);

    dialogs.messages.clear();
    // The window is still open after the refusal, so the sum is just retyped and convBTClick is
    // not called again.
    form->inputWinEdit->setText(QStringLiteral("1 182 000,50"));
    dialogs.answers = {true}; // the question is answered Yes
    form->okBTinputWinClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Конвертация выполнена")))
        << dialogs.messages[0].toStdString();
    // value() gives an empty string past the end, so a shorter request fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(posted().last().value(6), QStringLiteral("sum=1182000.5"));
    ASSERT_TRUE(poll());
    rur = account(form->accLB, 3);
    ASSERT_TRUE(rur);
    EXPECT_EQ(rur->readyText, QStringLiteral("0")) << "the whole balance went";
}
