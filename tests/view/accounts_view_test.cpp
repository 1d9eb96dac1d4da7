/*
 * Drives the accounts page and the amount input window in a Qt Quick scene: canned replies go into
 * the form, then the tests find items by object name, click or type, and compare the form's fields
 * with what is drawn. Account rows can be looked up only after a reply has been handed over and
 * both tab controls show the page, which showAccounts() does. settleView() comes between a change
 * and the reading of positions or visibility. The export test uses the real save dialog and
 * answers it from callbacks, because the click that opens it blocks until the dialog ends.
 */
#include "ops/input_window.h"
#include "view_fixture.h"

#include <QFile>
#include <QFont>
#include <QTimer>
#include <QUrl>

#include <functional>

using namespace merko;
using namespace merko::test;

// The accounts page over account rows from a refresh reply: the rows, their buttons handing
// over the account's values, the totals and the rate table; and the input window in its two
// modes.

namespace {

// The rows come in the order RUR, USD, EUR, so row 1 is USD although its currency number is also 1
// and RUR has number 3. accReady is the amount to be parsed, with a decimal comma, while str1 to
// str5 are finished texts for display; the tests compare both forms.
const char *const accountsReply
    = "<r>"
      "<allCurr currency_num='1' currency_full_name='Доллар США'>USD</allCurr>"
      "<allCurr currency_num='2' currency_full_name='Евро'>EUR</allCurr>"
      "<allCurr currency_num='3' currency_full_name='Российский рубль'>RUR</allCurr>"
      "<acc accCurr='3' accCurrTxt='RUR' accReady='1 182 000,50' str1='1 182 000.50 RUR' "
      "str2='Доступно · счёт RUR-1001' str3='Остаток: 1 258 000.50 RUR' str4='Ожидается: 0.00 RUR' "
      "str5='Резерв: 76 000.00 RUR'>Российский рубль</acc>"
      "<acc accCurr='1' accCurrTxt='USD' accReady='2 500,00' str1='2 500.00 USD' str2='Доступно · счёт "
      "USD-1001' "
      "str3='Остаток: 2 500.00 USD' str4='Ожидается: 100.00 USD' str5='Резерв: 0.00 USD'>Доллар США</acc>"
      "<acc accCurr='2' accCurrTxt='EUR' accReady='1 200,00' str1='1 200.00 EUR' str2='Доступно · счёт "
      "EUR-1001' "
      "str3='Остаток: 1 200.00 EUR' str4='Ожидается: 0.00 EUR' str5='Резерв: 0.00 EUR'>Евро</acc>"
      "<readyTotSum>1 555 000 RUR</readyTotSum><balanceTotSum>Остаток: 1 631 000 RUR</balanceTotSum>"
      "<waitRechTotSum>Ожидается: 9 300 RUR</waitRechTotSum><blockTotSum>Резерв: 76 000 RUR</blockTotSum>"
      "<currPars bid='91.20' ask='93.40'>USD/RUR</currPars><currPars bid='1.08' ask='1.10'>EUR/USD</currPars>"
      "</r>";

} // namespace

class AccountsView : public ViewTest
{
protected:
    // The page is nested, so the outer and the inner tab control both have to be switched before
    // the rows are on screen.
    void showAccounts()
    {
        handOver(1, QString::fromUtf8(accountsReply));
        form->mainTab->setPage(form->TabItem3);
        form->TabControl1->setPage(form->TabItem15);
        settleView();
    }
    // Rows count from 0 in the order of the reply.
    QQuickItem *accountRow(int row) { return shownRow(QStringLiteral("accLB"), row); }
};

