// Commands and what the next refresh shows of them.
#include "server_process.h"

#include <gtest/gtest.h>

#include <httplib.h>

namespace merko::test {

namespace {

// Drives a running server with form posts and checks commands by two things: the reply, which
// carries a done or an error element, and the sections the next refresh sends back. SetUp signs
// the investor in and keeps the checksums of a full refresh; a test posts through command() or
// done(), and changes() echoes those checksums so that unchanged sections stay out. Tests with a
// second step replace the baseline in between. Administrator, upload and profile tests open
// further sessions and post with their own cookie. Expected amounts count from the demo balances,
// 1 182 000.50 RUR and 2 500.00 USD available.
class CommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cookie = signIn(server, kInvestor);
        // Needs the cookie from the line above: without a session the refresh has no personal
        // sections, their checksums would be missing here, and changes() would then report them
        // all as changed.
        baseline = checksumsOf(*refresh(server, cookie));
    }

    // Takes the fields by value, so the cookie goes into a copy and the caller's list stays as
    // written; the refusal loop prints that list when a case fails.
    std::unique_ptr<Xml> command(Fields fields)
    {
        // Puts the cookie third, after mob and comm. The min covers the refusal case that sends
        // mob alone: with one field the insert lands at the end, where begin() + 2 would lie
        // beyond it.
        fields.insert(fields.begin() + std::min<size_t>(2, fields.size()), {"cookie", cookie});
        return post(server, fields);
    }
    // For commands that must succeed. An error element fails the test with the whole reply
    // printed, but the test goes on, since the fatal ASSERT macros cannot be used in a function
    // that returns a value.
    std::string done(const Fields &fields)
    {
        auto reply = command(fields);
        EXPECT_TRUE(reply->all("error").empty()) << reply->text;
        return reply->childText("done");
    }
    // What changed since the baseline checksums.
    std::unique_ptr<Xml> changes() { return refresh(server, cookie, baseline); }

    // Returns the first match, or a null node that tests as false and reads as empty strings. The
    // node only points into the document of x, so x must outlive it.
    static pugi::xml_node byText(const Xml &x, const char *name, const std::string &text)
    {
        for (pugi::xml_node n : x.all(name))
            if (text == n.text().get())
                return n;
        return {};
    }
    // Same lifetime rule as byText. A node without the attribute reads as "", so searching for an
    // empty value would match it too.
    static pugi::xml_node byAttr(const Xml &x, const char *name, const char *attr, const std::string &value)
    {
        for (pugi::xml_node n : x.all(name))
            if (value == n.attribute(attr).value())
                return n;
        return {};
    }
    // The available amount, its decimal comma written as a point for comparison.
    static std::string ready(const Xml &x, int curr)
    {
        // A missing account gives an empty string here, which then fails the comma check instead
        // of crashing.
        std::string s = byAttr(x, "acc", "accCurr", std::to_string(curr)).attribute("accReady").value();
        const auto comma = s.find(',');
        EXPECT_NE(comma, std::string::npos) << s;
        // EXPECT_NE does not stop the function, so the write needs its own guard against npos as
        // an index.
        if (comma != std::string::npos)
            s[comma] = '.';
        return s;
    }

    // GoogleTest builds a new fixture object for each test, so each one has its own ServerProcess.
    // The expected sums rely on that: several tests start from the same demo balance.
    ServerProcess server;
    std::string cookie;
    // Section checksums by name, as of the last point a test wants to compare with.
    std::map<std::string, std::string> baseline;
};

