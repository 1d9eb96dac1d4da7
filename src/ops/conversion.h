#pragma once

#include "ui/money.h"

#include <QString>

namespace merko {

class Form;

// Converting money from one currency account to another through the input window.
namespace Conversion {

// The conversion button of an account row: its currency code, available amount (single
// precision, as the row keeps it), abbreviation and the same amount exactly as text. A button
// of a row that could not be read does nothing.
void convBTClick(
    Form &f, int currency, float available, const QString &abbreviation, const QString &readyText);

// OK of the window in conversion mode, with the typed amount (as a number and exactly) and the
// chosen target currency (0 for none). The window closes once the reply has been walked.
void run(Form &f, double amount, Cents exact, int target);

// What the amount edit is prefilled with for an available amount: the whole amount, or nothing
// for no money.
QString prefill(Cents available, const QString &separator);

} // namespace Conversion
} // namespace merko
