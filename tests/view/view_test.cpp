/*
 * Drives the real window offscreen and compares it with the form it displays. The tests work both
 * ways: some call the form's handlers or set its controls and then look at the items, others send
 * mouse, touch, wheel or key events to the window and then read the controls back. A control takes
 * its new state at once while its item may follow through a transition, so checks on what is drawn
 * mostly wait for settleView() or waitFor(), and checks on the form often do not. An item that
 * stands for a control is looked up under the control's name.
 */
#include "text_checks.h"

#include "qml_dialogs.h"

#include <QDir>
#include <QImage>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <qpa/qwindowsysteminterface.h>

using namespace merko;
using namespace merko::test;

namespace {

// Whether the screen map puts a control on show: it and every control it sits in are
// visible, and the side menu it sits in is open.
bool expectedShown(const TForm1 &f, const QString &name)
{
    // Climbs from the control to the form by name, so one hidden ancestor is enough to make the
    // answer false. The walk ends at Form1 or at an empty parent name, and the form itself is not
    // tested.
    for (QString n = name; !n.isEmpty() && n != QLatin1String("Form1"); n = f.parentOf(n)) {
        const Control *c = f.c(n);
        if (!c || !c->isVisible())
            return false;
        // A side menu has two states, visible and open. A visible but closed menu still keeps
        // everything inside it off the screen, so both are tested.
        if (auto *menu = qobject_cast<const SideMenu *>(c); menu && !menu->isOpen())
            return false;
    }
    return true;
}

// Containers whose text checkEveryControl() does not look for on the item of the same name.
bool isPageOrTabs(const Control *c)
{
    return qobject_cast<const Page *>(c) || qobject_cast<const TabControl *>(c)
        || qobject_cast<const SideMenu *>(c);
}

} // namespace

// Every named control: exactly one view object, showing the control's text and prompt, and on
// show exactly when the screen map says so.
class ControlItems : public ViewTest
{
protected:
    // Two levels have to agree: the profile section must be the active page of the main tabs, and
    // the debug page the active one within that section. A debugTab that is merely visible does
    // not count.
    bool debugOnScreen() const
    {
        return form->mainTab->isVisible() && form->mainTab->isActive(form->TabItem7)
            && form->debugTab->isVisible() && form->TabControl5->isActive(form->debugTab);
    }

    void checkEveryControl()
    {
        const auto &controls = form->controls();
        ASSERT_FALSE(controls.isEmpty());
        for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
            const QString &name = it.key();
            const Control *ctl = it.value();
            SCOPED_TRACE(name.toStdString());
            // named() has already recorded a failure when there is no such object or several, so
            // the loop moves on and one run reports all the controls that are wrong.
            QObject *o = named(name);
            if (!o)
                continue;
            // Compared as equal values, so an item shown too early fails just as one that stays
            // hidden does.
            EXPECT_EQ(shown(o), expectedShown(*form, name));
            if (!ctl->text().isEmpty() && !isPageOrTabs(ctl)) {
                // Reading a property that does not exist gives an empty string, which would pass
                // for the empty text expected of a memo that is not laid out. Asking for validity
                // first tells the two apart.
                EXPECT_TRUE(o->property("text").isValid()) << "shows no text";
                // The debug memo is laid out only while its page is on screen.
                const bool laidOut = name != QLatin1String("Memo1") || debugOnScreen();
                // Amounts are drawn with no-break spaces, so that none is cut across two lines.
                EXPECT_EQ(o->property("text").toString().replace(QChar(0x00A0), u' '),
                    laidOut ? ctl->text() : QString());
            }
            if (!ctl->prompt().isEmpty()) {
                EXPECT_EQ(o->property("placeholderText").toString(), ctl->prompt());
            }
        }
    }
};

TEST_F(ControlItems, AtStartUp) { checkEveryControl(); }

// With every page, the window pages and the side menu on show, each item's visibility is its
// own control's: the bindings follow the controls, not only the start-up values.
TEST_F(ControlItems, WithEveryPageShown)
{
    // Showing a page does not make it the active one, so the pages stay where they are in their
    // rows and only their visibility changes.
    for (Control *c : form->controls())
        if (qobject_cast<Page *>(c))
            c->show();
    form->winTab->show();
    form->Main_Menu_BTClick();
    // The control counts as open at once, but the popup becomes visible from the event loop.
    // Without this wait the items in the menu could be compared before the menu has come up;
    // settleView() then waits out its transition.
    ASSERT_TRUE(waitFor([&] { return shown(named(QStringLiteral("leftMenu"))); }));
    settleView();
    checkEveryControl();

    // A few controls hidden at start, shown as the rules would show them.
    for (Control *c : {static_cast<Control *>(form->exitBT), static_cast<Control *>(form->GridPanelLayout2),
             static_cast<Control *>(form->ListBoxGroupHeader4), static_cast<Control *>(form->goToAdminBT)})
        c->show();
    // A sum with a space between the thousands takes the comparison through the no-break spaces.
    form->readySum->setText(QStringLiteral("1 234.56 RUR"));
    // Changed after the window was loaded, so the placeholder has to follow the control and not
    // keep its first value.
    form->Edit_Email->setPrompt(QStringLiteral("e-mail"));
    checkEveryControl();
}

