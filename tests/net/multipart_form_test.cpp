/*
 * Checks the two building blocks of a multipart form: the quoted-printable encoding of text values
 * and the boundary derived from a time. The encoder is driven by a table of input and expected
 * output, the boundary by two fixed times.
 */
#include "net/multipart_form.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace merko {
namespace {

struct QpCase
{
    const char *name;
    QByteArray in;
    QByteArray out;
};

// GoogleTest finds this by argument type and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const QpCase &c, std::ostream *os) { *os << c.name; }

class QuotedPrintable : public testing::TestWithParam<QpCase>
{
};

TEST_P(QuotedPrintable, EncodesAsRfc2045) { EXPECT_EQ(quotedPrintable(GetParam().in), GetParam().out); }

// These lengths sit at the 76-column limit: a soft break's own "=" takes a column, so a cut line
// holds at most 75 characters of text.
const QByteArray x74(74, 'x');
const QByteArray x75(75, 'x');

// An escape takes three columns: after 73 characters "=3D" ends exactly at 76, after 74 it would
// reach 77 and moves to the next line.
const QpCase kQpCases[] = {
    {"ShortPlainValueUnchanged", "4", "4"},
    {"ServerFieldNamesAndDigits", "cud0-1_1234~0", "cud0-1_1234~0"},
    {"Empty", "", ""},
    {"EqualsSignEscaped", "a=b", "a=3Db"},
    {"NonAsciiAsUtf8Bytes", QString::fromUtf8("Иван").toUtf8(), "=D0=98=D0=B2=D0=B0=D0=BD"},
    {"InnerBlanksKept", "a b\tc", "a b\tc"},
    {"TrailingBlankEscaped", "ab ", "ab=20"},
    {"TrailingTabEscaped", "ab\t", "ab=09"},
    {"LineBreaksEscaped", "a\r\nb", "a=0D=0Ab"},
    {"ControlAndDelEscaped", QByteArray("\x01\x7f", 2), "=01=7F"},
    {"SeventySixCharactersFitOneLine", QByteArray(76, 'x'), QByteArray(76, 'x')},
    {"LongLineCutWithSoftBreak", QByteArray(80, 'x'), x75 + "=\r\n" + QByteArray(5, 'x')},
    {"EscapeEndingAtColumn76StaysOnTheLine", QByteArray(73, 'x') + "=", QByteArray(73, 'x') + "=3D"},
    {"EscapeNeverSplitAcrossLines", x74 + "=", x74 + "=\r\n=3D"},
    {"BlankBeforeSoftBreakKept", x74 + " yy", x74 + " =\r\nyy"},
    // "--" after a line break followed by the boundary would end the part early.
    {"HyphenStartingTheTextEscaped", "--x-", "=2D-x-"},
    {"HyphenStartingALineAfterASoftBreakEscaped", x75 + "--", x75 + "=\r\n=2D-"},
    {"TwoSoftBreaks", QByteArray(160, 'x'), x75 + "=\r\n" + x75 + "=\r\n" + QByteArray(10, 'x')},
};

// The case names become part of the test names, so they must be unique and without blanks.
INSTANTIATE_TEST_SUITE_P(Cases, QuotedPrintable, testing::ValuesIn(kQpCases),
    [](const testing::TestParamInfo<QpCase> &info) { return std::string(info.param.name); });

TEST(MultipartForm, BoundaryIsEightHyphensAndTheLocalTime)
{
    // Single-digit parts show the zero padding: 03 05 26 for the date, 07 08 09 for the time, 012
    // for the milliseconds.
    const QDateTime at(QDate(2026, 3, 5), QTime(7, 8, 9, 12));
    EXPECT_EQ(multipartBoundary(at), QByteArray("--------030526070809012"));
    const QDateTime evening(QDate(1999, 12, 31), QTime(23, 59, 58, 999));
    EXPECT_EQ(multipartBoundary(evening), QByteArray("--------123199235958999"));
}

} // namespace
} // namespace merko
