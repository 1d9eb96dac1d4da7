#include "ui/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

bool readDecimal(QStringView text, double *value)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text[from].unicode()))
        ++from;
    while (to > from && isBlank(text[to - 1].unicode()))
        --to;
    // The number in ASCII with "." for the separator; longer texts are no amount.
    char ascii[64];
    if (to - from <= 0 || to - from >= qsizetype(sizeof ascii))
        return false;
    std::size_t n = 0;
    qsizetype i = from;
    auto at = [&](qsizetype k) { return k < to ? text[k].unicode() : char16_t(0); };
    if (at(i) == u'+' || at(i) == u'-')
        ascii[n++] = char(text[i++].unicode());
    int digits = 0;
    bool separator = false;
    for (; i < to; ++i) {
        const char16_t c = text[i].unicode();
        if (isDigit(c)) {
            ascii[n++] = char(c);
            ++digits;
        } else if ((c == u'.' || c == u',') && !separator) {
            ascii[n++] = '.';
            separator = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (at(i) == u'e' || at(i) == u'E') {
        ascii[n++] = 'e';
        ++i;
        if (at(i) == u'+' || at(i) == u'-')
            ascii[n++] = char(text[i++].unicode());
        int exponentDigits = 0;
        for (; i < to && isDigit(text[i].unicode()); ++i, ++exponentDigits)
            ascii[n++] = char(text[i].unicode());
        if (exponentDigits == 0)
            return false;
    }
    if (i != to)
        return false;
    double v = 0;
    const char *begin = ascii[0] == '+' ? ascii + 1 : ascii;
    const auto [end, error] = std::from_chars(begin, ascii + n, v);
    if (error != std::errc() || end != ascii + n || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

} // namespace merko
