#include "rows/feed_row.h"
#include "support.h"
#include "ui/display_text.h"
#include "ui/list_box.h"

#include <QSignalSpy>

#include <thread>
#include <vector>

using namespace merko;
using namespace merko::test;

namespace {

// A row with the two texts the search rule reads, and a number beside them.
struct SearchRow
{
    QString text;
    QString searchText;
    int number = 0;

    static const RowRoles<SearchRow> &roles()
    {
        static const RowRoles<SearchRow> table {
            {"text", &SearchRow::text},
            {"searchText", &SearchRow::searchText},
            {"number", &SearchRow::number},
        };
        return table;
    }
};

class ListModelTest : public ::testing::Test
{
protected:
    ListModelTest()
    {
        for (QAbstractItemModel *model : {static_cast<QAbstractItemModel *>(list.model()),
                 static_cast<QAbstractItemModel *>(list.shown())})
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, &list);
    }

    // The rows of the list's own model that the view shows, in the order shown.
    QList<int> shownRows() const
    {
        QList<int> rows;
        for (int i = 0; i < list.shown()->rowCount(); ++i)
            rows << list.sourceRow(i);
        return rows;
    }

    RowList<SearchRow> list {QStringLiteral("testLB")};
};

const QVector<SearchRow> sample = {
    {.text = {}, .searchText = QStringLiteral("51 Завод Прогресс облигации"), .number = 51},
    {.text = {}, .searchText = QStringLiteral("7 Ферма КРАСНАЯ ЗАРЯ"), .number = 7},
    {.text = QStringLiteral("Выплата 1051 RUR"), .searchText = {}, .number = 0},
    {.text = {}, .searchText = QStringLiteral("12 Mill Steel"), .number = 12},
};

} // namespace

TEST_F(ListModelTest, SearchKeepsRowsWhoseTextOrSearchTextContainsTheTypedText)
{
    list.setRows(sample);
    struct Case
    {
        const char *typed;
        QList<int> shown;
    } cases[] = {
        {"", {0, 1, 2, 3}},
        {"   ", {0, 1, 2, 3}},
        {"51", {0, 2}},
        {"  заря ", {1}},
        {"ЗАВОД", {0}},
        {"Прогресс Облигации", {0}},
        {"MILL", {3}},
        {"rur", {2}},
        {"12 mill", {3}},
        {"нет такого", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        list.setSearchText(QString::fromUtf8(c.typed));
        EXPECT_EQ(shownRows(), c.shown);
        // The view says "nothing found" only where something was looked for.
        EXPECT_EQ(list.nothingFound(), c.shown.isEmpty());
    }
}

TEST_F(ListModelTest, FilterHoldsForRowsThatArriveAfterTyping)
{
    list.setSearchText(QStringLiteral("завод"));
    list.setRows(sample);
    EXPECT_EQ(shownRows(), QList<int> {0});

    list.addRow({.text = {}, .searchText = QStringLiteral("99 Новый завод"), .number = 99});
    EXPECT_EQ(shownRows(), QList<int> {0}) << "a queued row is not shown before the commit";
    list.commitRows();
    EXPECT_EQ(shownRows(), (QList<int> {0, 4}));
    EXPECT_EQ(list.row(list.sourceRow(1)).number, 99) << "a tap on the second shown row opens row 4";

    // A row changed in place is matched by its new texts, the others by what they hold (a new
    // keystroke first, so that every row's texts were read for this search).
    list.setSearchText(QStringLiteral("заво"));
    list.setSearchText(QStringLiteral("завод"));
    list.setRow(1, {.text = {}, .searchText = QStringLiteral("7 Завод у реки"), .number = 7});
    EXPECT_EQ(shownRows(), (QList<int> {0, 1, 4}));
    list.setRow(0, {.text = {}, .searchText = QStringLiteral("51 Ферма"), .number = 51});
    EXPECT_EQ(shownRows(), (QList<int> {1, 4}));
    list.setSearchText(QStringLiteral("ферма"));
    EXPECT_EQ(shownRows(), QList<int> {0});
    list.setSearchText(QStringLiteral("завод"));

    list.clear();
    EXPECT_EQ(shownRows(), QList<int> {});
    EXPECT_EQ(list.sourceRow(0), -1);
    EXPECT_TRUE(list.nothingFound()) << "the rows went; the search still finds nothing";
    list.setRows(sample);
    EXPECT_FALSE(list.nothingFound()) << "the rows came back with a match";
    list.setSearchText(QString());
    list.clear();
    EXPECT_FALSE(list.nothingFound()) << "an empty list with no search is no failed search";
}

TEST_F(ListModelTest, RowsReachTheModelInOneBatch)
{
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(list.model(), &QAbstractItemModel::modelReset);
    QSignalSpy counted(&list, &ListBox::countChanged);

    list.setRows(sample.mid(0, 2));
    EXPECT_EQ(reset.count(), 1);
    for (const SearchRow &row : sample.mid(2))
        list.addRow(row);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(inserted.count(), 0);
    list.commitRows();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 2);
    EXPECT_EQ(inserted[0][2].toInt(), 3);
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(counted.count(), 2);
    list.commitRows();
    EXPECT_EQ(inserted.count(), 1) << "nothing queued, nothing inserted";

    // Emptying drops the queue as well; emptying an empty list tells nobody.
    list.addRow(sample[0]);
    list.clear();
    list.commitRows();
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(reset.count(), 2);

    // Every role of the row type's table is named and served.
    list.setRows(sample);
    const QHash<int, QByteArray> names = list.model()->roleNames();
    const QModelIndex first = list.model()->index(0, 0);
    EXPECT_EQ(first.data(names.key("number")).toInt(), 51);
    EXPECT_EQ(first.data(names.key("searchText")).toString(), sample[0].searchText);
    EXPECT_EQ(list.model()->index(2, 0).data(names.key("text")).toString(), sample[2].text);
    EXPECT_FALSE(first.data(Qt::UserRole + 100).isValid());
}

