#include "grown_world.h"

#include "world.h"

#include <algorithm>
#include <map>
#include <vector>

namespace merko {

namespace {

// The i-th row of a list that repeats `rows` over and over.
template<class T> const T &cycled(const std::vector<T> &rows, int i)
{
    return rows[static_cast<size_t>(i) % rows.size()];
}

template<class T> int smallestId(const std::vector<T> &rows)
{
    int id = rows.front().id;
    for (const T &x : rows)
        id = std::min(id, x.id);
    return id;
}

// Index, among `count` grown instruments that repeat the seed's `seedCount`
// in order, of the copy-th repetition of seed instrument s. When the grown
// list is too short to hold one, any instrument will do.
int copyIndex(int s, int copy, int seedCount, int count)
{
    if (s < 0 || s >= count)
        return copy % count;
    const int copies = (count - s + seedCount - 1) / seedCount; // s, s + seedCount, ... below count
    return s + seedCount * (copy % copies);
}

} // namespace

World grownWorld(const World &seed, int custId, const WorldSize &size)
{
    World w = seed;
    w.instruments.clear();
    w.holdings.clear();
    w.bookmarks.clear();
    w.transactions.clear();
    w.feed.clear();

    const int seedCount = static_cast<int>(seed.instruments.size());
    std::map<int, int> seedIndex; // KVIT id -> place in the seed's rating
    for (int i = 0; i < seedCount; ++i)
        seedIndex[seed.instruments[i].id] = i;
    if (seedCount > 0) {
        const int firstId = smallestId(seed.instruments);
        for (int i = 0; i < size.instruments; ++i) {
            Instrument k = cycled(seed.instruments, i);
            k.id = firstId + i;
            w.instruments.push_back(std::move(k));
        }
    }
    const int count = static_cast<int>(w.instruments.size());
    // The grown KVIT that stands for a seed KVIT in the copy-th repetition of the seed's rows.
    auto kvitFor = [&](int seedKvit, int copy) {
        const auto it = seedIndex.find(seedKvit);
        return w.instruments[copyIndex(it == seedIndex.end() ? -1 : it->second, copy, seedCount, count)].id;
    };

    if (count > 0 && !seed.holdings.empty()) {
        const int firstId = nextHoldingId(w);
        const int seedRows = static_cast<int>(seed.holdings.size());
        for (int i = 0; i < size.holdings; ++i) {
            Holding h = cycled(seed.holdings, i);
            h.id = firstId + i;
            h.custId = custId;
            h.kvitId = kvitFor(h.kvitId, i / seedRows);
            w.holdings.push_back(std::move(h));
        }
    }
    if (count > 0 && !seed.bookmarks.empty()) {
        const int firstId = nextBookmarkId(w);
        const int seedRows = static_cast<int>(seed.bookmarks.size());
        for (int i = 0; i < size.bookmarks; ++i) {
            const Bookmark &b = cycled(seed.bookmarks, i);
            w.bookmarks.push_back({firstId + i, custId, kvitFor(b.kvitId, i / seedRows)});
        }
    }

    std::vector<Transaction> settled, pending;
    for (const Transaction &t : seed.transactions)
        (t.confirm > 0 || t.rejected ? settled : pending).push_back(t);
    if (settled.empty())
        settled = pending;
    if (pending.empty())
        pending = settled;
    if (!settled.empty()) {
        const int firstId = nextTransactionId(w);
        const long long rows = size.transactions;
        const long long waiting = std::clamp(size.pending, 0, size.transactions);
        int settledAt = 0, pendingAt = 0;
        for (int i = 0; i < size.transactions; ++i) {
            // Row i waits for approval when the running share of waiting rows steps up at it.
            const bool waits = (i + 1) * waiting / rows != i * waiting / rows;
            Transaction t = waits ? cycled(pending, pendingAt++) : cycled(settled, settledAt++);
            t.id = firstId + i;
            t.custId = custId;
            w.transactions.push_back(std::move(t));
        }
    }

    if (!seed.feed.empty()) {
        const int firstId = smallestId(seed.feed);
        for (int i = 0; i < size.feed; ++i) {
            FeedMessage m = cycled(seed.feed, i);
            m.id = firstId + i;
            w.feed.push_back(std::move(m));
        }
    }
    return w;
}

} // namespace merko
