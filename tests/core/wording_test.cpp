/*
 * Checks the text helpers of `Wording` with tables of input and expected text: nouns after
 * numbers, amounts written from cents, the decimal mark found in a text, and blanks replaced
 * inside amounts. The helpers are called directly, with no form or fixture.
 */
#include "ui/wording.h"

#include <gtest/gtest.h>

using namespace merko;

namespace {
QString u8(const char *s) { return QString::fromUtf8(s); }
} // namespace

// Numbers with their nouns, as the texts the client composes write them.
TEST(WordingTest, NounFormFollowsTheNumber)
{
    // The last two digits decide before the last one: 11, 12, 14, 111 and 112 take "долей",
    // although 21, 22, 101 and 121 follow their final digit.
    const std::pair<qint64, const char *> cases[] = {
        {0, "0 долей"},
        {1, "1 доля"},
        {2, "2 доли"},
        {4, "4 доли"},
        {5, "5 долей"},
        {11, "11 долей"},
        {12, "12 долей"},
        {14, "14 долей"},
        {21, "21 доля"},
        {22, "22 доли"},
        {25, "25 долей"},
        {101, "101 доля"},
        {111, "111 долей"},
        {112, "112 долей"},
        {121, "121 доля"},
        {1001, "1001 доля"},
    };
    for (const auto &[n, text] : cases)
        EXPECT_EQ(Wording::countOf(n, u"доля", u"доли", u"долей"), u8(text)) << n;
}

TEST(WordingTest, AmountsAreWrittenInOneStyle)
{
    // The amount comes in cents: 5 gives "0.05", and 118200050 gives "1 182 000.50". An empty
    // currency must leave no blank at the end.
    struct Case
    {
        qint64 cents;
        QChar mark;
        const char *currency;
        const char *text;
    } cases[] = {
        {118200050, u'.', "RUR", "1 182 000.50 RUR"},
        {118200050, u',', "RUR", "1 182 000,50 RUR"},
        {100000, u'.', "USD", "1 000.00 USD"},
        {99900, u'.', "EUR", "999.00 EUR"},
        {5, u'.', "RUR", "0.05 RUR"},
        {-20000, u'.', "RUR", "-200.00 RUR"},
        {123456789012, u'.', "", "1 234 567 890.12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Wording::amountText(Cents(c.cents), c.mark, u8(c.currency)), u8(c.text)) << c.text;

    // The mark of a screen, read from one of its amounts.
    const std::pair<const char *, QChar> marks[] = {
        {"1 182 000.50 RUR", u'.'},
        {"1 182 000,50 RUR", u','},
        {"150 000 RUR", u'.'},
        {"", u'.'},
        {"Курс 92,15 / 1.0850", u'.'},
        {"1,5 млн", u','},
        {"1,500 шт.", u'.'},
    };
    // A comma before three digits, as in "1,500", is not taken as decimal. A text with both marks,
    // or with neither, gives the point.
    for (const auto &[sample, mark] : marks)
        EXPECT_EQ(Wording::decimalMarkOf(u8(sample)), mark) << sample;
}

// Blanks inside an amount become no-break spaces, so that no amount is drawn over two lines;
// blanks between words stay.
TEST(WordingTest, AmountsAreKeptOnOneLine)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Доступно: 1 182 000.50 RUR", "Доступно: 1~182~000.50~RUR"},
        {"+5 000.00 USD · 12 000 руб", "+5~000.00~USD · 12~000~руб"},
        {"Выплачено: 250 ₽", "Выплачено: 250~₽"},
        {"Доля №77 от 01.12.2026", "Доля №77 от 01.12.2026"},
        {"KVIT №51 и ещё", "KVIT №51 и ещё"},
    };
    // In the expected texts "~" stands for the no-break space, which could not be told from a
    // blank in the source.
    for (const auto &[text, drawn] : cases)
        EXPECT_EQ(Wording::keepAmountsTogether(u8(text)), u8(drawn).replace(u'~', Wording::noBreak)) << text;
}