TEST_F(CommandTest, BuyingACollectingKvitPlacesAnOrder)
{
    // The sum is typed with a group space and a single decimal; the server must read it as
    // 1000.50, which is how the order is looked up below.
    EXPECT_NE(done({{"mob", "4"}, {"comm", "10"}, {"order", "2"}, {"dr_id", "52"}, {"kusSum", "1 000.5"}})
                  .find("Заявка"),
        std::string::npos);
    // Keep the reply in a variable: the order node found further down points into it.
    auto x = changes();
    const auto changed = checksumsOf(*x);
    EXPECT_TRUE(changed.count("portfelCheckSum"));
    EXPECT_TRUE(changed.count("accCheckSum"));
    EXPECT_TRUE(changed.count("drCheckSum")); // the collected amount moved
    EXPECT_FALSE(changed.count("forCheckSum"));
    EXPECT_FALSE(changed.count("transCheckSum")); // an order is no transaction yet
    // A changed section comes back whole, not as a difference: the 15 demo holdings plus the new
    // order.
    EXPECT_EQ(x->all("portfel").size(), 16u);
    pugi::xml_node order = byAttr(*x, "portfel", "kusSum", "1000.50");
    // Fatal, because the attribute checks that follow mean nothing without the row.
    ASSERT_TRUE(order);
    EXPECT_EQ(std::string(order.attribute("dr_id").value()), "52");
    EXPECT_EQ(std::string(order.attribute("kusStatus").value()), "1");
    // 1 182 000.50 less the ordered 1 000.50. The same amount moves to the reserve, which grows
    // from 75 000.00 to 76 000.50.
    EXPECT_EQ(ready(*x, 3), "1 181 000.00");
    EXPECT_EQ(
        std::string(byAttr(*x, "acc", "accCurr", "3").attribute("str5").value()), "Резерв: 76 000.50 RUR");
}

// Contrast with the order above: here the money is spent at once, so a transaction appears already
// confirmed and nothing waits in the reserve.
TEST_F(CommandTest, BuyingAKvitInCirculationIsAConfirmedPurchase)
{
    done({{"mob", "4"}, {"comm", "10"}, {"order", "2"}, {"dr_id", "75"}, {"kusSum", "200"}});
    auto x = changes();
    // 2 500.00 less 200.00 on the account of currency 1.
    EXPECT_EQ(ready(*x, 1), "2 300.00");
    // Fatal, since front() on an empty list is undefined.
    ASSERT_FALSE(x->all("trans").empty());
    pugi::xml_node t = x->all("trans").front(); // newest first
    // Money leaving the account is shown with a minus sign.
    EXPECT_EQ(std::string(t.attribute("sum").value()), "-200.00");
    EXPECT_EQ(std::string(t.attribute("confirm").value()), "1");
    EXPECT_NE(std::string(t.attribute("str2").value()).find("KVIT №75"), std::string::npos);
}

TEST_F(CommandTest, SellingAndTakingOffSale)
{
    // Puts part of holding 303 on sale; the amount must not exceed the holding, as the refusal
    // cases show.
    done({{"mob", "4"}, {"comm", "10"}, {"order", "3"}, {"kus_id", "303"}, {"sellKusSum", "5000.50"}});
    auto onSale = changes();
    EXPECT_EQ(std::string(byText(*onSale, "portfel", "303").attribute("str5").value()),
        "Выставлено на продажу: 5 000.50 RUR");
    // Taking the holding off sale can bring the section back to an earlier content. Measured
    // against the first baseline it might then match and be left out, and the row could not be
    // found.
    baseline = checksumsOf(*onSale);
    // The same command with a sum of zero withdraws the offer, whereas a negative sum is refused.
    done({{"mob", "4"}, {"comm", "10"}, {"order", "3"}, {"kus_id", "303"}, {"sellKusSum", "0"}});
    EXPECT_EQ(std::string(byText(*changes(), "portfel", "303").attribute("str5").value()),
        "Не выставлен на продажу");
}

TEST_F(CommandTest, CancellingAnOrderReturnsTheMoney)
{
    // The command that deletes a pending deposit, here given kus_id instead of del.
    done({{"mob", "4"}, {"comm", "18"}, {"order", "6"}, {"kus_id", "301"}});
    auto x = changes();
    // Order 302 must survive: only the named order is cancelled.
    EXPECT_TRUE(byText(*x, "portfel", "302"));
    EXPECT_FALSE(byText(*x, "portfel", "301"));
    // The 50 000.00 held for order 301 returns: 1 182 000.50 becomes 1 232 000.50, and the reserve
    // falls from 75 000.00 to 25 000.00.
    EXPECT_EQ(ready(*x, 3), "1 232 000.50");
    EXPECT_EQ(
        std::string(byAttr(*x, "acc", "accCurr", "3").attribute("str5").value()), "Резерв: 25 000.00 RUR");
}