// Texts written into a list's block reach the view as written (a shown one cut, a tag whole), the
// view gets the new text after every kind of change although it keeps what it was given, and a
// row copied out keeps its texts when the list lets them go.
TEST(RowTexts, ShownAsWrittenAfterEveryChangeAndKeptByCopies)
{
    RowList<FeedRow> feed(QStringLiteral("forumLB"));
    new QAbstractItemModelTester(feed.model(), QAbstractItemModelTester::FailureReportingMode::Fatal, &feed);
    const QHash<int, QByteArray> names = feed.model()->roleNames();
    const auto shown = [&](int row, const char *role) {
        return feed.model()->index(row, 0).data(names.key(role)).toString();
    };
    const auto feedRow = [&](const QByteArray &message, const QByteArray &code) {
        FeedRow row;
        row.message = feed.texts().add(message.constData());
        row.forCode = feed.texts().addTag(code.constData());
        return row;
    };

    const QByteArray longText = QByteArray("Ж").repeated(displayCap + 10);
    feed.addRow(feedRow("Выплата по KVIT №51", "2"));
    feed.addRow(feedRow(longText, longText));
    feed.commitRows();
    EXPECT_EQ(shown(0, "message"), QStringLiteral("Выплата по KVIT №51"));
    EXPECT_EQ(shown(0, "forCode"), QStringLiteral("2"));
    EXPECT_EQ(shown(1, "message"), displayText(QString::fromUtf8(longText))) << "a shown text is cut";
    EXPECT_EQ(shown(1, "forCode"), QString::fromUtf8(longText)) << "a tag is kept whole";
    EXPECT_EQ(feed.row(0).searchText(), QStringLiteral("   Выплата по KVIT №51"));

    const FeedRow copied = feed.row(0);
    feed.setRow(0, feedRow("Новость", "1"));
    EXPECT_EQ(shown(0, "message"), QStringLiteral("Новость")) << "after a row is replaced";
    feed.clear();
    feed.addRow(feedRow("После очистки", "1"));
    feed.commitRows();
    EXPECT_EQ(shown(0, "message"), QStringLiteral("После очистки")) << "after the list is emptied";
    feed.setRows({feedRow("Заново", "1")});
    EXPECT_EQ(shown(0, "message"), QStringLiteral("Заново")) << "after a reset";
    feed.clear();
    EXPECT_EQ(copied.message, QStringLiteral("Выплата по KVIT №51")) << "a copy keeps its texts";
}