TEST_F(ViewTest, SectionCaptionsInOrderAndATapSelectsTheSection)
{
    QQuickItem *strip = item(QStringLiteral("mainTabStrip"));
    ASSERT_NE(strip, nullptr);
    QStringList captions;
    QList<QQuickItem *> tabs;
    for (QObject *o : viewObjects())
        if (o->objectName() == QLatin1String("mainTabStripButton"))
            tabs << qobject_cast<QQuickItem *>(o);
    // viewObjects() takes objects off the end of a work list, so its order says nothing about the
    // screen. Sorting by x gives the captions as read from left to right and makes tabs[2] the
    // third tab.
    std::sort(tabs.begin(), tabs.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
    for (QQuickItem *tab : tabs)
        captions << tab->property("text").toString();
    EXPECT_EQ(captions,
        (QStringList {QStringLiteral("Рейтинг"), QStringLiteral("Портфель"), QStringLiteral("Счета"),
            QStringLiteral("Лента"), QStringLiteral("Профиль")}));

    // The caption check above lets the test go on after a failure, so the count must be certain
    // before tabs[2] is used.
    ASSERT_EQ(tabs.size(), 5);
    const QPoint accounts
        = tabs[2]->mapToScene(QPointF(tabs[2]->width() / 2, tabs[2]->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, accounts);
    // The form is read before the view settles, because the section is selected by the tap itself.
    // Where the page stands is checked once the slide is over.
    EXPECT_EQ(form->mainTab->activeIndex(), 2);
    settleView();
    EXPECT_EQ(pageOnScreen(QStringLiteral("mainTab")), QStringLiteral("TabItem3"));
}

// pageOnScreen() measures a page against its own row, so the pages of sections that are not in
// front can be asked for too. It joins the names of all pages that fit, so two pages lying on top
// of each other would fail the comparison as well.
TEST_F(ViewTest, StartUpShowsRatingAccountsProfileAndFeedPages)
{
    EXPECT_EQ(pageOnScreen(QStringLiteral("mainTab")), QStringLiteral("TabItem1"));
    EXPECT_EQ(pageOnScreen(QStringLiteral("TabControl2")), QStringLiteral("TabItem5"));
    EXPECT_EQ(pageOnScreen(QStringLiteral("TabControl3")), QStringLiteral("TabItem8"));
    EXPECT_EQ(pageOnScreen(QStringLiteral("TabControl1")), QStringLiteral("TabItem15"));
    EXPECT_EQ(pageOnScreen(QStringLiteral("TabControl4")), QStringLiteral("TabItem11"));
    EXPECT_EQ(pageOnScreen(QStringLiteral("TabControl5")), QStringLiteral("profileTab"));
    EXPECT_FALSE(shown(named(QStringLiteral("winTab"))));
    EXPECT_FALSE(shown(named(QStringLiteral("leftMenu"))));
}

// Page moves land on the page the tab control names; hidden pages never come on screen.
TEST_F(ViewTest, PageRowFollowsMovesAndSkipsHiddenPages)
{
    form->mainTabClick(4);
    form->goToAdminBT->show();
    form->AdminTab->show();
    form->SpeedButton12Click(); // profile -> about
    settleView();
    EXPECT_EQ(pageOnScreen(QStringLiteral("TabControl5")), QStringLiteral("aboutTab"));
    form->goToAdminBTClick(); // about -> approvals
    settleView();
    EXPECT_EQ(pageOnScreen(QStringLiteral("TabControl5")), QStringLiteral("AdminTab"));

    // A hidden page between the active one and the target is passed over.
    form->TabControl5->first();
    // With the about page hidden, one next() from the first page has to arrive at AdminTab, and
    // the row must not stop at the gap.
    form->aboutTab->hide();
    form->TabControl5->next();
    settleView();
    EXPECT_EQ(form->TabControl5->activeName(), QStringLiteral("AdminTab"));
    EXPECT_EQ(pageOnScreen(QStringLiteral("TabControl5")), QStringLiteral("AdminTab"));
    EXPECT_FALSE(shown(named(QStringLiteral("aboutTab"))));

    // Next slides from the page on screen; a page set directly is there at once.
    form->mainTabClick(0);
    form->TabControl2->next();
    // One round of events starts the slide without finishing it. pageOnScreen() accepts a page
    // only within half a pixel of its place, so the card is not yet reported while it moves.
    QCoreApplication::processEvents();
    EXPECT_NE(pageOnScreen(QStringLiteral("TabControl2")), QStringLiteral("TabItem6"))
        << "the card slides in";
    settleView();
    EXPECT_EQ(pageOnScreen(QStringLiteral("TabControl2")), QStringLiteral("TabItem6"));
    form->TabControl2->setPage(form->TabItem5);
    // Deliberately not settleView(), which would wait out a slide and hide the difference between
    // setPage() and next().
    QCoreApplication::processEvents();
    EXPECT_EQ(pageOnScreen(QStringLiteral("TabControl2")), QStringLiteral("TabItem5"));
}

// A drag over a section's pages swipes once it travels far enough and mostly sideways.
TEST_F(ViewTest, DragsSwipeOnlyWhenClearlyHorizontal)
{
    QPointingDevice *touchscreen = QTest::createTouchDevice();
    struct Case
    {
        const char *what;
        bool touch;
        QPoint travel;
        // Dragging left leads from the card to TabItem9, dragging right to TabItem5; a drag that
        // is refused leaves TabItem6.
        QString expected; // TabControl2's page afterwards, starting on the card
    };
    // A travel of 40 is too short, while 150 and 160 are enough. The slanted cases go further
    // sideways than the short one, 80 and 70, but much further up or down, 200 and 180, so they
    // must not swipe.
    const Case cases[] = {
        {"mouse, far left", false, {-160, 10}, QStringLiteral("TabItem9")},
        {"mouse, far right", false, {160, -10}, QStringLiteral("TabItem5")},
        {"mouse, short", false, {-40, 0}, QStringLiteral("TabItem6")},
        {"mouse, mostly down", false, {-80, 200}, QStringLiteral("TabItem6")},
        {"touch, far left", true, {-160, 0}, QStringLiteral("TabItem9")},
        {"touch, far right", true, {150, 20}, QStringLiteral("TabItem5")},
        {"touch, mostly up", true, {70, -180}, QStringLiteral("TabItem6")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted swipe leaves another page active, so each case starts again from the card.
        form->TabControl2->setPage(form->TabItem6);
        settleView();
        const QPoint from(260, 360);
        // The points are worked out as travel * i / steps, multiplying first. Dividing first would
        // round (-160, 10) / 12 to (-13, 1), and twelve such steps would end at (-156, 12); this
        // way the last move lands exactly on the release point.
        const int steps = 12;
        if (c.touch) {
            // Each statement makes a temporary touch sequence that sends its event when it is
            // destroyed, so press, moves and release reach the window one after another.
            QTest::touchEvent(window, touchscreen).press(0, from, window);
            for (int i = 1; i <= steps; ++i)
                QTest::touchEvent(window, touchscreen).move(0, from + c.travel * i / steps, window);
            QTest::touchEvent(window, touchscreen).release(0, from + c.travel, window);
        } else {
            QTest::mousePress(window, Qt::LeftButton, {}, from);
            // The five milliseconds before each move give the drag a duration, so it does not
            // arrive as a single jump.
            for (int i = 1; i <= steps; ++i)
                QTest::mouseMove(window, from + c.travel * i / steps, 5);
            QTest::mouseRelease(window, Qt::LeftButton, {}, from + c.travel, 5);
        }
        settleView();
        // Both sides are checked: the form's active page and the page the view has brought into
        // place.
        EXPECT_EQ(form->TabControl2->activeName(), c.expected);
        EXPECT_EQ(pageOnScreen(QStringLiteral("TabControl2")), c.expected);
    }
}

// A drag over the read-only text of the information page swipes like anywhere else: the
// text does not take the drag for a selection.
TEST_F(ViewTest, DragOverTheInformationTextSwipes)
{
    // The memo is filled so that the drag has text to run over.
    form->Memo2->setText(QStringLiteral("Пояснение к строке карточки. ").repeated(40));
    form->TabControl2->setPage(form->TabItem9);
    settleView();
    const QPoint from(260, 360);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 12; ++i)
        QTest::mouseMove(window, from + QPoint(-160, 4) * i / 12, 5);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(-160, 4), 5);
    settleView();
    // TabItem9 ends the rating section, so a swipe to the left goes on to the next section. The
    // rating's own tabs keep their page, as the next line checks.
    EXPECT_EQ(form->mainTab->activeName(), QStringLiteral("TabItem2"));
    EXPECT_EQ(form->TabControl2->activeName(), QStringLiteral("TabItem9"));
}

// Touchpads scroll sideways: one swipe per gesture, however many scroll events it sends.
TEST_F(ViewTest, SidewaysScrollSwipesOncePerGesture)
{
    const QPointF at(200, 350);
    auto scroll = [&](QPoint pixels) {
        // The events carry no scroll phase, so nothing in them marks where a gesture begins or
        // ends. The angle delta is given as twice the pixel delta.
        QWheelEvent event(at, window->mapToGlobal(at), pixels, pixels * 2, Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &event);
    };
    // The gesture ends with a pause, which the page row times.
    const auto pause = [&] { ASSERT_TRUE(waitFor([&] { return !timerRunning(window); })); };
    // Eight events add up to 200 pixels to the left, yet the section moves by one page, from
    // TabItem5 to TabItem6.
    for (int i = 0; i < 8; ++i)
        scroll({-25, 2});
    EXPECT_EQ(form->TabControl2->activeName(), QStringLiteral("TabItem6"));
    // Without the pause the following events would still belong to the gesture that has already
    // swiped.
    pause();
    // The same 200 pixels, but downwards: the page must not change.
    for (int i = 0; i < 8; ++i)
        scroll({0, -25});
    EXPECT_EQ(form->TabControl2->activeName(), QStringLiteral("TabItem6"));
    pause();
    // After another pause a new gesture swipes again; 120 pixels to the right lead back to
    // TabItem5.
    for (int i = 0; i < 4; ++i)
        scroll({30, 0});
    EXPECT_EQ(form->TabControl2->activeName(), QStringLiteral("TabItem5"));
}

// The lists inside the pages still scroll up and down under a vertical drag. (The history
// list stands for every list of plain rows; instrument rows have their own tests.)
TEST_F(ViewTest, ListsScrollVerticallyWithoutSwiping)
{
    showHistory();
    QVector<TransactionRow> rows;
    // Sixty rows make the list much taller than the window, so there is something to scroll.
    for (int i = 0; i < 60; ++i) {
        TransactionRow row;
        row.transId = i;
        row.line1 = RowText::of(QStringLiteral("Транзакция %1").arg(i));
        rows.append(row);
    }
    form->transLB->setRows(rows);
    QQuickItem *list = item(QStringLiteral("transLB"));
    ASSERT_NE(list, nullptr);
    settleView();

    // Each step goes 2 pixels sideways and 20 up, in all 24 against 240, so the drag is steep
    // though not perfectly straight.
    const QPoint from(200, 450);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 12; ++i)
        QTest::mouseMove(window, from + QPoint(i * 2, -i * 20), 10);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(24, -240), 10);
    settleView();
    // The bound lies well below the 240 pixels dragged, because a list starts to move only after
    // the drag has passed a small threshold.
    EXPECT_GT(list->property("contentY").toReal(), 100.0);
    EXPECT_EQ(form->TabControl1->activeName(), QStringLiteral("TabItem18"));
}

