/*
 * Turns a customer into the XML element sent to the client, and derives the accreditation status
 * and its wording. One routine writes the shared attributes for both the element and its checksum,
 * so the two cannot drift apart. The checksum is taken over serialized text, which makes the order
 * of attributes part of the result. Changing a field here therefore changes the checksum too.
 */
#include "customer_record.h"

#include "checksum.h"
#include "reply.h"

#include <sstream>

namespace merko {

namespace {

// An unset key gives an empty string, so its attribute is still written.
std::string escrow(const World &w, const char *key)
{
    auto it = w.settings.escrow.find(key);
    return it == w.settings.escrow.end() ? std::string() : it->second;
}

// Everything but the cookie and the checksum itself, in the order the
// client reads the keys.
void fillRecord(pugi::xml_node n, const World &w, const Customer &c)
{
    setAttr(n, "appMerkoSRVver", w.settings.appVersion);
    setAttr(n, "email", c.email);
    setAttr(n, "custID", c.id);
    setAttr(n, "compID", c.compId);
    setAttr(n, "fioLat", c.fioLat);
    setAttr(n, "birthday", c.birthday);
    setAttr(n, "company_name", c.companyName);
    setAttr(n, "rating1", c.rating1);
    setAttr(n, "rating2", c.rating2);
    setAttr(n, "compStatus", c.compStatus);
    setAttr(n, "cust_status", c.custStatus);
    setAttr(n, "lang", c.lang);
    setAttr(n, "adm", c.adm);
    setAttr(n, "bandays", c.bandays);
    setAttr(n, "privatebiz", c.privatebiz);
    setAttr(n, "cukVG", c.cukVG);
    setAttr(n, "access_rights", c.accessRights);
    setAttr(n, "custphone", c.phone);
    setAttr(n, "citizenship", c.citizenship);
    setAttr(n, "passport_id", c.passportId);
    setAttr(n, "passport_issued", c.passportIssued);
    setAttr(n, "cus_tin", c.tin);
    setAttr(n, "snils", c.snils);
    setAttr(n, "statusTXT", accreditationText(c));
    setAttr(n, "statCurr", c.statCurr);
    setAttr(n, "timeOffset", c.timeOffset);
    for (const char *key : {"wmPurseUSD", "wmPurseEUR", "wmPurseRUR", "escrowCardRUR", "escrowCardRUR_2"})
        setAttr(n, key, escrow(w, key));
    setAttr(n, "invMailStop", c.invMailStop);
    setAttr(n, "selfEmployed", c.selfEmployed);
    setAttr(n, "passScan", c.passScan);
}

} // namespace

// Builds a throwaway document with the same name and attributes as the real element, minus the
// cookie and the checksum, and hashes its text behind a fixed prefix.
std::string customerChecksum(const World &w, const Customer &c)
{
    pugi::xml_document doc;
    pugi::xml_node n = addElement(doc, "customer", c.fio);
    fillRecord(n, w, c);
    // These two follow the shared attributes, as in addCustomerElement(), where the checksum sits
    // just before them; leaving it out gives the same order.
    setAttr(n, "countryNdfl", c.countryNdfl);
    setAttr(n, "countryNalog", c.countryNalog);
    return checksumOf("custCheckSum" + serializeChildren(doc));
}

void addCustomerElement(pugi::xml_node parent, const World &w, const Customer &c, const std::string &cookie)
{
    pugi::xml_node n = parent.append_child("customer");
    setAttr(n, "cookie", cookie);
    fillRecord(n, w, c);
    setAttr(n, "custCheckSum", customerChecksum(w, c));
    setAttr(n, "countryNdfl", c.countryNdfl);
    setAttr(n, "countryNalog", c.countryNalog);
    // The full name is the element's text; an empty name still gets the
    // closing tag the client looks for.
    n.text().set(c.fio.c_str());
}

// Only raises the status from 0 to 1; clearing a field later does not take it back. A scan still
// waiting for its check counts as well as an accepted one.
void updateAccreditation(Customer &c)
{
    if (c.custStatus == 0 && !c.tin.empty() && !c.passportId.empty() && c.passScan > 0)
        c.custStatus = 1;
}

// The first match wins, so an administrator is shown as such whatever the status, and a pending
// passport is mentioned only while custStatus is not positive.
std::string accreditationText(const Customer &c)
{
    if (c.adm > 0)
        return "Администратор сервиса";
    if (c.custStatus > 0)
        return "Аккредитованный инвестор";
    if (c.passScan == 1)
        return "Паспорт на проверке";
    return "Не аккредитован: заполните профиль и загрузите паспорт";
}

} // namespace merko