// Texts share the pieces of their block by count: copies, moves and assignments in any order,
// across several pieces and the block gone first, each read what was written into it, and every
// piece is freed with its last text (the sanitizers' leak and use-after-free checks run this).
TEST(RowTexts, CountedUsesKeepEveryPieceWhileATextUsesIt)
{
    std::vector<RowText> texts;
    std::vector<QByteArray> written;
    {
        RowTextBlock block;
        // Short texts fill several pieces; a tag larger than a piece takes a piece of its own.
        for (int i = 0; i < 3000; ++i) {
            written.push_back(QByteArray("Транзакция №") + QByteArray::number(i) + QByteArray(i % 40, 'x'));
            texts.push_back(i == 1500 ? block.addTag(QByteArray(70000, 'z').constData())
                                      : block.add(written.back().constData()));
        }
        written[1500] = QByteArray(70000, 'z');
        texts.push_back(block.add(""));
        written.push_back({});
    } // the block lets go of its piece
    std::vector<RowText> copies(texts.begin(), texts.end());
    RowText moved = std::move(texts[10]);
    texts[10] = texts[11]; // over a moved-from text
    texts[12] = std::move(texts[13]);
    texts[14] = texts[14]; // onto itself
    texts[15] = std::move(texts[15]);
    texts.erase(texts.begin() + 100, texts.begin() + 2900); // most uses gone, pieces in between too
    EXPECT_EQ(moved.utf8(), written[10]);
    EXPECT_EQ(texts[10].utf8(), written[11]);
    EXPECT_EQ(texts[12].utf8(), written[13]);
    EXPECT_TRUE(texts[13].isEmpty()) << "a moved-from text is empty";
    EXPECT_EQ(texts[14].utf8(), written[14]);
    EXPECT_EQ(texts[15].utf8(), written[15]);
    EXPECT_TRUE(texts.back().isEmpty());
    texts.clear();
    for (std::size_t i = 0; i < copies.size(); ++i)
        ASSERT_EQ(copies[i].utf8(), written[i]) << i;
}

#ifndef NDEBUG
// A row's texts stay on the thread that made them; a use on another thread stops the program in
// builds with assertions rather than racing on the count.
TEST(RowTextsDeathTest, UsedOnAnotherThreadStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const RowText text = RowText::of(QStringLiteral("Альфа"));
    EXPECT_DEATH(std::thread([&text] { RowText copy = text; }).join(), "m_thread");
}
#endif

// Typing into a list's search field filters that list and no other.
TEST_F(FormTest, SearchFieldsFilterTheListTheySitAbove)
{
    const std::pair<Control *, ListBox *> pairs[]
        = {{f().SearchBox1, f().ratingLB}, {f().SearchBox2, f().markLB}, {f().SearchBox3, f().forumLB},
            {f().SearchBox4, f().transLB}, {f().SearchBox5, f().admTransLB}};
    for (const auto &[field, list] : pairs) {
        // Instrument, transaction and feed rows are found by their search text (made of their
        // lines), the others by their text.
        if (auto *instruments = dynamic_cast<RowList<InstrumentRow> *>(list)) {
            QVector<InstrumentRow> rows(2);
            rows[0].line1 = RowText::of(QStringLiteral("Альфа"));
            rows[1].line1 = RowText::of(QStringLiteral("Бета"));
            rows[0].searchable = rows[1].searchable = true;
            instruments->setRows(rows);
        } else if (auto *transactions = dynamic_cast<RowList<TransactionRow> *>(list)) {
            QVector<TransactionRow> rows(2);
            rows[0].line3 = RowText::of(QStringLiteral("Альфа"));
            rows[1].line3 = RowText::of(QStringLiteral("Бета"));
            transactions->setRows(rows);
        } else if (auto *feed = dynamic_cast<RowList<FeedRow> *>(list)) {
            QVector<FeedRow> rows(2);
            rows[0].message = RowText::of(QStringLiteral("Альфа"));
            rows[1].message = RowText::of(QStringLiteral("Бета"));
            feed->setRows(rows);
        } else
            static_cast<TextList *>(list)->setRows(
                {{.text = QStringLiteral("Альфа")}, {.text = QStringLiteral("Бета")}});
    }
    for (const auto &[typedInto, filtered] : pairs) {
        SCOPED_TRACE(typedInto->objectName().toStdString());
        typedInto->setText(QStringLiteral("БЕТ"));
        for (const auto &[field, list] : pairs) {
            EXPECT_EQ(list->shown()->rowCount(), list == filtered ? 1 : 2)
                << list->objectName().toStdString();
            EXPECT_EQ(list->sourceRow(0), list == filtered ? 1 : 0);
        }
        typedInto->setText(QString());
    }
}
