#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace merko {

// A number as the window writes amounts: at most 15 significant digits, no trailing zeros, the
// decimal separator only when there is a fraction, and scientific notation ("1,5E-7") below
// 0.00001 or from 10^15 on. `separator` is the user's decimal separator.
QString generalNumber(double value, const QString &separator);

// A decimal number as the service writes it, read the same whatever the user's locale: an
// optional sign, digits with at most one decimal separator ("." or ","), an optional exponent
// ("e" or "E", an optional sign, digits), white space around it allowed (any Unicode space),
// no group separators.
// False for anything else, and for a value beyond the range of a double. This is what the
// window read through the system locale with both separators accepted, without asking the
// locale anything (Qt asks the system for its separators on every number).
bool readDecimal(QStringView text, double *value);
// The same over UTF-8 (a reply's value as the parser holds it): ASCII, which every number the
// service writes is, is read without a QString.
bool readDecimal(QByteArrayView utf8, double *value);

} // namespace merko
