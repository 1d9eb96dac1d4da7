#pragma once

#include "ops/command.h"

#include <QString>

namespace merko {

class Form;

// The commands on the investor's holdings: putting one up for sale (or off sale), cancelling a
// purchase order that has not been filled, and merging the shares of all holdings.
namespace Portfolio {

// The sell picture of a holding row: opens the input window for the amount to sell, carrying
// the holding number (`tag`) and its amount text (`tagString`).
void sellKVITClick(Form &f, int tag, const QString &tagString);

// The sell command, run by the input window's OK in its sell mode once the typed amount has
// been read: `amountText` with the blanks removed and the separators swapped, `amount` its
// value. A positive amount must not exceed the holding's amount; zero or below takes the
// holding off sale and the server decides. After a reply with children the window closes and
// the poll comes early; otherwise the window stays open for another try.
CommandOutcome sellKVIT(Form &f, const QString &amountText, double amount);

// The cancel picture of a pending purchase order: asks, then cancels order `tag`.
void cancelKVITClick(Form &f, int tag);

// The merge button in the portfolio's last row. The button is disabled while its post runs;
// after "done" the portfolio empties, checksum included, until the early poll rebuilds it.
void goUnionBTClick(Form &f);

} // namespace Portfolio
} // namespace merko
