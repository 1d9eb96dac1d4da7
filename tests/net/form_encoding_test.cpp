/*
 * Checks encodeForm() against a table in which each row gives the form's lines and the exact body
 * expected, and becomes a test of its own. The first equals sign of a line separates name from
 * value; both sides are then escaped, and the lines are joined with ampersands.
 */
#include "net/form_encoding.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace merko {
namespace {

struct FormCase
{
    const char *name;
    std::vector<const char *> lines; // UTF-8
    QByteArray body;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormCase.
void PrintTo(const FormCase &c, std::ostream *os) { *os << c.name; }

class FormEncoding : public testing::TestWithParam<FormCase>
{
};

TEST_P(FormEncoding, EncodesLinesAsTheServerReadsThem)
{
    QStringList lines;
    for (const char *line : GetParam().lines)
        lines << QString::fromUtf8(line);
    EXPECT_EQ(encodeForm(lines), GetParam().body);
}

// A space becomes a plus, so a real plus must become %2B to stay distinct. Other characters are
// escaped per UTF-8 byte: the euro sign is three bytes, hence %E2%82%AC.
const FormCase kFormCases[] = {
    {"ValueWithSpaceAmpersandEquals", {"x=a b&c=d"}, "x=a+b%26c%3Dd"},
    {"CyrillicAsUtf8", {"name=Иван"}, "name=%D0%98%D0%B2%D0%B0%D0%BD"},
    {"CommercialAt", {"email=ivan@mail.ru"}, "email=ivan%40mail.ru"},
    {"EmptyValueKeepsEquals", {"mob=4", "comm=1", "email=", "code=1234"}, "mob=4&comm=1&email=&code=1234"},
    {"EmptyValueLast", {"mob=4", "cookie="}, "mob=4&cookie="},
    {"NameIsEncodedToo", {"a b=c"}, "a+b=c"},
    {"LineWithoutEqualsEncodedWhole", {"plain text&x"}, "plain+text%26x"},
    {"EmptyName", {"=v"}, "=v"},
    {"UnreservedKept", {"k=*-._AZaz09"}, "k=*-._AZaz09"},
    {"TildeAndPlusEscaped", {"k=~+"}, "k=%7E%2B"},
    {"SlashQuestionColonEscaped", {"k=a/b?c:d"}, "k=a%2Fb%3Fc%3Ad"},
    {"LineBreaksEscaped", {"k=a\r\nb"}, "k=a%0D%0Ab"},
    {"ThreeByteUtf8UpperHex", {"k=€"}, "k=%E2%82%AC"},
    {"NoLines", {}, ""},
};

// Row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, FormEncoding, testing::ValuesIn(kFormCases),
    [](const testing::TestParamInfo<FormCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace merko
