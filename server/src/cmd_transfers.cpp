// Deposit and withdrawal requests: they become pending transactions that an
// administrator confirms; the investor may delete them while pending.
#include "commands.h"
#include "format.h"
#include "money_ops.h"
#include "world.h"

#include <algorithm>
#include <cctype>

namespace merko {

namespace {

// Money counts hundredths, so this is 1.00 in whichever account currency is chosen.
constexpr Money kMinTransfer = 100;

// The source or target of a transfer as the investor chose it, checked for
// the payment type; empty text with an error set when it is missing.
struct Details
{
    // Callers test error, not party, to tell success from refusal.
    std::string party;
    std::string error;
};

// The account must match in number, owner and currency, so a rouble account cannot serve a dollar
// transfer. An unknown number and a mismatch both give nullptr.
const BankAccount *ownBankAccount(Request &r, int curr)
{
    int id = 0;
    if (!parseInt(r.form.get("bankAccTrans"), id))
        return nullptr;
    for (const BankAccount &b : r.service.world().bankAccounts)
        if (b.id == id && b.custId == r.customer->id && b.curr == curr)
            return &b;
    return nullptr;
}

// Drops spaces and hyphens; any other character empties the result, which then fails the length
// check in cardDetails().
std::string digitsOnly(const std::string &s)
{
    std::string d;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c)))
            d += c;
        else if (c != ' ' && c != '-')
            return {};
    return d;
}

// Saves a new card or wallet, so that it is offered next time.
void remember(
    std::vector<PaymentTool> &list, int custId, int curr, const std::string &number, int payType = 0)
{
    // Customer and number alone decide whether an entry is known; a repeat with another currency
    // or payment type adds nothing and leaves the first entry as it was.
    const bool known = std::any_of(list.begin(), list.end(),
        [&](const PaymentTool &p) { return p.custId == custId && p.number == number; });
    if (!known)
        list.push_back({custId, curr, number, payType});
}

// A typed number takes precedence over a chosen one. Only typed numbers are checked for length,
// masked and saved.
Details cardDetails(Request &r, int curr, bool incoming)
{
    const std::string typed = trim(r.form.get("cardNum"));
    const std::string chosen = trim(r.form.get("cardNumSel"));
    if (typed.empty() && chosen.empty())
        return {"",
            incoming ? "Номер карты - источника пополнения не указан." : "Номер карты для вывода не указан."};
    if (!typed.empty()) {
        const std::string d = digitsOnly(typed);
        if (d.size() < 16 || d.size() > 19)
            return {"", "Некорректный номер карты: " + typed};
        // Keeps the first and last four digits: 1234567890123456 becomes "1234 **** **** 3456".
        // The minimum of 16 digits keeps both pieces in range and apart. Only this masked form
        // goes into the saved cards and the transaction text.
        const std::string masked = d.substr(0, 4) + " **** **** " + d.substr(d.size() - 4);
        remember(r.service.world().cards, r.customer->id, curr, masked);
        return {(incoming ? "с карты " : "на карту ") + masked, ""};
    }
    return {(incoming ? "с карты " : "на карту ") + chosen, ""};
}

// The caller passes the names of the form fields because payment types read their wallet number
// from different ones. As with cards, a typed number wins over a chosen one and is saved with its
// payment type.
Details purseDetails(
    Request &r, int type, int curr, bool incoming, const char *typedField, const char *chosenField)
{
    const std::string typed = trim(r.form.get(typedField));
    const std::string chosen = trim(r.form.get(chosenField));
    if (typed.empty() && chosen.empty())
        return {"", incoming ? "Кошелёк - источник пополнения не указан." : "Кошелёк для вывода не указан."};
    if (typed.size() > 40)
        return {"", "Некорректный номер кошелька."};
    if (!typed.empty())
        remember(r.service.world().purses, r.customer->id, curr, typed, type);
    return {(incoming ? "с кошелька " : "на кошелёк ") + (typed.empty() ? chosen : typed), ""};
}

