// Moves of money behind the money commands: pending transactions and what
// confirming, rejecting or deleting them does to the accounts.
#pragma once

#include "model.h"

#include <string>

namespace merko {

// Records a pending deposit (money expected) or withdrawal (money reserved).
Transaction &addPendingTransfer(World &w, Customer &c, TransKind kind, int curr, Money amount, int payType,
    std::string what, std::string party);

// A pending transfer is settled: deposits become available, reserved
// withdrawals leave the account.
void confirmTransfer(World &w, Transaction &t);
// A pending transfer is undone: the expected deposit is dropped, the
// reserved withdrawal returns to the available money.
void undoTransfer(World &w, const Transaction &t);

Transaction *findTransaction(World &w, int id);

} // namespace merko
