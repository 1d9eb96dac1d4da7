#pragma once

namespace merko {

class Form;

// Registering a new bank account of the investor from the deposit and withdrawal window, in
// that window's currency: Russian details for roubles, international ones otherwise.
namespace BankAccounts {
// Shows the details group of the window's currency and slides to the page.
void openClick(Form &f);
// Checks the details and sends the account; after its "done" the account list is asked for
// whole at once and the page slides back.
void addClick(Form &f);
void cancelClick(Form &f);
} // namespace BankAccounts

} // namespace merko
