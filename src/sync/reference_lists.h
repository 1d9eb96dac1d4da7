#pragma once

namespace merko {

class ComboBox;
class Form;

// The pickers filled from the reference sections of the refresh reply: currencies, countries,
// payment methods, bank accounts, e-wallets and cards. Their element handlers are registered
// from sync/sections.def; what follows here is used by the windows that choose from them.
namespace ReferenceLists {

// After a refresh reply's walk: the statistics-currency picker follows the currencies when
// their number changed, and the customer's statistics currency and citizenship are selected
// where nothing is selected yet.
void afterWalk(Form &f);

// Fills `target` with the saved bank accounts of one currency, in order, selecting the first,
// or, after a new account was sent, the first one that was not known then.
void copyBankAccounts(const Form &f, int currency, ComboBox *target);

// Fills `target` with the saved wallets offered for the way of payment `way`, in order,
// selecting the first: those saved for the same system, and those whose row names none.
void copyPurses(const Form &f, int way, ComboBox *target);

} // namespace ReferenceLists
} // namespace merko
