// The portfolio page of the window over a refresh reply: a holding in every state, the totals,
// and the merge button drawn in the list's last row while the core keeps it there, on its
// parking page otherwise. Taps reach the window's handlers.

#include "view_fixture.h"

#include <QFont>

#include <array>

using namespace merko;
using namespace merko::test;

namespace {

QString holding(int number, int state, int status, int kvit, const char *line1, const char *line5)
{
    return QStringLiteral("<portfel kusSum='%1.00' dr_id='%2' drCompID='101' aggType='%3' drStatus='%4' "
                          "drType='%5' kusStatus='%6' str1='%7' str2='ООО «Северный хлеб» · 12% - 17%' "
                          "str3='Доля №%8 от 12.05.2025 · KVIT №%2' str4='Накоплено: 4 500.00 RUR' "
                          "str5='%9'>%8</portfel>")
        .arg(number * 100)
        .arg(kvit)
        .arg(std::array {1, 10, 20}[number % 3])
        .arg(status)
        .arg(number % 3)
        .arg(state)
        .arg(QString::fromUtf8(line1))
        .arg(number)
        .arg(QString::fromUtf8(line5));
}

bool isInside(QQuickItem *item, QQuickItem *ancestor)
{
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (i == ancestor)
            return true;
    return false;
}

} // namespace

class PortfolioPage : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        form->cookie->setText(QStringLiteral("K"));
        form->custID->setText(QStringLiteral("1234"));
        handOver(1,
            QStringLiteral("<r>") + holding(301, 1, 1, 52, "50 000.00 RUR", "Заявка на покупку до 15.03.2026")
                + holding(303, 1, 2, 51, "100 000.00 RUR", "Не выставлен на продажу")
                + holding(305, 1, 3, 56, "40 000.00 RUR", "Задержка выплаты у эмитента с 01.11.2025")
                + holding(306, 1, 4, 59, "20 000.00 RUR", "Выставлено на продажу: 20 000.00 RUR")
                + holding(313, 1, 5, 83, "30 000.00 RUR", "KVIT погашен")
                + holding(314, 2, 4, 82, "25 000.00 RUR", "Ожидает выплату дохода")
                + holding(308, 3, 5, 53, "80 000.00 RUR", "Погашен, доход выплачен полностью")
                + portfolioTotals() + QStringLiteral("<portfelCheckSum>p1</portfelCheckSum></r>"));
        ASSERT_EQ(form->portfelLB->count(), 8);
        form->mainTabClick(1);
        form->TabControl3->setPage(form->TabItem8);
        settleView();
    }

    QQuickItem *list() { return item(QStringLiteral("portfelLB")); }
    QQuickItem *rowAt(int row)
    {
        QMetaObject::invokeMethod(
            list(), "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0 /* Beginning */));
        settleView();
        return delegateAt(list(), row);
    }
};

