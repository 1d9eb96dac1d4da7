#include "net/poll_timer.h"
#include "service.h"

#include <QUrl>

using namespace merko;
using namespace merko::test;

// Deposits, withdrawals and a new bank account against the stand-in service.

class PaymentsE2E : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(signInAndLoad(QStringLiteral("investor@merko.example")));
        ASSERT_FALSE(form->compID->text().isEmpty());
        // The ways of payment the service offers (its reference list), as the pickers hold them.
        if (form->pmtTypeCombo->count() == 0) {
            for (const auto &[type, group] :
                {std::pair {1, 1.0f}, {2, 1.0f}, {5, 1.0f}, {6, 1.0f}, {20, 2.0f}, {22, 2.0f}})
                form->pmtTypeCombo->addItem({.text = QString::number(type), .tag = type, .tagFloat = group});
        }
    }

    void choose(int type)
    {
        ASSERT_TRUE(form->in_out_typeCB->selectByTag(type));
        form->in_out_typeCBChange();
    }
};

TEST_F(PaymentsE2E, DepositByThePartnerOpensItsPage)
{
    form->inBTClick(3, 1182000.50f, QStringLiteral("RUR"), QStringLiteral("1182000.50"));
    choose(2);
    form->in_out_sum->setText(QStringLiteral("1 500"));
    dialogs.answers = {true}; // the question is answered Yes
    form->Go_in_out_BTClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(u8("Заявка на пополнение №")))
        << dialogs.messages[0].toStdString();
    EXPECT_FALSE(form->winTab->isVisible());
    const QStringList sent = posted().last();
    EXPECT_TRUE(sent.contains(QStringLiteral("sum=1500")));
    EXPECT_TRUE(sent.contains(QStringLiteral("type=2")));
    EXPECT_EQ(platform.opened,
        QStringList {QStringLiteral("https://pay.merko.example/deposit?com=1&compID=") + form->compID->text()
            + QStringLiteral("&sum=1%20500&email=investor%40merko.example&phone=")
            + QString::fromLatin1(QUrl::toPercentEncoding(form->custphoneEdit->text()))
            + QStringLiteral("&fio=") + QString::fromLatin1(QUrl::toPercentEncoding(form->fio->text()))});

    // The request waits as a pending transaction in the next refresh.
    form->debugTab->show();
    ASSERT_TRUE(poll());
    EXPECT_TRUE(form->Memo1->text().contains(u8("Пополнение: Банковская карта онлайн")));
}

// The saved wallets the service keeps, each with the way it was saved with: every wallet way
// offers its own system's; a wallet typed for QIWI goes out as typed and comes back as QIWI's.
TEST_F(PaymentsE2E, WalletWaysOfferTheirOwnSystemsWallets)
{
    ASSERT_EQ(form->allPurses->count(), 3);
    form->inBTClick(3, 1182000.50f, QStringLiteral("RUR"), QStringLiteral("1182000.50"));
    choose(5);
    EXPECT_EQ(texts(form->purseSel), QStringList {QStringLiteral("410011234567890")});
    form->purse->setText(QStringLiteral("hello"));
    choose(6);
    EXPECT_EQ(form->purseSel->count(), 0) << "no QIWI wallet is saved";
    EXPECT_EQ(form->purse->text(), QString()) << "the wallet typed for ЮMoney stays with it";
    form->in_out_sum->setText(QStringLiteral("1000"));
    dialogs.answers = {true}; // the question is answered Yes
    form->Go_in_out_BTClick();
    EXPECT_EQ(dialogs.messages, QStringList {u8("Кошелёк - источник пополнения не выбран!")});

    dialogs.messages.clear();
    form->purse->setText(QStringLiteral("+79161234567"));
    dialogs.answers = {true}; // the question is answered Yes
    form->Go_in_out_BTClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(posted().last().contains(QStringLiteral("purseNum=+79161234567")));
    ASSERT_TRUE(poll());
    form->inBTClick(3, 1182000.50f, QStringLiteral("RUR"), QStringLiteral("1182000.50"));
    choose(6);
    EXPECT_EQ(texts(form->purseSel), QStringList {QStringLiteral("+79161234567")});
}

