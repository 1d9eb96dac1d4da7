// The window as it opens: its place on the screen, the designed states of the profile, the
// input and deposit windows and the rate table, the direction of page slides, and the debug
// memo that is laid out only when shown.

#include "view_fixture.h"

#include <QFont>
#include <QScreen>

using namespace merko;
using namespace merko::test;

// Measures from the screen's own origin, because on a desktop with several screens its geometry
// need not begin at 0,0.
TEST_F(ViewTest, WindowOpensCentredOnTheScreen)
{
    const QRect screen = window->screen()->geometry();
    // Dividing by 2.0 keeps the half pixel for qRound: 479 spare pixels give 239.5 and so 240,
    // where integer division would give 239.
    EXPECT_EQ(window->x(), screen.x() + qRound((screen.width() - window->width()) / 2.0));
    // Clamped at zero, so a window taller than its screen keeps its top edge in view: 768 - 900
    // would give -66, and the expected offset is 0.
    EXPECT_EQ(window->y(), screen.y() + std::max(0, qRound((screen.height() - window->height()) / 2.0)));
}

// Signed out (and signed in, until editing starts) the profile takes no input.
TEST_F(ViewTest, ProfileIsReadOnlyUntilEditingStarts)
{
    form->mainTabClick(4);
    settleView();
    // Text fields are locked through readOnly, while the pickers and switches further down are
    // locked through enabled, so each group is checked by its own property.
    for (const char *name : {"fioEdit", "fioLatEdit", "birthdayEdit", "emailEdit", "custphoneEdit",
             "passportEdit", "passIssuedEdit", "cusTinEdit", "snilsEdit", "timeOffsetEdit"}) {
        SCOPED_TRACE(name);
        QQuickItem *edit = item(QLatin1String(name));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->property("readOnly").toBool());
    }
    for (const char *name : {"citizenshipCB", "statCurrCB", "selfEmployedSwitch", "mailNotifySwitch"}) {
        SCOPED_TRACE(name);
        QQuickItem *control = item(QLatin1String(name));
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(control->isEnabled());
    }

    // Focus is forced first so that the keys have a target; without it the empty text would prove
    // nothing about the lock.
    item(QStringLiteral("fioEdit"))->forceActiveFocus();
    for (const char c : {'I', 'v', 'a', 'n'})
        QTest::keyClick(window, c);
    EXPECT_EQ(form->fioEdit->text(), QString()) << "typing goes nowhere";
}

TEST_F(ViewTest, InputAndDepositWindowsStartAsDesigned)
{
    form->mainTab->hide();
    form->winTab->show();
    form->winTab->setPage(form->oneInputTab);
    settleView();
    QQuickItem *combo = item(QStringLiteral("inputWinCombo"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->property("count").toInt(), 3);
    QStringList items;
    for (int i = 0; i < 3; ++i) {
        QString text;
        // The combo is known here only as a QQuickItem, so its textAt is reached by name through
        // the meta-object. A failed call leaves text empty, which the comparison of the whole list
        // then reports.
        QMetaObject::invokeMethod(combo, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, i));
        items << text;
    }
    EXPECT_EQ(items, (QStringList {QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("RUR")}));
    EXPECT_EQ(combo->property("displayText").toString(), QStringLiteral("USD"));

    form->winTab->setPage(form->in_out_Tab);
    settleView();
    for (const char *name : {"escrowCardEdit", "escrowWMpurse", "escrowCardEdit_2"}) {
        SCOPED_TRACE(name);
        QQuickItem *edit = item(QLatin1String(name));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->property("text").toString(), QStringLiteral("0000 0000 0000 0000"));
    }
}

