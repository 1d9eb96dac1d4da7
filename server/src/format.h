// Number parsing and the display wording of amounts, dates and yields.
#pragma once

#include "model.h"

#include <string>
#include <string_view>

namespace merko {

std::string trim(std::string_view s);
std::string lowerAscii(std::string_view s);

// Strict decimal integer: optional sign, digits only, fits in int.
bool parseInt(std::string_view s, int &out);

// Decimal number as investors type it: blanks ignored, point or comma as the
// separator, optional sign. Rejects anything else (no exponent, no "nan").
bool parseDecimal(std::string_view s, double &out);

// An amount of money: parseDecimal, at most two decimals kept (rounded),
// and within a sane range.
bool parseMoney(std::string_view s, Money &out);

// 1182000.5 -> "1 182 000.50" (thousands separated by plain spaces).
std::string formatMoney(Money m);
// Whole units, rounded: 1182000.5 -> "1 182 001".
std::string formatMoneyWhole(Money m);
// "1 182 000.50 RUR"
std::string moneyText(Money m, int curr);
// "1 182 001 RUR"
std::string moneyWholeText(Money m, int curr);
// Plain machine form without separators: "-50000.00".
std::string moneyPlain(Money m);
// 18.36 -> "18.4%"
std::string percentText(double p);

// Current local date "12.12.2025" and date with time "12.12.2025 22:41".
std::string today();
std::string nowStamp();

} // namespace merko
