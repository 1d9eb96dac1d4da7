#pragma once

namespace merko {

class TForm1;

// Bookmarking the instrument open in the card, and removing a bookmark.
namespace Bookmarks {
void makeMarkBTClick(TForm1 &f);
// Asks, then removes bookmark `delMark`; after its "done" the list empties until the early
// poll brings it again.
void delMarkKVIT(TForm1 &f, int delMark);
} // namespace Bookmarks

} // namespace merko