TEST_F(CommandTest, MergingJoinsHoldingsOfOneKvit)
{
    // Merging is sent with mob 5, unlike the other commands of this fixture. It names no holding;
    // the server finds the ones to join.
    EXPECT_FALSE(done({{"mob", "5"}, {"comm", "10"}, {"order", "4"}}).empty());
    auto x = changes();
    // Holding 303 keeps its id and carries the joined sum, while the ids 309 and 310 disappear.
    // Anything that remembered those two must not expect them after a merge.
    EXPECT_EQ(std::string(byText(*x, "portfel", "303").attribute("kusSum").value()), "125000.00");
    EXPECT_FALSE(byText(*x, "portfel", "309"));
    EXPECT_FALSE(byText(*x, "portfel", "310"));
    // Nothing left to merge.
    EXPECT_FALSE(command({{"mob", "5"}, {"comm", "10"}, {"order", "4"}})->childText("error").empty());
}

TEST_F(CommandTest, ConvertingUsesThePublishedRates)
{
    // Here curr is the currency given and curr2 the one received; sum is counted in curr.
    done({{"mob", "4"}, {"comm", "18"}, {"order", "4"}, {"curr", "1"}, {"curr2", "3"}, {"sum", "100"}});
    auto x = changes();
    EXPECT_EQ(ready(*x, 1), "2 400.00");
    // 100 USD at the bid make 9 120.00 RUR, so 1 182 000.50 becomes 1 191 120.50.
    EXPECT_EQ(ready(*x, 3), "1 191 120.50"); // bid 91.20
    baseline = checksumsOf(*x);
    // The way back, with a decimal comma in the sum: both separators have to be understood.
    done({{"mob", "4"}, {"comm", "18"}, {"order", "4"}, {"curr", "3"}, {"curr2", "1"}, {"sum", "934,00"}});
    x = changes();
    // 934.00 / 93.40 = 10.00 USD on top of 2 400.00. At the bid it would be about 10.24, so this
    // line tells the two rates apart.
    EXPECT_EQ(ready(*x, 1), "2 410.00"); // ask 93.40
    // 1 191 120.50 less the 934.00 paid.
    EXPECT_EQ(ready(*x, 3), "1 190 186.50");
}

TEST_F(CommandTest, DepositIsPendingUntilDeleted)
{
    // Type 1 needs a chosen bank account; the same deposit without bankAccTrans is among the
    // refusals.
    const std::string text = done({{"mob", "4"}, {"comm", "18"}, {"type", "1"}, {"sum", "2500"},
        {"curr", "3"}, {"order", "2"}, {"bankAccTrans", "901"}});
    EXPECT_FALSE(text.empty());
    auto x = changes();
    ASSERT_FALSE(x->all("trans").empty());
    // This node is read again after the deletion for its id, so x must not be reassigned before
    // the end of the test; the second refresh goes into its own variable.
    pugi::xml_node t = x->all("trans").front();
    // 0 is pending, 1 confirmed; a rejected transaction shows 2.
    EXPECT_EQ(std::string(t.attribute("confirm").value()), "0");
    EXPECT_EQ(std::string(t.attribute("sum").value()), "2500.00");
    // The demo deposit of 50 000.00 was already expected; the new 2 500.00 is added to it.
    EXPECT_EQ(
        std::string(byAttr(*x, "acc", "accCurr", "3").attribute("str4").value()), "Ожидается: 52 500.00 RUR");
    // Deleting the deposit takes the expected amount back to its starting value. Against the old
    // baseline the account section could match and be left out, and the check on it would find no
    // account.
    baseline = checksumsOf(*x);

    done({{"mob", "4"}, {"comm", "18"}, {"order", "6"}, {"del", t.text().get()}});
    auto after = changes();
    EXPECT_FALSE(byText(*after, "trans", t.text().get()));
    EXPECT_EQ(std::string(byAttr(*after, "acc", "accCurr", "3").attribute("str4").value()),
        "Ожидается: 50 000.00 RUR");
}

TEST_F(CommandTest, WithdrawalReservesMoneyAndCardIsRemembered)
{
    // The card number is typed in full with spaces.
    done({{"mob", "4"}, {"comm", "18"}, {"type", "22"}, {"sum", "1000"}, {"curr", "3"}, {"order", "3"},
        {"cardNum", "2200 1234 5678 9012"}});
    auto x = changes();
    // The 1 000.00 leaves the available amount while the withdrawal is still waiting: 1 182 000.50
    // becomes 1 181 000.50, and the reserve goes from 75 000.00 to 76 000.00.
    EXPECT_EQ(ready(*x, 3), "1 181 000.50");
    EXPECT_EQ(
        std::string(byAttr(*x, "acc", "accCurr", "3").attribute("str5").value()), "Резерв: 76 000.00 RUR");
    // The list shows the first and last four digits and masks the eight between them.
    EXPECT_TRUE(byText(*x, "cards", "2200 **** **** 9012"));
}

