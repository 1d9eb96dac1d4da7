#pragma once

namespace merko {

class Form;

namespace BookmarksList {
// A tap on a bookmark row beside its pictures: the card with the buy block, ready to buy.
void itemClick(Form &f, int row);
} // namespace BookmarksList

} // namespace merko
