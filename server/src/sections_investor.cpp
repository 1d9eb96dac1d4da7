// Sections of the signed-in investor: portfolio, bookmarks, accounts,
// transactions, the approval list of administrators and the saved payment
// details.
#include "sections.h"

#include "format.h"
#include "instrument_text.h"
#include "reply.h"
#include "world.h"

namespace merko {

namespace {

// The tests run in order of precedence and the first match wins, so moving one changes what the
// investor reads. A holding with onSale above 0 on an instrument of status 5 reads as repaid, not
// as on sale, and a reserved order comes before every other state.
std::string holdingStateLine(const Instrument &k, const Holding &h)
{
    if (isOrder(k, h))
        return "Заявка на покупку: средства зарезервированы до " + k.statusDate;
    if (h.state == kHoldingWaitProfit)
        return "Ожидает выплату дохода " + k.nextPayDate;
    if (h.state == kHoldingDone)
        return "Погашен, доход выплачен полностью";
    if (k.status == 5)
        return "KVIT погашен";
    // Comes before statuses 3 and 4: once part of a holding is on offer, the line shows the
    // offered amount. Below them, a holding already on sale would still be advised to go on sale
    // when status is 4.
    if (h.onSale > 0)
        return "Выставлено на продажу: " + moneyText(h.onSale, k.currency);
    if (k.status == 3)
        return "Задержка выплаты у эмитента с " + k.statusDate;
    if (k.status == 4)
        return "Дефолт эмитента: рекомендуем выставить на продажу";
    return "Не выставлен на продажу";
}

// The available amount goes out as the back office writes it: grouped by spaces, with a
// decimal comma ("1 182 000,50"); clients read either separator.
std::string amountWithComma(Money m)
{
    // Only the decimal separator is exchanged; the grouping stays as formatMoney wrote it.
    std::string s = formatMoney(m);
    for (char &c : s)
        if (c == '.')
            c = ',';
    return s;
}

// The factor 100.0 comes first, so the division runs in floating point and does not truncate: part
// 50 of whole 200 gives 25.0. A zero or negative whole gives 0.0 instead of a division by zero,
// which is what an empty portfolio gets.
double percentOf(Money part, Money whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

// 0 pending, 1 approved, 2 rejected: both processed states are above 0, so that no button
// to approve or delete is offered for them, and yet a rejection never reads as an approval.
int confirmState(const Transaction &t)
{
    // Tested before confirm, so a rejected transaction reports 2 whatever confirm holds.
    if (t.rejected)
        return 2;
    return t.confirm > 0 ? 1 : 0;
}

// Reads the same two fields in the same order as confirmState, so text and number agree: state 2
// adds the rejected note, state 0 the waiting note, and state 1 leaves the text bare. Change both
// functions together.
std::string transactionText(const Transaction &t)
{
    std::string s = t.what;
    if (t.rejected)
        s += " · отклонена";
    else if (t.confirm <= 0)
        s += " · ожидает подтверждения";
    return s;
}

// Fills what the investor's history and the administrators' list share. str4 is left to the
// callers, since the approval list also names the investor there.
void fillTransaction(pugi::xml_node n, const Transaction &t)
{
    setAttr(n, "sum", moneyPlain(t.sum));
    setAttr(n, "curr", t.curr);
    setAttr(n, "confirm", confirmState(t));
    // The plus sign is put in by hand for amounts above zero; zero gets none, and the look of a
    // negative amount is left to moneyText.
    setAttr(n, "str1", (t.sum > 0 ? "+" : "") + moneyText(t.sum, t.curr));
    setAttr(n, "str2", transactionText(t));
    setAttr(n, "str3", t.party);
}

} // namespace

// One pass over the holdings writes the rows and gathers the sums; the total elements follow. A
// signed-in customer without holdings still gets those elements, with zero sums, while a null
// customer gets nothing at all.
void buildPortfolio(const World &w, const Customer *c, pugi::xml_node out)
{
    if (!c)
        return;
    // Indexed directly by the instrument's currency code, so that code must lie between 0 and 3.
    Money perCurr[4] = {0, 0, 0, 0};
    Money volumeRur = 0, accruedRur = 0, paidRur = 0, saleRur = 0, investedRur = 0;
    for (const Holding &h : w.holdings) {
        if (h.custId != c->id)
            continue;
        // A holding whose instrument cannot be found is left out of the rows and of the totals
        // alike, so the sums match the rows shown.
        const Instrument *k = findInstrument(w, h.kvitId);
        if (!k)
            continue;
        const RowLines lines = instrumentLines(w, *k);
        pugi::xml_node n = addElement(out, "portfel", std::to_string(h.id));
        // The amount goes out twice: as a plain number here and as text with its currency in str1.
        setAttr(n, "kusSum", moneyPlain(h.amount));
        setAttr(n, "dr_id", k->id);
        setAttr(n, "drCompID", k->compId);
        setAttr(n, "aggType", k->aggType);
        setAttr(n, "drStatus", k->status);
        setAttr(n, "drType", k->type);
        setAttr(n, "kusStatus", h.state);
        setAttr(n, "str1", moneyText(h.amount, k->currency));
        setAttr(n, "str2", companyName(w, k->compId) + " · " + lines.str1);
        setAttr(n, "str3",
            "Доля №" + std::to_string(h.id) + " от " + h.date + " · KVIT №" + std::to_string(k->id));
        setAttr(n, "str4",
            "Накоплено: " + moneyText(h.accrued, k->currency)
                + " · выплачено: " + moneyText(h.paid, k->currency));
        setAttr(n, "str5", holdingStateLine(*k, h));

        // Invested and paid sums take in finished holdings too, because the yield compares
        // everything paid with everything put in. The sums below cover unfinished holdings only.
        // With a finished holding of 1000 that paid 1200 and a running one of 1000 that paid
        // nothing, all in RUR, the yield is 1200 of 2000, or 60 percent, while the volume is 1000.
        investedRur += toRur(w, h.amount, k->currency);
        paidRur += toRur(w, h.paid, k->currency);
        if (h.state != kHoldingDone) {
            perCurr[k->currency] += h.amount;
            volumeRur += toRur(w, h.amount, k->currency);
            accruedRur += toRur(w, h.accrued, k->currency);
            saleRur += toRur(w, h.onSale, k->currency);
        }
    }
    // The volume is converted to RUR, whereas the three portf_ sums stay in their own currencies.
    // When a rate is missing, toRur gives 0, so a USD holding then still counts in portf_USD but
    // adds nothing to the volume.
    addElement(out, "portfelVolume", moneyWholeText(volumeRur, kRur));
    addElement(out, "portf_RUR", formatMoney(perCurr[kRur]));
    addElement(out, "portf_USD", formatMoney(perCurr[kUsd]));
    addElement(out, "portf_EUR", formatMoney(perCurr[kEur]));
    addElement(out, "portfelNakopleno",
        "Накоплено: " + moneyWholeText(accruedRur, kRur) + " - "
            + percentText(percentOf(accruedRur, volumeRur)));
    addElement(out, "totTakeProfit",
        "Выплачено: " + moneyWholeText(paidRur, kRur)
            + " Доходность: " + percentText(percentOf(paidRur, investedRur)));
    // Offered amounts and volume are both summed over unfinished holdings only, so the share
    // compares like with like.
    addElement(out, "portfelSale",
        "Выставлено на продажу: " + moneyWholeText(saleRur, kRur) + " ("
            + percentText(percentOf(saleRur, volumeRur)) + ")");
}

// The element's text is the instrument's id and the bookmark's own id travels in mark_id; the two
// must not be swapped. The row texts come from instrumentLines, as in the rating, so both lists
// describe an instrument alike.
void buildBookmarks(const World &w, const Customer *c, pugi::xml_node out)
{
    if (!c)
        return;
    for (const Bookmark &b : w.bookmarks) {
        if (b.custId != c->id)
            continue;
        const Instrument *k = findInstrument(w, b.kvitId);
        if (!k)
            continue;
        const RowLines lines = instrumentLines(w, *k);
        pugi::xml_node n = addElement(out, "mark", std::to_string(k->id));
        setAttr(n, "mark_id", b.id);
        setAttr(n, "drCompID", k->compId);
        setAttr(n, "aggType", k->aggType);
        setAttr(n, "drStatus", k->status);
        setAttr(n, "drType", k->type);
        setAttr(n, "str1", lines.str1);
        setAttr(n, "str2", lines.str2);
        setAttr(n, "str3", lines.str3);
        setAttr(n, "str4", lines.str4);
    }
}

// Walks the transactions backwards without sorting by date, so the newest come first only as long
// as new ones are appended at the end.
void buildTransactions(const World &w, const Customer *c, pugi::xml_node out)
{
    if (!c)
        return;
    // Newest first, as a history reads.
    for (auto it = w.transactions.rbegin(); it != w.transactions.rend(); ++it) {
        const Transaction &t = *it;
        if (t.custId != c->id)
            continue;
        pugi::xml_node n = addElement(out, "trans", std::to_string(t.id));
        fillTransaction(n, t);
        setAttr(n, "str4", t.date + " · транзакция №" + std::to_string(t.id));
    }
}

// Unlike the other lists here, this one spans the transactions of all customers, and adm must be
// above 0 to get any of it. Rows keep the stored order.
void buildApprovals(const World &w, const Customer *c, pugi::xml_node out)
{
    if (!c || c->adm <= 0)
        return;
    for (const Transaction &t : w.transactions) {
        // Lets through exactly the transactions for which confirmState gives 0.
        if (t.confirm > 0 || t.rejected)
            continue;
        // May be null when the customer no longer exists. The transaction is still listed, with a
        // note in place of the name, so it can still be dealt with.
        const Customer *owner = findCustomer(w, t.custId);
        pugi::xml_node n = addElement(out, "admTrans", std::to_string(t.id));
        fillTransaction(n, t);
        setAttr(n, "str4",
            "Инвестор: "
                + (owner ? owner->fio + " (ID " + std::to_string(owner->id) + ", " + owner->email + ")"
                         : std::string("удалён"))
                + " · " + t.date + " · транзакция №" + std::to_string(t.id));
    }
}

// Writes one row for each of the three currencies, even when all its amounts are zero, then the
// totals converted to RUR.
void buildAccounts(const World &w, const Customer *c, pugi::xml_node out)
{
    if (!c)
        return;
    Money ready = 0, balance = 0, waiting = 0, blocked = 0;
    for (int code : {kRur, kUsd, kEur}) {
        // The currency code is the index into the customer's accounts.
        const Account &a = c->accounts[code];
        // A currency absent from the reference list falls back to its abbreviation, so the row
        // never loses its name.
        const Currency *cur = findCurrency(w, code);
        pugi::xml_node n = addElement(out, "acc", cur ? cur->fullName : currencyAbbr(code));
        setAttr(n, "accCurr", code);
        setAttr(n, "accCurrTxt", currencyAbbr(code));
        setAttr(n, "accReady", amountWithComma(a.ready));
        setAttr(n, "str1", moneyText(a.ready, code));
        setAttr(n, "str2", "Доступно · счёт " + currencyAbbr(code) + "-" + c->compId);
        // The balance is what is available plus what is reserved; expected money stays apart. With
        // 1000 ready, 200 blocked and 500 waiting, the balance shows 1200.
        setAttr(n, "str3", "Остаток: " + moneyText(a.ready + a.blocked, code));
        setAttr(n, "str4", "Ожидается: " + moneyText(a.waiting, code));
        setAttr(n, "str5", "Резерв: " + moneyText(a.blocked, code));
        ready += toRur(w, a.ready, code);
        // The sum is converted in one go and so rounded once. With ready 1 and blocked 1 at a rate
        // of 90.5, this adds 181, while the separate ready and blocked totals get 91 each; the
        // totals can therefore differ by a unit.
        balance += toRur(w, a.ready + a.blocked, code);
        waiting += toRur(w, a.waiting, code);
        blocked += toRur(w, a.blocked, code);
    }
    addElement(out, "readyTotSum", moneyWholeText(ready, kRur));
    addElement(out, "balanceTotSum", "Остаток: " + moneyWholeText(balance, kRur));
    addElement(out, "waitRechTotSum", "Ожидается: " + moneyWholeText(waiting, kRur));
    addElement(out, "blockTotSum", "Резерв: " + moneyWholeText(blocked, kRur));
}

void buildBankAccounts(const World &w, const Customer *c, pugi::xml_node out)
{
    if (!c)
        return;
    for (const BankAccount &b : w.bankAccounts) {
        if (b.custId != c->id)
            continue;
        pugi::xml_node n = addElement(out, "bankAcc", b.bank);
        setAttr(n, "acc_id", b.id);
        setAttr(n, "acc_currency", b.curr);
        setAttr(n, "acc_iban", b.iban);
        setAttr(n, "acc_num_inside", b.inside);
    }
}

// A purse whose payType is not above 0 goes out without the purseType attribute, so a reader has
// to cope with its absence.
void buildPurses(const World &w, const Customer *c, pugi::xml_node out)
{
    if (!c)
        return;
    for (const PaymentTool &p : w.purses) {
        if (p.custId != c->id)
            continue;
        pugi::xml_node n = addElement(out, "purses", p.number);
        setAttr(n, "purseCurr", p.curr);
        // Which wallet system the number belongs to, so that it is offered for that one only.
        if (p.payType > 0)
            setAttr(n, "purseType", p.payType);
    }
}

// Cards share the PaymentTool type with purses, but their payType is not sent.
void buildCards(const World &w, const Customer *c, pugi::xml_node out)
{
    if (!c)
        return;
    for (const PaymentTool &p : w.cards)
        if (p.custId == c->id)
            setAttr(addElement(out, "cards", p.number), "cardCurr", p.curr);
}

} // namespace merko
