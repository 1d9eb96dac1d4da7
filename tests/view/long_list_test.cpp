// A rating of 10,000 rows in the real window: the list makes delegates only for the rows on
// screen and its cache, also after a jump to the end.

#include "view_fixture.h"

#include <QQuickItem>

#include <cmath>

using namespace merko;
using namespace merko::test;

namespace {

constexpr int kRows = 10000;

QString ratingReply(int rows)
{
    QString reply = QStringLiteral("<r><drCheckSum>big</drCheckSum>");
    reply.reserve(rows * 260);
    for (int i = 0; i < rows; ++i)
        reply += QStringLiteral(
            "<rating aggType='10' drCompID='%1' drStatus='%2' drType='%3' "
            "str1='12%% - 17%% годовых' str2='ООО «Северный хлеб» · TARGET' "
            "str3='Доступно к покупке: 1 250 000 RUR' str4='Выплата 15.01.2026'>%4</rating>")
                     .arg(101 + i % 10)
                     .arg(1 + i % 5)
                     .arg(i % 3)
                     .arg(i + 1);
    return reply + QStringLiteral("</r>");
}

} // namespace

class LongList : public ViewTest
{
protected:
    // The rating's instrument delegates alive now, by the row they draw.
    QMap<int, QQuickItem *> delegates() const
    {
        QMap<int, QQuickItem *> rows;
        for (QQuickItem *i : list->property("contentItem").value<QQuickItem *>()->childItems())
            if (QByteArray(i->metaObject()->className()).startsWith("InstrumentRow"))
                rows.insert(i->property("index").toInt(), i);
        return rows;
    }

    // What can be alive at once: the rows that fit in the view plus its cache above and below,
    // each band with a partly shown row at either edge, and the current row, which the list
    // keeps wherever it scrolls.
    int bound() const
    {
        const double band = list->height() + 2 * list->property("cacheBuffer").toDouble();
        return int(std::ceil(band / rowHeight)) + 5;
    }

    QQuickItem *list = nullptr;
    double rowHeight = 0;
};

TEST_F(LongList, KeepsOnlyTheVisibleRowsAndTheCacheAliveWhileScrolling)
{
    handOver(1, ratingReply(kRows));
    ASSERT_EQ(form->ratingLB->count(), kRows);
    list = item(QStringLiteral("ratingLB"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_TRUE(waitFor([&] { return delegates().contains(0); }));
    rowHeight = delegates().value(0)->height();
    ASSERT_GE(rowHeight, 1.0);
    ASSERT_GE(list->height(), 2 * rowHeight) << "the list must show rows to be measured";

    // At the top: the first rows, as many as fit, and none far below.
    QMap<int, QQuickItem *> alive = delegates();
    EXPECT_GE(alive.size(), int(list->height() / rowHeight) - 1);
    EXPECT_LE(alive.size(), bound());
    EXPECT_LT(alive.lastKey(), bound());

    // At the end: the last row is drawn, the first are gone (but the current one), and the
    // count stays bounded.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(waitFor([&] { return delegates().contains(kRows - 1); }));
    settleView();
    alive = delegates();
    EXPECT_LE(alive.size(), bound());
    alive.remove(list->property("currentIndex").toInt());
    ASSERT_FALSE(alive.isEmpty());
    EXPECT_FALSE(alive.contains(1));
    EXPECT_GE(alive.firstKey(), kRows - bound());

    // Back through the middle, a screen at a time: never more than the bound.
    for (int step = 0; step < 5; ++step) {
        list->setProperty("contentY", list->property("contentY").toDouble() - 3 * list->height());
        ASSERT_TRUE(waitForFrame(window));
        EXPECT_LE(delegates().size(), bound()) << "after step " << step;
    }
}
