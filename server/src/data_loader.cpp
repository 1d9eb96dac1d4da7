/*
 * Turns the seed XML into a filled World. loadWorld reads the file and hands its text to
 * parseWorld, which loads companies, then instruments, then customers, because the later rows are
 * checked against the earlier ones. Small attribute readers choose between a default and a
 * DataError, and where() names the offending element in the message. deriveReserves runs last,
 * once holdings and transactions are in, and works out the blocked and waiting amounts of the
 * accounts. An exception drops the half-built World, so a caller gets a complete one or none.
 */
#include "data_loader.h"

#include "format.h"
#include "world.h"

#include <pugixml.hpp>

#include <fstream>
#include <sstream>

namespace merko {

namespace {

// Gives "<holding id=5>", or just "<holding>" when there is no id, so even the complaint about a
// missing id can name its element.
std::string where(pugi::xml_node n)
{
    std::string s = "<" + std::string(n.name());
    if (auto id = n.attribute("id"))
        s += " id=" + std::string(id.value());
    return s + ">";
}

// The fallback replaces only an absent attribute; one written as name="" gives empty text. The
// result is a copy and outlives both the document and a temporary passed as fallback.
std::string str(pugi::xml_node n, const char *name, const char *fallback = "")
{
    auto a = n.attribute(name);
    return a ? a.value() : fallback;
}

int integer(pugi::xml_node n, const char *name, int fallback)
{
    auto a = n.attribute(name);
    if (!a)
        return fallback;
    // A present attribute must be a number: curr="" throws instead of taking the fallback, so a
    // slip in the seed is not hidden behind a default.
    int v = 0;
    if (!parseInt(a.value(), v))
        throw DataError(where(n) + ": attribute " + name + " is not an integer: " + a.value());
    return v;
}

int required(pugi::xml_node n, const char *name)
{
    if (!n.attribute(name))
        throw DataError(where(n) + ": attribute " + name + " is missing");
    // The attribute exists at this point, so the 0 is never returned; integer() still rejects text
    // that is not a number.
    return integer(n, name, 0);
}

Money money(pugi::xml_node n, const char *name)
{
    auto a = n.attribute(name);
    if (!a)
        return 0;
    // Amounts are kept in hundredths: "1 500,50" becomes 150050. Only an absent attribute counts
    // as zero; an empty one is an error.
    Money m = 0;
    if (!parseMoney(a.value(), m))
        throw DataError(where(n) + ": attribute " + name + " is not an amount: " + a.value());
    return m;
}

TransKind transKind(pugi::xml_node n)
{
    const std::string k = str(n, "kind");
    if (k == "deposit")
        return TransKind::Deposit;
    if (k == "withdrawal")
        return TransKind::Withdrawal;
    if (k == "buy")
        return TransKind::Buy;
    if (k == "sale")
        return TransKind::Sale;
    if (k == "income")
        return TransKind::Income;
    if (k == "convert")
        return TransKind::Convert;
    if (k == "refund")
        return TransKind::Refund;
    // A missing kind reads as empty text and ends here too, so no transaction gets a default kind.
    throw DataError(where(n) + ": unknown transaction kind " + k);
}

// Adds one customer, and puts the rows nested in its element into the World's common lists with
// the customer's id as owner. Instruments must be loaded before, since each holding looks up its
// KVIT. When a row throws, the rows pushed so far remain in w, so w must then be discarded, as
// parseWorld does.
void loadCustomer(World &w, pugi::xml_node n)
{
    Customer c;
    c.id = required(n, "id");
    c.email = str(n, "email");
    if (c.email.empty())
        throw DataError(where(n) + ": e-mail is missing");
    // Without compId the customer's own id serves, so id 7 gives "7". The temporary text lives to
    // the end of the statement, long enough for str() to copy it.
    c.compId = str(n, "compId", std::to_string(c.id).c_str());
    c.fio = str(n, "fio");
    c.fioLat = str(n, "fioLat");
    c.birthday = str(n, "birthday");
    c.companyName = str(n, "companyName");
    c.rating1 = str(n, "rating1", "0");
    c.rating2 = str(n, "rating2", "0");
    c.compStatus = integer(n, "compStatus", 0);
    c.custStatus = integer(n, "custStatus", 0);
    c.lang = str(n, "lang", "ru");
    c.adm = integer(n, "adm", 0);
    c.bandays = str(n, "bandays", "0");
    c.privatebiz = str(n, "privatebiz", "0");
    c.cukVG = str(n, "cukVG", "0");
    c.accessRights = str(n, "accessRights", "1");
    c.phone = str(n, "phone");
    c.citizenship = integer(n, "citizenship", 0);
    c.passportId = str(n, "passportId");
    c.passportIssued = str(n, "passportIssued");
    c.tin = str(n, "tin");
    c.snils = str(n, "snils");
    c.statCurr = integer(n, "statCurr", kRur);
    c.timeOffset = str(n, "timeOffset", "3");
    c.invMailStop = integer(n, "invMailStop", 0);
    c.selfEmployed = integer(n, "selfEmployed", 0);
    c.passScan = integer(n, "passScan", 0);
    c.countryNdfl = str(n, "countryNdfl", "13");
    c.countryNalog = str(n, "countryNalog", "0");

    for (pugi::xml_node a : n.children("account")) {
        const int curr = required(a, "curr");
        // The number becomes an index into accounts on the next step, so it is checked first. A
        // second account element with the same currency replaces the amount of the first.
        if (!validCurrency(curr))
            throw DataError(where(a) + ": unknown currency");
        c.accounts[curr].ready = money(a, "ready");
    }
    for (pugi::xml_node h : n.children("holding")) {
        Holding x;
        x.id = required(h, "id");
        x.custId = c.id;
        x.kvitId = required(h, "kvit");
        if (!findInstrument(w, x.kvitId))
            throw DataError(where(h) + ": unknown KVIT");
        x.state = integer(h, "state", kHoldingActive);
        x.amount = money(h, "amount");
        x.onSale = money(h, "onSale");
        x.accrued = money(h, "accrued");
        x.paid = money(h, "paid");
        x.date = str(h, "date");
        w.holdings.push_back(x);
    }
    for (pugi::xml_node t : n.children("transaction")) {
        Transaction x;
        x.id = required(t, "id");
        x.custId = c.id;
        x.curr = required(t, "curr");
        x.sum = money(t, "sum");
        // A transaction that does not say otherwise is confirmed and stays out of the derived
        // reserves; a pending one needs confirm="0".
        x.confirm = integer(t, "confirm", 1);
        x.rejected = integer(t, "rejected", 0) != 0;
        x.kind = transKind(t);
        x.payType = integer(t, "payType", 0);
        x.what = str(t, "what");
        x.party = str(t, "party");
        x.date = str(t, "date");
        w.transactions.push_back(x);
    }
    for (pugi::xml_node b : n.children("bookmark"))
        w.bookmarks.push_back({required(b, "id"), c.id, required(b, "kvit")});
    for (pugi::xml_node b : n.children("bankAccount")) {
        BankAccount x;
        x.id = required(b, "id");
        x.custId = c.id;
        x.curr = required(b, "curr");
        x.bank = str(b, "bank");
        x.bik = str(b, "bik");
        x.inside = str(b, "inside");
        x.swift = str(b, "swift");
        x.iban = str(b, "iban");
        x.beneficiary = str(b, "beneficiary", c.fio.c_str());
        w.bankAccounts.push_back(x);
    }
    for (pugi::xml_node t : n.children("card"))
        w.cards.push_back({c.id, required(t, "curr"), str(t, "number")});
    for (pugi::xml_node t : n.children("purse"))
        w.purses.push_back({c.id, required(t, "curr"), str(t, "number"), integer(t, "type", 0)});
    // Moving empties c, so this comes last: the loops above still read c.id and c.fio.
    w.customers.push_back(std::move(c));
}

// Reserved money: purchase orders of collecting KVIT and pending withdrawals.
// Expected money: pending deposits.
void deriveReserves(World &w)
{
    // Starting from zero makes the result depend on holdings and transactions alone; a second run
    // gives the same amounts instead of doubling them.
    for (Customer &c : w.customers)
        for (Account &a : c.accounts)
            a.blocked = a.waiting = 0;
    for (const Holding &h : w.holdings) {
        const Instrument *k = findInstrument(w, h.kvitId);
        Customer *c = findCustomer(w, h.custId);
        // The KVIT's currency can be used as an index unchecked, because parseWorld refuses an
        // instrument with an unknown one.
        if (k && c && k->status == 1 && h.state == kHoldingActive)
            c->accounts[k->currency].blocked += h.amount;
    }
    for (const Transaction &t : w.transactions) {
        Customer *c = findCustomer(w, t.custId);
        // loadCustomer takes any integer as a transaction's currency, so it is checked before it
        // serves as an index; a row with an unknown one is left out of the sums.
        if (!c || t.confirm > 0 || !validCurrency(t.curr))
            continue;
        if (t.kind == TransKind::Deposit)
            c->accounts[t.curr].waiting += t.sum;
        // A withdrawal of 50 000.00 is stored as -5000000, and subtracting it raises blocked by
        // 5000000.
        if (t.kind == TransKind::Withdrawal)
            c->accounts[t.curr].blocked -= t.sum; // sum is negative
    }
}

} // namespace

World parseWorld(const std::string &xmlText)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result ok = doc.load_string(xmlText.c_str());
    if (!ok)
        throw DataError(std::string("seed data is not well-formed XML: ") + ok.description() + " at offset "
            + std::to_string(ok.offset));
    // The root's name is not checked. pugixml answers a lookup of an absent element with a null
    // node that has no children or attributes, so an omitted section leaves its list empty instead
    // of failing.
    pugi::xml_node root = doc.document_element();
    World w;

