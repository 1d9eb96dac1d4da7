#include "refresh_reply.h"

#include "data_loader.h"
#include "form.h"
#include "grown_world.h"
#include "http_front.h"
#include "outbox.h"
#include "service.h"

#include <algorithm>

namespace merko::bench {

namespace {

// The stand-in service's demo data, read once.
const World &demoWorld()
{
    static const World world = loadWorld(MERKO_BENCH_SEED_DATA);
    return world;
}

// The demo's administrator: besides a portfolio, bookmarks, a history and accounts, an
// administrator's reply carries the approval list.
int administratorId(const World &w)
{
    const auto it
        = std::find_if(w.customers.begin(), w.customers.end(), [](const Customer &c) { return c.adm > 0; });
    return it == w.customers.end() ? 0 : it->id;
}

} // namespace

ReplyShape ReplyShape::ofSize(qsizetype bytes)
{
    static const qsizetype standard = refreshReply().size();
    const double k = double(bytes) / double(standard);
    const ReplyShape d;
    auto scaled = [k](int n) { return std::max(1, int(n * k + 0.5)); };
    return {scaled(d.rating), scaled(d.transactions), scaled(d.feed), scaled(d.holdings), scaled(d.bookmarks),
        scaled(d.approvals)};
}

QByteArray refreshReply(const ReplyShape &shape)
{
    const World &seed = demoWorld();
    const int custId = administratorId(seed);
    const WorldSize size {.instruments = shape.rating,
        .holdings = shape.holdings,
        .bookmarks = shape.bookmarks,
        .transactions = shape.transactions,
        .pending = shape.approvals,
        .feed = shape.feed};
    Outbox outbox;
    Service service(grownWorld(seed, custId, size), outbox);
    Form form;
    form.set("comm", "50");
    form.set("cookie", service.openSession(custId));
    // The form carries no checksums, so every section comes.
    const std::string document = replyDocument(service.handle(form), Charset::Utf8);
    return QByteArray(document.data(), qsizetype(document.size()));
}

} // namespace merko::bench