// Under a search the view shows a subset; a tap still names the row of the list's own model.
TEST_F(ViewTest, TapOnAFilteredListReportsTheListsOwnRow)
{
    showHistory();
    QVector<TransactionRow> rows(3);
    const char *const names[] = {"KVIT 1 Альфа", "KVIT 2 Бета", "KVIT 3 Гамма"};
    for (int i = 0; i < 3; ++i)
        rows[i].line1 = RowText::of(QString::fromUtf8(names[i]));
    form->transLB->setRows(rows);
    // Typed in lower case while the row has "Гамма", so the search must ignore case, in Cyrillic
    // too.
    form->SearchBox4->setText(QStringLiteral("гамма"));
    QQuickItem *list = item(QStringLiteral("transLB"));
    ASSERT_NE(list, nullptr);
    // QQuickItem has no such signal in C++, so the spy names it by its signature instead of by a
    // member pointer.
    QSignalSpy taps(list, SIGNAL(rowClicked(int)));
    settleView();

    // The filter leaves one row, so the third row of the model is row 0 of the view.
    QQuickItem *row = delegateAt(list, 0);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, row->mapToScene(QPointF(20, row->height() / 2)).toPoint());
    ASSERT_EQ(taps.count(), 1);
    // The tap reports 2, the row in the list's own model; 0 would be its place in the filtered
    // view.
    EXPECT_EQ(taps[0][0].toInt(), 2);
}

