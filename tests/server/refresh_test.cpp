// The refresh: sections by checksum, public sections without a session, and
// the lost-session marker.
#include "server_process.h"

#include <gtest/gtest.h>

#include <set>

namespace merko::test {

namespace {

// Checks which sections a refresh sends, to whom and when. A first refresh yields a checksum for
// each section; sending these back leaves out the sections that still match, and clearing one
// brings that section back. The tests take the checksums from one reply, change the session, the
// data or a single checksum, and compare the names in the next reply as whole sets, so an extra
// section fails as surely as a missing one. These two sets split the names by whether a session is
// needed.
const std::set<std::string> kPublic
    = {"parsCheckSum", "drCheckSum", "currCheckSum", "countryCheckSum", "forCheckSum", "pmtTypeCheckSum"};
// The checksum of the customer record is not in this set; the signed-in test adds it separately.
const std::set<std::string> kPersonal = {"portfelCheckSum", "markCheckSum", "transCheckSum",
    "admTransCheckSum", "accCheckSum", "bankAccCheckSum", "purseCheckSum", "cardCheckSum"};

// Drops the checksum values, which depend on the data, so that replies can be compared by section
// names alone.
std::set<std::string> keys(const std::map<std::string, std::string> &m)
{
    std::set<std::string> r;
    for (const auto &[k, v] : m)
        r.insert(k);
    return r;
}

class RefreshTest : public ::testing::Test
{
protected:
    ServerProcess server;
};

TEST_F(RefreshTest, WithoutCookieOnlyPublicSections)
{
    auto reply = refresh(server, "");
    // Equality also proves that no personal section name slips into a reply without a session.
    EXPECT_EQ(keys(checksumsOf(*reply)), kPublic);
    EXPECT_EQ(reply->all("rating").size(), 34u);
    EXPECT_EQ(reply->all("currPars").size(), 2u);
    EXPECT_EQ(reply->all("pmtType").size(), 14u);
    EXPECT_FALSE(reply->all("forum").empty());
    EXPECT_TRUE(reply->all("portfel").empty());
    EXPECT_TRUE(reply->all("acc").empty());
    // An empty cookie means that nobody is signed in, which is no error. The marker is kept for a
    // cookie that was sent but is unknown.
    EXPECT_EQ(reply->text.find("#mobAppNoAuth"), std::string::npos);
    EXPECT_TRUE(reply->all("error").empty());
}

// The demo rating shows every status tile of every aggregator and every badge at every status.
TEST_F(RefreshTest, RatingCoversEveryTileAndBadge)
{
    auto reply = refresh(server, "");
    // Pairs of kind and status. One row counts for both sets, which is how 34 rating rows can
    // cover 15 tiles and 15 badges.
    std::set<std::pair<int, int>> tiles, badges;
    for (const pugi::xml_node &n : reply->all("rating")) {
        const int status = n.attribute("drStatus").as_int();
        tiles.insert({n.attribute("aggType").as_int(), status});
        badges.insert({n.attribute("drType").as_int(), status});
    }
    for (int status = 1; status <= 5; ++status) {
        for (int agg : {1, 10, 20})
            EXPECT_TRUE(tiles.count({agg, status})) << "aggType " << agg << " status " << status;
        for (int type : {0, 1, 2})
            EXPECT_TRUE(badges.count({type, status})) << "type " << type << " status " << status;
    }
}

TEST_F(RefreshTest, UnknownCookieIsAnsweredWithTheMarker)
{
    auto reply = refresh(server, "00000000deadbeef00000000deadbeef");
    EXPECT_NE(reply->childText("error").find("#mobAppNoAuth"), std::string::npos);
    // The lost session does not cost the client the public data: the sections come together with
    // the error.
    EXPECT_EQ(keys(checksumsOf(*reply)), kPublic);
}

TEST_F(RefreshTest, SignedInGetsEverySectionWithClosingTags)
{
    const std::string cookie = signIn(server, kInvestor);
    auto reply = refresh(server, cookie);
    std::set<std::string> expected = kPublic;
    expected.insert(kPersonal.begin(), kPersonal.end());
    expected.insert("custCheckSum");
    EXPECT_EQ(keys(checksumsOf(*reply)), expected);
    // The client finds sections by their closing tags in the raw text.
    EXPECT_EQ(reply->text.find("/>"), std::string::npos);
    // Searched in the raw text, since a parsed document no longer tells how an element was closed.
    for (const char *tag : {"</rating>", "</portfel>", "</acc>", "</trans>", "</mark>", "</forum>",
             "</allCurr>", "</country>", "</pmtType>", "</bankAcc>", "</purses>", "</cards>"})
        EXPECT_NE(reply->text.find(tag), std::string::npos) << tag;
    EXPECT_EQ(reply->all("portfel").size(), 15u);
    EXPECT_EQ(reply->all("acc").size(), 3u);
    // An ordinary investor sees no approvals.
    EXPECT_TRUE(reply->all("admTrans").empty());
}

TEST_F(RefreshTest, DemoPortfolioShowsEveryHoldingPicture)
{
    // Orders of collecting KVITs, holdings in circulation, delayed, defaulted and redeemed, holdings
    // waiting for income and finished ones: each picture of a holding row has a holding to show it.
    const std::set<std::pair<int, int>> wanted
        = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {3, 5}};
    std::set<std::pair<int, int>> seen;
    const auto reply = refresh(server, signIn(server, kInvestor)); // the nodes live in the reply's document
    for (pugi::xml_node n : reply->all("portfel"))
        seen.insert({n.attribute("kusStatus").as_int(), n.attribute("drStatus").as_int()});
    for (const auto &[state, status] : wanted)
        EXPECT_TRUE(seen.count({state, status})) << "state " << state << " status " << status;
}

TEST_F(RefreshTest, EchoedChecksumsLeaveSectionsOut)
{
    const std::string cookie = signIn(server, kInvestor);
    // Taken from a full reply, so the customer record's checksum is sent back as well; without it
    // the next reply would not be empty.
    const auto sums = checksumsOf(*refresh(server, cookie));
    auto same = refresh(server, cookie, sums);
    EXPECT_TRUE(same->names().empty()) << same->text;
}

// A checksum the client emptied or set to "0" never matches: exactly that
// section comes back whole.
TEST_F(RefreshTest, ClearedChecksumBringsBackThatSectionOnly)
{
    // The administrator is used because an investor's admTrans section has no rows, and each
    // section here must return at least one.
    const std::string cookie = signIn(server, kAdmin);
    const auto sums = checksumsOf(*refresh(server, cookie));
    // Pairs each checksum with the element name of its rows. A new section needs a line here to be
    // tested.
    const std::map<std::string, const char *> items
        = {{"drCheckSum", "rating"}, {"portfelCheckSum", "portfel"}, {"markCheckSum", "mark"},
            {"transCheckSum", "trans"}, {"admTransCheckSum", "admTrans"}, {"forCheckSum", "forum"},
            {"accCheckSum", "acc"}, {"currCheckSum", "allCurr"}, {"countryCheckSum", "country"},
            {"pmtTypeCheckSum", "pmtType"}, {"bankAccCheckSum", "bankAcc"}, {"purseCheckSum", "purses"},
            {"cardCheckSum", "cards"}, {"parsCheckSum", "currPars"}};
    for (const auto &[name, item] : items) {
        for (const char *cleared : {"", "0"}) {
            // A fresh copy each time, so exactly one checksum is cleared in each of the 28
            // refreshes.
            auto sent = sums;
            sent[name] = cleared;
            auto reply = refresh(server, cookie, sent);
            EXPECT_EQ(keys(checksumsOf(*reply)), std::set<std::string> {name}) << name << "=" << cleared;
            // The data has not changed, so the section returns with the checksum it had before.
            EXPECT_EQ(reply->childText(name.c_str()), sums.at(name));
            EXPECT_FALSE(reply->all(item).empty()) << name;
        }
    }
}

TEST_F(RefreshTest, EmptyListStillCarriesItsClosingTag)
{
    // A new customer has no holdings or transactions, which gives the empty lists this test needs.
    registerInvestor(server, "fresh@merko.example");
    const std::string cookie = signIn(server, "fresh@merko.example");
    auto reply = refresh(server, cookie);
    EXPECT_TRUE(reply->all("portfel").empty());
    // The tag must be in the raw text although the parsed reply has no such element, because the
    // client looks for the tag to find the section.
    EXPECT_NE(reply->text.find("</portfel>"), std::string::npos);
    EXPECT_NE(reply->text.find("</trans>"), std::string::npos);
    EXPECT_EQ(reply->childText("portfelVolume"), "0 RUR");
}

TEST_F(RefreshTest, ChangedCustomerRecordSendsCustCheckSum)
{
    const std::string cookie = signIn(server, kInvestor);
    auto record = post(server, {{"mob", "4"}, {"cookie", cookie}, {"comm", "3"}});
    // The record and the refresh must give the same checksum, as the client compares one with the
    // other.
    const std::string custSum = record->root().child("customer").attribute("custCheckSum").value();
    auto sums = checksumsOf(*refresh(server, cookie));
    EXPECT_EQ(sums["custCheckSum"], custSum);
    // Shows that nothing moves by itself, so the change seen later comes from the save.
    EXPECT_TRUE(refresh(server, cookie, sums)->names().empty());

    // Sends the whole profile, not just the changed fields. The refusal cases show that an empty
    // fio or an impossible birthday would be rejected.
    auto saved = post(server,
        {{"mob", "4"}, {"comm", "4"}, {"save", "1"}, {"cookie", cookie}, {"fio", "Иванов Сергей Петрович"},
            {"fioLat", "Ivanov Sergey"}, {"birthday", "14.06.1985"}, {"mailAdr", kInvestor},
            {"custphone", "+7 900 000-00-00"}, {"passport_id", "4510 123456"}, {"passport_issued", "ОВД"},
            {"tin", "770412345678"}, {"snils", "123-456-789 01"}, {"timeoffset", "3"}, {"statCurr", "1"},
            {"citizenship", "643"}, {"invMailStop", "1"}, {"selfEmployed", "0"}});
    ASSERT_FALSE(saved->childText("done").empty()) << saved->text;
    // Uses the checksums from before the save.
    auto after = refresh(server, cookie, sums);
    // The refresh only announces the change; the new record itself has to be fetched with comm 3,
    // as done next.
    EXPECT_EQ(after->names(), std::vector<std::string> {"custCheckSum"});
    EXPECT_NE(after->childText("custCheckSum"), custSum);
    auto reloaded = post(server, {{"mob", "4"}, {"cookie", cookie}, {"comm", "3"}});
    pugi::xml_node c = reloaded->root().child("customer");
    EXPECT_EQ(std::string(c.attribute("custphone").value()), "+7 900 000-00-00");
    EXPECT_EQ(std::string(c.attribute("statCurr").value()), "1");
    EXPECT_EQ(std::string(c.attribute("invMailStop").value()), "1");
    // The announced checksum belongs to the reloaded record, so a client that stores it gets no
    // further notice until the next change.
    EXPECT_EQ(after->childText("custCheckSum"), c.attribute("custCheckSum").value());
}

} // namespace
} // namespace merko::test