// The rates: a three-column grid of 13-point dim grey centred labels after the accounts.
TEST_F(ViewTest, RateTableStandsAtTheFootOfTheAccountList)
{
    QVector<AccountRow> accounts(2);
    accounts[0].line1 = QStringLiteral("RUR 100.00");
    accounts[1].line1 = QStringLiteral("USD 5.00");
    form->accLB->setRows(accounts);
    form->mainTabClick(2);
    settleView();

    auto *list = qobject_cast<QQuickItem *>(named(QStringLiteral("accLB")));
    QQuickItem *table = item(QStringLiteral("ListBoxHeader3"));
    ASSERT_TRUE(list && table);
    // The footer may be the table itself or an item that wraps it; both are accepted.
    auto *footer = list->property("footerItem").value<QQuickItem *>();
    ASSERT_TRUE(footer && (footer == table || footer->isAncestorOf(table)));
    auto *content = list->property("contentItem").value<QQuickItem *>();
    int rowsAbove = 0;
    for (QQuickItem *child : content->childItems())
        if (child->property("index").isValid()) { // a row's delegate
            EXPECT_LE(child->y() + child->height(), footer->y() + 0.5);
            ++rowsAbove;
        }
    // Counting the rows keeps the position check above from passing merely because no row was
    // found.
    EXPECT_EQ(rowsAbove, 2) << "both account rows stand above the rates";

    QList<QQuickItem *> labels;
    // The labels sit two levels below the table. They are gathered in child order, which the
    // checks below take as reading order: label i stands in column i % 3, so label 4 has label 1
    // above it and label 3 to its left.
    for (QQuickItem *i : table->childItems())
        for (QQuickItem *label : i->childItems())
            labels << label;
    // Must stop the test on a mismatch, since the later checks rely on three full rows of three.
    ASSERT_EQ(labels.size(), 9);
    QStringList texts;
    for (int i = 0; i < labels.size(); ++i) {
        QQuickItem *l = labels[i];
        texts << l->property("text").toString();
        SCOPED_TRACE(texts.last().toStdString());
        EXPECT_EQ(l->property("font").value<QFont>().pointSizeF(), 13.0);
        EXPECT_EQ(l->property("color").value<QColor>(), QColor(0x69, 0x69, 0x69));
        EXPECT_EQ(l->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
        if (i >= 3) { // three columns: each label under the one of its column
            EXPECT_EQ(l->x(), labels[i - 3]->x());
        }
        if (i % 3 > 0) {
            EXPECT_GT(l->x(), labels[i - 1]->x());
        }
    }
    EXPECT_EQ(texts,
        (QStringList {QStringLiteral("Курсы конвертации"), QStringLiteral("Продажа"),
            QStringLiteral("Покупка"), QStringLiteral("USD/RUR"), QStringLiteral("0.00"),
            QStringLiteral("0.00"), QStringLiteral("EUR/USD"), QStringLiteral("0.00"),
            QStringLiteral("0.00")}));
}

// Next, Previous and First slide forward: the new page comes in from the right and the old
// one leaves to the left, whichever way the move goes; pages passed over never show.
TEST_F(ViewTest, AnimatedMovesSlideForward)
{
    struct Case
    {
        // row names the item whose coordinates and width the slide is measured in; for mainTab it
        // differs from the control. passedOver is empty when no page lies between the two ends.
        const char *tabControl, *row, *from, *to, *passedOver;
        bool (TabControl::*move)();
    } cases[] = {
        {"TabControl2", "TabControl2", "TabItem5", "TabItem6", "", &TabControl::next},
        {"TabControl2", "TabControl2", "TabItem6", "TabItem5", "", &TabControl::previous},
        {"TabControl2", "TabControl2", "TabItem9", "TabItem5", "TabItem6", &TabControl::first},
        {"mainTab", "mainTabPages", "TabItem2", "TabItem1", "", &TabControl::previous},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tabControl << ' ' << c.from << " -> " << c.to);
        auto *tc = qobject_cast<TabControl *>(form->c(QLatin1String(c.tabControl)));
        form->mainTabClick(0);
        tc->setPage(qobject_cast<Page *>(form->c(QLatin1String(c.from))));
        // The starting page has to be at rest before the move, or its own arrival would mix with
        // the slide being measured.
        settleView();
        QQuickItem *row = item(QLatin1String(c.row));
        QQuickItem *incoming = item(QLatin1String(c.to));
        QQuickItem *outgoing = item(QLatin1String(c.from));
        QQuickItem *passed = *c.passedOver ? item(QLatin1String(c.passedOver)) : nullptr;
        ASSERT_TRUE(row && incoming && outgoing);
        // Position of a page's left edge within the row: 0 is in place, the row's width is just
        // out of sight on the right.
        const auto x = [&](QQuickItem *page) { return page->mapToItem(row, QPointF(0, 0)).x(); };
        const double w = row->width();

        ASSERT_TRUE((tc->*c.move)());
        // Lets the move reach the items before their positions are read.
        QCoreApplication::processEvents();
        EXPECT_GT(x(incoming), 0.0) << "the new page starts off to the right";
        int frames = 0;
        // Ends once the new page is within half a pixel of its place; the frame limit keeps a
        // stalled slide from looping for ever.
        while (x(incoming) > 0.5 && frames < 300) {
            EXPECT_GE(x(incoming), 0.0);
            EXPECT_LE(x(incoming), w);
            EXPECT_LE(x(outgoing), 0.5) << "the old page leaves to the left";
            // The pages stay one row width apart: in a row 400 wide, a new page at 300 has the old
            // one at -100.
            EXPECT_NEAR(x(incoming) - x(outgoing), w, 1.0) << "side by side";
            if (passed) {
                EXPECT_TRUE(x(passed) >= w - 0.5 || x(passed) <= -w + 0.5) << "stays out of sight";
            }
            ASSERT_TRUE(waitForFrame(window)) << "the slide draws its frames";
            ++frames;
        }
        // A page that jumped straight into place would skip the loop and all its checks, so at
        // least one frame is required.
        EXPECT_GT(frames, 0) << "the move slides";
        settleView();
        EXPECT_EQ(pageOnScreen(QLatin1String(c.tabControl)), QLatin1String(c.to));
    }
}

