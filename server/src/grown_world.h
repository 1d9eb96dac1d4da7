// A bigger world made from a small one, to see how a client copes with long
// lists: every list repeats the seed's own rows under fresh ids, so the rows
// read like the demo's and the replies come from the usual section builders.
#pragma once

#include "model.h"

namespace merko {

// How many rows each grown list holds.
struct WorldSize
{
    int instruments = 0;
    int holdings = 0; // of the chosen customer
    int bookmarks = 0; // of the chosen customer
    int transactions = 0; // of the chosen customer, the pending ones included
    int pending = 0; // of those, the ones waiting for approval
    int feed = 0;
};

// The seed with its rating, its feed and the holdings, bookmarks and
// transactions of customer `custId` replaced by `size` rows each. The other
// customers keep none of those, so an administrator's approval list holds
// exactly the pending transactions. Pending rows repeat the seed's pending
// transactions and the others its settled ones (either kind stands in for
// the other when the seed has none of it); they are spread evenly over the
// history. A holding or bookmark points at a copy of its seed row's KVIT.
// Settings, rates, reference lists, companies, customers with their accounts
// and saved payment details stay as the seed has them.
World grownWorld(const World &seed, int custId, const WorldSize &size);

} // namespace merko
