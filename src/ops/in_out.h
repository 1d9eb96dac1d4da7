#pragma once

#include <QString>

namespace merko {

class Form;

// The deposit and withdrawal window: its two openers from a money account row, the fields
// each way of payment shows, the request and the outside payment page opened after it.
namespace InOut {
// The account row's button carries its currency code, available amount, abbreviation and the
// same amount exactly as text; a button of a row that could not be read does nothing.
void inBTClick(Form &f, int currency, float available, const QString &abbreviation, const QString &readyText);
void outBTClick(
    Form &f, int currency, float available, const QString &abbreviation, const QString &readyText);
// Shows the pickers and escrow details of the chosen way and sets the button's caption.
void typeChange(Form &f);
// Checks the input and sends the request; after its "done" the window closes and the
// payment page, if the way has one, opens in the browser.
void goClick(Form &f);
// The focus left the send button: the amount gets its tidy form, or is emptied when it is
// no number.
void goExit(Form &f);
void cancelClick(Form &f);

// The payment type number of the chosen way, 0 when none is chosen.
int paymentType(const Form &f);
// The typed amount as it is sent: blanks removed, P1 replaced by P2.
QString amountText(const Form &f);
} // namespace InOut

} // namespace merko
