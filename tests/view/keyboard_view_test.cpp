// The client from the keyboard alone: each window takes the keyboard at the field to fill,
// Enter presses its main button and Escape its cancel button; Tab shows where it is; list rows
// open with Enter; Ctrl+1 … Ctrl+5 and Ctrl+F; and every item that acts has a name a screen
// reader (or a test robot) can find it by.

#include "demo_replies.h"
#include "text_checks.h"

#include "ops/input_window.h"

#include <QAccessible>
#include <QRegularExpression>

#include <functional>

using namespace merko;
using namespace merko::test;

namespace {

QString focusedName(QQuickWindow *window)
{
    QQuickItem *f = window->activeFocusItem();
    // A text field's editor is the field itself; the name is on the field.
    return f ? f->objectName() : QString();
}

} // namespace

class KeyboardView : public DemoView
{
protected:
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(window, k, m); }

    // What the user typed replaces the field's text, as Ctrl+A and typing would.
    void retype(const char *text)
    {
        key(Qt::Key_A, Qt::ControlModifier);
        typeKeys(text);
    }

    void openAgreement()
    {
        form->winTab->setPage(form->custAgrTab);
        form->mainTab->hide();
        form->winTab->show();
    }
};

// Each window, as it opens, gives the keyboard to what the user fills first. Enter in that field
// presses the window's main button (its handler asks or answers, and the window stays while the
// question is declined); Escape presses its cancel button. Enter on a focused cancel button
// presses that button, not the main one.
TEST_F(KeyboardView, EachWindowTakesTheKeyboardAtItsFieldEnterAcceptsEscapeCancels)
{
    struct Case
    {
        const char *what;
        std::function<void()> open;
        const char *page, *field, *typed;
        const char *afterEscape; // the window page then on screen; "" when the window is gone
    };
    const Case cases[] = {
        {"sale", [&] { InputWindow::openForSale(*form, 305, QStringLiteral("1 182 000.50")); }, "oneInputTab",
            "inputWinEdit", "500", ""},
        {"conversion",
            [&] { form->convBTClick(3, 1182000.5f, QStringLiteral("RUR"), QStringLiteral("1182000.50")); },
            "oneInputTab", "inputWinEdit", "1000", ""},
        {"deposit",
            [&] { form->inBTClick(3, 1182000.5f, QStringLiteral("RUR"), QStringLiteral("1182000.50")); },
            "in_out_Tab", "in_out_sum", "25000", ""},
        {"withdrawal",
            [&] {
                form->cust_status->setText(QStringLiteral("1")); // the profile is complete
                form->outBTClick(3, 1182000.5f, QStringLiteral("RUR"), QStringLiteral("1182000.50"));
            },
            "in_out_Tab", "in_out_sum", "100", ""},
        {"new bank account",
            [&] {
                form->inBTClick(3, 1182000.5f, QStringLiteral("RUR"), QStringLiteral("1182000.50"));
                form->in_out_typeCB->selectByTag(1);
                form->in_out_typeCBChange();
                form->Button12Click();
            },
            "bankAccTab", "bank_name", "Bank", "in_out_Tab"},
        {"agreement", [&] { openAgreement(); }, "custAgrTab", "code_r", "12", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        showPage(2, form->TabControl1, form->TabItem15);
        c.open();
        settleView();
        ASSERT_EQ(pageOnScreen(QStringLiteral("winTab")), QLatin1String(c.page));
        EXPECT_EQ(focusedName(window), QLatin1String(c.field)) << "the field to fill has the keyboard";
        QQuickItem *field = window->activeFocusItem();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->property("selectedText").toString(), field->property("text").toString())
            << "a prefilled text is selected, so that typing replaces it";

        typeKeys(c.typed);
        EXPECT_EQ(form->c(QLatin1String(c.field))->text(), QLatin1String(c.typed)) << "typing replaced it";
        key(Qt::Key_Return);
        settleView();
        EXPECT_EQ(dialogs.questions.size() + dialogs.messages.size(), 1)
            << "Enter pressed the main button once: " << dialogs.questions.join(u'|').toStdString()
            << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(pageOnScreen(QStringLiteral("winTab")), QLatin1String(c.page)) << "declined, it stays";

        dialogs = ScriptedDialogs();
        key(Qt::Key_Escape);
        settleView();
        EXPECT_TRUE(dialogs.questions.isEmpty() && dialogs.messages.isEmpty()) << "Escape asks nothing";
        if (*c.afterEscape)
            EXPECT_EQ(pageOnScreen(QStringLiteral("winTab")), QLatin1String(c.afterEscape));
        else
            EXPECT_FALSE(form->winTab->isVisible()) << "Escape closed the window";
    }
}

