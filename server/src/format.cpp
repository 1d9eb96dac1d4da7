/*
 * Converts between text and Money, which counts hundredths of a unit, and words percentages and
 * dates. The parsers check the characters themselves before calling from_chars and report bad
 * input by returning false. The money formatters split off the sign, work on the unsigned
 * magnitude and put the sign back in front.
 */
#include "format.h"

#include "world.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace merko {

std::string trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string lowerAscii(std::string_view s)
{
    std::string r(s);
    for (char &c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool parseInt(std::string_view s, int &out)
{
    if (s.empty())
        return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size())
        return false;
    for (size_t k = i; k < s.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k])))
            return false;
    // from_chars accepts a minus but not a plus, so the plus is stepped over. A number too large
    // for int comes back as an error code and gives false.
    const char *first = s.data() + (s[0] == '+' ? 1 : 0);
    auto [p, ec] = std::from_chars(first, s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseDecimal(std::string_view s, double &out)
{
    // Spaces are removed and commas become points first, so "1 182 000,5" is read as 1182000.5,
    // while "1,182.00" ends up with two points and is refused.
    std::string t;
    for (char c : s) {
        if (c == ' ')
            continue;
        t += (c == ',') ? '.' : c;
    }
    if (t.empty())
        return false;
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    bool digits = false, point = false;
    for (size_t k = i; k < t.size(); ++k) {
        if (std::isdigit(static_cast<unsigned char>(t[k])))
            digits = true;
        else if (t[k] == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digits)
        return false;
    const char *first = t.data() + (t[0] == '+' ? 1 : 0);
    auto [p, ec] = std::from_chars(first, t.data() + t.size(), out);
    return ec == std::errc() && p == t.data() + t.size() && std::isfinite(out);
}

bool parseMoney(std::string_view s, Money &out)
{
    double v = 0;
    // The limit of 1e12 units keeps the product at no more than 1e14 hundredths, well within what
    // llround can return.
    if (!parseDecimal(s, v) || std::fabs(v) > 1e12)
        return false;
    out = static_cast<Money>(std::llround(v * 100.0));
    return true;
}

namespace {

std::string groupDigits(unsigned long long v)
{
    std::string d = std::to_string(v);
    std::string r;
    const size_t n = d.size();
    for (size_t i = 0; i < n; ++i) {
        // A space goes in wherever the digits left are a multiple of three: for 1182000 that is
        // before the second and the fifth digit.
        if (i > 0 && (n - i) % 3 == 0)
            r += ' ';
        r += d[i];
    }
    return r;
}

std::string stamp(const char *fmt)
{
    std::time_t t = std::time(nullptr);
    std::tm tm {};
    localtime_r(&t, &tm);
    // The longest format used here needs 16 characters and the closing zero; a longer one must
    // still fit this buffer.
    char buf[32];
    std::strftime(buf, sizeof buf, fmt, &tm);
    return buf;
}

} // namespace

std::string formatMoney(Money m)
{
    const bool neg = m < 0;
    // Negating after the cast to unsigned is defined even for the most negative value, where
    // negating m itself would overflow.
    const unsigned long long a = neg ? -static_cast<unsigned long long>(m) : m;
    char cents[4];
    std::snprintf(cents, sizeof cents, "%02llu", a % 100);
    return (neg ? "-" : "") + groupDigits(a / 100) + "." + cents;
}

std::string formatMoneyWhole(Money m)
{
    const bool neg = m < 0;
    const unsigned long long a = neg ? -static_cast<unsigned long long>(m) : m;
    // Adding 50 before the division rounds halves away from zero: 118200050 becomes 1182001.
    return (neg ? "-" : "") + groupDigits((a + 50) / 100);
}

std::string moneyText(Money m, int curr) { return formatMoney(m) + " " + currencyAbbr(curr); }
std::string moneyWholeText(Money m, int curr) { return formatMoneyWhole(m) + " " + currencyAbbr(curr); }

std::string moneyPlain(Money m)
{
    const bool neg = m < 0;
    const unsigned long long a = neg ? -static_cast<unsigned long long>(m) : m;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%llu.%02llu", neg ? "-" : "", a / 100, a % 100);
    return buf;
}

std::string percentText(double p)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", p);
    return buf;
}

std::string today() { return stamp("%d.%m.%Y"); }
std::string nowStamp() { return stamp("%d.%m.%Y %H:%M"); }

} // namespace merko