// A wallet typed for a deposit is remembered with the way it went by; the saved ones say theirs.
TEST_F(CommandTest, WalletIsRememberedWithItsWayOfPayment)
{
    done({{"mob", "4"}, {"comm", "18"}, {"type", "6"}, {"sum", "1000"}, {"curr", "3"}, {"order", "2"},
        {"purseNum", "+79161234567"}});
    auto x = changes();
    // The wallet takes over the type sent with the deposit, here 6.
    EXPECT_EQ(std::string(byText(*x, "purses", "+79161234567").attribute("purseType").value()), "6");
    EXPECT_EQ(std::string(byText(*x, "purses", "Z123456789012").attribute("purseType").value()), "4");
    EXPECT_EQ(std::string(byText(*x, "purses", "410011234567890").attribute("purseType").value()), "5");
}

TEST_F(CommandTest, AdministratorApprovesAPendingDeposit)
{
    // 5008 is the investor's pending deposit of 50 000 RUR.
    EXPECT_FALSE(
        command({{"mob", "4"}, {"comm", "19"}, {"order", "2"}, {"id", "5008"}})->childText("error").empty());

    // A second session beside the investor's: the fixture's cookie stays in use for changes() at
    // the end.
    const std::string admin = signIn(server, kAdmin);
    // Kept for two purposes: its rows show what waits for approval, and its checksums are the
    // administrator's own baseline below.
    auto list = refresh(server, admin);
    ASSERT_TRUE(byText(*list, "admTrans", "5008"));
    EXPECT_TRUE(byText(*list, "admTrans", "5021")); // the administrator's own pending deposit
    // Posted directly, because command() would add the investor's cookie, and that one has just
    // been refused.
    auto ok = post(server, {{"mob", "4"}, {"comm", "19"}, {"cookie", admin}, {"order", "2"}, {"id", "5008"}});
    EXPECT_FALSE(ok->childText("done").empty()) << ok->text;
    // Repeating the approval must fail, otherwise the deposit would be credited twice.
    auto again
        = post(server, {{"mob", "4"}, {"comm", "19"}, {"cookie", admin}, {"order", "2"}, {"id", "5008"}});
    EXPECT_FALSE(again->childText("error").empty());
    auto adminView = refresh(server, admin, checksumsOf(*list));
    EXPECT_TRUE(checksumsOf(*adminView).count("admTransCheckSum"));
    // An approved deposit leaves the list of those waiting.
    EXPECT_FALSE(byText(*adminView, "admTrans", "5008"));

    // The investor's baseline dates from before the approval, so this shows what the
    // administrator's action did to somebody else's view.
    auto x = changes();
    // 1 182 000.50 plus the approved 50 000.00, credited once although the command was sent twice.
    EXPECT_EQ(ready(*x, 3), "1 232 000.50");
    EXPECT_EQ(std::string(byText(*x, "trans", "5008").attribute("confirm").value()), "1");
}

TEST_F(CommandTest, AdministratorRejectsAPendingWithdrawal)
{
    const std::string admin = signIn(server, kAdmin);
    // With comm 19, order 1 rejects and order 2 approves; id names the transaction.
    auto ok = post(server, {{"mob", "4"}, {"comm", "19"}, {"cookie", admin}, {"order", "1"}, {"id", "5009"}});
    EXPECT_FALSE(ok->childText("done").empty()) << ok->text;
    auto x = changes();
    // 2 500.00 available plus the 300.00 that had been held back.
    EXPECT_EQ(ready(*x, 1), "2 800.00"); // the reserved 300 USD came back
    EXPECT_NE(std::string(byText(*x, "trans", "5009").attribute("str2").value()).find("отклонена"),
        std::string::npos);
    // Processed, so no button is offered for it, yet not reported as approved.
    EXPECT_EQ(std::string(byText(*x, "trans", "5009").attribute("confirm").value()), "2");
}

