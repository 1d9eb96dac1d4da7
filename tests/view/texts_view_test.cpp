// Texts as the user sees them on the pages with rows, the card and the windows, filled from
// replies as the demo service writes them: sizes in points, nothing cut where there is room,
// nothing running into its neighbour, nothing under the page dots. And the two places where
// long or late texts go: the developer page's long values, the rating's loading indicator.

#include "demo_replies.h"
#include "text_checks.h"

#include "ops/input_window.h"

#include <QRegularExpression>

#include <functional>

using namespace merko;
using namespace merko::test;

class TextsView : public DemoView
{
};

// Every text on each page is sized in points; none is cut, runs out of its box into the next
// or covers another: at the window's first size, at the smallest it may be made, and on a wide
// window, where the pages keep to a readable column in its middle instead of stretching.
TEST_F(TextsView, EachPageShowsItsTextsWholeInPointsAndApartAtEverySize)
{
    struct Case
    {
        const char *what, *root;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"rating", "TabItem5", [&] { showPage(0, form->TabControl2, form->TabItem5); }},
        {"card", "TabItem6",
            [&] {
                handOver(2, cardReply());
                showPage(0, form->TabControl2, form->TabItem6);
                form->goToBuyBlockClick();
                settleView();
            }},
        {"card, further down", "TabItem6",
            [&] {
                QQuickItem *card = item(QStringLiteral("kvitInfoLB"));
                card->setProperty("contentY", card->property("contentHeight").toReal() / 2);
                settleView();
            }},
        {"portfolio", "TabItem8", [&] { showPage(1, form->TabControl3, form->TabItem8); }},
        {"accounts", "TabItem15", [&] { showPage(2, form->TabControl1, form->TabItem15); }},
        {"history", "TabItem18", [&] { showPage(2, form->TabControl1, form->TabItem18); }},
        {"feed", "TabItem11", [&] { showPage(3, form->TabControl4, form->TabItem11); }},
        {"approvals", "AdminTab",
            [&] {
                form->AdminTab->show();
                showPage(4, form->TabControl5, form->AdminTab);
            }},
        {"input window, sale", "oneInputTab",
            [&] {
                InputWindow::openForSale(*form, 305, QStringLiteral("1 182 000.50"));
                settleView();
            }},
        {"input window, conversion", "oneInputTab",
            [&] {
                form->convBTClick(3, 1182000.5f, QStringLiteral("RUR"), QStringLiteral("1182000.50"));
                settleView();
            }},
        {"deposit window", "in_out_Tab",
            [&] {
                form->inBTClick(3, 1182000.5f, QStringLiteral("RUR"), QStringLiteral("1182000.50"));
                settleView();
            }},
    };
    struct Size
    {
        const char *what;
        QSize size;
        bool wide;
    };
    ASSERT_GE(window->minimumWidth(), 300);
    ASSERT_LE(window->minimumHeight(), 600) << "a low window is allowed";
    const Size sizes[] = {
        {"", window->size(), false},
        {"smallest", window->minimumSize(), false},
        {"wide", {1280, 900}, true},
    };
    for (const Size &size : sizes) {
        SCOPED_TRACE(size.what);
        window->resize(size.size);
        settleView();
        ASSERT_EQ(window->size(), size.size);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            c.show();
            QQuickItem *root = item(QLatin1String(c.root));
            ASSERT_NE(root, nullptr);
            const QList<QQuickItem *> texts = visibleTexts(root);
            EXPECT_GE(texts.size(), 5);
            QStringList inPixels;
            for (QQuickItem *t : texts)
                if (pointsOf(t) == 0 && !insidePicture(t))
                    inPixels << describe(t);
            EXPECT_TRUE(inPixels.isEmpty()) << "sized in pixels:\n  " << joined(inPixels).toStdString();
            const QStringList cut = cutTexts(texts);
            EXPECT_TRUE(cut.isEmpty()) << "cut:\n  " << joined(cut).toStdString();
            const QStringList sideways = clippedSideways(texts);
            EXPECT_TRUE(sideways.isEmpty()) << "cut at a side:\n  " << joined(sideways).toStdString();
            const QStringList overflowing = overflowingTexts(texts);
            EXPECT_TRUE(overflowing.isEmpty())
                << "out of their box:\n  " << joined(overflowing).toStdString();
            const QStringList overlapping = overlappingTexts(texts);
            EXPECT_TRUE(overlapping.isEmpty()) << "covering:\n  " << joined(overlapping).toStdString();
            // The bands across the window: who is signed in, and the sections' tabs.
            for (const char *band : {"StatusBar1", "mainTabStrip"}) {
                if (!item(QLatin1String(band))->isVisible())
                    continue;
                const QStringList faults = textFaults(item(QLatin1String(band)));
                EXPECT_TRUE(faults.isEmpty()) << band << ":\n  " << joined(faults).toStdString();
            }
            const QRectF page = root->mapRectToScene(root->boundingRect());
            if (size.wide) {
                EXPECT_LE(page.width(), 640) << "the page keeps to a readable column";
                EXPECT_NEAR(page.center().x(), window->width() / 2.0, 1) << "in the middle of the window";
            } else {
                EXPECT_DOUBLE_EQ(page.width(), window->width()) << "the page takes the whole width";
            }
            QString picture = QStringLiteral("view_texts_%1").arg(QString::fromLatin1(c.what));
            if (*size.what)
                picture += u'_' + QLatin1String(size.what);
            savePicture(picture.replace(QRegularExpression(QStringLiteral("[ ,]+")), QStringLiteral("_"))
                + QStringLiteral(".png"));
        }
    }
}

