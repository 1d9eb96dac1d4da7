// Sign-in by mailed PIN, registration, and the customer record.
#include "server_process.h"

#include <gtest/gtest.h>

namespace merko::test {

namespace {

// GoogleTest builds a new fixture for each test, so no test shares its ServerProcess object with
// another.
class AuthTest : public ::testing::Test
{
protected:
    ServerProcess server;
};

// Follows one session through: comm 25 mails the PIN, comm 1 trades it for a customer element with
// a cookie, and comm 3 reads the record by that cookie.
TEST_F(AuthTest, PinIsMailedAndSignsInOnce)
{
    auto pinReply = post(server, {{"mob", "4"}, {"comm", "25"}, {"logEmail", kInvestor}});
    EXPECT_FALSE(pinReply->childText("done").empty());
    EXPECT_TRUE(pinReply->all("error").empty());
    const std::string pin = server.lastCode(kInvestor);
    ASSERT_EQ(pin.size(), 4u);
    EXPECT_NE(pin[0], '0'); // the client drops leading zeros

    // Kept in a variable because the identical form is sent again at the end, where it must be
    // refused.
    const Fields signInForm = {{"mob", "4"}, {"comm", "1"}, {"email", kInvestor}, {"code", pin}};
    auto reply = post(server, signInForm);
    // The raw text is searched for the closing tag, so a self-closed customer element would not
    // pass.
    EXPECT_NE(reply->text.find("</customer>"), std::string::npos);
    pugi::xml_node c = reply->root().child("customer");
    EXPECT_EQ(std::string(c.attribute("custID").value()), "1234");
    EXPECT_EQ(std::string(c.text().get()), "Иванов Сергей Петрович");
    const std::string cookie = c.attribute("cookie").value();
    EXPECT_GE(cookie.size(), 16u);

    // The customer request with the session cookie returns the same record.
    auto record = post(server, {{"mob", "4"}, {"cookie", cookie}, {"comm", "3"}});
    EXPECT_EQ(std::string(record->root().child("customer").attribute("custID").value()), "1234");
    // The same cookie comes back, so reading the record does not start a new session.
    EXPECT_EQ(std::string(record->root().child("customer").attribute("cookie").value()), cookie);

    // A PIN is spent by its sign-in.
    auto again = post(server, signInForm);
    EXPECT_EQ(again->text.find("</customer>"), std::string::npos);
    EXPECT_FALSE(again->childText("error").empty());
}

TEST_F(AuthTest, CustomerRecordCarriesEveryKey)
{
    const std::string cookie = signIn(server, kAdmin);
    auto record = post(server, {{"mob", "4"}, {"cookie", cookie}, {"comm", "3"}});
    pugi::xml_node c = record->root().child("customer");
    // An attribute handle converts to true when the attribute exists, even with an empty value, so
    // this loop checks presence only.
    for (const char *key : {"cookie", "appMerkoSRVver", "email", "custID", "compID", "fioLat", "birthday",
             "company_name", "rating1", "rating2", "compStatus", "cust_status", "lang", "adm", "bandays",
             "privatebiz", "cukVG", "access_rights", "custphone", "citizenship", "passport_id",
             "passport_issued", "cus_tin", "snils", "statusTXT", "statCurr", "timeOffset", "wmPurseUSD",
             "wmPurseEUR", "wmPurseRUR", "escrowCardRUR", "escrowCardRUR_2", "invMailStop", "selfEmployed",
             "passScan", "custCheckSum", "countryNdfl", "countryNalog"})
        EXPECT_TRUE(c.attribute(key)) << key;
    EXPECT_EQ(std::string(c.attribute("adm").value()), "1");
}

// Each form must give an error and no customer element; afterwards the real PIN must still sign
// in, so the failed attempts may not spend it.
TEST_F(AuthTest, RefusalsCarryNoRecord)
{
    // The comma operator runs the post first and drops its reply; only then is the mailed code
    // read.
    const std::string pin
        = (post(server, {{"mob", "4"}, {"comm", "25"}, {"logEmail", kInvestor}}), server.lastCode(kInvestor));
    // Picks a PIN sure to differ from the real one: "1111" becomes "2222", anything else becomes
    // "1111".
    const std::string wrong = pin == "1111" ? "2222" : "1111";
    // In order: a wrong PIN, one that is not a number, a valid PIN with an unknown address,
    // missing fields, an unknown cookie and an empty cookie.
    const std::vector<Fields> cases = {
        {{"mob", "4"}, {"comm", "1"}, {"email", kInvestor}, {"code", wrong}},
        {{"mob", "4"}, {"comm", "1"}, {"email", kInvestor}, {"code", "abc"}},
        {{"mob", "4"}, {"comm", "1"}, {"email", "nobody@merko.example"}, {"code", pin}},
        {{"mob", "4"}, {"comm", "1"}},
        {{"mob", "4"}, {"cookie", "0123456789abcdef"}, {"comm", "3"}},
        {{"mob", "4"}, {"cookie", ""}, {"comm", "3"}},
    };
    for (const Fields &f : cases) {
        auto reply = post(server, f);
        // The encoded form in the message tells which case failed.
        EXPECT_EQ(reply->text.find("</customer>"), std::string::npos) << encodeForm(f);
        EXPECT_FALSE(reply->childText("error").empty()) << encodeForm(f);
    }
    // The right PIN still works after the failures.
    auto ok = post(server, {{"mob", "4"}, {"comm", "1"}, {"email", kInvestor}, {"code", pin}});
    EXPECT_NE(ok->text.find("</customer>"), std::string::npos);
}

// The error text must end with a marker for an address that has no account, and no PIN may be
// mailed to it.
TEST_F(AuthTest, UnknownEmailIsOfferedRegistration)
{
    auto reply = post(server, {{"mob", "4"}, {"comm", "25"}, {"logEmail", "new.investor@merko.example"}});
    const std::string text = reply->childText("error");
    // The marker is 9 characters long; with a shorter text the subtraction below would wrap around
    // and substr would throw.
    ASSERT_GE(text.size(), 9u);
    EXPECT_EQ(text.substr(text.size() - 9), "(#noMail)");
    EXPECT_TRUE(server.lastCode("new.investor@merko.example").empty());
}

// Order matters here: the refused attempts come before the good one, because success spends the
// code and takes the address.
TEST_F(AuthTest, RegistrationMakesTheEmailKnown)
{
    const std::string email = "new.investor@merko.example";
    // The command is the same as for a sign-in PIN; sending newLogEmail instead of logEmail asks
    // for a registration code.
    auto code = post(server, {{"mob", "4"}, {"comm", "25"}, {"newLogEmail", email}});
    EXPECT_FALSE(code->childText("done").empty());
    const std::string regCode = server.lastCode(email);
    ASSERT_FALSE(regCode.empty());

    // Only the status and the code vary between attempts, so each refusal below has a single
    // cause.
    auto sign = [&](const std::string &status, const std::string &c) {
        return post(
            server, {{"mob", "4"}, {"status_r", status}, {"mail_r", email}, {"code_r", c}, {"comm", "11"}});
    };
    // Sends a code that cannot match: "9999", or "1000" if the real code happens to be "9999".
    EXPECT_FALSE(sign("1", regCode == "9999" ? "1000" : "9999")->childText("error").empty());
    // The right code with status 0 is refused too, and remains valid for the next attempt.
    EXPECT_FALSE(sign("0", regCode)->childText("error").empty());
    auto ok = sign("1", regCode);
    EXPECT_NE(ok->childText("done").find("#newInvRegOK"), std::string::npos);
    // The code is spent, and the address is taken.
    EXPECT_FALSE(sign("1", regCode)->childText("error").empty());
    EXPECT_FALSE(
        post(server, {{"mob", "4"}, {"comm", "25"}, {"newLogEmail", email}})->childText("error").empty());

    // An ordinary sign-in with the new address shows that the registration created an account, and
    // the record must carry that address.
    const std::string cookie = signIn(server, email);
    auto record = post(server, {{"mob", "4"}, {"cookie", cookie}, {"comm", "3"}});
    EXPECT_EQ(std::string(record->root().child("customer").attribute("email").value()), email);
    EXPECT_EQ(std::string(record->root().child("customer").attribute("passScan").value()), "0");
}

} // namespace
} // namespace merko::test
