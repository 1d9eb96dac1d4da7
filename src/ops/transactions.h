#pragma once

namespace merko {

class TForm1;

// Commands on one transaction: the investor deletes a pending one from the history; an
// administrator approves or rejects one from the approval list. Each asks first; after its
// "done" the list empties until the early poll brings it again.
namespace Transactions {
void delTrans(TForm1 &f, int transId);
void approve(TForm1 &f, int transId);
void reject(TForm1 &f, int transId);
} // namespace Transactions

} // namespace merko
