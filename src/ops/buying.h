#pragma once

#include <QString>

namespace merko {

class TForm1;

// The purchase of the instrument open in the card, from the card's buy block.
namespace Buying {
// Shows the buy block and brings the card to its top line; no request.
void goToBuyBlockClick(TForm1 &f);
// Checks the amount, asks, sends the purchase and, after its "done", shows the portfolio
// and polls early.
void buyButtonClick(TForm1 &f);
// The reason the typed amount cannot be bought, or nothing.
QString refusal(const TForm1 &f);
// The confirmation text.
QString question(const TForm1 &f);
} // namespace Buying

} // namespace merko
