#include "ui/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace merko {

QString generalNumber(double value, const QString &separator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    // The 15 significant digits, rounded, and the decimal exponent of the first.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const char *e = std::strchr(buffer, 'e');
    const int exponent = std::atoi(e + 1);
    QString digits;
    for (const char *p = buffer; p != e; ++p)
        if (*p != '.')
            digits += QLatin1Char(*p);
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString text;
    if (exponent < -5 || exponent >= 15) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += separator + digits.mid(1);
        text += u'E' + QString::number(exponent);
    } else if (exponent >= 0) {
        const int whole = exponent + 1;
        text = digits.left(whole).leftJustified(whole, u'0');
        if (digits.size() > whole)
            text += separator + digits.mid(whole);
    } else {
        text = u'0' + separator + QString(-exponent - 1, u'0') + digits;
    }
    return value < 0 ? u'-' + text : text;
}

namespace {

// White space around a number, as Qt trims it: any Unicode space, the no-break ones included.
bool isBlank(char16_t c) { return QChar::isSpace(c); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// A sign in ASCII, the typographic minus (U+2212) read as "-"; 0 for no sign.
char signOf(char16_t c) { return c == u'+' ? '+' : (c == u'-' || c == u'\u2212') ? '-' : 0; }

// Over UTF-16 code units, or over ASCII bytes (the same characters).
template<typename Char> bool readDecimalIn(const Char *text, qsizetype size, double *value)
{
    const auto unit = [text](qsizetype k) { return char16_t(std::make_unsigned_t<Char>(text[k])); };
    qsizetype from = 0, to = size;
    while (from < to && isBlank(unit(from)))
        ++from;
    while (to > from && isBlank(unit(to - 1)))
        --to;
    if (to <= from)
        return false;
    const auto at = [&unit, to](qsizetype k) { return k < to ? unit(k) : char16_t(0); };
    // The number in ASCII with "." for the separator (an amount fits without an allocation).
    std::string ascii;
    ascii.reserve(std::size_t(to - from));
    qsizetype i = from;
    if (const char sign = signOf(at(i))) {
        ascii += sign;
        ++i;
    }
    int digits = 0;
    bool separator = false;
    for (; i < to; ++i) {
        const char16_t c = at(i);
        if (isDigit(c)) {
            ascii += char(c);
            ++digits;
        } else if ((c == u'.' || c == u',') && !separator) {
            ascii += '.';
            separator = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (at(i) == u'e' || at(i) == u'E') {
        ascii += 'e';
        ++i;
        if (const char sign = signOf(at(i))) {
            ascii += sign;
            ++i;
        }
        int exponentDigits = 0;
        for (; i < to && isDigit(at(i)); ++i, ++exponentDigits)
            ascii += char(at(i));
        if (exponentDigits == 0)
            return false;
    }
    if (i != to)
        return false;
    double v = 0;
    const char *const last = ascii.data() + ascii.size();
    const char *begin = ascii[0] == '+' ? ascii.data() + 1 : ascii.data();
    const auto [end, error] = std::from_chars(begin, last, v);
    if (error != std::errc() || end != last || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

} // namespace

bool readDecimal(QStringView text, double *value)
{
    return readDecimalIn(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), value);
}

bool readDecimal(QByteArrayView utf8, double *value)
{
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) // spaces and a minus beyond ASCII, or no number
            return readDecimal(QString::fromUtf8(utf8), value);
    return readDecimalIn(utf8.data(), utf8.size(), value);
}

} // namespace merko
