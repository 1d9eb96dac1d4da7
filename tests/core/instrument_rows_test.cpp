/*
 * Feeds reply text into the form and checks the rows that end up in the rating and bookmark lists.
 * Each test builds a reply, passes it to refresh() and reads the result back through row(i). The
 * search test also types into a search box and maps every shown position back to a row of the full
 * list. The lists keep their content between refresh() calls within one test, so later checks
 * there can depend on earlier replies.
 */
#include "elements.h"
#include "support.h"

using namespace merko;
using namespace merko::test;

// The rating and bookmark sections: each element becomes one instrument row with every display
// value computed, and the search field finds rows by their search text.

namespace {

// Values are 0xAARRGGBB, so the leading FF means opaque: 0xFF7BBE00 is red 123, green 190, blue 0.
const QColor white(0xFFFFFFFFu), green(0xFF008000u), red(0xFFFF0000u);
const QColor transparent = QColor::fromRgba(0x00000000u); // QColor(QRgb) would make it opaque black
const QColor yellow(0xFFFFFF00u), tileGreen(0xFF7BBE00u), gold(0xFFFFDD00u), tileRed(0xFFFE0000u),
    grey(0xFFCCCCCCu);
const QColor brown(0xFFAC7C46u), crimson(0xFFDB4056u);
const QColor lime(0xFF32CD32u), peru(0xFFCD853Fu), darkGreen(0xFF006400u), dimGrey(0xFF696969u);

} // namespace

class InstrumentRowsTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
    }
    void refresh(const QString &text) { handOver(1, text); }
};

// Every case is a reply of its own to the same form, so a count of 1 in each pass also shows that
// the previous case's row was replaced.
TEST_F(InstrumentRowsTest, RatingRowAcrossStatusTypeAndAggregator)
{
    struct Case
    {
        int aggType, status, type;
        const char *letters; // "" : no tile
        QColor tile, tileLetters;
        const char *badge;
        // On a transparent strip the badge text follows the status, green for 1 and red for 3; on
        // a brown or crimson strip it stays white.
        QColor badgeStrip, badgeText; // badge text is also the number's colour
        QColor line1;
        bool buy;
    };
    // Status 5 is the one status here that removes the buy button. Type 7 has no badge text, yet
    // the rest of its row is filled as usual.
    const Case cases[] = {
        {1, 2, 0, "A", tileGreen, white, "CLASSIC", transparent, white, darkGreen, true},
        {1, 5, 0, "A", grey, white, "CLASSIC", transparent, white, darkGreen, false},
        {10, 1, 0, "AR", yellow, green, "CLASSIC", transparent, green, lime, true},
        {20, 3, 0, "LA", gold, red, "CLASSIC", transparent, red, peru, true},
        {1, 4, 0, "A", tileRed, white, "CLASSIC", transparent, white, red, true},
        {10, 1, 1, "AR", yellow, green, "TARGET", brown, white, lime, true},
        {20, 3, 1, "LA", gold, red, "TARGET", brown, white, peru, true},
        {1, 3, 2, "A", gold, red, "MULTI", crimson, white, peru, true},
        {10, 5, 2, "AR", grey, white, "MULTI", crimson, white, darkGreen, false},
        {30, 2, 0, "", transparent, transparent, "CLASSIC", transparent, white, darkGreen, true},
        {20, 0, 1, "", transparent, transparent, "TARGET", brown, white, darkGreen, true},
        {1, 6, 2, "", transparent, transparent, "MULTI", crimson, white, darkGreen, true},
        {20, 2, 7, "LA", tileGreen, white, "", transparent, white, darkGreen, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            testing::Message() << "aggType " << c.aggType << " status " << c.status << " type " << c.type);
        refresh(reply(ratingElement(51, c.aggType, c.status, c.type)));
        // Stops the test here if the list is empty, because the next line reads row 0.
        ASSERT_EQ(f().ratingLB->count(), 1);
        const InstrumentRow &row = f().ratingLB->row(0);
        EXPECT_EQ(row.tileShown, *c.letters != 0);
        EXPECT_EQ(row.tileLetters, QString::fromUtf8(c.letters));
        // Without a tile its colours are not compared, so the transparent entries in those cases
        // play no part.
        if (row.tileShown) {
            EXPECT_EQ(row.tileColor, c.tile);
            EXPECT_EQ(row.tileLetterColor, c.tileLetters);
        }
        EXPECT_EQ(row.badgeText, QString::fromUtf8(c.badge));
        // Comparing packed values makes alpha count, which is what separates a transparent strip
        // from an opaque black one.
        EXPECT_EQ(row.badgeColor.rgba(), c.badgeStrip.rgba());
        EXPECT_EQ(row.badgeTextColor, c.badgeText);
        EXPECT_EQ(row.line1Color, c.line1);
        for (const QColor &dim : {row.line2Color, row.line3Color, row.line4Color})
            EXPECT_EQ(dim, dimGrey);
        // Picture, caption and tap go together. A null and an empty QString compare equal, so
        // either passes when there is no button.
        EXPECT_EQ(row.rightPicture, c.buy ? QStringLiteral("buy") : QString());
        EXPECT_EQ(row.rightCaption, c.buy ? QStringLiteral("Купить") : QString());
        EXPECT_EQ(row.rightTappable, c.buy);
        // What every rating row carries, whatever its kind.
        EXPECT_EQ(row.number, 51);
        EXPECT_EQ(row.compIdText, QStringLiteral("101"));
        EXPECT_EQ(row.pictureTag, QStringLiteral("101"));
        EXPECT_EQ(row.rowHeight, 60);
        EXPECT_TRUE(row.chevron);
        EXPECT_EQ(row.line1, QStringLiteral("Хлеб"));
        EXPECT_EQ(row.line3, QStringLiteral("ООО «Северный хлеб»"));
        // The number and the four lines are joined by single spaces.
        EXPECT_EQ(row.searchText(), QStringLiteral("51 Хлеб 12% - 17% ООО «Северный хлеб» до 15.01.2027"));
    }
}