// The card's purchase block opens with the keyboard at its amount, and Enter there buys as the
// button under it does (it asks first).
TEST_F(KeyboardView, PurchaseBlockTakesTheKeyboardAtItsAmountAndEnterBuys)
{
    handOver(2, cardReply());
    showPage(0, form->TabControl2, form->TabItem6);
    form->goToBuyBlockClick();
    settleView();
    EXPECT_EQ(focusedName(window), QStringLiteral("buySum"));
    retype("1000");
    key(Qt::Key_Return);
    settleView();
    EXPECT_EQ(dialogs.questions.size() + dialogs.messages.size(), 1)
        << dialogs.questions.join(u'|').toStdString() << dialogs.messages.join(u'|').toStdString();
}

// "Tab, Tab, Space" must press what the ring shows, and Enter on a focused button presses that
// button: on the deposit window, the cancel button closes it, asking nothing.
TEST_F(KeyboardView, EnterOnAFocusedButtonPressesThatButton)
{
    form->inBTClick(3, 1182000.5f, QStringLiteral("RUR"), QStringLiteral("1182000.50"));
    settleView();
    ASSERT_EQ(focusedName(window), QStringLiteral("in_out_sum"));
    typeKeys("100");
    QQuickItem *cancel = item(QStringLiteral("Cancel_in_out_BT"));
    ASSERT_NE(cancel, nullptr);
    for (int i = 0; i < 30 && !cancel->hasActiveFocus(); ++i)
        key(Qt::Key_Tab);
    ASSERT_TRUE(cancel->hasActiveFocus()) << "Tab reaches the cancel button";
    settleView();
    QQuickItem *ring = nullptr;
    for (QQuickItem *i : itemsUnder(cancel))
        if (QByteArray(i->metaObject()->className()).startsWith("FocusRing"))
            ring = i;
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible()) << "the focused button shows its ring";

    key(Qt::Key_Return);
    settleView();
    EXPECT_TRUE(dialogs.questions.isEmpty()) << "the deposit was not pressed";
    EXPECT_FALSE(form->winTab->isVisible());
}

