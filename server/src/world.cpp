/*
 * Finds records by key, hands out new ids and converts amounts to RUR over the data in World. The
 * look-ups are linear scans through one shared helper and return a pointer into World's own
 * containers, or nullptr when nothing matches. Adding to or removing from a vector can invalidate
 * such pointers, so look a record up again afterwards. Nothing here locks; callers have to keep
 * other threads off the data.
 */
#include "world.h"

#include "format.h"

#include <algorithm>
#include <cmath>

namespace merko {

namespace {

// The returned pointer takes its constness from the container, so one template serves both the
// const and the mutable look-ups.
template<class T, class Pred> auto *findIf(T &v, Pred p)
{
    auto it = std::find_if(v.begin(), v.end(), p);
    return it == v.end() ? nullptr : &*it;
}

// With floor 5000 an empty list gives 5001, and ids 5001 and 5004 give 5005. Nothing is reserved:
// store the record before asking again, or the same id comes back. Deleting the record with the
// highest id makes that id available again.
template<class T> int nextId(const std::vector<T> &v, int floor)
{
    int id = floor;
    for (const auto &x : v)
        id = std::max(id, x.id);
    return id + 1;
}

const RatePair *findPair(const World &w, std::string_view pair)
{
    return findIf(w.rates, [&](const RatePair &r) { return r.pair == pair; });
}

// Zero and negative rates count as malformed, so callers have a single value, 0, to test for.
double parseRate(const std::string &text)
{
    double v = 0;
    return parseDecimal(text, v) && v > 0 ? v : 0;
}

} // namespace

Customer *findCustomer(World &w, int id)
{
    return findIf(w.customers, [&](const Customer &c) { return c.id == id; });
}
const Customer *findCustomer(const World &w, int id)
{
    return findIf(w.customers, [&](const Customer &c) { return c.id == id; });
}
Customer *findCustomerByEmail(World &w, std::string_view email)
{
    // Only the searched address is trimmed; a stored one with spaces around it would not be found.
    // Letter case is levelled on both sides.
    const std::string key = lowerAscii(trim(email));
    return findIf(w.customers, [&](const Customer &c) { return lowerAscii(c.email) == key; });
}
const Instrument *findInstrument(const World &w, int id)
{
    return findIf(w.instruments, [&](const Instrument &i) { return i.id == id; });
}
Instrument *findInstrument(World &w, int id)
{
    return findIf(w.instruments, [&](const Instrument &i) { return i.id == id; });
}
const Company *findCompany(const World &w, int id)
{
    return findIf(w.companies, [&](const Company &c) { return c.id == id; });
}
const Currency *findCurrency(const World &w, int num)
{
    return findIf(w.currencies, [&](const Currency &c) { return c.num == num; });
}
const PaymentType *findPaymentType(const World &w, int num)
{
    return findIf(w.paymentTypes, [&](const PaymentType &p) { return p.num == num; });
}
const Country *findCountry(const World &w, int num)
{
    return findIf(w.countries, [&](const Country &c) { return c.num == num; });
}

std::string currencyAbbr(int code)
{
    switch (code) {
    case kUsd:
        return "USD";
    case kEur:
        return "EUR";
    case kRur:
        return "RUR";
    default:
        return "";
    }
}

// The range test relies on the three codes being consecutive, with kUsd lowest and kRur highest.
bool validCurrency(int code) { return code >= kUsd && code <= kRur; }

int nextHoldingId(const World &w) { return nextId(w.holdings, 300); }
int nextTransactionId(const World &w) { return nextId(w.transactions, 5000); }
int nextBookmarkId(const World &w) { return nextId(w.bookmarks, 700); }
int nextBankAccountId(const World &w) { return nextId(w.bankAccounts, 900); }
int nextCustomerId(const World &w) { return nextId(w.customers, 1200); }

double rateBid(const World &w, std::string_view pair)
{
    const RatePair *r = findPair(w, pair);
    return r ? parseRate(r->bid) : 0;
}
double rateAsk(const World &w, std::string_view pair)
{
    const RatePair *r = findPair(w, pair);
    return r ? parseRate(r->ask) : 0;
}

// EUR is converted by way of USD, using two rates: at EUR/USD 1.1 and USD/RUR 90, an amount of 100
// becomes 9900. A missing rate or an unknown currency gives 0, so such an amount silently adds
// nothing to a total. Results are rounded to the nearest unit of Money.
Money toRur(const World &w, Money amount, int curr)
{
    const double usdRur = rateBid(w, "USD/RUR");
    const double eurUsd = rateBid(w, "EUR/USD");
    switch (curr) {
    case kRur:
        return amount;
    case kUsd:
        return static_cast<Money>(std::llround(amount * usdRur));
    case kEur:
        return static_cast<Money>(std::llround(amount * eurUsd * usdRur));
    default:
        return 0;
    }
}

} // namespace merko
