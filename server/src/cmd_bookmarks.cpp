// Bookmarks of instruments.
#include "commands.h"
#include "format.h"
#include "world.h"

#include <algorithm>

namespace merko {

void addBookmark(Request &r)
{
    World &w = r.service.world();
    int id = 0;
    if (!parseInt(r.form.get("newDr"), id))
        return r.reply.error("Выберите KVIT из рейтинга.");
    if (!findInstrument(w, id))
        return r.reply.error("KVIT №" + std::to_string(id) + " не найден.");
    const int cust = r.customer->id;
    // The same instrument may be bookmarked by other customers; only a repeat by this one is
    // refused.
    if (std::any_of(w.bookmarks.begin(), w.bookmarks.end(),
            [&](const Bookmark &b) { return b.custId == cust && b.kvitId == id; }))
        return r.reply.error("KVIT №" + std::to_string(id) + " уже есть в закладках.");
    w.bookmarks.push_back({nextBookmarkId(w), cust, id});
    r.reply.done("KVIT №" + std::to_string(id) + " добавлен в закладки.");
}

void deleteBookmark(Request &r)
{
    World &w = r.service.world();
    int id = 0;
    const int cust = r.customer->id;
    // The erase happens inside the condition, and only after the number has parsed. Matching the
    // owner too means another customer's bookmark is left alone and gets the same answer as one
    // that does not exist.
    if (!parseInt(r.form.get("delMark"), id)
        || std::erase_if(w.bookmarks, [&](const Bookmark &b) { return b.id == id && b.custId == cust; }) == 0)
        return r.reply.error("Закладка №" + r.form.get("delMark") + " не найдена.");
    r.reply.done("Закладка удалена.");
}

} // namespace merko