TEST_F(CommandTest, BookmarksAndBankAccountsShowInTheirSections)
{
    done({{"mob", "4"}, {"comm", "17"}, {"order", "1"}, {"newDr", "80"}});
    auto x = changes();
    // The text of a mark is the KVIT it points to, while mark_id is the bookmark's own key.
    // Deleting takes the latter, so the row must be read first.
    pugi::xml_node mark = byText(*x, "mark", "80");
    ASSERT_TRUE(mark);
    // Without this step the bookmark list could be equal to the one at the start and be missing
    // from the reply, and the check for absence would hold whatever was sent.
    baseline = checksumsOf(*x);
    done({{"mob", "4"}, {"comm", "17"}, {"order", "2"}, {"delMark", mark.attribute("mark_id").value()}});
    EXPECT_FALSE(byText(*changes(), "mark", "80"));

    // An account with a bank_bik leaves swift and acc_iban empty; these fields are sent, not
    // omitted.
    done({{"mob", "4"}, {"comm", "18"}, {"order", "15"}, {"bank_name", "АО «Альфа-Банк»"},
        {"ru_bank_bik", "044525593"}, {"acc_num_inside", "40817810000000000001"}, {"swift", ""},
        {"acc_iban", ""}, {"acc_currency", "3"}, {"beneficiaryName", "Иванов Сергей Петрович"}});
    auto after = changes(); // the nodes below live in this document
    // The account has no id known to the test in advance, so it is found by the number just
    // entered.
    pugi::xml_node acc = byAttr(*after, "bankAcc", "acc_num_inside", "40817810000000000001");
    ASSERT_TRUE(acc);
    EXPECT_EQ(std::string(acc.text().get()), "АО «Альфа-Банк»");
}

