#pragma once

namespace merko {

class TForm1;

namespace BookmarksList {
// A tap on a bookmark row beside its pictures: the card with the buy block, ready to buy.
void itemClick(TForm1 &f, int row);
} // namespace BookmarksList

} // namespace merko
