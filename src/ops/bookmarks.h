#pragma once

namespace merko {

class Form;

// Bookmarking the instrument open in the card, and removing a bookmark.
namespace Bookmarks {
void makeMarkBTClick(Form &f);
// Asks, then removes bookmark `delMark`; after its "done" the list empties until the early
// poll brings it again.
void delMarkKVIT(Form &f, int delMark);
} // namespace Bookmarks

} // namespace merko
