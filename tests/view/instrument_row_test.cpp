// The instrument row delegate over hand-made rows: what it draws for each tile, badge, line
// and right picture, and which values each tap hands on; and the rating and bookmarks pages
// calling their handlers with those values.

#include "text_checks.h"

#include "rows/instrument_row.h"
#include "ui/list_box.h"

#include <QDir>
#include <QFont>
#include <QQmlComponent>
#include <QSignalSpy>

#include <array>
#include <cstring>

using namespace merko;
using namespace merko::test;

namespace {

const QColor dimGrey(0xFF696969u);
const QColor white(0xFFFFFFFFu);

// A demo-like rating row; the tests change what they look at.
InstrumentRow ratingRow(int number, const QString &letters, QColor tile, QColor letterColor)
{
    InstrumentRow r;
    r.number = number;
    r.compIdText = RowText::of(QStringLiteral("7"));
    r.pictureTag = RowText::of(QStringLiteral("7"));
    r.tileShown = !letters.isEmpty();
    r.tileLetters = letters;
    r.tileColor = tile;
    r.tileLetterColor = letterColor;
    r.badgeText = QStringLiteral("TARGET");
    r.badgeColor = QColor(0xFFAC7C46u);
    r.badgeTextColor = white;
    r.line1 = RowText::of(QStringLiteral("17% - 26%"));
    r.line2 = RowText::of(QStringLiteral("ООО «Альфа» · %1").arg(number));
    r.line3 = RowText::of(QStringLiteral("Срок 12 мес."));
    r.line4 = RowText::of(QStringLiteral("Доступно 150 000 RUR"));
    r.line1Color = QColor(0xFF006400u);
    r.line2Color = r.line3Color = r.line4Color = r.line5Color = dimGrey;
    r.rightPicture = QStringLiteral("buy");
    r.rightCaption = QStringLiteral("Купить");
    r.rightTappable = true;
    r.chevron = true;
    r.searchable = true;
    return r;
}

// The delegate alone in a list over a list box of instrument rows, offscreen; any QML warning
// fails the test.
class InstrumentRowView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qmlWarnings().clear();
        previousHandler() = qInstallMessageHandler(recordQmlWarnings);
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    void TearDown() override
    {
        view.reset();
        window.reset();
        engine.reset();
        qInstallMessageHandler(previousHandler());
        EXPECT_TRUE(qmlWarnings().isEmpty()) << qmlWarnings().join(u'\n').toStdString();
    }

    // Shows the rows with the delegate set up as `listSetup` (the per-list properties).
    void show(const QVector<InstrumentRow> &rows, const QString &listSetup = {})
    {
        list.setRows(rows);
        QQmlComponent component(engine.get());
        component.setData(QStringLiteral(R"(
            import QtQuick
            import Merko
            ListView {
                id: view
                required property var ctl
                width: 423; height: 640
                model: ctl.shown
                delegate: InstrumentRow { %1 }
            })")
                              .arg(listSetup)
                              .toUtf8(),
            QUrl());
        window = std::make_unique<QQuickWindow>();
        window->resize(423, 640);
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{QStringLiteral("ctl"), QVariant::fromValue<QObject *>(&list)}})));
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        view->setParentItem(window->contentItem());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(waitForFrame(window.get()));
    }

    QQuickItem *rowItem(int shownRow)
    {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(
            view.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, shownRow));
        return row;
    }

    QPoint scenePoint(QQuickItem *item, QPointF at) const { return item->mapToScene(at).toPoint(); }
    QPoint centre(QQuickItem *item) const
    {
        return scenePoint(item, {item->width() / 2, item->height() / 2});
    }

    RowList<InstrumentRow> list {QStringLiteral("ratingLB")};
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;
};

} // namespace