TEST_F(ViewTest, KeysRunTheSectionActionsAndBack)
{
    struct Step
    {
        const char *what;
        std::function<void()> press;
        QString mainPage, ratingPage;
    };
    // Returns a closure to be run later. The key and modifiers are captured by value because they
    // are parameters, gone by the time the step is run.
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) {
        return [=, this] { QTest::keyClick(window, k, m); };
    };
    auto backButton = [&] { QTest::mouseClick(window, Qt::BackButton, {}, QPoint(200, 300)); };
    // The steps build on each other, each starting from the page the one before it left, so their
    // order matters. The second Escape finds the rating on its first page, with nothing to go back
    // to, and must change nothing.
    const Step steps[] = {
        {"Alt+Right: the next page", key(Qt::Key_Right, Qt::AltModifier), QStringLiteral("TabItem1"),
            QStringLiteral("TabItem6")},
        {"Alt+Right: the information page", key(Qt::Key_Right, Qt::AltModifier), QStringLiteral("TabItem1"),
            QStringLiteral("TabItem9")},
        {"Alt+Left: back to the card", key(Qt::Key_Left, Qt::AltModifier), QStringLiteral("TabItem1"),
            QStringLiteral("TabItem6")},
        {"Escape is Back", key(Qt::Key_Escape), QStringLiteral("TabItem1"), QStringLiteral("TabItem5")},
        {"Escape on the rating list", key(Qt::Key_Escape), QStringLiteral("TabItem1"),
            QStringLiteral("TabItem5")},
        {"Alt+Right again", key(Qt::Key_Right, Qt::AltModifier), QStringLiteral("TabItem1"),
            QStringLiteral("TabItem6")},
        {"the mouse Back button", backButton, QStringLiteral("TabItem1"), QStringLiteral("TabItem5")},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.press();
        settleView();
        EXPECT_EQ(form->mainTab->activeName(), s.mainPage);
        EXPECT_EQ(form->TabControl2->activeName(), s.ratingPage);
    }

    // In another section the keys move that section's pages.
    form->mainTabClick(2);
    QTest::keyClick(window, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(form->TabControl1->activeName(), QStringLiteral("TabItem18"));
}

