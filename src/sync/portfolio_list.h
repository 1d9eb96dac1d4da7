#pragma once

namespace merko {

class TForm1;

namespace PortfolioList {
// After a reply that rebuilt the portfolio: the last row, with the merge button moved into it.
void addUnionHost(TForm1 &f);
} // namespace PortfolioList

} // namespace merko
