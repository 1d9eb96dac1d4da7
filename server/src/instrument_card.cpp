// The instrument card: one "kvit" element with every value of the card and
// an explanation for each line.
#include "commands.h"
#include "format.h"
#include "instrument_text.h"
#include "world.h"

namespace merko {

namespace {

// Both this switch and aggTypeName know the codes 1, 10 and 20, so a new code needs a case in
// each. An unknown code gives an empty explanation here, while its label becomes a dash.
std::string aggTypeInfo(int aggType)
{
    switch (aggType) {
    case 1:
        return "Агрегатор A: средства инвесторов напрямую направляются предприятию на цели выпуска, "
               "доход выплачивается из выручки предприятия.";
    case 10:
        return "Агрегатор AR: предприятие обязуется выкупить KVIT обратно в дату выкупа по номиналу, "
               "что ограничивает риск инвестора.";
    case 20:
        return "Агрегатор LA: средства направляются на покупку оборудования, которое остаётся в залоге "
               "у сервиса до полного погашения.";
    default:
        return "";
    }
}

// Pairs with instrumentTypeName over the codes 0 to 2. Zero is a real type, CLASSIC, so it must
// not be read as "not set"; a code outside the range gives an empty text.
std::string typeInfo(int type)
{
    switch (type) {
    case 0:
        return "CLASSIC: доход зависит от выручки предприятия и выплачивается в пределах заявленной "
               "доходности.";
    case 1:
        return "TARGET: средства расходуются только на цель выпуска, расходование контролирует эскроу-агент.";
    case 2:
        return "MULTI: выпуск объединяет несколько целей предприятия, доход распределяется пропорционально.";
    default:
        return "";
    }
}

// These texts describe rules that live in other functions and must change with them: the order
// that can be cancelled in status 1 is what isOrder tests, and the end of buying in status 5
// matches saleSum returning 0.
std::string statusInfo(int status)
{
    switch (status) {
    case 1:
        return "Идёт сбор заявок. Средства резервируются на счёте и списываются после закрытия сбора; заявку "
               "можно отменить.";
    case 2:
        return "KVIT в обращении: выплаты идут по графику, доли можно покупать и продавать.";
    case 3:
        return "Предприятие задержало очередную выплату. Сервис ведёт переговоры, начисление дохода "
               "продолжается.";
    case 4:
        return "Предприятие не исполнило обязательства. Сервис ведёт взыскание, выплаты приостановлены.";
    case 5:
        return "Обязательства исполнены полностью, KVIT погашен. Покупка и продажа невозможны.";
    default:
        return "";
    }
}

// Joins abbreviation and full name, as in "USD — Доллар США". A code missing from the world's
// currency list gives the abbreviation alone, without the dash.
std::string currencyText(const World &w, int code)
{
    const Currency *c = findCurrency(w, code);
    return currencyAbbr(code) + (c ? " — " + c->fullName : std::string());
}

} // namespace

// Answers with either one error or one complete card, because both lookups that can fail the
// request run before the element is appended. No login is needed: a null customer only changes the
// available sum and its explanation.
void instrumentCard(Request &r)
{
    const World &w = r.service.world();
    int id = 0;
    if (!parseInt(r.form.get("kvit_id"), id))
        return r.reply.error("Не указан номер KVIT.");
    const Instrument *k = findInstrument(w, id);
    if (!k)
        return r.reply.error("KVIT №" + std::to_string(id) + " не найден.");
    // May be null. The card is still sent then, with the company's attributes present but empty,
    // which is why each use of comp below is guarded.
    const Company *comp = findCompany(w, k->compId);
    const int cur = k->currency;
    // The currency code is itself the index, so a rouble KVIT (code 3) reads accounts[3]. Only
    // ready money counts; waiting deposits and blocked reserves are left out.
    const Money available = r.customer ? r.customer->accounts[cur].ready : 0;

    pugi::xml_node n = r.reply.root().append_child("kvit");
    // setAttr appends without looking for an existing attribute, so each name may be put only
    // once. The INF names follow no single rule (drBuyBackDate has INFBuyBackDate, drSaleSum has
    // INFdrSaleSum) and must be spelled out.
    auto put = [&](const char *name, const std::string &value) { setAttr(n, name, value); };
    put("availableSum", moneyText(available, cur));
    put("INFavailableSum",
        r.customer ? "Свободные средства на Вашем счёте в валюте KVIT (" + currencyAbbr(cur)
                + "). Пополнить счёт можно на вкладке «Счета»."
                   : "Войдите в приложение, чтобы увидеть свободные средства на счёте.");
    put("aggTypeTXT", aggTypeName(k->aggType));
    put("INFaggTypeTXT", aggTypeInfo(k->aggType));
    put("payType", k->payType);
    put("INFpayType",
        "Порядок выплат: аннуитетные — равными частями, дифференцированные — долг уменьшается "
        "с каждой выплатой, в конце срока — одной суммой при погашении.");
    put("currTXT", currencyText(w, cur));
    put("INFcurrTXT", "Валюта выпуска: покупка, выплаты и продажа KVIT идут только в этой валюте.");
    put("drSumMax", moneyWholeText(k->sumMax, cur));
    put("INFdrSumMax", "Максимальный объём выпуска, который предприятие может привлечь.");
    put("drDuration", std::to_string(k->durationMonths) + " мес.");
    put("INFdrDuration", "Срок, в течение которого предприятие выплачивает доход по KVIT.");
    put("drBuyBackDate", k->buyBackDate);
    put("INFBuyBackDate", "Дата, в которую предприятие выкупает KVIT у инвесторов по номиналу.");
    put("drComm", k->purpose);
    put("INFdrComm", "На что предприятие направит средства выпуска. Подробности — в проспекте выпуска.");
    put("drType", instrumentTypeName(k->type));
    put("INFdrType", typeInfo(k->type));
    put("drYield1", k->yield1);
    put("drYield2", k->yield2);
    put("INFdrYield",
        "Доходность, которую предприятие заявило при выпуске: нижняя граница гарантирована, "
        "верхняя зависит от выручки.");
    put("ritmTxt", k->rhythm);
    put("INFritmTxt", "Как часто предприятие перечисляет доход инвесторам.");
    // A stored "18.4" becomes "18.4%"; an empty value becomes a dash without the percent sign.
    put("drRealYieldSR", k->realYield.empty() ? "—" : k->realYield + "%");
    // Empty until the first payment; 5 payments give " (по 5 выплатам)", leading space included.
    put("drRealYieldSRV",
        k->payCount > 0 ? " (по " + std::to_string(k->payCount) + " выплатам)" : std::string());
    put("INFrealYield", "Фактическая годовая доходность по уже произведённым выплатам.");
    put("drPayCount", std::to_string(k->payCount));
    put("INFpayCount", "Сколько выплат дохода предприятие уже произвело по этому выпуску.");
    put("drPaySum", moneyWholeText(k->paid, cur));
    put("INFdrPaySum", "Сумма дохода, выплаченного инвесторам с начала обращения.");
    // Only a KVIT in circulation shows the date. In any other status the dash appears even if
    // nextPayDate is filled.
    put("drNextPayTime", k->status == 2 ? k->nextPayDate : std::string("—"));
    put("INFnextPayTime", "Дата следующей плановой выплаты дохода.");
    put("drINinvestors", moneyWholeText(k->placed, cur));
    put("INFinInvestors", "Объём KVIT, принадлежащий инвесторам сервиса.");
    put("drInvestSELL", moneyWholeText(investorsSelling(w, *k), cur));
    put("INFinvestSELL",
        "Объём KVIT, который инвесторы выставили на продажу; при покупке сначала исполняются их заявки.");
    put("drSaleSum", moneyWholeText(saleSum(*k), cur));
    put("INFdrSaleSum", "Объём, который ещё можно купить у предприятия.");
    put("drVolume", moneyWholeText(k->volume, cur));
    put("INFdrVolume", "Объём сделок с этим KVIT между инвесторами.");
    put("drBuyBackSum", moneyWholeText(k->buyBack, cur));
    put("INFBuyBackSum", "Сумма KVIT, уже выкупленных предприятием обратно.");
    put("compName", comp ? comp->name : "");
    put("bizplan", comp ? comp->bizplan : "");
    put("status", comp ? comp->accreditation : "");
    put("INFstatus", "Статус аккредитации предприятия в сервисе: проверка документов, отчётности и залогов.");
    // The company's totals are kept in roubles whatever the KVIT's currency, so they are formatted
    // with kRur; passing cur would present rouble amounts as, say, dollars.
    put("insurSum", comp ? moneyWholeText(comp->insurance, kRur) : "");
    put("INFinsurSum", "Сумма страхового покрытия обязательств предприятия.");
    put("risk", comp ? comp->risk : "");
    put("INFrisk", "Оценка риска сервисом по отчётности и истории выплат предприятия.");
    put("tradeKusSum", comp ? moneyWholeText(comp->held, kRur) : "");
    put("INFtradeKusSum", "Все KVIT предприятия, находящиеся у инвесторов.");
    put("TotalTrade", comp ? moneyWholeText(comp->totalTrade, kRur) : "");
    put("INFtotalTrade", "Общий оборот всех выпусков KVIT предприятия.");
    put("TotalBuyBack", comp ? moneyWholeText(comp->totalBuyBack, kRur) : "");
    put("INFtotBuyBack", "Все обратные выкупы KVIT предприятием за историю.");
    put("capitalisation", comp ? moneyWholeText(comp->capitalisation, kRur) : "");
    put("INFcapitalisat", "Оценка стоимости предприятия по последней отчётности.");
    put("AggSumPers", comp ? comp->freeFloat : "");
    put("INFAggSumPers", "Доля обязательств предприятия, свободно обращающихся среди инвесторов.");
    // A collecting KVIT dated 15.03.2027 gives "Сбор заявок (15.03.2027)"; with no date the
    // brackets are dropped too.
    put("drStatus", statusName(k->status) + (k->statusDate.empty() ? "" : " (" + k->statusDate + ")"));
    put("INFdrStatus", statusInfo(k->status));
}

} // namespace merko
