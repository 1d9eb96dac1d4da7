/*
 * Builds and inspects the short Russian texts that carry numbers: nouns that agree with a count,
 * and money amounts with grouped digits, a decimal mark and a currency. The functions keep no
 * state beyond their compiled patterns. A screen can take the mark from a sample with
 * decimalMarkOf, pass it to amountText and run the result through keepAmountsTogether before
 * drawing.
 */
#include "ui/wording.h"

#include <QRegularExpression>

namespace merko::Wording {

QStringView nounFor(qint64 n, QStringView one, QStringView few, QStringView many)
{
    // The last two digits are tested first because the teens break the last-digit rule: 112 gives
    // 12 and takes `many`, while 22 falls through to 2 and takes `few`.
    const qint64 m = (n < 0 ? -n : n) % 100;
    if (m >= 11 && m <= 14)
        return many;
    switch (m % 10) {
    case 1:
        return one;
    case 2:
    case 3:
    case 4:
        return few;
    default:
        return many;
    }
}

QString countOf(qint64 n, QStringView one, QStringView few, QStringView many)
{
    QString text = QString::number(n) + u' ';
    text.append(nounFor(n, one, few, many));
    return text;
}

QChar decimalMarkOf(const QString &sample)
{
    // At most two digits may follow the comma, so "1,000" does not count as a fraction. A single
    // point between digits outweighs any comma.
    static const QRegularExpression comma(QStringLiteral("\\d,\\d{1,2}(?!\\d)"));
    static const QRegularExpression point(QStringLiteral("\\d\\.\\d"));
    return sample.contains(comma) && !sample.contains(point) ? u',' : u'.';
}

QString amountText(Cents amount, QChar mark, const QString &currency)
{
    const qint64 count = amount.count();
    const qint64 magnitude = count < 0 ? -count : count;
    const QString whole = QString::number(magnitude / 100);
    QString text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A blank goes in wherever a multiple of three digits remains: "1182000" has 7, so before
        // positions 1 and 4.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += u' ';
        text += whole.at(i);
    }
    const qint64 cents = magnitude % 100;
    // Tens and units are written separately so that 5 cents read "05".
    text += mark + QString::number(cents / 10) + QString::number(cents % 10);
    // The sign comes from the full count, since -50 cents have a whole part of 0 that would lose
    // it.
    if (count < 0)
        text.prepend(u'-');
    if (!currency.isEmpty())
        text += u' ' + currency;
    return text;
}

QString keepAmountsTogether(const QString &text)
{
    // A digit, then blanks, then a digit or a currency: the blanks belong to the amount.
    static const QRegularExpression inside(QStringLiteral("(?<=\\d) +(?=\\d|RUR|USD|EUR|руб|₽)"));
    if (!text.contains(u' '))
        return text;
    QString out = text;
    QRegularExpressionMatchIterator it = inside.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Blanks are replaced one for one, so positions matched in `text` stay valid in `out`.
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
            out[i] = noBreak;
    }
    return out;
}

QString currencyLetters(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("USD");
    case 2:
        return QStringLiteral("EUR");
    case 3:
        return QStringLiteral("RUR");
    default:
        return {};
    }
}

QString currencyOfAmount(const QString &text)
{
    const QString tail = text.trimmed().right(3);
    return tail == u"RUR" || tail == u"USD" || tail == u"EUR" ? tail : QString();
}

} // namespace merko::Wording