    if (auto s = root.child("settings"))
        w.settings.appVersion = str(s, "appVersion", "1.191");
    for (pugi::xml_attribute a : root.child("params").attributes())
        w.settings.params.emplace_back(a.name(), a.value());
    for (pugi::xml_attribute a : root.child("escrow").attributes())
        w.settings.escrow[a.name()] = a.value();
    for (pugi::xml_node n : root.child("rates").children("pair"))
        w.rates.push_back({str(n, "name"), str(n, "bid"), str(n, "ask")});
    for (pugi::xml_node n : root.child("currencies").children("currency"))
        w.currencies.push_back({required(n, "num"), str(n, "abbr"), str(n, "name")});
    for (pugi::xml_node n : root.child("countries").children("country"))
        w.countries.push_back({required(n, "num"), str(n, "name")});
    for (pugi::xml_node n : root.child("paymentTypes").children("type"))
        w.paymentTypes.push_back(
            {required(n, "num"), required(n, "group"), integer(n, "allow", 1), str(n, "name")});

    for (pugi::xml_node n : root.child("companies").children("company")) {
        Company c;
        c.id = required(n, "id");
        c.name = str(n, "name");
        c.accreditation = str(n, "accreditation");
        c.risk = str(n, "risk");
        c.freeFloat = str(n, "freeFloat");
        c.bizplan = str(n, "bizplan");
        c.insurance = money(n, "insurance");
        c.capitalisation = money(n, "capitalisation");
        c.totalTrade = money(n, "totalTrade");
        c.held = money(n, "held");
        c.totalBuyBack = money(n, "totalBuyBack");
        w.companies.push_back(c);
    }
    for (pugi::xml_node n : root.child("instruments").children("kvit")) {
        Instrument k;
        k.id = required(n, "id");
        k.compId = required(n, "comp");
        if (!findCompany(w, k.compId))
            throw DataError(where(n) + ": unknown company");
        k.aggType = required(n, "agg");
        k.status = required(n, "status");
        k.type = required(n, "type");
        k.currency = required(n, "curr");
        if (!validCurrency(k.currency))
            throw DataError(where(n) + ": unknown currency");
        k.yield1 = str(n, "yield1");
        k.yield2 = str(n, "yield2");
        k.purpose = trim(n.text().get());
        k.rhythm = str(n, "rhythm");
        k.payType = str(n, "payType");
        k.buyBackDate = str(n, "buyBackDate");
        k.nextPayDate = str(n, "nextPayDate");
        k.statusDate = str(n, "statusDate");
        k.durationMonths = integer(n, "duration", 12);
        k.sumMax = money(n, "sumMax");
        k.placed = money(n, "placed");
        k.investSellBase = money(n, "investSell");
        k.paid = money(n, "paid");
        k.buyBack = money(n, "buyBack");
        k.volume = money(n, "volume");
        k.payCount = integer(n, "payCount", 0);
        k.realYield = str(n, "realYield");
        w.instruments.push_back(k);
    }
    for (pugi::xml_node n : root.child("feed").children("message"))
        w.feed.push_back({required(n, "id"), str(n, "code"), str(n, "str1"), str(n, "str2"), str(n, "str3"),
            trim(n.text().get())});
    for (pugi::xml_node n : root.child("customers").children("customer"))
        loadCustomer(w, n);
    // Holdings are checked as they are read, bookmarks in one pass after all customers are in.
    for (const Bookmark &b : w.bookmarks)
        if (!findInstrument(w, b.kvitId))
            throw DataError("bookmark " + std::to_string(b.id) + ": unknown KVIT");

    deriveReserves(w);
    return w;
}

World loadWorld(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DataError("cannot open seed data file " + path);
    std::ostringstream text;
    // An empty file leaves the text empty, and parseWorld then reports it as an XML error because
    // there is no document element.
    text << in.rdbuf();
    return parseWorld(text.str());
}

} // namespace merko
