#pragma once

namespace merko {

class Form;

namespace PortfolioList {
// After a reply that rebuilt the portfolio: the last row, with the merge button moved into it.
void addUnionHost(Form &f);
} // namespace PortfolioList

} // namespace merko
