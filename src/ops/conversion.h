#pragma once

#include <QString>

namespace merko {

class TForm1;

// Converting money from one currency account to another through the input window.
namespace Conversion {

// The conversion button of an account row: its currency code, available amount (single
// precision, as the row keeps it) and abbreviation.
void convBTClick(TForm1 &f, int currency, float available, const QString &abbreviation);

// OK of the window in conversion mode, with the typed amount and the chosen target currency
// (0 for none). The window closes once the reply has been walked.
void run(TForm1 &f, double amount, int target);

// What the amount edit is prefilled with for an available amount: the general number cut
// after two decimals, or nothing for no money.
QString prefill(float available, const QString &separator);

} // namespace Conversion
} // namespace merko