TEST_F(PortfolioPage, MergeButtonIsDrawnInTheLastRowWhileTheListHoldsIt)
{
    QQuickItem *host = rowAt(7);
    ASSERT_NE(host, nullptr);
    EXPECT_DOUBLE_EQ(host->height(), 100.0);
    ASSERT_EQ(objectsNamed(QStringLiteral("goUnionBT")).size(), 1) << "one button, wherever it is";
    QQuickItem *button = item(QStringLiteral("goUnionBT"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(isInside(button, host));
    EXPECT_TRUE(button->isVisible());
    const QPointF at = button->mapToItem(host, QPointF());
    EXPECT_DOUBLE_EQ(at.x(), 15.0);
    EXPECT_DOUBLE_EQ(at.y(), 5.0);
    EXPECT_DOUBLE_EQ(button->height(), 44.0);
    EXPECT_DOUBLE_EQ(button->width(), host->width() - 30);
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Объединить доли"));
    EXPECT_EQ(child(host, "statusPicture")->isVisible(), false) << "the host row shows no instrument";

    // It follows the control's enabled state, and a press asks the merge question.
    form->goUnionBT->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    form->goUnionBT->setEnabled(true);
    EXPECT_TRUE(button->isEnabled());
    click(button);
    EXPECT_EQ(firstLines(dialogs.questions),
        QStringList {QStringLiteral("Объединить доли для всех KVIT из вашего портфеля?")});
    savePicture(QStringLiteral("view_portfolio_end.png"));

    // Parked: drawn on its hidden page, no longer in the list.
    form->moveControl(form->goUnionBT, form->system2);
    settleView();
    ASSERT_EQ(objectsNamed(QStringLiteral("goUnionBT")).size(), 1);
    button = item(QStringLiteral("goUnionBT"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(isInside(button, list()));
    EXPECT_TRUE(isInside(button, item(QStringLiteral("system2"))));
}

TEST_F(PortfolioPage, PicturesOfTheRowsCallTheirHandlers)
{
    struct Case
    {
        int row;
        const char *target;
        QStringList questions;
        bool inputWindow;
        QString posted; // a line the tap posted
    };
    const Case cases[] = {
        {0, "rightPicture", {QStringLiteral("Отменить заявку на покупку KVIT?")}, false, {}},
        {1, "rightPicture", {}, true, {}},
        {4, "rightPicture", {}, false, {}}, // the tick does nothing
        {1, "statusPicture", {}, false, QStringLiteral("kvit_id=51")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " " << c.target);
        dialogs = ScriptedDialogs();
        form->winTab->hide();
        form->mainTab->show();
        settleView();
        const auto posts = transport->posted().size();
        QQuickItem *row = rowAt(c.row);
        ASSERT_NE(row, nullptr);
        QQuickItem *at = child(row, c.target);
        ASSERT_NE(at, nullptr);
        click(at);
        settle();
        EXPECT_EQ(firstLines(dialogs.questions), c.questions);
        EXPECT_EQ(form->winTab->isVisible(), c.inputWindow);
        if (c.inputWindow) {
            EXPECT_EQ(form->inputWinEdit->tag(), 303);
            EXPECT_EQ(form->inputWinEdit->text(), QStringLiteral("30300.00"));
        }
        QStringList sent;
        for (const QStringList &lines : transport->posted().mid(posts))
            sent << lines;
        EXPECT_EQ(sent.contains(c.posted), !c.posted.isEmpty()) << sent.join(u' ').toStdString();
    }
}

// The totals show the texts of the reply; a finished holding (state 3) is faded as a whole, a
// holding waiting for its income (state 2) is not.
TEST_F(PortfolioPage, FinishedHoldingIsFadedAndTheTotalsShowTheReplysTexts)
{
    rowAt(0);
    // Drawn with no-break spaces inside the amounts: never cut across two lines.
    EXPECT_EQ(item(QStringLiteral("portfelVolume1"))->property("text").toString(),
        QStringLiteral("1\u00A0207\u00A0000\u00A0RUR"));
    EXPECT_EQ(
        item(QStringLiteral("portf_USD"))->property("text").toString(), QStringLiteral("1\u00A0000.00"));
    QMetaObject::invokeMethod(list(), "positionViewAtBeginning");
    settleView();
    savePicture(QStringLiteral("view_portfolio.png"));
    EXPECT_DOUBLE_EQ(rowAt(6)->opacity(), 0.4);
    EXPECT_DOUBLE_EQ(rowAt(5)->opacity(), 1.0);
}

// The totals: the portfolio's sum under the heading, then the currency band, then the totals
// block, its lines accumulated, paid out and on sale, each in its own colour and size.
TEST_F(PortfolioPage, TotalsStandInOrderBelowTheCurrencyBandInTheirColours)
{
    QMetaObject::invokeMethod(list(), "positionViewAtBeginning");
    settleView();
    struct Total
    {
        const char *name;
        QColor colour;
        qreal points; // 0: any
    };
    const Total totals[] = {
        {"portfelVolume1", QColor(0xFF32CD32u), 20}, // lime green
        {"portf_RUR", QColor(0xFFFFFFFFu), 0}, // white on the dim grey band
        {"portf_USD", QColor(0xFFFFFFFFu), 0}, {"portf_EUR", QColor(0xFFFFFFFFu), 0},
        {"portfelVolume2", QColor(0xFF696969u), 13}, // dim grey
        {"portfelVolume3", QColor(0xFF008000u), 13}, // green
        {"portfelVolume4", QColor(0xFFFF0000u), 13}, // red
    };
    QList<QQuickItem *> labels;
    for (const Total &t : totals) {
        SCOPED_TRACE(t.name);
        QQuickItem *label = item(QLatin1String(t.name));
        ASSERT_NE(label, nullptr);
        labels << label;
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->property("color").value<QColor>(), t.colour);
        if (t.points > 0) {
            EXPECT_EQ(label->property("font").value<QFont>().pointSizeF(), t.points);
        }
        EXPECT_FALSE(label->property("truncated").toBool());
    }
    const auto top = [](QQuickItem *i) { return i->mapToScene(QPointF()).y(); };
    const auto bottom = [](QQuickItem *i) { return i->mapToScene(QPointF(0, i->height())).y(); };
    QQuickItem *band = item(QStringLiteral("ListBoxHeader2"));
    QQuickItem *block = item(QStringLiteral("portfelHeader"));
    ASSERT_TRUE(band && block);
    EXPECT_LE(bottom(labels[0]), top(band)) << "the sum under the heading, above the list";
    EXPECT_LE(bottom(band), top(block) + 0.5) << "the totals block below the currency band";
    EXPECT_LT(top(labels[4]), top(labels[5]));
    EXPECT_LT(top(labels[5]), top(labels[6]));
    // The band really is dim grey behind the white figures.
    const QImage shot = window->grabWindow();
    const QPoint inBand = band->mapToScene(QPointF(band->width() / 2, band->height() - 6)).toPoint();
    EXPECT_EQ(QColor(shot.pixel(inBand * shot.devicePixelRatio())).rgb(), QColor(0xFF696969u).rgb());
}

// Totals that grow to a second line make the header taller; a list shown from its top stays
// at its top, with the whole currency band in sight.
TEST_F(PortfolioPage, TotalsThatGrowKeepTheListAtItsTop)
{
    handOver(1, QStringLiteral("<r><portfelSale>Продажа: 0</portfelSale></r>"));
    QMetaObject::invokeMethod(list(), "positionViewAtBeginning");
    settleView();
    QQuickItem *band = item(QStringLiteral("ListBoxHeader2"));
    ASSERT_NE(band, nullptr);
    const qreal listTop = list()->mapToScene(QPointF()).y();
    const qreal before = band->height() + item(QStringLiteral("portfelHeader"))->height();
    handOver(1,
        QStringLiteral("<r><portfelSale>Выставлено на продажу: 50 000 RUR (4.1%) из них 20 000 RUR по "
                       "заявкам прошлого месяца</portfelSale></r>"));
    settleView();
    ASSERT_GT(band->height() + item(QStringLiteral("portfelHeader"))->height(), before) << "the header grew";
    EXPECT_GE(band->mapToScene(QPointF()).y(), listTop) << "the band's top is in sight";
}