TEST_F(ViewTest, DeveloperShortcutAndLogoCountTowardsTheDeveloperPages)
{
    // The shortcut and a tap on the logo raise the same counter, each by one: 1 after the keys, 2
    // after the tap below.
    QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->session.needDebugCnt, 1);
    form->mainTabClick(4);
    form->TabControl5->setPage(form->aboutTab);
    settleView();
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(QStringLiteral("Image25")));
    EXPECT_EQ(form->session.needDebugCnt, 2);
    EXPECT_FALSE(form->debugTab->isVisible());
    // Presses until the page appears, so the test does not depend on how many it takes; the limit
    // of 30 keeps it from running forever.
    for (int i = 0; i < 30 && !form->debugTab->isVisible(); ++i)
        QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(form->debugTab->isVisible());
    form->mainTabClick(4);
    settleView();
    QObject *strip = nullptr;
    for (QObject *o : viewObjects())
        if (o->inherits("QQuickTabBar"))
            strip = o;
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(shown(strip)) << "the profile section shows its page tabs";
}

TEST_F(ViewTest, SideMenuFollowsItsControlAndReportsWhenTheUserClosesIt)
{
    QObject *drawer = named(QStringLiteral("leftMenu"));
    ASSERT_NE(drawer, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(QStringLiteral("Main_Menu_BT")));
    EXPECT_TRUE(form->leftMenu->isOpen());
    // "opened" turns true only when the popup's opening transition has ended, so the next step
    // does not meet a menu still on its way in.
    EXPECT_TRUE(waitFor([&] { return drawer->property("opened").toBool(); }));

    form->ToolBar8Click();
    // "visible" stays true during the closing transition; once it is false the menu is really gone
    // and cannot take the next click.
    EXPECT_TRUE(waitFor([&] { return !drawer->property("visible").toBool(); }));

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 10)); // the status bar
    EXPECT_TRUE(form->leftMenu->isOpen());
    EXPECT_TRUE(waitFor([&] { return drawer->property("opened").toBool(); }));
    // A click outside the menu closes it; the window hears of it.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(380, 400));
    EXPECT_TRUE(waitFor([&] { return !drawer->property("visible").toBool(); }));
    // Here the view closed the popup by itself, so the control must have been told. Otherwise it
    // would still count as open with nothing on screen.
    EXPECT_FALSE(form->leftMenu->isOpen());
}

// The window started with a remembered session: the menu offers "Выход" at once, and still
// after the session's record has come; the button signs out.
class RememberedSessionView : public ViewTest
{
protected:
    void SetUp() override
    {
        // Written before the base SetUp(), because that creates the form, which takes the
        // remembered session from this file. The first line is the e-mail, the second the cookie.
        writeIni("investor@merko.example\r\nC00K\r\n");
        ViewTest::SetUp();
    }
};

