// Plain value structs of the service's data. Money is kept in cents so that
// reservations and transfers add up exactly.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace merko {

using Money = long long; // hundredths of a currency unit

enum CurrencyCode { kUsd = 1, kEur = 2, kRur = 3 };

struct Currency
{
    int num = 0;
    std::string abbr; // USD
    std::string fullName; // Доллар США
};

struct Country
{
    int num = 0;
    std::string name;
};

struct PaymentType
{
    int num = 0;
    int group = 0; // 1 deposit, 2 withdrawal
    int custAllow = 1; // 0: only the back office uses it
    std::string name;
};

// One published conversion pair, e.g. USD/RUR. bid: the service buys the
// first currency, ask: the service sells it.
struct RatePair
{
    std::string pair;
    std::string bid;
    std::string ask;
};

struct Company
{
    int id = 0;
    std::string name;
    std::string accreditation; // status text of the company
    std::string risk;
    std::string freeFloat; // "35%"
    std::string bizplan; // prospectus link
    Money insurance = 0; // in RUR
    Money capitalisation = 0; // in RUR
    Money totalTrade = 0; // all KVIT of the company ever traded, RUR
    Money held = 0; // KVIT of the company now held by investors, RUR
    Money totalBuyBack = 0;
};

struct Instrument
{
    int id = 0;
    int compId = 0;
    int aggType = 1; // 1, 10, 20
    int status = 1; // 1 collecting, 2 in circulation, 3 payment delayed, 4 default, 5 redeemed
    int type = 0; // 0 CLASSIC, 1 TARGET, 2 MULTI
    int currency = kRur;
    std::string yield1; // "17"
    std::string yield2; // "26"
    std::string purpose;
    std::string rhythm; // Ежемесячно
    std::string payType; // Аннуитетные
    std::string buyBackDate; // 15.03.2027
    std::string nextPayDate;
    std::string statusDate; // collecting until / redeemed on
    int durationMonths = 12;
    Money sumMax = 0;
    Money placed = 0; // sold to investors so far
    Money investSellBase = 0; // on sale by investors outside this demo
    Money paid = 0; // dividends paid
    Money buyBack = 0;
    Money volume = 0; // trade volume
    int payCount = 0;
    std::string realYield; // "18.4"
};

// Holding state as the portfolio shows it.
enum HoldingState { kHoldingActive = 1, kHoldingWaitProfit = 2, kHoldingDone = 3 };

struct Holding
{
    int id = 0;
    int custId = 0;
    int kvitId = 0;
    int state = kHoldingActive; // an active holding of a collecting KVIT is a purchase order
    Money amount = 0;
    Money onSale = 0;
    Money accrued = 0;
    Money paid = 0;
    std::string date;
};

enum class TransKind { Deposit, Withdrawal, Buy, Sale, Income, Convert, Refund };

struct Transaction
{
    int id = 0;
    int custId = 0;
    int curr = kRur;
    Money sum = 0; // signed, seen from the investor
    int confirm = 0; // > 0 confirmed, 0 pending
    bool rejected = false;
    TransKind kind = TransKind::Deposit;
    int payType = 0;
    std::string what; // Покупка KVIT №51
    std::string party; // ООО «...» (ID 101)
    std::string date;
};

struct Bookmark
{
    int id = 0;
    int custId = 0;
    int kvitId = 0;
};

struct BankAccount
{
    int id = 0;
    int custId = 0;
    int curr = kRur;
    std::string bank;
    std::string bik;
    std::string inside; // Russian account number
    std::string swift;
    std::string iban;
    std::string beneficiary;
};

// Saved card or e-wallet of an investor.
struct PaymentTool
{
    int custId = 0;
    int curr = kRur;
    std::string number;
    int payType = 0; // wallets: the way of payment it was saved with; 0 unknown
};

struct Account
{
    Money ready = 0; // available
    Money waiting = 0; // deposits not yet confirmed
    Money blocked = 0; // reserved for orders and withdrawals
};

struct Customer
{
    int id = 0;
    std::string email;
    std::string compId; // personal (agent) id
    std::string fio;
    std::string fioLat;
    std::string birthday;
    std::string companyName;
    std::string rating1;
    std::string rating2;
    int compStatus = 0;
    int custStatus = 0;
    std::string lang = "ru";
    int adm = 0;
    std::string bandays = "0";
    std::string privatebiz = "0";
    std::string cukVG = "0";
    std::string accessRights = "1";
    std::string phone;
    int citizenship = 0;
    std::string passportId;
    std::string passportIssued;
    std::string tin;
    std::string snils;
    int statCurr = kRur;
    std::string timeOffset = "3";
    int invMailStop = 0;
    int selfEmployed = 0;
    int passScan = 0; // 0 none, 1 on review, 2 accepted
    std::string countryNdfl = "13";
    std::string countryNalog = "0";
    std::array<Account, 4> accounts {}; // indexed by currency code 1..3
};

struct FeedMessage
{
    int id = 0;
    std::string code; // "2": service message
    std::string str1;
    std::string str2;
    std::string str3;
    std::string text;
};

// Service-wide settings that customer records and refreshes carry.
struct ServiceSettings
{
    std::string appVersion = "1.191";
    std::vector<std::pair<std::string, std::string>> params; // the six fee parameters
    std::map<std::string, std::string> escrow; // wmPurseUSD, escrowCardRUR, ...
};

// Everything the service knows. Lists keep the order in which replies show them.
struct World
{
    ServiceSettings settings;
    std::vector<RatePair> rates;
    std::vector<Currency> currencies;
    std::vector<Country> countries;
    std::vector<PaymentType> paymentTypes;
    std::vector<Company> companies;
    std::vector<Instrument> instruments;
    std::vector<Customer> customers;
    std::vector<Holding> holdings;
    std::vector<Transaction> transactions;
    std::vector<Bookmark> bookmarks;
    std::vector<BankAccount> bankAccounts;
    std::vector<PaymentTool> cards;
    std::vector<PaymentTool> purses;
    std::vector<FeedMessage> feed;
};

} // namespace merko
