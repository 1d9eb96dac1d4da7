#include "ui/discreet.h"

#include <QRegularExpression>

namespace merko::Discreet {

QString maskDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.isDigit())
            c = dot;
    return out;
}

QString maskAmounts(const QString &text)
{
    // A run of digits with group blanks (space, no-break, narrow no-break) and one decimal part,
    // then the currency.
    static const QRegularExpression amount(
        QStringLiteral("\\d(?:[\\d \\x{00A0}\\x{202F}]*\\d)?(?:[.,]\\d+)?(?=[ "
                       "\\x{00A0}\\x{202F}]*(?:RUR|USD|EUR|руб|₽))"));
    QString out = text;
    QRegularExpressionMatchIterator it = amount.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
            if (out.at(i).isDigit())
                out[i] = dot;
    }
    return out;
}

} // namespace merko::Discreet
