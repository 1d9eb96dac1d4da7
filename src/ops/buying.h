#pragma once

#include <QString>

namespace merko {

class Form;

// The purchase of the instrument open in the card, from the card's buy block.
namespace Buying {
// Shows the buy block and brings the card to its top line; no request.
void goToBuyBlockClick(Form &f);
// Checks the amount, asks, sends the purchase and, after its "done", shows the portfolio
// and polls early.
void buyButtonClick(Form &f);
// The reason the typed amount cannot be bought, or nothing.
QString refusal(const Form &f);
// The confirmation text.
QString question(const Form &f);
} // namespace Buying

} // namespace merko