Details bankDetails(Request &r, int curr, bool incoming)
{
    const BankAccount *b = ownBankAccount(r, curr);
    if (!b)
        return {"",
            incoming ? "Банковский счет - источник пополнения не найден."
                     : "Банковский счет для вывода не найден."};
    // addBankAccount() leaves iban empty for rouble accounts, which are then shown by their inside
    // number.
    const std::string num = b->iban.empty() ? b->inside : b->iban;
    return {(incoming ? "со счёта " : "на счёт ") + num + " (" + b->bank + ")", ""};
}

// Maps the payment type to the text naming where the money comes from. A type without its own case
// returns neither text nor error, so the request goes on with an empty party.
Details depositDetails(Request &r, int type, int curr)
{
    switch (type) {
    case 1:
        return bankDetails(r, curr, true);
    case 2:
        return {"через платёжного партнёра сервиса", ""};
    case 3:
        // Checked before cardDetails(), so a refused currency does not leave a card saved.
        if (curr != kRur)
            return {"", "Перевод на карту эскроу-агента возможен только в RUR."};
        return cardDetails(r, curr, true);
    case 4:
        return purseDetails(r, type, curr, true, "wmPurseInputOut", "wmPurseSelOut");
    case 5:
    case 6:
        return purseDetails(r, type, curr, true, "purseNum", "purseNumSel");
    default:
        return {"", ""};
    }
}

// The counterpart of depositDetails() for payouts; passing false for incoming switches the
// wording, while the form fields are the same.
Details withdrawalDetails(Request &r, int type, int curr)
{
    switch (type) {
    case 20:
        return bankDetails(r, curr, false);
    case 22:
        return cardDetails(r, curr, false);
    case 23:
        return purseDetails(r, type, curr, false, "wmPurseInputOut", "wmPurseSelOut");
    case 24:
    case 25:
        return purseDetails(r, type, curr, false, "purseNum", "purseNumSel");
    default:
        return {"", ""};
    }
}

// Common checks of both directions; returns the payment type or nullptr
// after answering the refusal.
const PaymentType *checkTransfer(Request &r, int group, int &curr, Money &amount)
{
    int type = 0;
    const PaymentType *p
        = parseInt(r.form.get("type"), type) ? findPaymentType(r.service.world(), type) : nullptr;
    // Group 1 holds deposits and group 2 withdrawals, so a withdrawal type sent to deposit() is
    // refused, as is a type whose custAllow is not positive.
    if (!p || p->group != group || p->custAllow <= 0) {
        r.reply.error(
            group == 1 ? "Выберите доступный способ пополнения." : "Выберите доступный способ вывода.");
        return nullptr;
    }
    // From here on curr and amount are written for the caller, but they are fit for use only when
    // the function returns a payment type.
    if (!parseInt(r.form.get("curr"), curr) || !validCurrency(curr)) {
        r.reply.error("Неизвестная валюта счёта.");
        return nullptr;
    }
    if (!parseMoney(r.form.get("sum"), amount) || amount <= 0) {
        r.reply.error("Укажите корректную сумму заявки.");
        return nullptr;
    }
    if (amount < kMinTransfer) {
        r.reply.error("Минимальная сумма заявки — " + moneyText(kMinTransfer, curr) + ".");
        return nullptr;
    }
    return p;
}

} // namespace

// Checks the common fields, then the details of the source, and only then creates the pending
// transaction. A null p means the refusal has already been answered.
void deposit(Request &r)
{
    int curr = 0;
    Money amount = 0;
    const PaymentType *p = checkTransfer(r, 1, curr, amount);
    if (!p)
        return;
    const Details d = depositDetails(r, p->num, curr);
    if (!d.error.empty())
        return r.reply.error(d.error);
    const Transaction &t = addPendingTransfer(r.service.world(), *r.customer, TransKind::Deposit, curr,
        amount, p->num, "Пополнение: " + p->name, d.party);
    r.reply.done("Заявка на пополнение №" + std::to_string(t.id) + " на сумму " + moneyText(amount, curr)
        + " принята. Средства будут зачислены после поступления платежа.");
}