TEST_F(InstrumentRowsTest, CompanyIdKeepsItsTextOnTheRowAndItsNumberOnThePictures)
{
    // Read as a number, +0101 is 101: the sign and the leading zero are lost. The element also has
    // no str attributes, which leaves all four lines empty.
    refresh(reply(QStringLiteral("<rating aggType='1' drCompID='+0101' drStatus='2' drType='0'>7</rating>")));
    ASSERT_EQ(f().ratingLB->count(), 1);
    EXPECT_EQ(f().ratingLB->row(0).compIdText, QStringLiteral("+0101"));
    EXPECT_EQ(f().ratingLB->row(0).pictureTag, QStringLiteral("101"));
    // The 7 is followed by four spaces, one for each empty line, so a separator is written even
    // where there is no text.
    EXPECT_EQ(f().ratingLB->row(0).searchText(), QStringLiteral("7    ")) << "missing lines are empty texts";
}

TEST_F(InstrumentRowsTest, BookmarkRowDiffersFromTheRatingRowOnlyWhereItShould)
{
    // Status 5 is chosen because it takes the button off a rating row; a bookmark must keep its
    // delete button even then.
    refresh(reply(QStringLiteral("<mark aggType='10' drCompID='102' drStatus='5' drType='1' mark_id='703' "
                                 "str1='Сыр' str2='a' str3='b' str4='c'>55</mark>")));
    ASSERT_EQ(f().markLB->count(), 1);
    const InstrumentRow &row = f().markLB->row(0);
    // The mark's own id comes from the mark_id attribute, the instrument number from the element's
    // text.
    EXPECT_EQ(row.markId, 703);
    EXPECT_EQ(row.number, 55);
    EXPECT_FALSE(row.chevron);
    EXPECT_EQ(row.rowHeight, 60);
    EXPECT_EQ(row.rightPicture, QStringLiteral("delete")) << "present whatever the status";
    EXPECT_TRUE(row.rightCaption.isEmpty());
    EXPECT_TRUE(row.rightTappable);
    EXPECT_EQ(row.tileLetters, QStringLiteral("AR"));
    EXPECT_EQ(row.tileColor, grey);
    EXPECT_EQ(row.badgeText, QStringLiteral("TARGET"));
    EXPECT_EQ(row.searchText(), QStringLiteral("55 Сыр a b c"));
}