// Tab walks the page and every press shows a change: where the keyboard is can always be seen,
// and what it is on is scrolled into sight (the card's lines run far below the window).
TEST_F(KeyboardView, EachTabShowsWhereTheKeyboardIs)
{
    struct Case
    {
        const char *what;
        std::function<void()> show;
        int presses;
    };
    const Case cases[] = {
        {"accounts", [&] { showPage(2, form->TabControl1, form->TabItem15); }, 8},
        {"rating", [&] { showPage(0, form->TabControl2, form->TabItem5); }, 8},
        {"history", [&] { showPage(2, form->TabControl1, form->TabItem18); }, 8},
        {"card",
            [&] {
                handOver(2, cardReply());
                showPage(0, form->TabControl2, form->TabItem6);
            },
            24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.show();
        QImage before = window->grabWindow();
        for (int press = 1; press <= c.presses; ++press) {
            key(Qt::Key_Tab);
            settleView();
            const QImage after = window->grabWindow();
            QQuickItem *focused = window->activeFocusItem();
            ASSERT_NE(focused, nullptr);
            const QString on
                = QString::fromLatin1(focused->metaObject()->className()) + u' ' + focused->objectName();
            EXPECT_NE(after, before) << "Tab press " << press << " changed nothing on screen (on "
                                     << on.toStdString() << ")";
            before = after;
            // In sight: inside the window, and inside the list or page that scrolls around it.
            const QRectF rect = focused->mapRectToScene(focused->boundingRect());
            QRectF sight(QPointF(0, 0), window->size());
            for (QQuickItem *p = focused->parentItem(); p; p = p->parentItem())
                if (p->inherits("QQuickFlickable") && !focused->inherits("QQuickFlickable")) {
                    sight = sight.intersected(p->mapRectToScene(p->boundingRect()));
                    break;
                }
            EXPECT_TRUE(sight.adjusted(-4, -4, 4, 4).contains(rect))
                << "Tab press " << press << ": " << on.toStdString() << " out of sight";
        }
    }
}

// A list's rows are walked with Up and Down (from its search field too, after Ctrl+F) and
// opened with Enter, as a tap opens them.
TEST_F(KeyboardView, ListRowsAreWalkedAndOpenedFromTheKeyboard)
{
    showPage(0, form->TabControl2, form->TabItem5);
    key(Qt::Key_F, Qt::ControlModifier);
    settleView();
    EXPECT_EQ(focusedName(window), QStringLiteral("SearchBox1")) << "Ctrl+F: the search field";

    auto *list = qobject_cast<QQuickItem *>(named(QStringLiteral("ratingLB")));
    ASSERT_NE(list, nullptr);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    settleView();
    EXPECT_EQ(list->property("keyRow").toInt(), 1);
    key(Qt::Key_Return);
    settleView();
    EXPECT_EQ(form->TabControl2->activeName(), QStringLiteral("TabItem6")) << "the card opened";
    EXPECT_EQ(form->TitleKVIT_NUM->tag(), form->ratingLB->row(1).number);

    // A search narrows the rows; Enter opens the row the ring is on among those shown.
    ASSERT_TRUE(waitFor([&] { return form->session.ajax2.isEmpty(); })) << "the card's request ended";
    key(Qt::Key_Escape);
    settleView();
    ASSERT_EQ(form->TabControl2->activeName(), QStringLiteral("TabItem5"));
    key(Qt::Key_F, Qt::ControlModifier);
    typeKeys("TARGET");
    settleView();
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    settleView();
    ASSERT_EQ(form->TabControl2->activeName(), QStringLiteral("TabItem6"));
    EXPECT_EQ(form->TitleKVIT_NUM->tag(), 54) << "the second row that matches";

    // The feed: Enter on a message opens it whole, as a tap does.
    showPage(3, form->TabControl4, form->TabItem11);
    QQuickItem *feed = item(QStringLiteral("forumLB"));
    ASSERT_NE(feed, nullptr);
    feed->forceActiveFocus(Qt::TabFocusReason);
    settleView();
    EXPECT_EQ(feed->property("keyRow").toInt(), 0) << "reached with Tab, the list rings its first row";
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    settleView();
    EXPECT_TRUE(form->forumLB->row(1).expanded);
}

// The buttons inside rows are reached from the ringed row with Right and Left, not with Tab
// (whose order over rows the list makes and drops as it scrolls could not follow them); Enter
// presses the button, Escape, Up or Down go back to the rows.
TEST_F(KeyboardView, RowButtonsAreReachedFromTheRingedRow)
{
    showPage(2, form->TabControl1, form->TabItem18);
    QQuickItem *list = item(QStringLiteral("transLB"));
    ASSERT_NE(list, nullptr);
    list->forceActiveFocus(Qt::TabFocusReason);
    // The first row after the first that has its delete button (a pending request).
    int pending = 1;
    while (pending < form->transLB->count() && !form->transLB->row(pending).pending)
        ++pending;
    ASSERT_LT(pending, form->transLB->count());
    for (int i = 0; i < pending; ++i)
        key(Qt::Key_Down);
    settleView();
    ASSERT_EQ(list->property("keyRow").toInt(), pending);
    const TransactionRow second = form->transLB->row(pending);

    key(Qt::Key_Right);
    settleView();
    QQuickItem *focused = window->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("transButton"));
    EXPECT_TRUE(focused->property("visualFocus").toBool()) << "the button shows its ring";
    QQuickItem *row = delegateAt(list, pending);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isAncestorOf(focused)) << "the ringed row's own button";

    key(Qt::Key_Return);
    settleView();
    ASSERT_EQ(dialogs.destructive.size(), 1) << "Enter pressed the delete button";
    EXPECT_TRUE(dialogs.destructive[0].contains(QString::number(second.transId)))
        << dialogs.destructive[0].toStdString();

    key(Qt::Key_Escape);
    settleView();
    EXPECT_EQ(window->activeFocusItem(), list) << "Escape: back on the rows";
    EXPECT_EQ(form->TabControl1->activeName(), QStringLiteral("TabItem18")) << "and not a page back";
    key(Qt::Key_Down);
    EXPECT_EQ(list->property("keyRow").toInt(), pending + 1);

    // Tab leaves the list without walking its rows' buttons.
    for (int press = 0; press < 3; ++press) {
        key(Qt::Key_Tab);
        QQuickItem *f = window->activeFocusItem();
        ASSERT_NE(f, nullptr);
        EXPECT_NE(f->objectName(), QStringLiteral("transButton"));
    }
}

