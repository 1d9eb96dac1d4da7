/*
 * Converts money between decimal text and whole cents using digit strings and integers, so no
 * binary rounding enters. Parsing collects the digits without their separator, moves the decimal
 * point by adding or cutting digits at the end, and applies the sign last. Formatting splits the
 * count back into whole units and cents.
 */
#include "ui/money.h"

namespace merko {

namespace {

// At most this many digits of cents: amounts below 10^16.
constexpr int maxCentDigits = 18;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

std::optional<Cents> Cents::parse(QStringView text, QChar separator)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';

    // The digits of the number without its separator, and how many stood after it.
    QString digits;
    qsizetype fraction = 0;
    bool separatorSeen = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            digits += text[i];
            if (separatorSeen)
                ++fraction;
        } else if (text[i] == separator && !separatorSeen) {
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (digits.isEmpty())
        return std::nullopt;

    int exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            negativeExponent = text[i++] == u'-';
        if (i == n || !isDigit(text[i]))
            return std::nullopt;
        // The cap keeps a long exponent from overflowing int; reading goes on so that the whole
        // text is still checked.
        for (; i < n && isDigit(text[i]); ++i)
            exponent = qMin(exponent * 10 + (text[i].unicode() - u'0'), 100000);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    // Cents are the digits times 10^(exponent - fraction + 2), cut to a whole number.
    const qsizetype shift = exponent - fraction + 2;
    // "1,5E3" gives digits "15" and shift 3 - 1 + 2 = 4, so 150000 cents; "0.129" has shift -1 and
    // becomes 12 cents.
    if (shift < 0)
        digits.chop(qMin<qsizetype>(-shift, digits.size()));
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    digits.remove(0, first);
    // Zero returns before the size checks, so "0E99" is 0 and not a failure.
    if (digits.isEmpty())
        return Cents(0);
    if (shift > 0) {
        // Checked before padding, so a huge exponent never builds a huge string.
        if (digits.size() + shift > maxCentDigits)
            return std::nullopt;
        digits += QString(shift, u'0');
    }
    if (digits.size() > maxCentDigits)
        return std::nullopt;
    const qint64 count = digits.toLongLong();
    return Cents(negative ? -count : count);
}

QString Cents::toText(const QString &separator) const
{
    const qint64 magnitude = m_count < 0 ? -m_count : m_count;
    QString text = QString::number(magnitude / 100);
    // 5 cents give "0" then "5"; 10 cents give only "1".
    if (const qint64 cents = magnitude % 100; cents != 0) {
        text += separator + QString::number(cents / 10);
        if (cents % 10 != 0)
            text += QString::number(cents % 10);
    }
    return m_count < 0 ? u'-' + text : text;
}

} // namespace merko