TEST_F(CommandTest, RefusalsAnswerErrorAndChangeNothing)
{
    // Most cases differ from an accepted command in one point. Some sit just past a limit: 2500.01
    // against 2 500.00 USD, or a bank_bik of eight digits where the accepted one has nine. Others
    // name rows that exist but belong to someone else or are in the wrong state, such as 5001,
    // already confirmed. The last ones have unknown, missing or malformed commands. A new case
    // must be refused in the demo state, since all of them share one server and one final check.
    const std::vector<Fields> cases = {
        {{"mob", "4"}, {"comm", "10"}, {"order", "2"}, {"dr_id", "52"},
            {"kusSum", "99999999"}}, // more than the balance
        {{"mob", "4"}, {"comm", "10"}, {"order", "2"}, {"dr_id", "53"}, {"kusSum", "1000"}}, // redeemed KVIT
        {{"mob", "4"}, {"comm", "10"}, {"order", "2"}, {"dr_id", "52"}, {"kusSum", "abc"}},
        {{"mob", "4"}, {"comm", "10"}, {"order", "2"}, {"dr_id", "999"}, {"kusSum", "1000"}},
        {{"mob", "4"}, {"comm", "10"}, {"order", "2"}, {"dr_id", "52"}, {"kusSum", "-5"}},
        {{"mob", "4"}, {"comm", "10"}, {"order", "3"}, {"kus_id", "303"},
            {"sellKusSum", "100001"}}, // above the holding
        {{"mob", "4"}, {"comm", "10"}, {"order", "3"}, {"kus_id", "303"}, {"sellKusSum", "-1"}},
        {{"mob", "4"}, {"comm", "10"}, {"order", "3"}, {"kus_id", "301"}, {"sellKusSum", "100"}}, // an order
        {{"mob", "4"}, {"comm", "10"}, {"order", "3"}, {"kus_id", "321"}, {"sellKusSum", "100"}}, // not ours
        {{"mob", "4"}, {"comm", "18"}, {"order", "6"}, {"kus_id", "303"}}, // not an order
        {{"mob", "4"}, {"comm", "18"}, {"order", "4"}, {"curr", "3"}, {"curr2", "3"}, {"sum", "10"}},
        {{"mob", "4"}, {"comm", "18"}, {"order", "4"}, {"curr", "1"}, {"curr2", "3"}, {"sum", "2500.01"}},
        {{"mob", "4"}, {"comm", "18"}, {"order", "4"}, {"curr", "1"}, {"curr2", "0"}, {"sum", "10"}},
        {{"mob", "4"}, {"comm", "18"}, {"type", "20"}, {"sum", "100"}, {"curr", "3"},
            {"order", "2"}}, // a withdrawal type
        {{"mob", "4"}, {"comm", "18"}, {"type", "7"}, {"sum", "100"}, {"curr", "3"},
            {"order", "2"}}, // not allowed to investors
        {{"mob", "4"}, {"comm", "18"}, {"type", "1"}, {"sum", "100"}, {"curr", "3"},
            {"order", "2"}}, // no bank account chosen
        {{"mob", "4"}, {"comm", "18"}, {"type", "1"}, {"sum", "100"}, {"curr", "1"}, {"order", "2"},
            {"bankAccTrans", "901"}},
        {{"mob", "4"}, {"comm", "18"}, {"type", "23"}, {"sum", "100"}, {"curr", "3"},
            {"order", "3"}}, // no wallet
        {{"mob", "4"}, {"comm", "18"}, {"type", "20"}, {"sum", "2000000"}, {"curr", "3"}, {"order", "3"},
            {"bankAccTrans", "901"}},
        {{"mob", "4"}, {"comm", "18"}, {"order", "6"}, {"del", "5001"}}, // confirmed
        {{"mob", "4"}, {"comm", "18"}, {"order", "6"}, {"del", "5021"}}, // somebody else's
        {{"mob", "4"}, {"comm", "19"}, {"order", "1"}, {"id", "5008"}}, // not an administrator
        {{"mob", "4"}, {"comm", "18"}, {"order", "15"}, {"bank_name", "Банк"}, {"ru_bank_bik", "04452522"},
            {"acc_num_inside", "40817810000000000001"}, {"acc_currency", "3"}},
        {{"mob", "4"}, {"comm", "18"}, {"order", "15"}, {"bank_name", "Bank"}, {"swift", "ABC"},
            {"acc_iban", "DE89370400440532013000"}, {"acc_currency", "1"}},
        {{"mob", "4"}, {"comm", "17"}, {"order", "1"}, {"newDr", "52"}}, // already bookmarked
        {{"mob", "4"}, {"comm", "17"}, {"order", "2"}, {"delMark", "711"}}, // somebody else's
        {{"mob", "4"}, {"comm", "4"}, {"order", "3"}}, // money on the accounts
        {{"mob", "4"}, {"comm", "4"}, {"save", "1"}, {"fio", ""}, {"invMailStop", "0"},
            {"selfEmployed", "0"}},
        {{"mob", "4"}, {"comm", "4"}, {"save", "1"}, {"fio", "Иванов"}, {"birthday", "31.02.1980"},
            {"invMailStop", "0"}, {"selfEmployed", "0"}},
        {{"mob", "4"}, {"comm", "99"}},
        {{"mob", "4"}, {"comm", "10"}},
        {{"mob", "4"}, {"comm", "10"}, {"order", "9"}},
        {{"mob", "4"}, {"comm", "1x"}},
        {{"mob", "4"}},
        {{"mob", "4"}, {"comm", "21"}, {"order", "1"}, {"kvit_id", "1000"}},
        {{"mob", "4"}, {"comm", "21"}, {"order", "1"}, {"kvit_id", ""}},
    };
    for (const Fields &f : cases) {
        auto reply = command(f);
        // Prints the fields as sent, since the loop gives no other hint which case failed.
        EXPECT_FALSE(reply->childText("error").empty()) << encodeForm(f) << "\n" << reply->text;
        // An error alone is not enough: a reply with both elements would tell the client that the
        // command went through.
        EXPECT_TRUE(reply->all("done").empty()) << encodeForm(f);
    }
    // One refresh covers all the cases. An empty reply means that no section moved, so a refusal
    // that still reserved money or added a row shows up here, though not which case did it.
    auto x = changes();
    EXPECT_TRUE(x->names().empty()) << x->text;
}

TEST_F(CommandTest, CommandsNeedALiveSession)
{
    // One cookie is absent, the other has a value that was not issued; a purchase valid in a live
    // session must fail with both.
    for (const std::string &bad : {std::string(), std::string("ffffffffffffffffffffffffffffffff")}) {
        auto reply = post(server,
            {{"mob", "4"}, {"comm", "10"}, {"cookie", bad}, {"order", "2"}, {"dr_id", "52"},
                {"kusSum", "1000"}});
        EXPECT_FALSE(reply->childText("error").empty());
    }
    // Asked with the fixture's own valid cookie, so the empty answer means that no order was
    // placed, not that the session is unknown.
    EXPECT_TRUE(changes()->names().empty());
}