TEST_F(PaymentsE2E, WithdrawalOverTheBalanceIsStopped)
{
    // The client stops what exceeds the amount the account row carries...
    form->outBTClick(1, 2500.00f, QStringLiteral("USD"), QStringLiteral("2500.00"));
    choose(20);
    form->in_out_sum->setText(QStringLiteral("2500.01"));
    const auto before = posted().size();
    dialogs.answers = {true}; // the question is answered Yes
    form->Go_in_out_BTClick();
    EXPECT_EQ(dialogs.messages, QStringList {u8("Сумма превышает остаток по счету!")});
    EXPECT_EQ(posted().size(), before);

    // ...and the service refuses what exceeds the balance it keeps.
    dialogs.messages.clear();
    form->Cancel_in_out_BTClick();
    form->outBTClick(1, 9000.00f, QStringLiteral("USD"), QStringLiteral("9000.00"));
    choose(22);
    form->cardsSel->setItemIndex(-1);
    form->cardNum->setText(QStringLiteral("2200 1234 5678 9012"));
    form->in_out_sum->setText(QStringLiteral("3000"));
    dialogs.answers = {true}; // the question is answered Yes
    form->Go_in_out_BTClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(u8("Сумма превышает остаток по счету. Доступно:")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(form->winTab->isVisible());
    EXPECT_TRUE(form->Go_in_out_BT->isEnabled());
}

// The roubles account as the service writes it, "1 182 000,50": the client lets the whole
// balance go and stops six kopecks more, though both are one single-precision value.
TEST_F(PaymentsE2E, WithdrawalOfTheWholeLargeBalance)
{
    const AccountRow *rur = nullptr;
    for (const AccountRow &row : form->accLB->rows())
        if (row.currency == 3)
            rur = &row;
    ASSERT_TRUE(rur);
    form->outBTClick(rur->currency, rur->ready, rur->abbreviation, rur->readyText);
    choose(20);
    ASSERT_GE(form->bankAccCB->itemIndex(), 0) << "the investor has a roubles account";

    const auto before = posted().size();
    form->in_out_sum->setText(QStringLiteral("1 182 000,56"));
    dialogs.answers = {true}; // the question is answered Yes
    form->Go_in_out_BTClick();
    EXPECT_EQ(dialogs.messages, QStringList {u8("Сумма превышает остаток по счету!")});
    EXPECT_EQ(posted().size(), before);

    dialogs.messages.clear();
    form->in_out_sum->setText(QStringLiteral("1 182 000,50"));
    dialogs.answers = {true}; // the question is answered Yes
    form->Go_in_out_BTClick();
    EXPECT_EQ(posted().size(), before + 1);
    EXPECT_TRUE(posted().last().contains(QStringLiteral("sum=1182000.50")));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_NE(dialogs.messages[0], u8("Сумма превышает остаток по счету!"));
    EXPECT_FALSE(dialogs.messages[0].startsWith(u8("Сумма превышает остаток по счету. Доступно:")))
        << "the service takes the whole balance too: " << dialogs.messages[0].toStdString();
}

TEST_F(PaymentsE2E, NewBankAccountComesWithTheNextRefresh)
{
    form->inBTClick(3, 0.0f, QStringLiteral("RUR"), QStringLiteral("0"));
    form->Button12Click();
    form->bank_name->setText(u8("АО «Альфа-Банк»"));
    form->BIC_RF->setText(QStringLiteral("044525593"));
    form->ACC_RF->setText(QStringLiteral("40817810000000000077"));
    form->allBankAcc->setTagString(QStringLiteral("held"));
    form->addNewBankAccClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("40817810000000000077")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(form->winTab->isActive(form->in_out_Tab));
    EXPECT_EQ(form->Timer1->interval(), 10);

    form->debugTab->show();
    ASSERT_TRUE(poll());
    EXPECT_TRUE(posted().last().contains(QStringLiteral("bankAccCheckSum=")));
    EXPECT_TRUE(form->Memo1->text().contains(QStringLiteral("acc_num_inside=\"40817810000000000077\"")))
        << "the bank account list came whole, with the new account";
    EXPECT_EQ(form->bankAccCB->selectedText(), u8("40817810000000000077 (АО «Альфа-Банк»)"))
        << "the account just added is the one chosen";
}
