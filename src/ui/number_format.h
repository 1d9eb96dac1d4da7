#pragma once

#include <QString>

namespace merko {

// A number as the window writes amounts: at most 15 significant digits, no trailing zeros, the
// decimal separator only when there is a fraction, and scientific notation ("1,5E-7") below
// 0.00001 or from 10^15 on. `separator` is the user's decimal separator.
QString generalNumber(double value, const QString &separator);

} // namespace merko