// Each of the fifteen tiles and an unknown one: the tile face in its colour with its letters,
// the number and the badge over it in their colours.
TEST_F(InstrumentRowView, DrawsEachTileBadgeAndNumber)
{
    struct Status
    {
        QColor tile, letters;
    };
    const Status statuses[] = {{QColor(0xFFFFFF00u), QColor(0xFF008000u)}, {QColor(0xFF7BBE00u), white},
        {QColor(0xFFFFDD00u), QColor(0xFFFF0000u)}, {QColor(0xFFFE0000u), white},
        {QColor(0xFFCCCCCCu), white}};
    const QString aggregators[] = {QStringLiteral("A"), QStringLiteral("AR"), QStringLiteral("LA")};
    QVector<InstrumentRow> rows;
    for (const QString &letters : aggregators)
        for (const Status &s : statuses)
            rows.append(ratingRow(100 + int(rows.size()), letters, s.tile, s.letters));
    // CLASSIC on a yellow tile: transparent strip, green name and number.
    rows[0].badgeText = QStringLiteral("CLASSIC");
    rows[0].badgeColor = QColor::fromRgba(0x00000000u);
    rows[0].badgeTextColor = QColor(0xFF008000u);
    rows[2].badgeText = QStringLiteral("MULTI");
    rows[2].badgeColor = QColor(0xFFDB4056u);
    // An unknown aggregator type: no tile, the rest as usual.
    rows.append(ratingRow(999, QString(), QColor(), QColor()));
    ASSERT_NO_FATAL_FAILURE(show(rows));

    for (int i = 0; i < rows.size(); ++i) {
        const InstrumentRow &r = rows[i];
        SCOPED_TRACE(QStringLiteral("row %1 %2").arg(i).arg(r.tileLetters).toStdString());
        view->setProperty("contentY", 0);
        QMetaObject::invokeMethod(
            view.get(), "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 1 /* Beginning */));
        ASSERT_TRUE(waitForFrame(window.get()));
        QQuickItem *row = rowItem(i);
        ASSERT_NE(row, nullptr);
        QQuickItem *face = child(row, "tileFace");
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->isVisible(), r.tileShown);
        if (r.tileShown) {
            EXPECT_EQ(face->property("color").value<QColor>(), r.tileColor);
            QQuickItem *letters = child(row, "tileLetters");
            EXPECT_EQ(letters->property("text").toString(), r.tileLetters);
            EXPECT_EQ(letters->property("color").value<QColor>(), r.tileLetterColor);
            // The face is really painted: a point left of the letters, between number and badge.
            const QImage now = window->grabWindow();
            const QPoint p = scenePoint(face, {4, face->height() / 2});
            EXPECT_EQ(QColor(now.pixel(p * now.devicePixelRatio())).rgb(), r.tileColor.rgb());
        }
        QQuickItem *number = child(row, "tileNumber");
        EXPECT_EQ(number->property("text").toString(), QString::number(r.number));
        EXPECT_EQ(number->property("color").value<QColor>(), r.badgeTextColor);
        QQuickItem *badge = child(row, "tileBadge");
        EXPECT_EQ(badge->property("color").value<QColor>(), r.badgeColor);
        QQuickItem *badgeText = child(row, "tileBadgeText");
        EXPECT_EQ(badgeText->property("text").toString(), r.badgeText);
        EXPECT_EQ(badgeText->property("color").value<QColor>(), r.badgeTextColor);
        // The strip is 11 units high, or as high as its 9-point name needs; the 10-point number.
        EXPECT_GE(badge->height(), 11.0);
        EXPECT_LE(badgeText->height(), badge->height());
        EXPECT_EQ(badgeText->property("font").value<QFont>().pointSizeF(), 9.0);
        EXPECT_EQ(number->property("font").value<QFont>().pointSizeF(), 10.0);
        // The badge sits 5 above the bottom of the picture, the number at its top.
        QQuickItem *picture = child(row, "statusPicture");
        EXPECT_DOUBLE_EQ(picture->height() - badge->y() - badge->height(), 5.0);
        EXPECT_DOUBLE_EQ(number->y(), 0.0);
    }
}

