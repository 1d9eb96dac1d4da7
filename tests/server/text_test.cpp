// Number parsing, form decoding and the windows-1251 table.
#include "charset.h"
#include "checksum.h"
#include "form.h"
#include "format.h"

#include <gtest/gtest.h>

namespace merko {
namespace {

TEST(TextTest, MoneyParsing)
{
    struct Case
    {
        const char *text;
        bool ok;
        Money cents;
    };
    // Amounts are in cents, so "1 000,5" is 100050: a space groups digits and a comma serves as
    // decimal point. "0.005" rounds up to one cent. Exponents and "nan" are refused although
    // strtod would read them.
    const Case cases[] = {
        {"1000", true, 100000},
        {"1 000,5", true, 100050},
        {"1000.50", true, 100050},
        {"0.005", true, 1},
        {"-5", true, -500},
        {"+7", true, 700},
        {"12,", true, 1200},
        {"", false, 0},
        {"abc", false, 0},
        {"1e3", false, 0},
        {"nan", false, 0},
        {"1.2.3", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"1e308", false, 0},
        {"10000000000000", false, 0},
    };
    for (const Case &c : cases) {
        Money m = 0;
        EXPECT_EQ(parseMoney(c.text, m), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(m, c.cents) << c.text;
        }
    }
}

// The sign must survive a zero whole part, as in -5 cents. The whole form rounds: 118200050 cents
// are 1 182 000.50 and become 1 182 001. The plain form has no grouping.
TEST(TextTest, MoneyWording)
{
    EXPECT_EQ(formatMoney(118200050), "1 182 000.50");
    EXPECT_EQ(formatMoney(-5), "-0.05");
    EXPECT_EQ(formatMoney(99999), "999.99");
    EXPECT_EQ(formatMoneyWhole(118200050), "1 182 001");
    EXPECT_EQ(moneyPlain(-5000000), "-50000.00");
    EXPECT_EQ(moneyText(250000, 1), "2 500.00 USD");
}

TEST(TextTest, FormDecoding)
{
    // Escapes are decoded after the split at "&" and "=", so %26 and %3D end up inside the value.
    // The cut-off "%2" stays as it is.
    const Form f
        = Form::fromUrlEncoded("mob=4&name=a+b%26c%3Dd&fio=%D0%98%D0%B2%D0%B0%D0%BD&e=x%40y.ru&empty=&bare&"
                               "name=second&bad=%ff%2");
    EXPECT_EQ(f.get("name"), "a b&c=d"); // the first of repeated names wins
    EXPECT_EQ(f.get("fio"), "Иван");
    EXPECT_EQ(f.get("e"), "x@y.ru");
    EXPECT_TRUE(f.has("empty"));
    EXPECT_TRUE(f.has("bare"));
    EXPECT_FALSE(f.has("missing"));
    EXPECT_EQ(f.get("bad"), "?%2"); // a lone byte that is no UTF-8 is replaced
}

TEST(TextTest, QuotedPrintableDecoding)
{
    struct Case
    {
        const char *in;
        std::string out;
    };
    const Case cases[] = {
        {"4", "4"},
        {"a=3Db", "a=b"},
        {"=D0=98=D0=B2=D0=B0=D0=BD", "Иван"},
        {"=d0=98", "И"}, // lower-case hex is read too
        {"ab=20", "ab "}, // an encoded trailing blank stays
        {"ab  ", "ab"}, // a raw one is transport padding
        {"a b", "a b"},
        {"xx=\r\nyy", "xxyy"}, // soft break
        {"xx=\nyy", "xxyy"},
        {"xx \r\nyy", "xx\r\nyy"}, // hard break, padding before it dropped
        {"a=", "a"},
        {"a=zz", "a=zz"}, // not an escape: kept
        {"a=4", "a=4"},
    };
    // The input is the failure message, so a failing row can be told from the others.
    for (const Case &c : cases)
        EXPECT_EQ(quotedPrintableDecode(c.in), c.out) << c.in;
}

TEST(TextTest, Cp1251Table)
{
    EXPECT_EQ(utf8ToCp1251("АЯаяЁё№«»—€ "), "\xC0\xDF\xE0\xFF\xA8\xB8\xB9\xAB\xBB\x97\x88 ");
    // One "?" stands for each character, not for each of its three UTF-8 bytes.
    EXPECT_EQ(utf8ToCp1251("日本"), "??");
    // The text ends in the middle of a two-byte character; the lone lead byte becomes a single
    // "?".
    EXPECT_EQ(utf8ToCp1251(std::string("a\xD0", 2)), "a?");
}

TEST(TextTest, ChecksumsNeverLookCleared)
{
    // The empty string is among the inputs because it must give a sum of the same length as the
    // others.
    for (const char *s : {"", "0", "a", "rating"}) {
        const std::string sum = checksumOf(s);
        EXPECT_EQ(sum.size(), 16u);
        EXPECT_NE(sum, "0");
    }
    EXPECT_NE(checksumOf("a"), checksumOf("b"));
}

} // namespace
} // namespace merko
