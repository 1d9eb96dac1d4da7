#pragma once

#include "ui/money.h"

#include <QString>
#include <QStringView>

namespace merko {

// Russian in the texts the client composes itself: a number with its noun, amounts that never
// break across lines, one decimal mark for one screen.
namespace Wording {

inline constexpr QChar noBreak = QChar(0x00A0);

// The noun's form for `n`: `one` for 1, 21, 101 (not 11), `few` for 2–4, 22–24 (not 12–14),
// `many` for the rest ("доля", "доли", "долей").
QStringView nounFor(qint64 n, QStringView one, QStringView few, QStringView many);
// "3 доли", "5 долей", "21 доля".
QString countOf(qint64 n, QStringView one, QStringView few, QStringView many);

// The decimal mark of the amounts in a display text: a comma when its numbers are written
// "1 000,50", a point otherwise (and when the text holds no fraction at all).
QChar decimalMarkOf(const QString &sample);
// "1 182 000.50 RUR": groups of three, two decimals after `mark`, the currency letters after
// it. Boxes and labels draw it through `keepAmountsTogether`.
QString amountText(Cents amount, QChar mark, const QString &currency);
// The blanks inside every amount of `text` (between digit groups, and before RUR, USD, EUR,
// "руб" or "₽") made no-break spaces, so that no amount is drawn across two lines.
QString keepAmountsTogether(const QString &text);

// "USD", "EUR", "RUR" for the service's currency codes 1, 2, 3; empty for any other.
QString currencyLetters(int code);
// The currency letters a display amount ends with ("1 000.00 RUR" → "RUR"); empty when none.
QString currencyOfAmount(const QString &text);

} // namespace Wording
} // namespace merko
