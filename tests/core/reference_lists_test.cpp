#include "support.h"

using namespace merko;
using namespace merko::test;

// The reference sections and the pickers they fill: item texts and tags per section, the
// payment methods offered to investors only, the bank-account text, the deposit window's
// account picker following the accounts, and the profile pickers after the walk.

namespace {

const char *const currencies
    = "<allCurr currency_num='1' currency_full_name='Доллар США'>USD</allCurr>"
      "<allCurr currency_num='2' currency_full_name='Евро'>EUR</allCurr>"
      "<allCurr currency_num='3' currency_full_name='Российский рубль'>RUR</allCurr>";

} // namespace

class ReferenceListsTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
    }
    void refresh(const QString &text) { handOver(1, text); }
    void refresh(const char *text) { handOver(1, reply(QString::fromUtf8(text))); }
};

TEST_F(ReferenceListsTest, EachSectionFillsItsPickerWithTextAndTags)
{
    struct Case
    {
        const char *element;
        ComboBox *TForm1::*picker;
        const char *text;
        int tag;
        float tagFloat;
        const char *tagString = "";
    };
    const Case cases[] = {
        {"<allCurr currency_num='3' currency_full_name='Российский рубль'>RUR</allCurr>", &TForm1::currCombo,
            "RUR (Российский рубль)", 3, 0},
        {"<country country_num='643'>Россия</country>", &TForm1::citizenshipCB, "Россия", 643, 0},
        {"<pmtType type_num='7' typeGroup='1' typeCustAllow='1'>Банковский перевод</pmtType>",
            &TForm1::pmtTypeCombo, "Банковский перевод", 7, 1},
        {"<pmtType type_num='8' typeGroup='2' typeCustAllow='2'>Вывод на карту</pmtType>",
            &TForm1::pmtTypeCombo, "Вывод на карту", 8, 2},
        {"<bankAcc acc_id='901' acc_currency='3' acc_iban='' acc_num_inside='40817810938160012345'>ПАО "
         "Сбербанк</bankAcc>",
            &TForm1::allBankAcc, "40817810938160012345 (ПАО Сбербанк)", 901, 3},
        {"<bankAcc acc_id='903' acc_currency='1' acc_iban='AT611904300234573201' "
         "acc_num_inside='40817810938160012345'>Raiffeisen</bankAcc>",
            &TForm1::allBankAcc, "AT611904300234573201 (Raiffeisen)", 903, 1},
        {"<bankAcc acc_id='904' acc_currency='2' acc_iban='DE89370400440532013000' acc_num_inside=''/>",
            &TForm1::allBankAcc, "DE89370400440532013000", 904, 2},
        {"<bankAcc acc_id='905' acc_currency='3' acc_num_inside='40817810100001234567'></bankAcc>",
            &TForm1::allBankAcc, "40817810100001234567", 905, 3},
        {"<purses purseCurr='1'>Z123456789012</purses>", &TForm1::allPurses, "Z123456789012", 1, 0},
        // The way of payment the wallet was saved with, where the row says it.
        {"<purses purseCurr='3' purseType='6'>+79161234567</purses>", &TForm1::allPurses, "+79161234567", 3,
            0, "6"},
        {"<purses purseCurr='3' purseType='QIWI'>+79161234567</purses>", &TForm1::allPurses, "+79161234567",
            3, 0, ""},
        {"<cards cardCurr='3'>4276 **** **** 1234</cards>", &TForm1::cardsSel, "4276 **** **** 1234", 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        ComboBox *picker = f().*c.picker;
        // A closing tag empties the picker first; self-closed elements leave it to be cleared here.
        picker->clear();
        refresh(c.element);
        EXPECT_EQ(dialogs.messages, QStringList());
        ASSERT_EQ(picker->count(), 1);
        EXPECT_EQ(picker->item(0).text, QString::fromUtf8(c.text));
        EXPECT_EQ(picker->item(0).tag, c.tag);
        EXPECT_EQ(picker->item(0).tagFloat, c.tagFloat);
        EXPECT_EQ(picker->item(0).tagString, QString::fromUtf8(c.tagString));
    }
}

TEST_F(ReferenceListsTest, SectionReplacesItsPickerInOrderAndLosesTheSelection)
{
    refresh("<purses purseCurr='1'>Z1</purses><purses purseCurr='2'>E2</purses>");
    f().allPurses->setItemIndex(1);
    refresh(
        "<purses purseCurr='3'>R3</purses><purses purseCurr='1'>Z4</purses><purseCheckSum>p</purseCheckSum>");
    EXPECT_EQ(texts(f().allPurses), (QStringList {QStringLiteral("R3"), QStringLiteral("Z4")}));
    EXPECT_EQ(f().allPurses->itemIndex(), -1);
    EXPECT_EQ(f().allPurses->tagString(), QStringLiteral("p"));
}

TEST_F(ReferenceListsTest, PaymentMethodsNotAllowedToInvestorsAreSkipped)
{
    refresh("<pmtType type_num='1' typeGroup='1' typeCustAllow='1'>Перевод</pmtType>"
            "<pmtType type_num='2' typeGroup='1' typeCustAllow='0'>Внутренний</pmtType>"
            "<pmtType type_num='3' typeGroup='2' typeCustAllow='-1'>Служебный</pmtType>"
            "<pmtType type_num='x' typeGroup='2' typeCustAllow='0'>Без номера</pmtType>"
            "<pmtType type_num='4' typeGroup='2' typeCustAllow='0,5'>Карта</pmtType>");
    EXPECT_EQ(dialogs.messages, QStringList()) << "a skipped method's other values are not read";
    EXPECT_EQ(texts(f().pmtTypeCombo), (QStringList {QStringLiteral("Перевод"), QStringLiteral("Карта")}));
}

TEST_F(ReferenceListsTest, OpenDepositWindowFollowsTheBankAccountsOfItsCurrency)
{
    const char *const accounts
        = "<bankAcc acc_id='901' acc_currency='3' acc_num_inside='111'>Сбербанк</bankAcc>"
          "<bankAcc acc_id='903' acc_currency='1' acc_iban='AT61' acc_num_inside=''>Raiffeisen</bankAcc>"
          "<bankAcc acc_id='902' acc_currency='3' acc_num_inside='222'>Тинькофф</bankAcc>";

    // The window is not open for a currency: its picker is left alone.
    f().bankAccCB->addItem({QStringLiteral("прежний"), 1});
    f().Go_in_out_BT->setTag(0);
    refresh(accounts);
    EXPECT_EQ(texts(f().bankAccCB), QStringList {QStringLiteral("прежний")});

    // Open for RUR: only the RUR accounts, in order, the first selected, with their tags.
    f().Go_in_out_BT->setTag(3);
    refresh(accounts);
    EXPECT_EQ(texts(f().bankAccCB),
        (QStringList {QStringLiteral("111 (Сбербанк)"), QStringLiteral("222 (Тинькофф)")}));
    EXPECT_EQ(f().bankAccCB->itemIndex(), 0);
    EXPECT_EQ(f().bankAccCB->item(1).tag, 902);
    EXPECT_EQ(f().bankAccCB->item(1).tagFloat, 3.0f);

    // Open for EUR, of which there is none: the picker is emptied and nothing is selected.
    f().Go_in_out_BT->setTag(2);
    refresh(accounts);
    EXPECT_EQ(f().bankAccCB->count(), 0);
    EXPECT_EQ(f().bankAccCB->itemIndex(), -1);

    // A new RUR account was sent while 901 and 902 were known: when the list comes back with
    // it, wherever the service puts it, it is the one selected.
    f().Go_in_out_BT->setTag(3);
    f().session.bankAccountsBeforeAdd = QList<int> {901, 903, 902};
    refresh("<bankAcc acc_id='901' acc_currency='3' acc_num_inside='111'>Сбербанк</bankAcc>"
            "<bankAcc acc_id='907' acc_currency='3' acc_num_inside='333'>Альфа</bankAcc>"
            "<bankAcc acc_id='902' acc_currency='3' acc_num_inside='222'>Тинькофф</bankAcc>");
    EXPECT_EQ(f().bankAccCB->selectedText(), QStringLiteral("333 (Альфа)"));
}

// The deposit window's wallet picker offers the saved wallets of the way's own system (and
// those whose row names none), and follows the wallet list while it is on show.
TEST_F(ReferenceListsTest, WalletPickerOffersTheWalletsOfTheWaysSystem)
{
    for (const auto &[way, group] : {std::pair {4, 1.0f}, {5, 1.0f}, {6, 1.0f}, {23, 2.0f}, {25, 2.0f}})
        f().pmtTypeCombo->addItem({.text = QString::number(way), .tag = way, .tagFloat = group});
    refresh("<purses purseCurr='1' purseType='4'>Z123456789012</purses>"
            "<purses purseCurr='3' purseType='5'>410011234567890</purses>"
            "<purses purseCurr='3' purseType='25'>+79161234567</purses>"
            "<purses purseCurr='3'>R720193846501</purses>");
    struct Case
    {
        bool deposit;
        int way;
        QStringList offered;
    };
    const Case cases[] = {
        {true, 4, {QStringLiteral("Z123456789012"), QStringLiteral("R720193846501")}},
        {true, 5, {QStringLiteral("410011234567890"), QStringLiteral("R720193846501")}},
        {true, 6, {QStringLiteral("+79161234567"), QStringLiteral("R720193846501")}},
        {false, 23, {QStringLiteral("Z123456789012"), QStringLiteral("R720193846501")}},
        {false, 25, {QStringLiteral("+79161234567"), QStringLiteral("R720193846501")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        f().cust_status->setText(QStringLiteral("1"));
        if (c.deposit)
            f().inBTClick(3, 100.0f, QStringLiteral("RUR"), QStringLiteral("100"));
        else
            f().outBTClick(3, 100.0f, QStringLiteral("RUR"), QStringLiteral("100"));
        ASSERT_TRUE(f().in_out_typeCB->selectByTag(c.way));
        f().in_out_typeCBChange();
        EXPECT_EQ(texts(f().purseSel), c.offered);
        EXPECT_EQ(f().purseSel->itemIndex(), 0);
    }

    // QIWI on show; a wallet list with a new QIWI wallet arrives.
    refresh("<purses purseCurr='1' purseType='4'>Z123456789012</purses>"
            "<purses purseCurr='3' purseType='6'>+79031112233</purses>");
    EXPECT_EQ(texts(f().purseSel), QStringList {QStringLiteral("+79031112233")});
    EXPECT_EQ(f().purseSel->itemIndex(), 0);
}

TEST_F(ReferenceListsTest, StatisticsCurrencyCopiedOnlyWhenTheCountDiffers)
{
    refresh(currencies);
    EXPECT_EQ(texts(f().statCurrCB), texts(f().currCombo));
    EXPECT_EQ(f().statCurrCB->item(2).tag, 3);

    // Same count, a renamed currency: the copy keeps its old texts.
    refresh("<allCurr currency_num='1' currency_full_name='Доллар'>USD</allCurr>"
            "<allCurr currency_num='2' currency_full_name='Евро'>EUR</allCurr>"
            "<allCurr currency_num='3' currency_full_name='Рубль'>RUR</allCurr>");
    EXPECT_EQ(f().currCombo->item(0).text, QStringLiteral("USD (Доллар)"));
    EXPECT_EQ(f().statCurrCB->item(0).text, QStringLiteral("USD (Доллар США)"));

    // A different count rebuilds it.
    refresh("<allCurr currency_num='1' currency_full_name='Доллар'>USD</allCurr>"
            "<allCurr currency_num='3' currency_full_name='Рубль'>RUR</allCurr>");
    EXPECT_EQ(
        texts(f().statCurrCB), (QStringList {QStringLiteral("USD (Доллар)"), QStringLiteral("RUR (Рубль)")}));

    // A reply without currencies never empties it.
    refresh("<purses purseCurr='1'>Z1</purses>");
    EXPECT_EQ(f().statCurrCB->count(), 2);
}

TEST_F(ReferenceListsTest, CustomersChoicesSelectedOnlyWhereNothingIsSelected)
{
    f().session.statCurr = 3;
    f().session.citizenship = 643;
    refresh(reply(QString::fromUtf8(currencies)
        + QStringLiteral(
            "<country country_num='112'>Беларусь</country><country country_num='643'>Россия</country>")));
    EXPECT_EQ(f().statCurrCB->itemIndex(), 2);
    EXPECT_EQ(f().citizenshipCB->itemIndex(), 1);

    // The user's own choice stays through later replies.
    f().statCurrCB->setItemIndex(0);
    f().citizenshipCB->setItemIndex(0);
    refresh(reply(QStringLiteral("<purses purseCurr='1'>Z1</purses>")));
    EXPECT_EQ(f().statCurrCB->itemIndex(), 0);
    EXPECT_EQ(f().citizenshipCB->itemIndex(), 0);

    // A resent country list loses the selection, and the customer's country is selected again.
    refresh(reply(QStringLiteral(
        "<country country_num='643'>Россия</country><country country_num='112'>Беларусь</country>")));
    EXPECT_EQ(f().citizenshipCB->itemIndex(), 0);
    EXPECT_EQ(f().citizenshipCB->selectedText(), QStringLiteral("Россия"));

    // No customer values: nothing is selected.
    f().session.citizenship = 0;
    refresh(reply(QStringLiteral("<country country_num='643'>Россия</country>")));
    EXPECT_EQ(f().citizenshipCB->itemIndex(), -1);
}
