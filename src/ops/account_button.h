#pragma once

#include "ui/money.h"

#include <QString>

namespace merko {

class Form;

// What the deposit, withdrawal and conversion buttons of a money account row hand over.
namespace AccountButton {

// The exact available amount a button carries beside its float tag. False for a button of a row
// that could not be read whole (its currency code or its amount was lost, so it carries no amount
// text): the view greys such buttons, and a press that still arrives does nothing.
bool carriedAmount(const Form &f, const QString &readyText, Cents *available);

// The decimal mark the accounts page writes amounts of `currency` with, so that a question
// asked over it writes them the same way; the point when the page shows no such account.
QChar decimalMark(const Form &f, int currency);

} // namespace AccountButton
} // namespace merko