TEST_F(InstrumentRowsTest, EachReplyRebuildsTheWholeListInOneInsert)
{
    // The first reply is longer than the second, so leftover rows would show up in the later count
    // of 2.
    QString five;
    for (int i = 1; i <= 5; ++i)
        five += ratingElement(i, 1, 2, 0);
    refresh(reply(five));
    ASSERT_EQ(f().ratingLB->count(), 5);

    int inserts = 0;
    // Connected after the first reply, so that only the second one's inserts are counted. Adding
    // its two rows one by one would give 2.
    QObject::connect(f().ratingLB->model(), &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    refresh(reply(ratingElement(8, 1, 2, 0) + ratingElement(9, 20, 3, 1)));
    ASSERT_EQ(f().ratingLB->count(), 2);
    EXPECT_EQ(inserts, 1);
    EXPECT_EQ(f().ratingLB->row(0).number, 8);
    EXPECT_EQ(f().ratingLB->row(1).number, 9);

    // A reply with the checksum but no element leaves the bookmarks as they were.
    refresh(reply(
        QStringLiteral("<mark aggType='1' drCompID='1' drStatus='2' drType='0' mark_id='8'>50</mark>")));
    refresh(reply(QStringLiteral("<markCheckSum>m2</markCheckSum>")));
    EXPECT_EQ(f().markLB->count(), 1);
}

TEST_F(InstrumentRowsTest, SearchFindsInstrumentRowsByNumberAndLines)
{
    // The numbers are deliberately unsorted, so the expected lists also prove that filtering keeps
    // the order of the reply. Row 7 has 151 in its first line and is therefore found by typing 51.
    refresh(reply(ratingElement(51, 1, 2, 0, "Хлебозавод") + ratingElement(52, 1, 2, 0, "Киоски")
        + ratingElement(7, 1, 2, 0, "Склад 151") + ratingElement(60, 1, 2, 0, "Кофейня")));
    struct Case
    {
        const char *typed;
        QList<int> numbers; // in list order
    };
    // Outer blanks are dropped and case is ignored, in Cyrillic too; text that is blank after
    // trimming filters nothing.
    const Case cases[] = {
        {"51", {51, 7}},
        {" 51 ", {51, 7}},
        {"КИОСК", {52}},
        {"ХлЕбОзАвОд", {51}},
        {"северный", {51, 52, 7, 60}}, // line 3 of every row
        {"   ", {51, 52, 7, 60}},
        {"", {51, 52, 7, 60}},
        {"нет такого", {}},
    };
    RowFilter *shown = f().ratingLB->shown();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        f().SearchBox1->setText(QString::fromUtf8(c.typed));
        QList<int> numbers;
        // i counts shown rows only and has to go through sourceRow(). For КИОСК, shown row 0 is
        // row 1 of the list, number 52; using i directly would read number 51.
        for (int i = 0; i < shown->rowCount(); ++i)
            numbers << f().ratingLB->row(f().ratingLB->sourceRow(i)).number;
        EXPECT_EQ(numbers, c.numbers);
    }

    refresh(reply(QStringLiteral("<mark aggType='1' drCompID='1' drStatus='2' drType='0' mark_id='8' "
                                 "str2='ЭкоФерма'>50</mark><mark aggType='1' drCompID='1' drStatus='2' "
                                 "drType='0' mark_id='9' str2='Агро'>70</mark>")));
    // The match is in str2 of the first bookmark, so one row remains and it maps to source row 0.
    f().SearchBox2->setText(QStringLiteral("ЭКОФЕРМА"));
    ASSERT_EQ(f().markLB->shown()->rowCount(), 1);
    EXPECT_EQ(f().markLB->sourceRow(0), 0);
}