// The rest of the row: lines in their colours, the right picture and its caption, the chevron,
// height and opacity, as the row says; the portfolio's spacing where the page asks for it.
TEST_F(InstrumentRowView, DrawsLinesRightPictureAndRowAsTheRowSays)
{
    InstrumentRow rating = ratingRow(51, QStringLiteral("A"), QColor(0xFF7BBE00u), white);
    InstrumentRow closed = rating;
    closed.rightPicture.clear();
    closed.rightCaption.clear();
    closed.rightTappable = false;
    InstrumentRow holding = rating;
    holding.rowHeight = 85;
    holding.rowOpacity = 0.4;
    holding.chevron = false;
    holding.line5 = RowText::of(QStringLiteral("Выставлено на продажу"));
    holding.line5Color = QColor(0xFFFF0000u);
    holding.rightPicture = QStringLiteral("done");
    holding.rightCaption.clear();
    holding.rightTappable = false;
    // Two more holdings, for the picture of the sell and waiting pictures.
    InstrumentRow selling = holding;
    selling.rowOpacity = 1.0;
    selling.rightPicture = QStringLiteral("sell");
    selling.rightCaption = QStringLiteral("Продать");
    InstrumentRow waiting = selling;
    waiting.rightPicture = QStringLiteral("waitProfit");
    waiting.rightCaption.clear();
    ASSERT_NO_FATAL_FAILURE(show({rating, closed, holding, selling, waiting},
        QStringLiteral("lineCount: 5; line1Height: 23; lineHeight: 15; textTopMargin: 0; tileTopMargin: 3; "
                       "tileBottomMargin: 3; badgeBottom: 18; numberTop: 11; captionTop: -1")));

    struct Case
    {
        int row;
        bool picture;
        QString caption;
        bool chevron;
        qreal height, opacity;
    };
    const Case cases[] = {{0, true, QStringLiteral("Купить"), true, 60, 1.0},
        {1, false, QString(), true, 60, 1.0}, {2, true, QString(), false, 85, 0.4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        QQuickItem *row = rowItem(c.row);
        ASSERT_NE(row, nullptr);
        // The design height, or more where the lines need it.
        EXPECT_GE(row->height(), c.height);
        EXPECT_DOUBLE_EQ(row->opacity(), c.opacity);
        EXPECT_EQ(child(row, "rightPicture")->isVisible(), c.picture);
        QQuickItem *caption = child(row, "rightCaption");
        EXPECT_EQ(caption->isVisible(), c.picture && !c.caption.isEmpty());
        EXPECT_EQ(caption->property("text").toString(), c.caption);
        EXPECT_EQ(child(row, "chevron")->isVisible(), c.chevron);
    }

    // Five lines in the portfolio's heights, each in its own colour, from the row's top.
    QQuickItem *row = rowItem(2);
    QList<QQuickItem *> lines;
    for (QQuickItem *i : itemsUnder(row))
        if (i->inherits("QQuickText") && i->property("text").toString().startsWith(QStringLiteral("17%")))
            lines << i;
    ASSERT_EQ(lines.size(), 1);
    const QList<QQuickItem *> block = lines[0]->parentItem()->childItems();
    QList<QQuickItem *> labels;
    for (QQuickItem *i : block)
        if (i->inherits("QQuickText"))
            labels << i;
    ASSERT_EQ(labels.size(), 5);
    const QString texts[] = {holding.line1, holding.line2, holding.line3, holding.line4, holding.line5};
    const QColor colours[] = {holding.line1Color, dimGrey, dimGrey, dimGrey, holding.line5Color};
    // Each line at least its design height and as high as its text; stacked from the top,
    // within the row, in points: 18 bold, then 11.
    qreal next = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i]->property("text").toString(), texts[i]);
        EXPECT_EQ(labels[i]->property("color").value<QColor>(), colours[i]);
        const QFont font = labels[i]->property("font").value<QFont>();
        EXPECT_EQ(font.pointSizeF(), i == 0 ? 18.0 : 11.0);
        EXPECT_EQ(font.bold(), i == 0);
        EXPECT_GE(labels[i]->height(), i == 0 ? 23.0 : 15.0);
        EXPECT_GE(labels[i]->height(), labels[i]->property("contentHeight").toReal());
        EXPECT_FALSE(labels[i]->property("truncated").toBool());
        EXPECT_DOUBLE_EQ(labels[i]->mapToItem(row, QPointF()).y(), next);
        next += labels[i]->height();
    }
    EXPECT_LE(next, row->height());
    EXPECT_TRUE(window->grabWindow().save(
        QDir(QStringLiteral(MERKO_VIEW_SHOT_DIR)).filePath(QStringLiteral("view_row_pictures.png"))));
}

