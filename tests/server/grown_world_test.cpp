// The demo data grown to long lists: the refresh of the chosen customer shows
// every grown row, each holding and bookmark on a KVIT of the rating.
#include "data_loader.h"
#include "grown_world.h"
#include "outbox.h"
#include "server_process.h"
#include "service.h"
#include "world.h"

#include <gtest/gtest.h>

#include <set>

namespace merko::test {
namespace {

// Grows the demo data to several sizes and checks that one refresh shows all of it. Each case
// builds a Service in the test's own process, opens a session for the administrator, handles a
// refresh form and counts the rows in the reply. The ids of the rating are collected first,
// because holdings and bookmarks are then checked against them.
TEST(GrownWorldTest, RefreshShowsEveryGrownRow)
{
    World seed = loadWorld(MERKO_SERVER_DEMO_DATA);
    // The administrator is chosen because an ordinary investor gets no admTrans rows, and the
    // pending count could not be checked.
    const Customer *admin = findCustomerByEmail(seed, kAdmin);
    ASSERT_TRUE(admin);
    const int custId = admin->id;
    struct Case
    {
        const char *what;
        WorldSize size;
    };
    // Fields left out keep the defaults of WorldSize. The second case asks for 6 bookmarks on 5
    // instruments, so at least two share a KVIT; the third makes pending equal to transactions.
    const Case cases[] = {
        {"longer than the seed",
            {.instruments = 100,
                .holdings = 50,
                .bookmarks = 9,
                .transactions = 60,
                .pending = 7,
                .feed = 20}},
        {"rating shorter than the seed's",
            {.instruments = 5, .holdings = 30, .bookmarks = 6, .transactions = 10, .pending = 0, .feed = 3}},
        {"every transaction pending",
            {.instruments = 1, .holdings = 1, .bookmarks = 1, .transactions = 12, .pending = 12, .feed = 1}},
        {"only a rating", {.instruments = 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the service that is given it, so it is destroyed after it.
        Outbox outbox;
        Service service(grownWorld(seed, custId, c.size), outbox);
        Form form;
        form.set("comm", "50");
        // Opens the session directly, with no sign-in exchange. No checksums are set, so no
        // section is left out.
        form.set("cookie", service.openSession(custId));
        const auto reply = parseXml(service.handle(form));

        // Sets drop repeated ids, so a size below the expected one means missing rows or a
        // repeated id.
        std::set<std::string> rating, transactions;
        for (const pugi::xml_node &n : reply->all("rating"))
            rating.insert(n.text().get());
        EXPECT_EQ(rating.size(), static_cast<size_t>(c.size.instruments)) << "rating rows or unique ids";
        const auto holdings = reply->all("portfel");
        // Counted as rows, not as unique ids: 30 holdings on 5 instruments must repeat some dr_id.
        EXPECT_EQ(holdings.size(), static_cast<size_t>(c.size.holdings));
        for (const pugi::xml_node &n : holdings)
            EXPECT_TRUE(rating.count(n.attribute("dr_id").value()));
        const auto bookmarks = reply->all("mark");
        EXPECT_EQ(bookmarks.size(), static_cast<size_t>(c.size.bookmarks));
        for (const pugi::xml_node &n : bookmarks)
            EXPECT_TRUE(rating.count(n.text().get()));
        for (const pugi::xml_node &n : reply->all("trans"))
            transactions.insert(n.text().get());
        EXPECT_EQ(transactions.size(), static_cast<size_t>(c.size.transactions))
            << "history rows or unique ids";
        // Must equal pending exactly, so no waiting transaction of the seed may remain in the
        // list; with pending 0 it is empty.
        EXPECT_EQ(reply->all("admTrans").size(), static_cast<size_t>(c.size.pending));
        EXPECT_EQ(reply->all("forum").size(), static_cast<size_t>(c.size.feed));
        EXPECT_EQ(reply->all("acc").size(), 3u);
    }
}

} // namespace
} // namespace merko::test
