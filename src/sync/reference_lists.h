#pragma once

namespace merko {

class ComboBox;
class TForm1;

// The pickers filled from the reference sections of the refresh reply: currencies, countries,
// payment methods, bank accounts, e-wallets and cards. Their element handlers are registered
// from sync/sections.def; what follows here is used by the windows that choose from them.
namespace ReferenceLists {

// After a refresh reply's walk: the statistics-currency picker follows the currencies when
// their number changed, and the customer's statistics currency and citizenship are selected
// where nothing is selected yet.
void afterWalk(TForm1 &f);

// Fills `target` with the saved bank accounts of one currency, in order, selecting the first.
void copyBankAccounts(const TForm1 &f, int currency, ComboBox *target);

} // namespace ReferenceLists
} // namespace merko