// Taps: the tile hands on the number and the pictures' text tag; the right picture what its
// list's handler needs; a picture that does nothing lets the tap through to the row, which
// reports its shown row. Only pictures that act show the hand cursor.
TEST_F(InstrumentRowView, TapsHandOnTheValuesOfWhatWasTapped)
{
    InstrumentRow buy = ratingRow(51, QStringLiteral("A"), QColor(0xFF7BBE00u), white);
    buy.pictureTag = RowText::of(QStringLiteral("42"));
    buy.markId = 9;
    buy.holding = 77;
    buy.holdingSum = RowText::of(QStringLiteral("1000.00"));
    InstrumentRow remove = buy;
    remove.rightPicture = QStringLiteral("delete");
    remove.rightCaption.clear();
    InstrumentRow sell = buy;
    sell.rightPicture = QStringLiteral("sell");
    sell.rightCaption = QStringLiteral("Продать");
    InstrumentRow done = buy;
    done.rightPicture = QStringLiteral("done");
    done.rightCaption.clear();
    done.rightTappable = false;

    struct Case
    {
        const char *name;
        InstrumentRow row;
        bool holdingPictures;
        const char *target; // "tile", "right" or "row"
        const char *signal;
        QVariantList args;
    };
    const Case cases[] = {
        {"tile", buy, false, "tile", SIGNAL(tileTapped(int, QString)), {51, QStringLiteral("42")}},
        {"buy", buy, false, "right", SIGNAL(buyTapped(int, QString)), {51, QStringLiteral("42")}},
        {"bookmark delete", remove, false, "right", SIGNAL(deleteTapped(int)), {9}},
        {"order cancel", remove, true, "right", SIGNAL(cancelTapped(int, QString)),
            {77, QStringLiteral("1000.00")}},
        {"sell", sell, true, "right", SIGNAL(sellTapped(int, QString)), {77, QStringLiteral("1000.00")}},
        {"done goes to the row", done, true, "right", SIGNAL(tapped(int)), {1}},
        {"row", buy, false, "row", SIGNAL(tapped(int)), {1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InstrumentRow first = buy;
        first.number = 50;
        ASSERT_NO_FATAL_FAILURE(
            show({first, c.row}, c.holdingPictures ? QStringLiteral("holdingPictures: true") : QString()));
        QQuickItem *row = rowItem(1);
        ASSERT_NE(row, nullptr);
        QSignalSpy spy(row, c.signal);
        QSignalSpy anyTile(row, SIGNAL(tileTapped(int, QString)));
        QSignalSpy anyRow(row, SIGNAL(tapped(int)));
        const QByteArray target(c.target);
        QQuickItem *at = target == "tile" ? child(row, "statusPicture")
            : target == "right"           ? child(row, "rightPicture")
                                          : row;
        const QPoint p
            = target == "row" ? scenePoint(row, {row->width() / 2, row->height() / 2}) : centre(at);
        // From elsewhere: a move to where the pointer already is would not count.
        QTest::mouseMove(window.get(), {1, 1});
        QTest::mouseMove(window.get(), p);
        const bool acts = target != "row" && c.row.rightTappable;
        if (target == "tile" || acts)
            EXPECT_EQ(window->cursor().shape(), Qt::PointingHandCursor);
        else
            EXPECT_NE(window->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, p);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy[0], c.args);
        // A picture's tap is not also a row tap, nor the other way round.
        EXPECT_EQ(anyRow.count(), std::strcmp(c.signal, SIGNAL(tapped(int))) == 0 ? 1 : 0);
        EXPECT_EQ(anyTile.count(), target == "tile" ? 1 : 0);
        view.reset();
        window.reset();
    }
}

namespace {

// Demo-like rows for a page: every aggregator and status, the three types.
QVector<InstrumentRow> demoRows(bool bookmarks)
{
    const QColor tiles[] = {QColor(0xFFFFFF00u), QColor(0xFF7BBE00u), QColor(0xFFFFDD00u),
        QColor(0xFFFE0000u), QColor(0xFFCCCCCCu)};
    const QColor letters[] = {QColor(0xFF008000u), white, QColor(0xFFFF0000u), white, white};
    const QColor line1[] = {QColor(0xFF32CD32u), QColor(0xFF006400u), QColor(0xFFCD853Fu),
        QColor(0xFFFF0000u), QColor(0xFF006400u)};
    const char *names[] = {"Альфа", "Бета", "Гамма", "Дельта", "Эпсилон", "Зета", "Эта"};
    QVector<InstrumentRow> rows;
    for (int i = 0; i < 7; ++i) {
        const int status = i % 5;
        InstrumentRow r = ratingRow(
            51 + i, QString::fromLatin1(std::array {"A", "AR", "LA"}[i % 3]), tiles[status], letters[status]);
        const int type = i % 3;
        r.badgeText = QString::fromLatin1(std::array {"CLASSIC", "TARGET", "MULTI"}[type]);
        r.badgeColor = QColor::fromRgba(std::array {0x00000000u, 0xFFAC7C46u, 0xFFDB4056u}[type]);
        r.badgeTextColor = type != 0 ? white
            : status == 0            ? QColor(0xFF008000u)
            : status == 2            ? QColor(0xFFFF0000u)
                                     : white;
        r.line1Color = line1[status];
        r.line2 = RowText::of(QStringLiteral("ООО «%1»").arg(QString::fromUtf8(names[i])));
        r.searchable = true;
        r.markId = 900 + i;
        if (bookmarks) {
            r.chevron = false;
            r.rightPicture = QStringLiteral("delete");
            r.rightCaption.clear();
        } else if (status == 4) {
            r.rightPicture.clear();
            r.rightCaption.clear();
            r.rightTappable = false;
        }
        rows.append(r);
    }
    return rows;
}

} // namespace

// The rating and bookmarks pages of the window over lists of instrument rows. A tap reaches
// the window's own handler, which asks the service (the instrument request) or the investor
// (the bookmark's question); both are recorded.
class InstrumentPages : public ViewTest
{
protected:
    // Shows the page with these rows and returns its list.
    RowList<InstrumentRow> *showPage(const QByteArray &page, const QVector<InstrumentRow> &rows)
    {
        RowList<InstrumentRow> *list = page == "rating" ? form->ratingLB : form->markLB;
        list->setRows(rows);
        if (page == "rating") {
            form->mainTabClick(0);
            form->TabControl2->setPage(form->TabItem5);
        } else {
            form->mainTabClick(1);
            form->TabControl3->setPage(form->TitleLabel2_2);
        }
        settleView();
        return list;
    }

    // What the taps asked: the instrument requests' "kvit_id" lines and the questions.
    QStringList askedSince(qsizetype posts)
    {
        settle();
        QStringList out;
        for (const QStringList &lines : transport->posted().mid(posts))
            for (const QString &line : lines)
                if (line.startsWith(QLatin1String("kvit_id=")) || line.startsWith(QLatin1String("delMark=")))
                    out << line;
        out << firstLines(dialogs.questions);
        return out;
    }
};

// Each tap of each page reaches its handler with the values of the tapped row or picture;
// under a search the row handlers still get the row of the list's own model.
TEST_F(InstrumentPages, TapsCallTheirHandlersWithTheRowsValues)
{
    struct Case
    {
        const char *page, *search, *target;
        QStringList asked;
        bool buyBlock = false;
    };
    // Shown row 1 is number 52 (bookmark 901); "гамма" shows only number 53 (bookmark 902).
    const Case cases[] = {
        {"rating", "", "row", {QStringLiteral("kvit_id=52")}},
        {"rating", "Гамма ", "row", {QStringLiteral("kvit_id=53")}},
        {"rating", "", "tile", {QStringLiteral("kvit_id=52")}},
        {"rating", "", "right", {QStringLiteral("kvit_id=52")}, true},
        {"bookmarks", "", "row", {QStringLiteral("kvit_id=52")}, true},
        {"bookmarks", "гамма", "row", {QStringLiteral("kvit_id=53")}, true},
        {"bookmarks", "", "tile", {QStringLiteral("kvit_id=52")}},
        {"bookmarks", "", "right", {QStringLiteral("delMark=901"), QStringLiteral("Удалить закладку?")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.target + " '" + c.search + "'");
        const qsizetype posts = transport->posted().size();
        dialogs.questions.clear();
        dialogs.answers = {true};
        // Every list empties in between, so rows of a case never stand in for the next one.
        form->ratingLB->clear();
        form->markLB->clear();
        RowList<InstrumentRow> *list = showPage(c.page, demoRows(QByteArray(c.page) == "bookmarks"));
        list->setSearchText(QString::fromUtf8(c.search));
        settleView();
        QQuickItem *row = shownRow(list->objectName(), *c.search ? 0 : 1);
        ASSERT_NE(row, nullptr);
        const QByteArray target(c.target);
        QQuickItem *at = target == "tile" ? child(row, "statusPicture")
            : target == "right"           ? child(row, "rightPicture")
                                          : row;
        ASSERT_NE(at, nullptr);
        const QPointF p = target == "row" ? QPointF(row->width() / 2, row->height() / 2)
                                          : QPointF(at->width() / 2, at->height() / 2);
        QTest::mouseClick(window, Qt::LeftButton, {}, at->mapToScene(p).toPoint());
        EXPECT_EQ(askedSince(posts), c.asked);
        if (c.asked.first().startsWith(QLatin1String("kvit_id"))) {
            EXPECT_EQ(form->ListBoxGroupHeader4->isVisible(), c.buyBlock);
        }
        list->setSearchText({});
    }
}

// The rating and bookmarks pages with demo-like rows, a filled card and its information page
// show every text whole, none covering another.
TEST_F(InstrumentPages, RatingBookmarksCardAndInformationShowTheirTextsWhole)
{
    for (const char *page : {"rating", "bookmarks"}) {
        SCOPED_TRACE(page);
        showPage(page, demoRows(QByteArray(page) == "bookmarks"));
        EXPECT_EQ(textFaults(item(QByteArray(page) == "rating" ? QStringLiteral("TabItem5")
                                                               : QStringLiteral("TitleLabel2_2")),
                      10),
            QStringList());
        savePicture(QStringLiteral("view_%1_rows.png").arg(QLatin1String(page)));
    }

    const std::pair<const char *, const char *> values[] = {{"TitleKVIT_NUM", "KVIT №52"},
        {"readySum", "150 000.00 RUR"}, {"drComm", "Пополнение оборотных средств под сезонные закупки"},
        {"drTypeTxt", "Коммерческое"}, {"Label13", "A"}, {"Label14", "RUR"}, {"Label17", "17% - 26%"},
        {"Label18", "Ежемесячно"}, {"Label38", "Проценты"}, {"Label15", "5 000 000 RUR"},
        {"Label16", "12 мес."}, {"Label19", "01.12.2027"}, {"Label44", "Размещение"},
        {"Label20", "1 200 000 RUR"}, {"Label24", "21.4% (годовых)"}, {"compName", "ООО «Альфа»"}};
    for (const auto &[name, text] : values)
        form->c(QLatin1String(name))->setText(QString::fromUtf8(text));
    form->buySum->setText(QStringLiteral("150000.00"));
    for (const char *name : {"ListBoxGroupHeader4", "ListBoxItem24", "ListBoxItem25", "ListBoxItem22",
             "ListBoxItem81", "ListBoxItem26"})
        form->c(QLatin1String(name))->show();
    form->mainTabClick(0);
    form->TabControl2->setPage(form->TabItem6);
    settleView();
    EXPECT_EQ(textFaults(item(QStringLiteral("TabItem6")), 10), QStringList()) << "the card";
    savePicture(QStringLiteral("view_card_filled.png"));

    form->Label35->setText(QStringLiteral("ВАЛЮТА"));
    form->Memo2->setText(
        QStringLiteral("Валюта, в которой выпущен KVIT и производятся все выплаты по нему."));
    form->TabControl2->setPage(form->TabItem9);
    settleView();
    EXPECT_EQ(textFaults(item(QStringLiteral("TabItem9")), 2), QStringList()) << "the information page";
    savePicture(QStringLiteral("view_information.png"));
}
