/*
 * Keeps each customer's three balances in step with the transfers recorded for them. A pending
 * transfer is added first, then either confirmed or undone, once, since a second call would move
 * the money again.
 */
#include "money_ops.h"

#include "format.h"
#include "world.h"

namespace merko {

// A withdrawal of 5000 from 20000 ready leaves 15000 ready and 5000 blocked. The returned
// reference points into w.transactions and is good only until that list grows or shrinks.
Transaction &addPendingTransfer(World &w, Customer &c, TransKind kind, int curr, Money amount, int payType,
    std::string what, std::string party)
{
    Transaction t;
    t.id = nextTransactionId(w);
    t.custId = c.id;
    t.curr = curr;
    t.kind = kind;
    t.confirm = 0;
    t.payType = payType;
    t.what = std::move(what);
    t.party = std::move(party);
    t.date = nowStamp();
    Account &acc = c.accounts[curr];
    if (kind == TransKind::Deposit) {
        t.sum = amount;
        acc.waiting += amount;
    } else {
        t.sum = -amount;
        acc.ready -= amount;
        acc.blocked += amount;
    }
    w.transactions.push_back(t);
    return w.transactions.back();
}

void confirmTransfer(World &w, Transaction &t)
{
    t.confirm = 1;
    Customer *c = findCustomer(w, t.custId);
    if (!c || !validCurrency(t.curr))
        return;
    Account &acc = c->accounts[t.curr];
    if (t.kind == TransKind::Deposit) {
        acc.waiting -= t.sum;
        acc.ready += t.sum;
    } else if (t.kind == TransKind::Withdrawal) {
        acc.blocked += t.sum; // sum is negative: the reserve leaves
    }
}

// Restores balances only; the record itself stays as it is. For a withdrawal t.sum is negative, so
// subtracting it raises ready.
void undoTransfer(World &w, const Transaction &t)
{
    Customer *c = findCustomer(w, t.custId);
    if (!c || !validCurrency(t.curr))
        return;
    Account &acc = c->accounts[t.curr];
    if (t.kind == TransKind::Deposit) {
        acc.waiting -= t.sum;
    } else if (t.kind == TransKind::Withdrawal) {
        acc.blocked += t.sum;
        acc.ready -= t.sum;
    }
}

Transaction *findTransaction(World &w, int id)
{
    for (Transaction &t : w.transactions)
        if (t.id == id)
            return &t;
    return nullptr;
}

} // namespace merko