TEST_F(AccountsView, ConversionButtonOpensTheWindowWithTheAccountsValues)
{
    showAccounts();
    ASSERT_EQ(form->accLB->count(), 3);
    QQuickItem *usd = accountRow(1);
    ASSERT_NE(usd, nullptr);
    EXPECT_GE(usd->height(), 85) << "the design height, or more where the lines need it";
    for (const char *button : {"inBT", "outBT", "convBT"})
        EXPECT_NE(child(usd, button), nullptr) << button;

    // The conversion button is the outermost on the right.
    QQuickItem *conv = child(usd, "convBT");
    // The buttons are compared by their left edges in scene coordinates, from right to left:
    // conversion, out, in.
    QQuickItem *out = child(usd, "outBT");
    QQuickItem *in = child(usd, "inBT");
    ASSERT_TRUE(conv && out && in);
    EXPECT_GT(conv->mapToScene({}).x(), out->mapToScene({}).x());
    EXPECT_GT(out->mapToScene({}).x(), in->mapToScene({}).x());

    click(conv);
    settleView();
    EXPECT_TRUE(form->winTab->isVisible());
    // The edit carries the account along with its text: the currency number in tag, its code in
    // tagString and the amount in tagFloat. "2 500,00" arrives as 2500, and the text drops the
    // empty decimals.
    EXPECT_EQ(form->inputWinEdit->tag(), 1);
    EXPECT_EQ(form->inputWinEdit->tagString(), QStringLiteral("USD"));
    EXPECT_EQ(form->inputWinEdit->tagFloat(), 2500.0f);
    EXPECT_EQ(form->inputWinEdit->text(), QStringLiteral("2500"));
    EXPECT_EQ(pageOnScreen(QStringLiteral("winTab")), QStringLiteral("oneInputTab"));
    // The window has to be closed again before the next row is tried, otherwise a window left open
    // would hide a click that did nothing.
    form->cancelBTinputWinClick();
    settleView();
    EXPECT_FALSE(form->winTab->isVisible());

    // The amount handed over is the row's single-precision value, unchanged by the view.
    click(child(accountRow(0), "convBT"));
    settleView();
    // An exact comparison is possible here: floats of this size lie 0.125 apart, so 1182000.5 has
    // an exact single-precision value.
    EXPECT_EQ(form->inputWinEdit->tagFloat(), 1182000.5f);
    EXPECT_EQ(form->inputWinEdit->text(), QStringLiteral("1182000.5"));
}

// A row whose amount could not be read stays on the page with its three buttons greyed, and a
// tap on them opens nothing; the whole row before it acts as usual.
TEST_F(AccountsView, ButtonsOfAnUnreadableRowAreGreyedAndDoNothing)
{
    // Only accReady is unreadable in the second row; its display text is a normal amount. The
    // state of the buttons must therefore follow the parsed value and not the text.
    handOver(1,
        QStringLiteral(
            "<r><acc accCurr='1' accCurrTxt='USD' accReady='2 500,00' str1='2 500.00 USD'>Доллар США</acc>"
            "<acc accCurr='3' accCurrTxt='RUR' accReady='nan' str1='1 182 000.50 RUR'>Российский "
            "рубль</acc></r>"));
    form->mainTab->setPage(form->TabItem3);
    form->TabControl1->setPage(form->TabItem15);
    settleView();
    ASSERT_EQ(form->accLB->count(), 2);
    savePicture(QStringLiteral("view_accounts_unreadable.png"));

    for (const char *button : {"inBT", "outBT", "convBT"}) {
        SCOPED_TRACE(button);
        QQuickItem *whole = child(accountRow(0), button);
        QQuickItem *greyed = child(accountRow(1), button);
        ASSERT_TRUE(whole && greyed);
        EXPECT_TRUE(whole->isEnabled());
        EXPECT_FALSE(greyed->isEnabled());
        // Disabled alone would not be visible to the user, so the button also has to be drawn
        // fainter than its counterpart in the whole row.
        EXPECT_LT(greyed->opacity(), whole->opacity());
        click(greyed);
        settleView();
        EXPECT_FALSE(form->winTab->isVisible()) << "no window opens";
    }
    // The same kind of click now opens the window, which shows that the clicks above failed
    // because of the row and not because of the test's setup.
    click(child(accountRow(0), "convBT"));
    settleView();
    EXPECT_TRUE(form->winTab->isVisible());
    // 2 500,00 in cents: 2500 × 100.
    EXPECT_EQ(form->inputWinEdit->tagCents(), Cents(250000));
}

// The totals: the sum under the heading, then the totals block above the accounts, its lines
// balance, expected and reserved, each in its own colour and size.
TEST_F(AccountsView, TotalsStandInOrderAboveTheAccountsInTheirColours)
{
    showAccounts();
    struct Total
    {
        const char *name;
        QColor colour;
        qreal points;
    };
    // The table is in the expected order from top to bottom; the positions collected below rely on
    // that. The colours are written as ARGB, with FF in front for fully opaque.
    const Total totals[] = {
        {"readyTotal", QColor(0xFF1E90FFu), 20}, // dodger blue
        {"balanceTot", QColor(0xFF696969u), 13}, // dim grey
        {"waitRechTot", QColor(0xFF006400u), 13}, // dark green
        {"blockTot", QColor(0xFFFF0000u), 13}, // red
    };
    QList<qreal> tops;
    for (const Total &t : totals) {
        SCOPED_TRACE(t.name);
        QQuickItem *label = item(QLatin1String(t.name));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->property("color").value<QColor>(), t.colour);
        EXPECT_EQ(label->property("font").value<QFont>().pointSizeF(), t.points);
        // A label that is too narrow would cut the sum short while its text property still held
        // the whole of it.
        EXPECT_FALSE(label->property("truncated").toBool());
        tops << label->mapToScene(QPointF()).y();
    }
    EXPECT_LT(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
    EXPECT_LT(tops[2], tops[3]);
    QQuickItem *block = item(QStringLiteral("blockTot"));
    QQuickItem *first = accountRow(0);
    ASSERT_TRUE(block && first);
    // The bottom edge of the last total, taken at the label's height, must not reach below the top
    // edge of the first row.
    EXPECT_LE(block->mapToScene(QPointF(0, block->height())).y(), first->mapToScene(QPointF()).y())
        << "the totals block above the first account";
}

