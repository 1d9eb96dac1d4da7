// Currency conversion at the published rates and the investor's bank
// accounts.
#include "commands.h"
#include "format.h"
#include "world.h"

#include <cctype>
#include <cmath>

namespace merko {

namespace {

// Units of `to` that one unit of `from` buys at the published rates; 0 when
// a rate is missing.
double conversionRate(const World &w, int from, int to)
{
    // Bids are used where the service buys `from`, asks where it sells `to`, so converting there
    // and back never gains from the spread while bid is at or below ask.
    const double usdRurBid = rateBid(w, "USD/RUR"), usdRurAsk = rateAsk(w, "USD/RUR");
    const double eurUsdBid = rateBid(w, "EUR/USD"), eurUsdAsk = rateAsk(w, "EUR/USD");
    // A missing rate stays 0 instead of becoming an infinity, so convert() can refuse it with its
    // rate <= 0 test.
    auto inv = [](double x) { return x > 0 ? 1.0 / x : 0.0; };
    if (from == kUsd && to == kRur)
        return usdRurBid;
    if (from == kRur && to == kUsd)
        return inv(usdRurAsk);
    if (from == kEur && to == kUsd)
        return eurUsdBid;
    if (from == kUsd && to == kEur)
        return inv(eurUsdAsk);
    // Euro and rouble have no direct pair here, so the rate crosses through the dollar: bids of
    // 1.10 and 90 give 99.
    if (from == kEur && to == kRur)
        return eurUsdBid * usdRurBid;
    // Both steps pay the ask: at 100 and 1.25 one rouble buys 0.01 * 0.8 = 0.008 euro.
    if (from == kRur && to == kEur)
        return inv(usdRurAsk) * inv(eurUsdAsk);
    return 0;
}

// Only records the movement; convert() changes the balances itself. With confirm set to 1 the
// entry counts as processed, so the commands that delete, approve or reject transactions refuse
// it.
void addConversionLeg(World &w, const Customer &c, int curr, Money sum, const std::string &what)
{
    Transaction t;
    t.id = nextTransactionId(w);
    t.custId = c.id;
    t.curr = curr;
    t.sum = sum;
    t.confirm = 1;
    t.kind = TransKind::Convert;
    t.what = what;
    t.party = "Сервис MERKO (конвертация)";
    t.date = nowStamp();
    w.transactions.push_back(t);
}

// True for an empty string, so callers check the length as well.
bool allDigits(const std::string &s)
{
    // The cast matters because std::isdigit is undefined for negative char values, which non-ASCII
    // bytes can produce.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool allAlnum(const std::string &s)
{
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Also turns letters to upper case, so "de89 3704" and "DE893704" compare equal in the duplicate
// check of addBankAccount().
std::string withoutSpaces(const std::string &s)
{
    std::string r;
    for (char c : s)
        if (c != ' ')
            r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

} // namespace

// Needs a signed-in customer. Every check comes before the first change, so a refusal leaves
// balances and transactions as they were.
void convert(Request &r)
{
    World &w = r.service.world();
    int from = 0, to = 0;
    if (!parseInt(r.form.get("curr"), from) || !validCurrency(from))
        return r.reply.error("Неизвестная валюта списания.");
    if (!parseInt(r.form.get("curr2"), to) || !validCurrency(to))
        return r.reply.error("Выберите целевую валюту.");
    if (from == to)
        return r.reply.error("Валюта списания и целевая валюта совпадают.");
    Money amount = 0;
    if (!parseMoney(r.form.get("sum"), amount) || amount <= 0)
        return r.reply.error("Укажите корректную сумму конвертации.");
    // The index is valid only because validCurrency() has passed for both currencies.
    Account &src = r.customer->accounts[from];
    if (amount > src.ready)
        return r.reply.error("Недостаточно средств на счете " + currencyAbbr(from)
            + ". Доступно: " + moneyText(src.ready, from));
    const double rate = conversionRate(w, from, to);
    if (rate <= 0)
        return r.reply.error("Курс конвертации временно недоступен. Попробуйте позже.");
    // Fractions of the smallest unit are dropped. The small addend keeps floating-point error from
    // costing a whole unit: 100 * 0.29 comes out just under 29 and would otherwise floor to 28.
    const Money result = static_cast<Money>(std::floor(static_cast<double>(amount) * rate + 1e-6));
    // For example, 50 units at a rate of 0.01 floor to 0; without this test the investor would be
    // debited and receive nothing.
    if (result < 1)
        return r.reply.error("Сумма слишком мала для конвертации.");

    src.ready -= amount;
    r.customer->accounts[to].ready += result;
    const std::string what = "Конвертация " + currencyAbbr(from) + " в " + currencyAbbr(to);
    addConversionLeg(w, *r.customer, from, -amount, what);
    addConversionLeg(w, *r.customer, to, result, what);
    r.reply.done("Конвертация выполнена: списано " + moneyText(amount, from) + ", зачислено "
        + moneyText(result, to) + ".");
}

void addBankAccount(Request &r)
{
    World &w = r.service.world();
    int curr = 0;
    if (!parseInt(r.form.get("acc_currency"), curr) || !validCurrency(curr))
        return r.reply.error("Неизвестная валюта счёта.");
    BankAccount b;
    b.custId = r.customer->id;
    b.curr = curr;
    b.bank = trim(r.form.get("bank_name"));
    if (b.bank.empty())
        return r.reply.error("Укажите название банка.");
    // Rouble accounts fill bik and inside, the others swift and iban. The unused pair stays empty,
    // and later code tells the two kinds apart by an empty iban.
    if (curr == kRur) {
        b.bik = trim(r.form.get("ru_bank_bik"));
        b.inside = trim(r.form.get("acc_num_inside"));
        if (b.bik.size() != 9 || !allDigits(b.bik))
            return r.reply.error("Введите корректный БИК: 9 цифр.");
        if (b.inside.size() != 20 || !allDigits(b.inside))
            return r.reply.error("Введите корректный номер счета: 20 цифр.");
    } else {
        b.swift = withoutSpaces(r.form.get("swift"));
        b.iban = withoutSpaces(r.form.get("acc_iban"));
        if ((b.swift.size() != 8 && b.swift.size() != 11) || !allAlnum(b.swift))
            return r.reply.error("Введите корректный SWIFT: 8 или 11 букв и цифр.");
        if (b.iban.size() < 4 || b.iban.size() > 34 || !allAlnum(b.iban))
            return r.reply.error("Введите корректный номер счета (IBAN).");
    }
    b.beneficiary = trim(r.form.get("beneficiaryName"));
    if (b.beneficiary.empty())
        b.beneficiary = curr == kRur ? r.customer->fio : r.customer->fioLat;
    // Comparing both number fields works for either kind, since the unused one is empty on both
    // sides. Bank name, BIK and SWIFT take no part in the match.
    for (const BankAccount &x : w.bankAccounts)
        if (x.custId == b.custId && x.curr == curr && x.inside == b.inside && x.iban == b.iban)
            return r.reply.error("Этот счёт уже добавлен.");
    b.id = nextBankAccountId(w);
    w.bankAccounts.push_back(b);
    r.reply.done("Банковский счёт " + (b.iban.empty() ? b.inside : b.iban) + " (" + b.bank + ", "
        + currencyAbbr(curr) + ") добавлен.");
}

} // namespace merko