TEST_F(RememberedSessionView, MenuOffersSignOut)
{
    // Without the cookie taken over from the file, the checks below would say nothing about a
    // remembered session.
    ASSERT_EQ(form->cookie->text(), QStringLiteral("C00K"));
    // Both halves are needed: the sign-out button on show and the sign-in button not, so a menu
    // offering the two together fails.
    const auto signOutOnShow
        = [&] { return shown(named(QStringLiteral("exitBT"))) && !shown(named(QStringLiteral("EnterBT"))); };
    form->Main_Menu_BTClick();
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("leftMenu"))->property("opened").toBool(); }));
    EXPECT_TRUE(signOutOnShow()) << "before the record";

    // The menu is closed while the record arrives and opened afresh, so the second check sees it
    // as the user would find it next time.
    form->ToolBar8Click();
    handOver(3,
        QStringLiteral("<r><customer cookie='C00K' appMerkoSRVver='1.191' email='investor@merko.example' "
                       "custID='1234' compID='70123' citizenship='0' statCurr='0' invMailStop='0' "
                       "selfEmployed='0' passScan='2' countryNdfl='13' countryNalog='0' "
                       "company_name='Частный инвестор'>Иванов Сергей</customer></r>"));
    form->Main_Menu_BTClick();
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("leftMenu"))->property("opened").toBool(); }));
    settleView();
    EXPECT_TRUE(signOutOnShow()) << "after the record";

    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(QStringLiteral("exitBT")));
    EXPECT_TRUE(form->cookie->text().isEmpty());
    // Signing out empties the cookie's line but keeps the e-mail in the file.
    EXPECT_EQ(iniBytes(), QByteArray("investor@merko.example\r\n\r\n"));
}

// An administrator left on the approval page, signed out, and another investor signed in: the
// profile section opens on a page with its tool bar.
TEST_F(ViewTest, ProfileSectionAfterAnAdministratorsSessionShowsAPage)
{
    // Builds a customer record that differs in e-mail, number and administrator flag. The number
    // is used twice: 1001 gives both the cookie C1001 and custID 1001.
    const auto record = [](const char *email, int custId, int adm) {
        return QStringLiteral(
            "<r><customer cookie='C%2' appMerkoSRVver='1.191' email='%1' custID='%2' "
            "compID='7' adm='%3' citizenship='0' statCurr='0' invMailStop='0' selfEmployed='0' "
            "passScan='2' countryNdfl='13' countryNalog='0' company_name='X'>Имя</customer></r>")
            .arg(QLatin1String(email))
            .arg(custId)
            .arg(adm);
    };
    handOver(3, record("admin@merko.example", 1001, 1));
    // The record's administrator flag alone has put the approval page on show; the test did not
    // call show().
    ASSERT_TRUE(form->AdminTab->isVisible());
    form->mainTabClick(4);
    form->TabControl5->setPage(form->aboutTab);
    form->goToAdminBTClick();
    settleView();
    ASSERT_EQ(pageOnScreen(QStringLiteral("TabControl5")), QStringLiteral("AdminTab"));

    form->exitBTClick();
    // The approval page was the active one when the administrator left. With adm 0 the section
    // must move to another page, or pageOnScreen() below would come back empty.
    handOver(3, record("investor@merko.example", 1234, 0));
    form->mainTabClick(4);
    settleView();
    EXPECT_EQ(pageOnScreen(QStringLiteral("TabControl5")), QStringLiteral("profileTab"));
    EXPECT_TRUE(shown(named(QStringLiteral("EditSaveProfileBT")))) << "the page's tool bar is on show";
    EXPECT_TRUE(shown(named(QStringLiteral("SpeedButton16")))) << "and its way back";
}

TEST_F(ViewTest, TypingWritesBackAndPinKeysPressTheKeypad)
{
    auto type = [&](const char *text) {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window, *c);
    };
    form->Main_Menu_BTClick();
    // These two are hidden at the start; an item that is not visible could take neither the focus
    // nor the clicks below.
    form->Edit_Auth_Code->show();
    form->GridPanelLayout2->show();
    QObject *drawer = named(QStringLiteral("leftMenu"));
    ASSERT_TRUE(waitFor([&] { return drawer->property("opened").toBool(); }));

    QQuickItem *email = item(QStringLiteral("Edit_Email"));
    ASSERT_NE(email, nullptr);
    // Key events go to the item with the active focus, so it is set before typing.
    email->forceActiveFocus();
    type("ivan@merko.example");
    EXPECT_EQ(form->Edit_Email->text(), QStringLiteral("ivan@merko.example"));

    QQuickItem *pin = item(QStringLiteral("Edit_Auth_Code"));
    ASSERT_NE(pin, nullptr);
    // The field accepts no typing of its own, so the digits below can get into it only by way of
    // the keypad.
    EXPECT_TRUE(pin->property("readOnly").toBool());
    pin->forceActiveFocus();
    // The letter is dropped: "4079x" leaves "4079".
    type("4079x");
    EXPECT_EQ(form->Edit_Auth_Code->text(), QStringLiteral("4079"));
    QTest::keyClick(window, Qt::Key_Backspace);
    EXPECT_EQ(form->Edit_Auth_Code->text(), QStringLiteral("407"));
    // Three characters are displayed, one for each digit of "407", but not the digits themselves.
    EXPECT_EQ(pin->property("displayText").toString().size(), 3) << "the PIN is masked";
    EXPECT_NE(pin->property("displayText").toString(), QStringLiteral("407"));

    // The keypad's buttons work on the same text as the keys: Button14 turns "407" into "4070",
    // and the button below takes the last digit off again.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(QStringLiteral("Button14")));
    EXPECT_EQ(form->Edit_Auth_Code->text(), QStringLiteral("4070"));
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(QStringLiteral("backPINbutt")));
    EXPECT_EQ(form->Edit_Auth_Code->text(), QStringLiteral("407"));
}