// The input window top to bottom: title, blue divider, instruction, fee note, amount, target
// currency, and the buttons right below.
TEST_F(AccountsView, InputWindowShowsItsPartsInOrder)
{
    showAccounts();
    // The handler is called directly with the values a row's button would pass, so the test does
    // not depend on a click.
    form->convBTClick(3, 1500.456f, QStringLiteral("RUR"), QStringLiteral("1500.45"));
    // The note gets its text by hand so that there is something to lay out between the instruction
    // and the amount.
    form->inputWinStr3->setText(QStringLiteral("Комиссия сервиса составит от 0.4% до 0.97%"));
    settleView();
    QList<QQuickItem *> order;
    // The list is in the expected order, and the checks below use fixed positions in it: 1 is the
    // divider and 3 the fee note. A name added in front would shift them.
    for (const char *name : {"inputWinStr1", "inputWinDivider", "inputWinStr2", "inputWinStr3",
             "inputWinEdit", "inputWinCombo"}) {
        QQuickItem *i = item(QLatin1String(name));
        ASSERT_NE(i, nullptr) << name;
        EXPECT_TRUE(i->isVisible()) << name;
        order << i;
    }
    // Each item's bottom edge is compared with the next one's top edge, with half a pixel allowed
    // for rounding in the layout.
    for (int i = 1; i < order.size(); ++i)
        EXPECT_LE(order[i - 1]->mapToScene(QPointF(0, order[i - 1]->height())).y(),
            order[i]->mapToScene(QPointF()).y() + 0.5)
            << order[i - 1]->objectName().toStdString() << " above " << order[i]->objectName().toStdString();
    const QColor divider = order[1]->property("color").value<QColor>();
    EXPECT_GE(order[1]->height(), 3.0);
    // QColor gives the hue in degrees, where pure blue is 240, and the saturation from 0 to 255. A
    // range is tested, so another strong shade of blue passes too.
    EXPECT_TRUE(divider.hue() >= 190 && divider.hue() <= 250 && divider.saturation() > 128) << "blue";
    EXPECT_EQ(order[3]->property("color").value<QColor>(), QColor(0xFF8B0000u)) << "the fee note in dark red";
    const qreal fieldsEnd = order.last()->mapToScene(QPointF(0, order.last()->height())).y();
    for (const char *name : {"cancelBTinputWin", "okBTinputWin"}) {
        QQuickItem *button = item(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        const qreal top = button->mapToScene(QPointF()).y();
        EXPECT_GE(top, fieldsEnd) << name;
        // Being below the fields is not enough: a button at the bottom of the window, more than 30
        // units away, would fail here.
        EXPECT_LE(top - fieldsEnd, 30.0) << name << " follows the fields";
    }
}

// The amount takes ten typed characters, wherever the typing starts, while a longer amount
// the window puts in shows whole.
TEST_F(AccountsView, InputWindowAmountTakesTenTypedCharacters)
{
    showAccounts();
    QQuickItem *edit = item(QStringLiteral("inputWinEdit"));
    ASSERT_NE(edit, nullptr);
    struct Case
    {
        const char *what;
        QString prefill;
        // Runs once the edit has the focus, so that it has the last word on cursor and selection
        // before the typing starts.
        std::function<void()> before; // what the user does before typing
        QString typed, expected;
    };
    const auto end = [&] { QTest::keyClick(window, Qt::Key_End); };
    const auto all = [&] { QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier); };
    // Twelve digits into an empty edit leave the first ten. Over a full selection the old text no
    // longer counts, so ten of the eleven digits fit. "1 182 000.50" already has twelve
    // characters, so the "7" is refused and nothing is cut. Nine characters have room for "a" but
    // not for "b", and the end of the text must not be pushed out.
    const Case cases[] = {
        {"into an empty edit", QString(), end, QStringLiteral("123456789012"), QStringLiteral("1234567890")},
        {"over the selected prefill", QStringLiteral("1 182 000.50"), all, QStringLiteral("98765432101"),
            QStringLiteral("9876543210")},
        {"after a longer prefill", QStringLiteral("1 182 000.50"), end, QStringLiteral("7"),
            QStringLiteral("1 182 000.50")},
        {"into the middle of nine", QStringLiteral("123456789"),
            [&] { QTest::keyClick(window, Qt::Key_Home); }, QStringLiteral("ab"),
            QStringLiteral("a123456789")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        InputWindow::openForSale(*form, 305, c.prefill);
        settleView();
        // The limit must not apply to a prefill, so this is checked before a key is pressed.
        EXPECT_EQ(edit->property("text").toString(), c.prefill) << "the prefill shows whole";
        edit->forceActiveFocus();
        c.before();
        // Each character is a key event of its own, so the limit is tested at every step as with a
        // real keyboard and not once as for pasted text.
        for (const QChar ch : c.typed)
            QTest::keyClick(window, ch.toLatin1());
        // The form's edit and the drawn item hold the text separately. Both are checked, because a
        // refused character could vanish from one and stay in the other.
        EXPECT_EQ(form->inputWinEdit->text(), c.expected);
        EXPECT_EQ(edit->property("text").toString(), c.expected);
    }
    // Deleting from a long prefill works as usual.
    InputWindow::openForSale(*form, 305, QStringLiteral("1 182 000.50"));
    settleView();
    edit->forceActiveFocus();
    end();
    // The result still has eleven characters. A limit that simply refused texts longer than ten
    // would block this deletion.
    QTest::keyClick(window, Qt::Key_Backspace);
    EXPECT_EQ(form->inputWinEdit->text(), QStringLiteral("1 182 000.5"));
}

// Ctrl+Shift+H hides every amount drawn on the page, and only the amounts; again shows them.
TEST_F(AccountsView, DiscreetModeDrawsAmountsAsDots)
{
    showAccounts();
    // Collects the text of the visible text items below the page, one per line. Non-breaking
    // spaces are turned into ordinary ones so that amounts can be searched for as they are written
    // here.
    const auto drawnTexts = [this] {
        QStringList texts;
        for (QQuickItem *i : itemsUnder(item(QStringLiteral("TabItem15"))))
            if (i->isVisible() && i->inherits("QQuickText"))
                texts << i->property("text").toString();
        return texts.join(u'\n').replace(QChar(0x00A0), u' ');
    };
    const QString before = drawnTexts();
    // Without these checks, the search for missing amounts below would also pass on an empty page.
    ASSERT_TRUE(before.contains(QStringLiteral("1 182 000.50 RUR")));
    ASSERT_TRUE(before.contains(QStringLiteral("1 555 000 RUR")));

    QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(form->isDiscreet());
    settleView();
    const QString hidden = drawnTexts();
    for (const char *amount : {"1 182 000.50", "1 555 000", "1 631 000", "76 000.00", "2 500.00"})
        EXPECT_FALSE(hidden.contains(QLatin1String(amount))) << amount;
    // The digits give way to dots while the decimal point and the currency remain.
    EXPECT_TRUE(hidden.contains(QStringLiteral("•••.•• USD")));
    EXPECT_TRUE(hidden.contains(QStringLiteral("Доступно · счёт RUR-1001"))) << "no amount, kept";
    EXPECT_EQ(form->accLB->model()->rowCount(), 3);
    // The hiding concerns the drawing alone: the form's label keeps its figures, so code that
    // reads them is not affected.
    EXPECT_EQ(form->readyTotal->text(), QStringLiteral("1 555 000 RUR")) << "the data keeps its figures";
    savePicture(QStringLiteral("view_accounts_discreet.png"));

    QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    settleView();
    // Comparing the whole text, not single amounts, shows that switching back restores everything
    // that was drawn before.
    EXPECT_EQ(drawnTexts(), before);
}

// The status bar says when the data was brought up to date; offline, the band stands between
// the status bar and the page, covering neither.
TEST_F(AccountsView, FreshnessLineAndOfflineBand)
{
    showAccounts();
    QQuickItem *fresh = item(QStringLiteral("freshLabel"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->property("text").toString(), QStringLiteral("Обновлено 14:00"));
    EXPECT_TRUE(fresh->isVisible());

    QQuickItem *band = item(QStringLiteral("offlineBand"));
    ASSERT_NE(band, nullptr);
    EXPECT_FALSE(band->isVisible());
    // Three failed polls in a row are enough to bring up the band; a single processed reply
    // further down takes it away again.
    for (int i = 0; i < 3; ++i)
        form->pollFailed();
    settleView();
    ASSERT_TRUE(band->isVisible());
    // The three items are mapped to scene coordinates before comparing, since their own
    // coordinates are relative to their parents.
    const QRectF bar = item(QStringLiteral("StatusBar1"))
                           ->mapRectToScene(QRectF(0, 0, item(QStringLiteral("StatusBar1"))->width(),
                               item(QStringLiteral("StatusBar1"))->height()));
    const QRectF b = band->mapRectToScene(QRectF(0, 0, band->width(), band->height()));
    QQuickItem *main = item(QStringLiteral("mainTab"));
    const QRectF m = main->mapRectToScene(QRectF(0, 0, main->width(), main->height()));
    EXPECT_GE(b.top(), bar.bottom() - 0.5);
    // The page has to make room and start below the band; with the band laid over it, its top edge
    // would lie higher.
    EXPECT_GE(m.top(), b.bottom() - 0.5);
    // A band without height would pass both comparisons above.
    EXPECT_GT(b.height(), 20);
    savePicture(QStringLiteral("view_offline_band.png"));

    form->replyProcessed();
    settleView();
    EXPECT_FALSE(band->isVisible());
}

// Saving the accounts as CSV with the client's own platform: the side menu's button over the
// accounts page opens the real save dialog offering the file's name; the path chosen gets the
// file.
class AccountsExport : public AccountsView
{
protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the choice is in place
    // when the fixture prepares the test.
    AccountsExport() { realPlatform = true; }

    QObject *saveDialog() const
    {
        // Searches afresh on each call and gives null when no object has the name, so it can serve
        // as a condition to wait on.
        for (QObject *o : viewObjects())
            if (o->objectName() == QLatin1String("savePicker"))
                return o;
        return nullptr;
    }
};

TEST_F(AccountsExport, SideMenuButtonSavesTheAccountsThroughTheSaveDialog)
{
    // With the timer stopped, it cannot fire while the dialog is open and the click is waiting.
    form->Timer1->setEnabled(false);
    showAccounts();
    form->Main_Menu_BTClick();
    // The menu needs a moment to open, and its button can be clicked only after that.
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("leftMenu"))->property("opened").toBool(); }));
    QQuickItem *button = item(QStringLiteral("exportBT"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(shown(button)) << "over the accounts page the menu offers the export";

    // The Cyrillic file name makes sure that the path survives the way through the URL and back.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("счета.csv"));
    QString offered;
    bool released = false;
    // Has to be set up before the click, which does not return while the dialog is open. The first
    // function is the condition to wait for, the second plays the user.
    onceReady([&] { return saveDialog() && saveDialog()->property("visible").toBool(); },
        [&] {
            // The suggested name is read first, while the dialog is still open.
            offered = saveDialog()->property("selectedFile").toUrl().fileName();
            // The user picks a file: the dialog reports it as its accepted signal does.
            emit outside.saveFilePicked(QUrl::fromLocalFile(path).toString());
            QMetaObject::invokeMethod(saveDialog(), "close");
        });
    // A way out after eight seconds: if the dialog was not answered by then, an empty choice is
    // reported, so that the test can fail instead of hanging. The flag makes the callback do
    // nothing once the click has returned.
    QTimer::singleShot(8000, window, [&] {
        if (!released)
            emit outside.saveFilePicked(QString());
    });
    click(button); // returns when the dialog has ended
    released = true;

    // Only the beginning is compared; the rest of the name is left open.
    EXPECT_TRUE(offered.startsWith(QStringLiteral("merko-счета-"))) << offered.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << "nothing was saved: " << dialogs.messages.join(u'|').toStdString()
        << dialogs.notices.join(u'|').toStdString();
    const QByteArray bytes = file.readAll();
    // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding of the Cyrillic text. The headings follow directly, separated by semicolons.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "Валюта;Доступно;"))
        << bytes.left(60).toStdString();
    // One line for the headings and one for each account, each ended by CR LF: four for the three
    // accounts of the reply.
    EXPECT_EQ(bytes.count("\r\n"), 1 + form->accLB->count());
    EXPECT_FALSE(named(QStringLiteral("leftMenu"))->property("opened").toBool());
}