TEST_F(ViewTest, DebugMemoIsLaidOutOnlyWhileItsPageIsOnScreen)
{
    // Repeats the call until the debug page is visible, with a bound so that a page that never
    // appears fails the assertion below instead of hanging.
    for (int i = 0; i < 30 && !form->debugTab->isVisible(); ++i)
        form->DebugExecute();
    ASSERT_TRUE(form->debugTab->isVisible());
    // The memo gets text while out of sight, so an empty laidOut() below means the text is held
    // back, not that there is none.
    form->Memo1->append(QStringLiteral("<r>a raw reply</r>"));
    QObject *memo = named(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    // Reads the text held by the view's item, as opposed to the form's Memo1, which keeps the full
    // text throughout.
    const auto laidOut = [&] { return memo->property("text").toString(); };

    EXPECT_EQ(laidOut(), QString()) << "on the rating list";
    // Two conditions must hold together: the debug page chosen in TabControl5 and the profile
    // section on screen. The steps from here meet one, then both, then drop each in turn. No
    // settling comes between them, so the item's text has to change within the call itself.
    form->TabControl5->setPage(form->debugTab);
    EXPECT_EQ(laidOut(), QString()) << "the profile section is not on screen";
    form->mainTabClick(4);
    EXPECT_EQ(laidOut(), form->Memo1->text());
    form->Memo1->append(QStringLiteral("<r>the next one</r>"));
    EXPECT_EQ(laidOut(), form->Memo1->text()) << "follows while shown";
    form->TabControl5->previous();
    EXPECT_EQ(laidOut(), QString());
    form->mainTabClick(0);
    form->TabControl5->setPage(form->debugTab);
    EXPECT_EQ(laidOut(), QString());
}