TEST_F(ViewTest, MessageBoxWaitsForTheAnswer)
{
    // A set of real message boxes for this test alone; the form keeps its scripted dialogs.
    QmlDialogs dialogs;
    dialogs.setWindow(window);
    struct Case
    {
        bool question;
        const char *button;
        bool expected;
    };
    const Case cases[] = {
        {true, "messageBoxYes", true},
        {true, "messageBoxNo", false},
        {false, "messageBoxOk", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        QStringList visibleButtons;
        QString shownText;
        // Has to be set up before the box is opened, because confirm() and message() do not return
        // until it is answered. The poll runs inside the box's own event loop, notes what is on
        // show and then presses the button.
        onceReady([&] { return named(QStringLiteral("messageBox"))->property("opened").toBool(); },
            [&] {
                for (const char *b : {"messageBoxYes", "messageBoxNo", "messageBoxOk"})
                    if (QObject *o = named(QLatin1String(b)); o && shown(o))
                        visibleButtons << o->property("text").toString();
                shownText = named(QStringLiteral("messageBox"))->property("text").toString();
                QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(QLatin1String(c.button)));
            });
        // message() gives no answer, so its case passes with this initial value; confirm()
        // overwrites it.
        bool answer = true;
        if (c.question)
            answer = dialogs.confirm(QStringLiteral("Удалить профиль?"));
        else
            dialogs.message(QStringLiteral("Скопировано в буфер!"));
        EXPECT_EQ(answer, c.expected);
        if (c.question) {
            EXPECT_EQ(shownText, QStringLiteral("Удалить профиль?"));
            EXPECT_EQ(visibleButtons, (QStringList {QStringLiteral("Да"), QStringLiteral("Нет")}));
        } else {
            EXPECT_EQ(shownText, QStringLiteral("Скопировано в буфер!"));
            EXPECT_EQ(visibleButtons, QStringList {QStringLiteral("OK")});
        }
        // Lets the box finish closing, so that the next case does not find the old one still open.
        settleView();
        EXPECT_FALSE(shown(named(QStringLiteral("messageBox"))));
    }
}

TEST_F(ViewTest, CopySelectsTheWholeEdit)
{
    for (const char *name : {"referalEdit", "escrowCardEdit", "escrowWMpurse", "escrowCardEdit_2"}) {
        SCOPED_TRACE(name);
        const QString n = QLatin1String(name);
        // The text contains the edit's own name, so a selection made in another edit could not
        // match.
        form->c(n)->setText(QStringLiteral("https://merko.example?agid=%1").arg(n));
        emit form->selectAllRequested(n);
        // Read without waiting: the view makes the selection while the signal is being emitted.
        EXPECT_EQ(item(n)->property("selectedText").toString(), form->c(n)->text());
    }
}