TEST_F(CommandTest, InstrumentCardHasEveryKey)
{
    auto reply = command({{"mob", "4"}, {"comm", "21"}, {"order", "1"}, {"kvit_id", "51"}});
    // Fatal, as everything below reads this single element.
    ASSERT_EQ(reply->all("kvit").size(), 1u);
    pugi::xml_node k = reply->root().child("kvit");
    // A missing attribute and an empty one both read as "", so the loop catches either, and the
    // key is printed to tell which.
    for (const char *key : {"availableSum", "INFavailableSum", "aggTypeTXT", "INFaggTypeTXT", "payType",
             "INFpayType", "currTXT", "INFcurrTXT", "drSumMax", "INFdrSumMax", "drDuration", "INFdrDuration",
             "drBuyBackDate", "INFBuyBackDate", "drComm", "INFdrComm", "drType", "INFdrType", "drYield1",
             "drYield2", "INFdrYield", "ritmTxt", "INFritmTxt", "drRealYieldSR", "drRealYieldSRV",
             "INFrealYield", "drPayCount", "INFpayCount", "drPaySum", "INFdrPaySum", "drNextPayTime",
             "INFnextPayTime", "drINinvestors", "INFinInvestors", "drInvestSELL", "INFinvestSELL",
             "drSaleSum", "INFdrSaleSum", "drVolume", "INFdrVolume", "drBuyBackSum", "INFBuyBackSum",
             "compName", "bizplan", "status", "INFstatus", "insurSum", "INFinsurSum", "risk", "INFrisk",
             "tradeKusSum", "INFtradeKusSum", "TotalTrade", "INFtotalTrade", "TotalBuyBack", "INFtotBuyBack",
             "capitalisation", "INFcapitalisat", "AggSumPers", "INFAggSumPers", "drStatus", "INFdrStatus"})
        EXPECT_FALSE(std::string(k.attribute(key).value()).empty()) << key;
    // The client cuts the currency off the end and parses the rest.
    EXPECT_EQ(std::string(k.attribute("availableSum").value()), "1 182 000.50 RUR");

    // Without a session the card still opens.
    auto anon
        = post(server, {{"mob", "4"}, {"cookie", ""}, {"comm", "21"}, {"order", "1"}, {"kvit_id", "77"}});
    // With no account to read from, the amount is zero but still carries the currency, so the
    // client can cut it off in the same way.
    EXPECT_EQ(std::string(anon->root().child("kvit").attribute("availableSum").value()), "0.00 USD");
}

// The upload as the client sends it: text parts quoted-printable, the file
// part binary, boundary of eight hyphens and a time stamp.
std::string clientMultipart(const std::string &cookie, const std::string &ltype, const std::string &file,
    const std::string &maxSize = "7000000")
{
    // Has to equal the boundary in the content type that the callers pass to postRaw. Each
    // delimiter line puts two more hyphens in front, so it starts with ten.
    const std::string boundary = "--------121225143015123";
    std::string body;
    // Writes the value as given, without escaping. Callers must encode what needs it, and the
    // passport test uses this to send an escaped hyphen.
    auto text = [&](const std::string &name, const std::string &value) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name
            + "\"\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" + value
            + "\r\n";
    };
    text("mob", "4");
    text("comm", "8");
    text("MAX_FILE_SIZE", maxSize);
    text("cookie", cookie);
    text("ltype", ltype);
    // The file goes in as a std::string with its length, so zero bytes survive. The two hyphens
    // after the last boundary end the whole body.
    body += "--" + boundary
        + "\r\nContent-Disposition: form-data; name=\"fname\"; filename=\"1.PNG\"\r\nContent-Type: "
          "image/png\r\n"
          "Content-Transfer-Encoding: binary\r\n\r\n"
        + file + "\r\n--" + boundary + "--\r\n";
    return body;
}

