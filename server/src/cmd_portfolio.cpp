// Buying, selling, merging holdings and cancelling purchase orders.
#include "commands.h"
#include "format.h"
#include "instrument_text.h"
#include "world.h"

#include <algorithm>
#include <map>
#include <vector>

namespace merko {

namespace {

// Money counts hundredths, and the same figure applies whatever the currency.
constexpr Money kMinPurchase = 100; // 1.00 in the KVIT's currency

// Finds the holding named by kus_id and leaves its number in id for the caller's messages. Another
// customer's holding yields nullptr just like an unknown one. The pointer leads into the world's
// holdings, so it must not be used after they are erased from or added to.
Holding *ownHolding(Request &r, int &id)
{
    if (!parseInt(r.form.get("kus_id"), id))
        return nullptr;
    for (Holding &h : r.service.world().holdings)
        if (h.id == id && h.custId == r.customer->id)
            return &h;
    return nullptr;
}

void eraseHolding(World &w, int id)
{
    std::erase_if(w.holdings, [&](const Holding &h) { return h.id == id; });
}

} // namespace

// While orders are being collected (status 1) the purchase becomes an order with its money
// blocked; otherwise it settles at once and is logged as a transaction. All refusals come before
// the first change.
void buy(Request &r)
{
    World &w = r.service.world();
    int id = 0;
    if (!parseInt(r.form.get("dr_id"), id))
        return r.reply.error("Не указан номер KVIT для покупки.");
    Instrument *k = findInstrument(w, id);
    if (!k)
        return r.reply.error("KVIT №" + std::to_string(id) + " не найден.");
    Money amount = 0;
    if (!parseMoney(r.form.get("kusSum"), amount) || amount <= 0)
        return r.reply.error("Укажите корректную сумму покупки.");
    const int cur = k->currency;
    if (amount < kMinPurchase)
        return r.reply.error("Минимальная сумма покупки — " + moneyText(kMinPurchase, cur) + ".");
    if (k->status == 5)
        return r.reply.error("KVIT №" + std::to_string(id) + " погашен, покупка невозможна.");

    // Status 1 sells only the issuer's part, status 4 only what investors offer, and the remaining
    // statuses both. With 300.00 left from the issuer and 200.00 on offer, status 2 allows 500.00.
    const Money limit = k->status == 1 ? saleSum(*k)
        : k->status == 4               ? k->investSellBase
                                       : saleSum(*k) + k->investSellBase;
    if (amount > limit)
        return r.reply.error(
            "Доступно к покупке только " + moneyText(limit, cur) + " KVIT №" + std::to_string(id) + ".");
    Account &acc = r.customer->accounts[cur];
    if (amount > acc.ready)
        return r.reply.error("Недостаточно средств на счёте " + currencyAbbr(cur)
            + ". Доступно: " + moneyText(acc.ready, cur));

    Holding h;
    h.id = nextHoldingId(w);
    h.custId = r.customer->id;
    h.kvitId = id;
    h.amount = amount;
    h.date = today();
    // Taken from ready in both branches. For an order the same sum goes to blocked, so the account
    // total does not change and no transaction is written; cancelOrder() reverses these three
    // amounts.
    acc.ready -= amount;
    if (k->status == 1) {
        acc.blocked += amount;
        k->placed += amount;
        w.holdings.push_back(h);
        return r.reply.done("Заявка №" + std::to_string(h.id) + " на покупку KVIT №" + std::to_string(id)
            + " на сумму " + moneyText(amount, cur) + " принята. Средства зарезервированы до закрытия сбора "
            + k->statusDate + ".");
    }
    // A KVIT in circulation is bought from the issuer first, then from
    // investors' offers.
    const Money fromIssuer = std::min(amount, saleSum(*k));
    // Buying 400.00 with 300.00 left from the issuer places 300.00 and takes the other 100.00 from
    // the investors' offers. Where both sources are open, the limit above keeps investSellBase
    // from going below zero.
    k->placed += fromIssuer;
    k->investSellBase -= amount - fromIssuer;
    k->volume += amount;
    w.holdings.push_back(h);

    Transaction t;
    t.id = nextTransactionId(w);
    t.custId = r.customer->id;
    t.curr = cur;
    // Negative because the money leaves the account; the balance itself was already reduced above.
    t.sum = -amount;
    t.confirm = 1;
    t.kind = TransKind::Buy;
    t.what = "Покупка KVIT №" + std::to_string(id) + ", доля №" + std::to_string(h.id);
    t.party = companyName(w, k->compId) + " (ID " + std::to_string(k->compId) + ")";
    t.date = nowStamp();
    w.transactions.push_back(t);
    r.reply.done("Куплено KVIT №" + std::to_string(id) + " на сумму " + moneyText(amount, cur) + ". Доля №"
        + std::to_string(h.id) + " добавлена в портфель.");
}

// Puts a holding, or part of it, on offer, or withdraws the offer when the sum is 0. No money
// moves here.
void sell(Request &r)
{
    World &w = r.service.world();
    int id = 0;
    Holding *h = ownHolding(r, id);
    if (!h)
        return r.reply.error("Доля №" + r.form.get("kus_id") + " не найдена в Вашем портфеле.");
    const Instrument *k = findInstrument(w, h->kvitId);
    if (!k)
        return r.reply.error("KVIT доли №" + std::to_string(id) + " не найден.");
    // Tested before the general state check so that an order gets the advice to cancel it.
    if (isOrder(*k, *h))
        return r.reply.error("Заявку на покупку нельзя продать: её можно отменить.");
    if (h->state != kHoldingActive || k->status == 1 || k->status == 5)
        return r.reply.error("Долю №" + std::to_string(id) + " сейчас нельзя выставить на продажу.");
    Money amount = 0;
    if (!parseMoney(r.form.get("sellKusSum"), amount))
        return r.reply.error("Укажите корректную сумму продажи.");
    if (amount < 0)
        return r.reply.error("Сумма продажи не может быть отрицательной.");
    // Zero is a valid input here, unlike in buy(), which is why the parse check above does not
    // reject it.
    if (amount == 0) {
        if (h->onSale == 0)
            return r.reply.error("Доля №" + std::to_string(id) + " не выставлена на продажу.");
        h->onSale = 0;
        return r.reply.done("Доля №" + std::to_string(id) + " снята с продажи.");
    }
    if (amount > h->amount)
        return r.reply.error(
            "Сумма продажи превышает размер доли (" + moneyText(h->amount, k->currency) + ").");
    // Replaces an earlier offer rather than adding to it: after 200.00, a new request for 300.00
    // leaves 300.00 on sale.
    h->onSale = amount;
    r.reply.done("Доля №" + std::to_string(id) + " выставлена на продажу на сумму "
        + moneyText(amount, k->currency) + ". Комиссия сервиса при продаже составит от 0.4% до 0.97%.");
}

// Works in two passes: sums are first gathered into one holding per KVIT, then the absorbed
// holdings are erased.
void merge(Request &r)
{
    World &w = r.service.world();
    // Holdings of one KVIT that are neither orders nor on sale merge into the
    // oldest of them.
    std::map<int, std::vector<Holding *>> byKvit;
    for (Holding &h : w.holdings) {
        const Instrument *k = findInstrument(w, h.kvitId);
        // Status 2 to 4 leaves out KVITs still collecting orders (1) and redeemed ones (5).
        // Holdings on sale stay out so that their offered sum keeps matching a single holding.
        if (h.custId == r.customer->id && k && h.state == kHoldingActive && h.onSale == 0 && k->status >= 2
            && k->status <= 4)
            byKvit[h.kvitId].push_back(&h);
    }
    // Only numbers are collected here, because byKvit holds pointers into w.holdings and erasing
    // during the loop could invalidate them.
    std::vector<int> gone;
    size_t merged = 0, groups = 0;
    for (auto &[kvit, list] : byKvit) {
        if (list.size() < 2)
            continue;
        ++groups;
        // Counts the surviving holding too: three holdings of 100, 200 and 300 become one of 600,
        // reported as 3 in 1 KVIT, with two numbers in gone.
        merged += list.size();
        // buy() appends new holdings at the end, so the first in the list is the earliest bought,
        // and it keeps its number and date.
        Holding &into = *list.front();
        for (size_t i = 1; i < list.size(); ++i) {
            into.amount += list[i]->amount;
            into.accrued += list[i]->accrued;
            into.paid += list[i]->paid;
            gone.push_back(list[i]->id);
        }
    }
    for (int id : gone)
        eraseHolding(w, id);
    if (groups == 0)
        return r.reply.error(
            "Нет долей для объединения: объединяются доли одного KVIT, не выставленные на продажу.");
    r.reply.done(
        "Доли объединены: " + std::to_string(merged) + " долей в " + std::to_string(groups) + " KVIT.");
}

void cancelOrder(Request &r)
{
    World &w = r.service.world();
    int id = 0;
    Holding *h = ownHolding(r, id);
    if (!h)
        return r.reply.error("Заявка №" + r.form.get("kus_id") + " не найдена в Вашем портфеле.");
    Instrument *k = findInstrument(w, h->kvitId);
    if (!k || !isOrder(*k, *h))
        return r.reply.error("Отменить можно только заявку на покупку KVIT, по которому идёт сбор заявок.");
    Account &acc = r.customer->accounts[k->currency];
    // Undoes what buy() did for an order: the money returns from blocked to ready and the placed
    // sum shrinks by the same amount.
    acc.blocked -= h->amount;
    acc.ready += h->amount;
    k->placed -= h->amount;
    // The text is built before the erase because h must not be read afterwards.
    const std::string text = "Заявка №" + std::to_string(id) + " отменена, "
        + moneyText(h->amount, k->currency) + " возвращено на счёт.";
    eraseHolding(w, id);
    r.reply.done(text);
}

} // namespace merko
