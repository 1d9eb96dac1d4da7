// The service's decimal numbers read without asking the locale: the same verdict and the same
// value as reading them through the user's locale with both separators accepted (what the window
// did before), for locales that write "." and ",". A table of the forms that matter, then every
// short text over the characters numbers are made of.

#include "app/startup.h"
#include "ui/number_format.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <cstring>

using namespace merko;

namespace {

// The reading through the locale: the locale's own separator takes the place of the other one.
bool throughLocale(QLocale locale, const QString &text, double *value)
{
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    const Separators s = probeSeparators(locale);
    bool ok = false;
    const double v = locale.toDouble(QString(text).replace(s.P1, s.P2), &ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

const QLocale locales[] = {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia),
    QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)};

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

TEST(ReadDecimalTest, FormsTheServiceWritesAndFormsItMustNot)
{
    struct Case
    {
        const char *text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12.5", true, 12.5}, {"12,5", true, 12.5}, {"-0.01", true, -0.01}, {"+5", true, 5},
        {"1182000.50", true, 1182000.5}, {" 7 ", true, 7}, {"\t93.40\n", true, 93.4}, {"1e3", true, 1000},
        {"1,5E-7", true, 1.5e-7}, {"0", true, 0}, {"007", true, 7}, {"", false, 0}, {"   ", false, 0},
        {"1 000.00", false, 0}, {"1,000.00", false, 0}, {"1.000,00", false, 0}, {"1.2.3", false, 0},
        {"--5", false, 0}, {"5-", false, 0}, {"1e", false, 0}, {"e5", false, 0}, {"1e5.5", false, 0},
        {"12.5 RUR", false, 0}, {"0x10", false, 0}, {"inf", false, 0}, {"nan", false, 0}, {"1e400", false, 0},
        {"1e-400", false, 0}, {"\u221212.5", true, -12.5}, // the typographic minus
        {"0000000000000000000000000000000000000000000000000000000000000000000012.5", true, 12.5},
        {"٣", false, 0}, // digits of another script are no amount
        {"１２", false, 0}, {"\u00A012.5", true, 12.5}, // any space around it, a no-break one too
        {"12.5\u2009", true, 12.5}, {"1\u00A0000", false, 0}, // but not inside
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        double value = -1;
        EXPECT_EQ(readDecimal(text, &value), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
        double fromUtf8 = -1;
        EXPECT_EQ(readDecimal(QByteArrayView(c.text), &fromUtf8), c.ok) << "read from UTF-8";
        if (c.ok) {
            EXPECT_TRUE(sameBits(fromUtf8, value)) << "read from UTF-8";
        }
        for (const QLocale &locale : locales) {
            SCOPED_TRACE(locale.name().toStdString());
            double before = -1;
            EXPECT_EQ(throughLocale(locale, text, &before), c.ok) << "the reading through the locale differs";
        }
    }
}

// Every character of the Basic Multilingual Plane before, after and inside a number: which
// are blanks around it, and which make it no number, is what the locale says.
TEST(ReadDecimalTest, AgreesWithTheLocaleOnEveryCharacterAroundANumber)
{
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString ch = QChar(char16_t(c));
        for (const QString &text : {ch + QStringLiteral("12.5"), QStringLiteral("12.5") + ch,
                 QStringLiteral("1") + ch + QStringLiteral("2")}) {
            double mine = 0;
            const bool read = readDecimal(text, &mine);
            for (const QLocale &locale : {locales[0], locales[1]}) {
                double theirs = 0;
                const bool expected = throughLocale(locale, text, &theirs);
                if (read != expected || (read && !sameBits(mine, theirs))) {
                    ADD_FAILURE() << "U+" << std::hex << unsigned(c) << " in \"" << text.toStdString()
                                  << "\" in " << locale.name().toStdString() << ": "
                                  << (read ? "read" : "refused") << ", the locale "
                                  << (expected ? "read" : "refused");
                    return;
                }
            }
        }
    }
}

// Every text of up to five characters over digits, both separators, signs, an exponent and a
// space: the verdict and the value (to the bit) are those of the reading through each locale,
// and those of the reading from UTF-8.
TEST(ReadDecimalTest, AgreesWithTheLocaleOnEveryShortText)
{
    const char16_t alphabet[] = u"109.,-+e ";
    const int letters = int(std::size(alphabet)) - 1;
    int compared = 0;
    QString text;
    for (int length = 1; length <= 5; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i)
            combinations *= letters;
        for (int n = 0; n < combinations; ++n) {
            text.clear();
            for (int k = 0, rest = n; k < length; ++k, rest /= letters)
                text += QChar(alphabet[rest % letters]);
            double mine = 0;
            const bool read = readDecimal(text, &mine);
            double fromUtf8 = 0;
            const QByteArray utf8 = text.toUtf8();
            if (readDecimal(QByteArrayView(utf8), &fromUtf8) != read || (read && !sameBits(fromUtf8, mine))) {
                ADD_FAILURE() << "\"" << text.toStdString() << "\" read from UTF-8 differs";
                return;
            }
            for (const QLocale &locale : locales) {
                double theirs = 0;
                const bool expected = throughLocale(locale, text, &theirs);
                ++compared;
                if (read != expected || (read && !sameBits(mine, theirs))) {
                    ADD_FAILURE() << "\"" << text.toStdString() << "\" in " << locale.name().toStdString()
                                  << ": " << (read ? "read" : "refused") << " " << mine << ", the locale "
                                  << (expected ? "read" : "refused") << " " << theirs;
                    return;
                }
            }
        }
    }
    EXPECT_GT(compared, 100000);
}