// The page dots stand in a band of their own: no text of the page is under them, wherever the
// list is scrolled.
TEST_F(TextsView, PageDotsCoverNoTextOfThePage)
{
    struct Case
    {
        const char *what, *list;
        int section;
        TabControl *tabs;
        Page *page;
    };
    const Case cases[] = {
        {"rating", "ratingLB", 0, form->TabControl2, form->TabItem5},
        {"portfolio", "portfelLB", 1, form->TabControl3, form->TabItem8},
        {"accounts", "accLB", 2, form->TabControl1, form->TabItem15},
        {"history", "transLB", 2, form->TabControl1, form->TabItem18},
        {"feed", "forumLB", 3, form->TabControl4, form->TabItem11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        showPage(c.section, c.tabs, c.page);
        QQuickItem *dots = nullptr;
        for (QQuickItem *i : itemsUnder(window->contentItem()))
            if (QByteArray(i->metaObject()->className()).startsWith("PageDots") && i->isVisible())
                dots = i;
        ASSERT_NE(dots, nullptr) << "the section shows its dots";
        const QRectF dotsArea = dots->mapRectToScene(dots->boundingRect());
        QQuickItem *list = item(QLatin1String(c.list));
        ASSERT_NE(list, nullptr);
        for (const char *at : {"positionViewAtBeginning", "positionViewAtEnd"}) {
            QMetaObject::invokeMethod(list, at);
            settleView();
            QStringList covered;
            for (QQuickItem *t : visibleTexts(item(c.page->objectName())))
                if (onScreen(t, paintedArea(t)).intersects(dotsArea))
                    covered << describe(t);
            EXPECT_TRUE(covered.isEmpty()) << at << ", under the dots:\n  " << joined(covered).toStdString();
        }
        // Beside the dots the section shows its own background: no part of a row cut at the
        // list's edge is drawn there.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        settleView();
        const QImage shot = window->grabWindow();
        const QColor background = dots->parentItem()->property("color").value<QColor>();
        for (const qreal x : {8.0, window->width() / 4.0, window->width() * 3 / 4.0, window->width() - 8.0}) {
            const QPoint p = QPointF(x, dotsArea.center().y()).toPoint() * shot.devicePixelRatio();
            EXPECT_EQ(QColor(shot.pixel(p)).rgb(), background.rgb()) << "at x " << x;
        }
    }
}

// The developer page shows a long value (the cookie) wrapped within the page, and a huge one
// only in part.
TEST_F(TextsView, DeveloperPageWrapsLongValues)
{
    form->custTab->show();
    showPage(4, form->TabControl5, form->custTab);
    const QString cookie = QStringLiteral("a1b2c3d4e5").repeated(60);
    form->cookie->setText(cookie);
    settleView();
    QQuickItem *field = item(QStringLiteral("cookie"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(textOf(field), cookie) << "shown whole";
    const QRectF painted = onScreen(field, paintedArea(field));
    EXPECT_LE(field->property("contentWidth").toReal(), field->width() + 0.5)
        << "no line runs past the field";
    EXPECT_GE(painted.right(), field->mapToScene(QPointF(field->width() / 2, 0)).x())
        << "the lines fill the field";
    EXPECT_LE(painted.right(), window->width());
    EXPECT_GT(field->property("lineCount").toInt(), 3);
    QQuickItem *record = item(QStringLiteral("ListBox2"));
    ASSERT_NE(record, nullptr);
    auto *content = record->property("contentItem").value<QQuickItem *>();
    record->setProperty("contentY", field->mapToItem(content, QPointF()).y() - 60);
    settleView();
    savePicture(QStringLiteral("view_developer_cookie.png"));

    form->cookie->setText(QString(1 << 20, u'c'));
    settleView();
    EXPECT_LE(textOf(field).size(), 4000) << "a huge value is laid out in part";
    EXPECT_TRUE(textOf(field).startsWith(QStringLiteral("cccc")));
}

// Until the first rows come, the loading indicator stands at the foot of the rating list,
// below the rows and not in the header over them.
TEST_F(TextsView, LoadingIndicatorStandsAtTheFootOfTheRating)
{
    showPage(0, form->TabControl2, form->TabItem5);
    form->AniIndicator1->show();
    QQuickItem *list = item(QStringLiteral("ratingLB"));
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    settleView();
    QQuickItem *busy = item(QStringLiteral("AniIndicator1"));
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->isVisible());
    QQuickItem *last = delegateAt(list, 8);
    ASSERT_NE(last, nullptr);
    EXPECT_GE(busy->mapToScene(QPointF()).y(), last->mapToScene(QPointF(0, last->height())).y() - 0.5);
    EXPECT_FALSE(onScreen(busy, busy->boundingRect()).isEmpty()) << "scrolled to, it is on screen";
}
