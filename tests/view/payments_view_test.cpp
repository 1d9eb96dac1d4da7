/*
 * Drives the payment form through its handlers and checks what the window then draws. The fixture
 * fills the pickers and payee texts; each test opens the page with inBTClick, changes the way of
 * payment or the focus, and looks items up by name to check visibility, text or position. State is
 * set on form but much of it is read back from the scene, so settleView stands between a change
 * and a check of visibility or position.
 */
#include "text_checks.h"

using namespace merko;
using namespace merko::test;

// The deposit and withdrawal window and the bank account page as the user sees them.

class PaymentsView : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so without this check the
        // lines below would go on to use form.
        if (HasFatalFailure())
            return;
        // The tags 1 to 5 are what the tests pass to selectByTag. Positions count from 0, so the
        // escrow card way has tag 3 but index 2.
        for (const auto &[name, type, group] :
            std::initializer_list<std::tuple<const char *, int, float>> {{"Банковский перевод", 1, 1},
                {"Банковская карта онлайн", 2, 1}, {"Перевод на карту эскроу-агента", 3, 1},
                {"WebMoney", 4, 1}, {"ЮMoney (Яндекс.Деньги)", 5, 1}})
            form->pmtTypeCombo->addItem({.text = u8(name), .tag = type, .tagFloat = group});
        form->allBankAcc->addItem(
            {.text = u8("40817810938160012345 (ПАО Сбербанк)"), .tag = 901, .tagFloat = 3});
        form->cardsSel->addItem({.text = QStringLiteral("4276 **** **** 1234"), .tag = 3});
        form->allPurses->addItem({.text = QStringLiteral("410011234567890"), .tag = 3});
        form->session.escrowCardRUR = QStringLiteral("4276 3800 1234 5678");
        form->session.escrowCardRUR_2 = QStringLiteral("5536 9137 8765 4321");
        form->Poluchatel_RF->setText(u8("Иванов Сергей Петрович"));
        form->Poluchatel_INO->setText(QStringLiteral("Ivanov Sergey"));
    }
};

TEST_F(PaymentsView, PickingAWayShowsItsFields)
{
    form->inBTClick(3, 1000.5f, QStringLiteral("RUR"), QStringLiteral("1000.5"));
    settleView();
    EXPECT_EQ(pageOnScreen(QStringLiteral("winTab")), QStringLiteral("in_out_Tab"));
    EXPECT_TRUE(shown(named(QStringLiteral("bankAccCB"))));
    EXPECT_FALSE(shown(named(QStringLiteral("cardNum"))));

    // The user picks the escrow card way in the picker.
    QObject *picker = named(QStringLiteral("in_out_typeCB"));
    ASSERT_NE(picker, nullptr);
    // Emits the picker's own signal, as a user's choice does, so the path from the drawn picker to
    // the form is tested too. Argument 2 is an index, not a tag.
    QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 2));
    EXPECT_EQ(form->in_out_typeCB->itemIndex(), 2);
    // The form's control has to change at once; the drawn items are checked only after settleView.
    EXPECT_TRUE(form->cardsSel->isVisible());
    settleView();
    EXPECT_FALSE(shown(named(QStringLiteral("bankAccCB"))));
    EXPECT_FALSE(shown(named(QStringLiteral("Button12"))));
    for (const char *name :
        {"cardsSel", "cardNum", "escrowCardEdit", "Button1", "escrowCardEdit_2", "Button18"})
        EXPECT_TRUE(shown(named(QLatin1String(name)))) << name;
}

TEST_F(PaymentsView, LeavingTheSendButtonTidiesTheAmount)
{
    form->inBTClick(3, 1000.5f, QStringLiteral("RUR"), QStringLiteral("1000.5"));
    settleView();
    // A space between thousands and a decimal comma: leaving the button must turn this into
    // 1000.5.
    form->in_out_sum->setText(QStringLiteral("1 000,5"));
    QQuickItem *go = item(QStringLiteral("Go_in_out_BT"));
    QQuickItem *sum = item(QStringLiteral("in_out_sum"));
    ASSERT_TRUE(go && sum);
    go->forceActiveFocus();
    // If the button never got the focus, taking it away below would prove nothing.
    ASSERT_TRUE(go->hasActiveFocus());
    // Gaining the focus must leave the text alone; only losing it rewrites the amount.
    EXPECT_EQ(form->in_out_sum->text(), QStringLiteral("1 000,5"));
    sum->forceActiveFocus();
    EXPECT_EQ(form->in_out_sum->text(), QStringLiteral("1000.5"));
}

