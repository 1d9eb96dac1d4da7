#pragma once

namespace merko {

class Form;

// Commands on one transaction: the investor deletes a pending one from the history; an
// administrator approves or rejects one from the approval list. Each asks first; after its
// "done" the list empties until the early poll brings it again.
namespace Transactions {
void delTrans(Form &f, int transId);
void approve(Form &f, int transId);
void reject(Form &f, int transId);
} // namespace Transactions

} // namespace merko
