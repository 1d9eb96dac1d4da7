// Sections everybody gets, signed in or not: rates and parameters, the
// rating, the feed and the reference lists.
#include "sections.h"

#include "instrument_text.h"
#include "reply.h"
#include "world.h"

namespace merko {

// The customer parameter is unnamed because the result does not depend on it; it is there to fit
// SectionDef::build. The rates go out as the stored text, the same text that rateBid and rateAsk
// parse for conversions.
void buildParams(const World &w, const Customer *, pugi::xml_node out)
{
    for (const RatePair &r : w.rates) {
        pugi::xml_node n = addElement(out, "currPars", r.pair);
        setAttr(n, "bid", r.bid);
        setAttr(n, "ask", r.ask);
    }
    // The setting's name becomes the element's name, so it must be a valid XML name; a space in it
    // would make the reply malformed.
    for (const auto &[name, value] : w.settings.params)
        addElement(out, name.c_str(), value);
}

// Lists every instrument whatever its status, in stored order, with no filter or sort. The texts
// come from instrumentLines, which bookmarks and portfolio rows use too.
void buildRating(const World &w, const Customer *, pugi::xml_node out)
{
    for (const Instrument &k : w.instruments) {
        const RowLines lines = instrumentLines(w, k);
        pugi::xml_node n = addElement(out, "rating", std::to_string(k.id));
        setAttr(n, "aggType", k.aggType);
        setAttr(n, "drCompID", k.compId);
        setAttr(n, "drStatus", k.status);
        setAttr(n, "drType", k.type);
        setAttr(n, "str1", lines.str1);
        setAttr(n, "str2", lines.str2);
        setAttr(n, "str3", lines.str3);
        setAttr(n, "str4", lines.str4);
    }
}

// currency_num is the code by which findCurrency looks a currency up.
void buildCurrencies(const World &w, const Customer *, pugi::xml_node out)
{
    for (const Currency &c : w.currencies) {
        pugi::xml_node n = addElement(out, "allCurr", c.abbr);
        setAttr(n, "currency_num", c.num);
        setAttr(n, "currency_full_name", c.fullName);
    }
}

void buildCountries(const World &w, const Customer *, pugi::xml_node out)
{
    for (const Country &c : w.countries)
        setAttr(addElement(out, "country", c.name), "country_num", c.num);
}

// The message itself is the element's text; messages go out in stored order, so any ordering has
// to be done when they are stored.
void buildFeed(const World &w, const Customer *, pugi::xml_node out)
{
    for (const FeedMessage &m : w.feed) {
        pugi::xml_node n = addElement(out, "forum", m.text);
        setAttr(n, "for_id", m.id);
        setAttr(n, "forCode", m.code);
        setAttr(n, "str1", m.str1);
        setAttr(n, "str2", m.str2);
        setAttr(n, "str3", m.str3);
    }
}

// All payment types go out, those the back office keeps to itself included
// (typeCustAllow 0); the client offers only the others.
void buildPaymentTypes(const World &w, const Customer *, pugi::xml_node out)
{
    for (const PaymentType &p : w.paymentTypes) {
        pugi::xml_node n = addElement(out, "pmtType", p.name);
        setAttr(n, "type_num", p.num);
        setAttr(n, "typeGroup", p.group);
        setAttr(n, "typeCustAllow", p.custAllow);
    }
}

} // namespace merko