// Each way of payment shows its fields with every text whole and apart; the new bank account
// window asks for the fields of the account's currency: BIC for roubles, SWIFT otherwise.
TEST_F(PaymentsView, EachWayAndTheBankAccountWindowShowTheirTextsWhole)
{
    form->inBTClick(3, 1000.5f, QStringLiteral("RUR"), QStringLiteral("1000.5"));
    form->in_out_sum->setText(QStringLiteral("1500"));
    // The element type is deduced from the first entry, so the others can be bare braces.
    for (const auto &[type, file] : {std::pair {1, "bank"}, {3, "card"}, {5, "wallet"}}) {
        SCOPED_TRACE(file);
        form->in_out_typeCB->selectByTag(type);
        form->in_out_typeCBChange();
        settleView();
        // Comparing with an empty list, rather than checking a flag, makes a failure print the
        // faults found.
        EXPECT_EQ(textFaults(item(QStringLiteral("in_out_Tab")), 5), QStringList());
        savePicture(QStringLiteral("view_in_out_%1.png").arg(QLatin1String(file)));
    }

    // The loop ended on way 5, so bank transfer is chosen again before its account window is
    // opened.
    form->in_out_typeCB->selectByTag(1);
    form->in_out_typeCBChange();
    form->Button12Click();
    form->bank_name->setText(u8("АО «Альфа-Банк»"));
    form->BIC_RF->setText(QStringLiteral("044525593"));
    settleView();
    EXPECT_EQ(pageOnScreen(QStringLiteral("winTab")), QStringLiteral("bankAccTab"));
    EXPECT_TRUE(shown(named(QStringLiteral("BIC_RF"))));
    EXPECT_FALSE(shown(named(QStringLiteral("SWIFT_INO"))));
    EXPECT_EQ(textFaults(item(QStringLiteral("bankAccTab")), 5), QStringList());
    savePicture(QStringLiteral("view_bank_account_RUR.png"));

    // Leaves the account window first, then the payment page, so that the page opens afresh with
    // USD as its currency.
    form->noNewBankAccClick();
    form->Cancel_in_out_BTClick();
    form->inBTClick(1, 10.0f, QStringLiteral("USD"), QStringLiteral("10"));
    form->Button12Click();
    settleView();
    EXPECT_FALSE(shown(named(QStringLiteral("BIC_RF"))));
    EXPECT_TRUE(shown(named(QStringLiteral("SWIFT_INO"))));
    EXPECT_EQ(textFaults(item(QStringLiteral("bankAccTab")), 5), QStringList());
    savePicture(QStringLiteral("view_bank_account_USD.png"));
}

// For each way of payment the buttons stand right below the last field on show, and the two
// notes below the buttons.
TEST_F(PaymentsView, ButtonsStandRightBelowTheFieldsOfTheChosenWay)
{
    form->inBTClick(3, 1000.5f, QStringLiteral("RUR"), QStringLiteral("1000.50"));
    const char *fields[] = {"in_out_sum", "in_out_typeCB", "bankAccCB", "cardsSel", "cardNum", "purseSel",
        "purse", "escrowCardEdit_2", "escrowCardEdit", "escrowWMpurse"};
    // Scene coordinates let items with different parents be compared.
    const auto top = [](QQuickItem *i) { return i->mapToScene(QPointF()).y(); };
    const auto bottom = [](QQuickItem *i) { return i->mapToScene(QPointF(0, i->height())).y(); };
    // Way 2 brings no field of its own from the list above, so the picker itself is the lowest
    // one.
    for (const auto &[type, lastField] : {std::pair {1, "bankAccCB"}, {2, "in_out_typeCB"},
             {3, "escrowCardEdit"}, {4, "escrowWMpurse"}, {5, "purse"}}) {
        SCOPED_TRACE(lastField);
        form->in_out_typeCB->selectByTag(type);
        form->in_out_typeCBChange();
        settleView();
        qreal fieldsEnd = 0;
        QString lowest;
        // Finds the visible field that ends lowest. The comparison is strict, so on a tie the
        // earlier name stays: escrowCardEdit must end below escrowCardEdit_2, listed before it, to
        // be reported for way 3.
        for (const char *name : fields)
            if (QQuickItem *i = item(QLatin1String(name)); i && i->isVisible() && bottom(i) > fieldsEnd) {
                fieldsEnd = bottom(i);
                lowest = QLatin1String(name);
            }
        EXPECT_EQ(lowest, QLatin1String(lastField));
        QQuickItem *go = item(QStringLiteral("Go_in_out_BT"));
        QQuickItem *cancel = item(QStringLiteral("Cancel_in_out_BT"));
        ASSERT_TRUE(go && cancel);
        EXPECT_GE(top(go), fieldsEnd);
        // With the check above this allows a gap of 0 to 30: fields ending at 300 need the buttons
        // to start between 300 and 330.
        EXPECT_LE(top(go) - fieldsEnd, 30.0) << "the buttons follow the fields";
        EXPECT_DOUBLE_EQ(top(cancel), top(go));
        EXPECT_LT(cancel->mapToScene(QPointF()).x(), go->mapToScene(QPointF()).x());
        for (QQuickItem *t : itemsUnder(item(QStringLiteral("in_out_Tab"))))
            if (t->inherits("QQuickText")
                && t->property("text").toString().startsWith(u8("Услуги эскроу-агентов"))) {
                EXPECT_GE(top(t), bottom(go)) << "the notes below the buttons";
            }
    }
}