TEST_F(CommandTest, PassportUploadMovesThePassportState)
{
    registerInvestor(server, "scan@merko.example");
    const std::string fresh = signIn(server, "scan@merko.example");
    // Fetches the customer record before any upload: it supplies the id for ltype and the checksum
    // compared at the end.
    auto record = post(server, {{"mob", "4"}, {"cookie", fresh}, {"comm", "3"}});
    const std::string id = record->root().child("customer").attribute("custID").value();
    // The document type contains the customer's id, which lets the server refuse an upload meant
    // for another customer.
    const std::string ltype = "cud0-1_" + id + "~0";
    // The eight bytes of the PNG signature, 300 zero bytes and four letters: 312 bytes in all,
    // just over the limit of 300 used in the size check below.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\0') + "IEND";
    const std::string type = "multipart/form-data; boundary=--------121225143015123";

    auto notPng = parseXml(server.postRaw(clientMultipart(fresh, ltype, "GIF89a......"), type).body);
    EXPECT_FALSE(notPng->childText("error").empty());
    auto noSession = parseXml(server.postRaw(clientMultipart("", ltype, png), type).body);
    EXPECT_FALSE(noSession->childText("error").empty());

    // A real PNG and a live session, so the foreign id is the only reason left to refuse.
    auto otherCustomer = parseXml(server.postRaw(clientMultipart(fresh, "cud0-1_1234~0", png), type).body);
    EXPECT_EQ(otherCustomer->childText("error"), "Неверный тип документа.");
    // The limit comes from the form's own MAX_FILE_SIZE part: the same file passes with the
    // default of 7000000.
    auto tooBig = parseXml(server.postRaw(clientMultipart(fresh, ltype, png, "300"), type).body);
    EXPECT_NE(tooBig->childText("error").find("Файл слишком большой"), std::string::npos) << tooBig->text;

    // The text parts are quoted-printable: an escaped "-" is the same type.
    std::string escaped = ltype;
    // Turns "cud0-1_" into "cud0=2D1_", which equals the expected type only after decoding.
    escaped.replace(escaped.find('-'), 1, "=2D");
    auto ok = parseXml(server.postRaw(clientMultipart(fresh, escaped, png), type).body);
    EXPECT_FALSE(ok->childText("done").empty()) << ok->text;
    auto after = post(server, {{"mob", "4"}, {"cookie", fresh}, {"comm", "3"}});
    // State 1 follows an upload on a server started without options; with --accept-scans it
    // becomes 2.
    EXPECT_EQ(std::string(after->root().child("customer").attribute("passScan").value()), "1");
    // The right side is made a std::string so that the texts are compared, not two pointers. The
    // checksum must move, or a client holding the old one would not learn of the new state.
    EXPECT_NE(after->root().child("customer").attribute("custCheckSum").value(),
        std::string(record->root().child("customer").attribute("custCheckSum").value()));
}

TEST(CommandOptionTest, AcceptScansTakesTheUploadAtOnce)
{
    // A plain TEST with its own server, because the fixture starts one without arguments.
    ServerProcess server({"--accept-scans"});
    const std::string cookie = signIn(server, "newcomer@merko.example");
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(30, '\0');
    const std::string type = "multipart/form-data; boundary=--------121225143015123";
    // 1300 has to be the id of the customer signed in above, as a type with another id is refused.
    auto ok = parseXml(server.postRaw(clientMultipart(cookie, "cud0-1_1300~0", png), type).body);
    EXPECT_FALSE(ok->childText("done").empty()) << ok->text;
    auto after = post(server, {{"mob", "4"}, {"cookie", cookie}, {"comm", "3"}});
    EXPECT_EQ(std::string(after->root().child("customer").attribute("passScan").value()), "2");
    // The same upload again: once the state is 2 the scan is final.
    auto again = parseXml(server.postRaw(clientMultipart(cookie, "cud0-1_1300~0", png), type).body);
    EXPECT_FALSE(again->childText("error").empty()) << "an accepted scan is not replaced";
}

TEST_F(CommandTest, DeletedProfileEndsTheSession)
{
    // Uses a new customer because the demo investor has money on the accounts, and deletion is
    // refused in that case.
    registerInvestor(server, "leaving@merko.example");
    const std::string fresh = signIn(server, "leaving@merko.example");
    auto bye = post(server, {{"mob", "4"}, {"comm", "4"}, {"cookie", fresh}, {"order", "3"}});
    EXPECT_FALSE(bye->childText("done").empty()) << bye->text;
    // The old cookie now gets the same marker as one the server does not know.
    EXPECT_NE(refresh(server, fresh)->text.find("#mobAppNoAuth"), std::string::npos);
    // Asks by address without a cookie: the answer shows that the account itself is gone, not just
    // its session.
    auto pin = post(server, {{"mob", "4"}, {"comm", "25"}, {"logEmail", "leaving@merko.example"}});
    EXPECT_NE(pin->childText("error").find("#noMail"), std::string::npos);
}

} // namespace
} // namespace merko::test
