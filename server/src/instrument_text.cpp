/*
 * Turns the numeric codes of a KVIT into Russian wording and works out how much of it is on offer.
 * The name functions map one code each and fall back to a dash. instrumentLines builds on them and
 * on the two money sums, choosing its last two lines by status. Nothing here changes the world or
 * keeps state, so results follow the current holdings at each call.
 */
#include "instrument_text.h"

#include "format.h"
#include "world.h"

namespace merko {

std::string aggTypeName(int aggType)
{
    switch (aggType) {
    case 1:
        return "A — прямое финансирование";
    case 10:
        return "AR — с обратным выкупом";
    case 20:
        return "LA — лизинговый агрегатор";
    default:
        return "—";
    }
}

std::string instrumentTypeName(int type)
{
    switch (type) {
    case 0:
        return "CLASSIC";
    case 1:
        return "TARGET";
    case 2:
        return "MULTI";
    default:
        return "—";
    }
}

std::string statusName(int status)
{
    switch (status) {
    case 1:
        return "Сбор заявок";
    case 2:
        return "В обращении";
    case 3:
        return "Задержка выплаты";
    case 4:
        return "Дефолт";
    case 5:
        return "Погашен";
    default:
        return "—";
    }
}

std::string yieldText(const Instrument &k) { return k.yield1 + "% - " + k.yield2 + "% годовых"; }

std::string companyName(const World &w, int compId)
{
    const Company *c = findCompany(w, compId);
    return c ? c->name : "";
}

// In hundredths: a maximum of 100000 with 65000 placed leaves 35000. A redeemed KVIT offers
// nothing, and placing more than the maximum gives 0, not a negative sum.
Money saleSum(const Instrument &k)
{
    if (k.status == 5)
        return 0;
    return k.sumMax > k.placed ? k.sumMax - k.placed : 0;
}

// Adds the offers in the holdings of all customers to the fixed base: 5000 plus offers of 2000 and
// 1000 gives 8000.
Money investorsSelling(const World &w, const Instrument &k)
{
    Money m = k.investSellBase;
    for (const Holding &h : w.holdings)
        if (h.kvitId == k.id)
            m += h.onSale;
    return m;
}

RowLines instrumentLines(const World &w, const Instrument &k)
{
    RowLines r;
    r.str1 = yieldText(k);
    r.str2 = companyName(w, k.compId) + " · " + instrumentTypeName(k.type);
    switch (k.status) {
    case 1:
        r.str3 = "Собрано " + moneyWholeText(k.placed, k.currency) + " из "
            + moneyWholeText(k.sumMax, k.currency);
        r.str4 = "Сбор заявок до " + k.statusDate;
        break;
    case 2:
        r.str3 = "Доступно к покупке: " + moneyWholeText(saleSum(k) + investorsSelling(w, k), k.currency);
        r.str4 = "В обращении · " + k.rhythm + " · выплата " + k.nextPayDate;
        break;
    case 3:
        r.str3 = "Доступно к покупке: " + moneyWholeText(saleSum(k) + investorsSelling(w, k), k.currency);
        r.str4 = "Задержка выплаты с " + k.statusDate;
        break;
    // After a default only the investors' offers are shown; the issuer's unsold remainder is left
    // out of the sum.
    case 4:
        r.str3 = "Продаётся инвесторами: " + moneyWholeText(investorsSelling(w, k), k.currency);
        r.str4 = "Дефолт с " + k.statusDate + " · идёт взыскание";
        break;
    // Takes status 5 and also any unknown code.
    default:
        r.str3 = "Выплачено: " + moneyWholeText(k.paid, k.currency);
        r.str4 = "Погашен " + k.statusDate;
        break;
    }
    return r;
}

// The KVIT's status decides too: once it leaves 1, the same active holding stops being an order
// without any change to its own record.
bool isOrder(const Instrument &k, const Holding &h) { return k.status == 1 && h.state == kHoldingActive; }

} // namespace merko