void withdraw(Request &r)
{
    Customer &c = *r.customer;
    // Either a nonzero custStatus or a compStatus above 10 is enough; updateAccreditation() gives
    // the former once the profile is complete.
    if (c.custStatus == 0 && c.compStatus <= 10)
        return r.reply.error(
            "Для вывода средств заполните профиль с налоговым номером (ИНН) и загрузите паспорт.");
    int curr = 0;
    Money amount = 0;
    const PaymentType *p = checkTransfer(r, 2, curr, amount);
    if (!p)
        return;
    // Precedes withdrawalDetails(), which may save a typed card or wallet, so a sum above the
    // balance is refused without saving one.
    if (amount > c.accounts[curr].ready)
        return r.reply.error(
            "Сумма превышает остаток по счету. Доступно: " + moneyText(c.accounts[curr].ready, curr));
    const Details d = withdrawalDetails(r, p->num, curr);
    if (!d.error.empty())
        return r.reply.error(d.error);
    const Transaction &t = addPendingTransfer(
        r.service.world(), c, TransKind::Withdrawal, curr, amount, p->num, "Вывод: " + p->name, d.party);
    r.reply.done("Заявка на вывод №" + std::to_string(t.id) + " на сумму " + moneyText(amount, curr)
        + " принята. Средства зарезервированы и будут перечислены после проверки.");
}

void deleteTransaction(Request &r)
{
    World &w = r.service.world();
    int id = 0;
    Transaction *t = parseInt(r.form.get("del"), id) ? findTransaction(w, id) : nullptr;
    // Another customer's transaction gets the same answer as an unknown number.
    if (!t || t->custId != r.customer->id)
        return r.reply.error("Транзакция №" + r.form.get("del") + " не найдена.");
    // Conversions and settled purchases are created with confirm at 1, so they can never be
    // deleted this way.
    if (t->confirm > 0 || t->rejected)
        return r.reply.error("Транзакция №" + std::to_string(id) + " уже обработана, удалить её нельзя.");
    // Must run before the erase, while t still points to the transaction; the erase and the reply
    // then use only the number.
    undoTransfer(w, *t);
    std::erase_if(w.transactions, [&](const Transaction &x) { return x.id == id; });
    r.reply.done("Транзакция №" + std::to_string(id) + " удалена.");
}

void approveTransaction(Request &r)
{
    // Rights are checked before the lookup, so others learn nothing about which numbers exist.
    // There is no owner check: an administrator acts on any customer's transaction.
    if (r.customer->adm <= 0)
        return r.reply.error("Недостаточно прав для подтверждения транзакций.");
    World &w = r.service.world();
    int id = 0;
    Transaction *t = parseInt(r.form.get("id"), id) ? findTransaction(w, id) : nullptr;
    if (!t)
        return r.reply.error("Транзакция №" + r.form.get("id") + " не найдена.");
    // Keeps a transfer from being confirmed twice or after a rejection.
    if (t->confirm > 0 || t->rejected)
        return r.reply.error("Транзакция №" + std::to_string(id) + " уже обработана.");
    confirmTransfer(w, *t);
    r.reply.done("Транзакция №" + std::to_string(id) + " подтверждена.");
}

void rejectTransaction(Request &r)
{
    if (r.customer->adm <= 0)
        return r.reply.error("Недостаточно прав для отклонения транзакций.");
    World &w = r.service.world();
    int id = 0;
    Transaction *t = parseInt(r.form.get("id"), id) ? findTransaction(w, id) : nullptr;
    if (!t)
        return r.reply.error("Транзакция №" + r.form.get("id") + " не найдена.");
    if (t->confirm > 0 || t->rejected)
        return r.reply.error("Транзакция №" + std::to_string(id) + " уже обработана.");
    // Reverses the transfer as deleteTransaction() does, but the transaction stays in the list.
    // The rejected flag then makes all three commands refuse it, so it cannot be undone a second
    // time.
    undoTransfer(w, *t);
    t->rejected = true;
    r.reply.done("Транзакция №" + std::to_string(id) + " отклонена.");
}

} // namespace merko