TEST_F(ViewTest, BusyOverlayCoversTheWindowWhileACommandPosts)
{
    QObject *overlay = named(QStringLiteral("busyOverlay"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(shown(overlay));
    form->beginBusy();
    EXPECT_TRUE(waitFor([&] { return shown(overlay); }));
    // Aimed at the menu button beneath the overlay, a click that otherwise opens the menu.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(QStringLiteral("Main_Menu_BT")));
    EXPECT_FALSE(form->leftMenu->isOpen()) << "input is swallowed";
    form->endBusy();
    EXPECT_TRUE(waitFor([&] { return !shown(overlay); }));
}

// The window system's close of the window while a command's post hangs: the client gives the
// post up at once, as it does for polls, instead of waiting out its time-out; input made while
// the post was out never reaches the window.
TEST_F(ViewTest, ClosingTheWindowWhileACommandPostsGivesThePostUp)
{
    form->mainTabClick(4);
    settleView();
    form->custID->setText(QStringLiteral("1234"));
    // The same button first starts the editing and later, at its second press, saves.
    form->EditSaveProfileBTClick(); // editing
    QQuickItem *fio = item(QStringLiteral("fioEdit"));
    ASSERT_NE(fio, nullptr);
    fio->forceActiveFocus();
    // Proves that keys reach this field. Without it, finding nothing typed during the post would
    // also be true of a field that never had the focus.
    typeKeys("x");
    ASSERT_EQ(form->fioEdit->text(), QStringLiteral("x")) << "typing reaches the field before the post";
    // Emptied again, so that whatever is in the field later was typed during the post.
    form->fioEdit->setText(QString());
    transport->hangPosts();

    QElapsedTimer clock;
    // Stays at -1 unless the close was sent, which the first check after the post relies on.
    qint64 closedAt = -1;
    QString typedWhilePosting;
    // Posts made earlier must not set off the close, so the poll waits for the count to rise above
    // this one.
    const qsizetype postsBefore = transport->posted().size();
    onceReady([&] { return transport->posted().size() > postsBefore; },
        [&] {
            // Typed before the close is sent, so what keeps the keys out is the post in progress
            // and not a closing window.
            typeKeys("abc");
            typedWhilePosting = form->fioEdit->text();
            closedAt = clock.elapsed();
            // Delivered asynchronously: the close is queued and handled by the event loop after
            // this callback has returned, as one from the window system would be.
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(window);
        });
    // Started before the save, which does not return until the post is over. The poll can run only
    // in the event loop that the save keeps turning, so the clock is running by the time closedAt
    // is read.
    clock.start();
    form->EditSaveProfileBTClick(); // the save posts and hangs
    const qint64 returnedAt = clock.elapsed();

    ASSERT_GE(closedAt, 0) << "the close never came while the post was out";
    // Counts from the close, not from the start of the post: closed at 40 ms and returned at 90 ms
    // makes 50.
    EXPECT_LT(returnedAt - closedAt, 3000) << "the post outlived the window's close";
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(form->requests().abandoned());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "nobody is told of a post given up on the way out";
    EXPECT_EQ(typedWhilePosting, QString()) << "typing reached the window while the post was out";
}

// Each section as it opens, the developer and about pages, the card, the side menu and each
// window page: the window at its designed size, every text whole and none covering another.
// Each screen is saved for a look.
TEST_F(ViewTest, EachScreenShowsItsTextsWhole)
{
    // Settles first, since a text in the middle of a slide could be cut or lie over another. A
    // null root is reported by textFaults() as a fault.
    auto look = [&](const QString &file, QQuickItem *root) {
        SCOPED_TRACE(file.toStdString());
        settleView();
        EXPECT_EQ(textFaults(root), QStringList());
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        // The grabbed image is in device pixels, so it is brought back to the window's units: 846
        // by 1294 at a ratio of 2 is 423 by 647.
        EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(423, 647));
        savePicture(file);
    };
    QQuickItem *whole = window->contentItem();
    const char *sections[] = {"rating", "portfolio", "accounts", "feed", "profile"};
    for (int i = 0; i < 5; ++i) {
        form->mainTabClick(i);
        // The index gives both the section and the file name, so the names must stand in the order
        // of the tabs: 2 saves view_2_accounts.png.
        look(QStringLiteral("view_%1_%2.png").arg(i).arg(QLatin1String(sections[i])), whole);
    }
    // Repeats the developer command until the debug page appears, at most 30 times.
    for (int i = 0; i < 30 && !form->debugTab->isVisible(); ++i)
        form->DebugExecute();
    form->TabControl5->setPage(form->debugTab);
    look(QStringLiteral("view_4_profile_debug.png"), whole);
    form->TabControl5->setPage(form->aboutTab);
    look(QStringLiteral("view_4_profile_about.png"), whole);
    form->mainTabClick(0);
    form->TabControl2->setPage(form->TabItem6);
    look(QStringLiteral("view_card.png"), whole);
    form->Main_Menu_BTClick();
    // The menu's own content is the root here, so its texts are not compared with those of the
    // page lying behind it.
    look(QStringLiteral("view_side_menu.png"),
        named(QStringLiteral("leftMenu"))->property("contentItem").value<QQuickItem *>());
    // The menu has to be closed and the sections hidden before the window pages are shown, or
    // their texts would be counted along with them under the common root.
    form->ToolBar8Click();
    form->mainTab->hide();
    form->winTab->show();
    // Takes the pages from the control itself, so a window page added later is looked at too,
    // under a file name made from its object name.
    for (int i = 0; i < form->winTab->pageCount(); ++i) {
        form->winTab->setPage(i);
        look(QStringLiteral("view_window_%1.png").arg(form->winTab->page(i)->objectName()), whole);
    }
}