// Ctrl+1 … Ctrl+5 open the sections, as the tabs do; not while a window is open.
TEST_F(KeyboardView, CtrlDigitsOpenTheSections)
{
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5};
    const char *sections[] = {"TabItem1", "TabItem2", "TabItem3", "TabItem4", "TabItem7"};
    for (int i : {2, 0, 4, 1, 3}) {
        key(digits[i], Qt::ControlModifier);
        settleView();
        EXPECT_EQ(form->mainTab->activeName(), QLatin1String(sections[i]));
    }
    form->inBTClick(3, 1182000.5f, QStringLiteral("RUR"), QStringLiteral("1182000.50"));
    settleView();
    key(Qt::Key_1, Qt::ControlModifier);
    settleView();
    EXPECT_TRUE(form->winTab->isVisible());
    EXPECT_EQ(form->mainTab->activeName(), QLatin1String(sections[3]));
}

// Every item that acts (a button, a picture or line that takes a tap) has a name a screen reader
// reads out: its own caption, or a name that says what it does. Walked on every page with rows,
// the card, the windows and the side menu.
TEST_F(KeyboardView, EveryItemThatActsHasAName)
{
    const QRegularExpression readable(QStringLiteral("[\\p{L}\\p{N}]"));
    auto nameOf = [](QObject *o) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(o);
        QString name = a ? a->text(QAccessible::Name) : QString();
        // A control's caption is its name for a screen reader when no other is given.
        if (name.isEmpty() && o->inherits("QQuickAbstractButton"))
            name = o->property("text").toString();
        return name;
    };
    auto unnamedActing = [&] {
        QStringList unnamed;
        int acting = 0;
        for (QObject *o : viewObjects()) {
            QObject *named = nullptr;
            if (o->inherits("QQuickAbstractButton") || o->inherits("QQuickMouseArea")) {
                auto *i = qobject_cast<QQuickItem *>(o);
                if (i->isVisible() && i->isEnabled())
                    named = o;
            } else if (o->inherits("QQuickTapHandler") && o->property("enabled").toBool()
                && o->property("acceptedButtons").toInt() != Qt::BackButton) {
                auto *i = qobject_cast<QQuickItem *>(o->parent());
                if (i && i->isVisible())
                    named = i;
            }
            if (!named)
                continue;
            ++acting;
            if (!nameOf(named).contains(readable))
                unnamed << QString::fromLatin1(named->metaObject()->className()) + u' ' + named->objectName()
                        + QStringLiteral(" in ")
                        + (named->parent() ? named->parent()->objectName() : QString());
        }
        EXPECT_GE(acting, 2) << "the walk found the buttons";
        return unnamed;
    };
    struct Case
    {
        const char *what;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"rating", [&] { showPage(0, form->TabControl2, form->TabItem5); }},
        {"card",
            [&] {
                handOver(2, cardReply());
                showPage(0, form->TabControl2, form->TabItem6);
                form->goToBuyBlockClick();
            }},
        {"portfolio", [&] { showPage(1, form->TabControl3, form->TabItem8); }},
        {"bookmarks", [&] { showPage(1, form->TabControl3, form->TitleLabel2_2); }},
        {"accounts", [&] { showPage(2, form->TabControl1, form->TabItem15); }},
        {"history", [&] { showPage(2, form->TabControl1, form->TabItem18); }},
        {"feed", [&] { showPage(3, form->TabControl4, form->TabItem11); }},
        {"profile", [&] { showPage(4, form->TabControl5, form->profileTab); }},
        {"approvals",
            [&] {
                form->AdminTab->show();
                showPage(4, form->TabControl5, form->AdminTab);
            }},
        {"sale", [&] { InputWindow::openForSale(*form, 305, QStringLiteral("1 182 000.50")); }},
        {"deposit",
            [&] { form->inBTClick(3, 1182000.5f, QStringLiteral("RUR"), QStringLiteral("1182000.50")); }},
        {"side menu",
            [&] {
                showPage(0, form->TabControl2, form->TabItem5);
                form->Main_Menu_BTClick();
                form->GridPanelLayout2->show();
                form->Edit_Auth_Code->show();
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.show();
        settleView();
        const QStringList unnamed = unnamedActing();
        EXPECT_TRUE(unnamed.isEmpty()) << "acting, with no name:\n  " << joined(unnamed).toStdString();
    }
}
