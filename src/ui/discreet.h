#pragma once

#include <QString>

namespace merko {

// Discreet mode: money amounts drawn with "•" for every digit, so the screen can be shared.
// Only the drawn text changes; rows, totals and searches keep the figures.
namespace Discreet {

inline constexpr QChar dot = QChar(0x2022);

// Every digit of `text` as a dot (a total shown without its currency).
QString maskDigits(const QString &text);
// The digits of every amount in `text`: a number (either style: "1 257 000.50", "1257000,50",
// with or without its sign) followed by a currency (RUR, USD, EUR, "руб", "₽"). Numbers
// that are no amount (dates, transaction numbers, percentages) stay as they are.
QString maskAmounts(const QString &text);

} // namespace Discreet
} // namespace merko
