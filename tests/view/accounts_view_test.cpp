#include "ops/input_window.h"
#include "view_fixture.h"

using namespace merko;
using namespace merko::test;

// The accounts page over account rows from a refresh reply: the rows, their buttons handing
// over the account's values, the totals and the rate table; and the input window in its two
// modes. Rendered to PNG for a look.

namespace {

const char *const accountsReply
    = "<r>"
      "<allCurr currency_num='1' currency_full_name='Доллар США'>USD</allCurr>"
      "<allCurr currency_num='2' currency_full_name='Евро'>EUR</allCurr>"
      "<allCurr currency_num='3' currency_full_name='Российский рубль'>RUR</allCurr>"
      "<acc accCurr='3' accCurrTxt='RUR' accReady='1 182 000,50' str1='1 182 000.50 RUR' "
      "str2='Доступно · счёт RUR-1001' str3='Остаток: 1 258 000.50 RUR' str4='Ожидается: 0.00 RUR' "
      "str5='Резерв: 76 000.00 RUR'>Российский рубль</acc>"
      "<acc accCurr='1' accCurrTxt='USD' accReady='2 500,00' str1='2 500.00 USD' str2='Доступно · счёт USD-1001' "
      "str3='Остаток: 2 500.00 USD' str4='Ожидается: 100.00 USD' str5='Резерв: 0.00 USD'>Доллар США</acc>"
      "<acc accCurr='2' accCurrTxt='EUR' accReady='1 200,00' str1='1 200.00 EUR' str2='Доступно · счёт EUR-1001' "
      "str3='Остаток: 1 200.00 EUR' str4='Ожидается: 0.00 EUR' str5='Резерв: 0.00 EUR'>Евро</acc>"
      "<readyTotSum>1 555 000 RUR</readyTotSum><balanceTotSum>Остаток: 1 631 000 RUR</balanceTotSum>"
      "<waitRechTotSum>Ожидается: 9 300 RUR</waitRechTotSum><blockTotSum>Резерв: 76 000 RUR</blockTotSum>"
      "<currPars bid='91.20' ask='93.40'>USD/RUR</currPars><currPars bid='1.08' ask='1.10'>EUR/USD</currPars>"
      "</r>";

} // namespace

class AccountsView : public ViewTest
{
protected:
    void showAccounts()
    {
        handOver(1, QString::fromUtf8(accountsReply));
        form->mainTab->setPage(form->TabItem3);
        form->TabControl1->setPage(form->TabItem15);
        settleView();
    }
    QQuickItem *shownRow(int row)
    {
        QQuickItem *view = item(QStringLiteral("accLB"));
        QQuickItem *at = nullptr;
        if (view)
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, at), Q_ARG(int, row));
        return at;
    }
    static QQuickItem *child(QQuickItem *parent, const char *name)
    {
        return parent ? parent->findChild<QQuickItem *>(QLatin1String(name)) : nullptr;
    }
    void click(QQuickItem *at)
    {
        QTest::mouseClick(window, Qt::LeftButton, {}, at->mapToScene(QPointF(at->width() / 2, at->height() / 2)).toPoint());
    }
};

TEST_F(AccountsView, ConversionButtonOpensTheWindowWithTheAccountsValues)
{
    showAccounts();
    ASSERT_EQ(form->accLB->count(), 3);
    QQuickItem *usd = shownRow(1);
    ASSERT_NE(usd, nullptr);
    EXPECT_EQ(usd->height(), 85);
    for (const char *button : {"inBT", "outBT", "convBT"})
        EXPECT_NE(child(usd, button), nullptr) << button;

    // The conversion button is the outermost on the right.
    QQuickItem *conv = child(usd, "convBT");
    QQuickItem *out = child(usd, "outBT");
    QQuickItem *in = child(usd, "inBT");
    ASSERT_TRUE(conv && out && in);
    EXPECT_GT(conv->mapToScene({}).x(), out->mapToScene({}).x());
    EXPECT_GT(out->mapToScene({}).x(), in->mapToScene({}).x());

    click(conv);
    settleView();
    EXPECT_TRUE(form->winTab->isVisible());
    EXPECT_EQ(form->inputWinEdit->tag(), 1);
    EXPECT_EQ(form->inputWinEdit->tagString(), QStringLiteral("USD"));
    EXPECT_EQ(form->inputWinEdit->tagFloat(), 2500.0f);
    EXPECT_EQ(form->inputWinEdit->text(), QStringLiteral("2500"));
    EXPECT_EQ(pageOnScreen(QStringLiteral("winTab")), QStringLiteral("oneInputTab"));
    form->cancelBTinputWinClick();
    settleView();
    EXPECT_FALSE(form->winTab->isVisible());

    // The amount handed over is the row's single-precision value, unchanged by the view.
    click(child(shownRow(0), "convBT"));
    settleView();
    EXPECT_EQ(form->inputWinEdit->tagFloat(), 1182000.5f);
    EXPECT_EQ(form->inputWinEdit->text(), QStringLiteral("1182000.5"));
}

TEST_F(AccountsView, RendersTheAccountsPageAndTheInputWindowInBothModes)
{
    const QDir out(QStringLiteral(MERKO_VIEW_SHOT_DIR));
    showAccounts();
    settleView(300);
    EXPECT_TRUE(window->grabWindow().save(out.filePath(QStringLiteral("view_accounts.png"))));

    form->convBTClick(3, 1500.456f, QStringLiteral("RUR"), QStringLiteral("1500.456"));
    settleView();
    EXPECT_TRUE(window->grabWindow().save(out.filePath(QStringLiteral("view_input_convert.png"))));

    InputWindow::openForSale(*form, 305, QStringLiteral("25 000.00"));
    settleView();
    EXPECT_TRUE(window->grabWindow().save(out.filePath(QStringLiteral("view_input_sell.png"))));
}

// A row whose amount could not be read stays on the page with its three buttons greyed, and a
// tap on them opens nothing; the whole row before it acts as usual.
TEST_F(AccountsView, ButtonsOfAnUnreadableRowAreGreyedAndDoNothing)
{
    handOver(1,
        QStringLiteral(
            "<r><acc accCurr='1' accCurrTxt='USD' accReady='2 500,00' str1='2 500.00 USD'>Доллар США</acc>"
            "<acc accCurr='3' accCurrTxt='RUR' accReady='nan' str1='1 182 000.50 RUR'>Российский "
            "рубль</acc></r>"));
    form->mainTab->setPage(form->TabItem3);
    form->TabControl1->setPage(form->TabItem15);
    settleView(300);
    ASSERT_EQ(form->accLB->count(), 2);
    const QDir out(QStringLiteral(MERKO_VIEW_SHOT_DIR));
    EXPECT_TRUE(window->grabWindow().save(out.filePath(QStringLiteral("view_accounts_unreadable.png"))));

    for (const char *button : {"inBT", "outBT", "convBT"}) {
        SCOPED_TRACE(button);
        QQuickItem *whole = child(shownRow(0), button);
        QQuickItem *greyed = child(shownRow(1), button);
        ASSERT_TRUE(whole && greyed);
        EXPECT_TRUE(whole->isEnabled());
        EXPECT_FALSE(greyed->isEnabled());
        EXPECT_LT(greyed->opacity(), whole->opacity());
        click(greyed);
        settleView();
        EXPECT_FALSE(form->winTab->isVisible()) << "no window opens";
    }
    click(child(shownRow(0), "convBT"));
    settleView();
    EXPECT_TRUE(form->winTab->isVisible());
    EXPECT_EQ(form->inputWinEdit->tagCents(), Cents(250000));
}
