/*
 * Holds the fixed table of payment ways and looks entries up by number. Each row carries the
 * texts, field names and options for one way, and members a row leaves out keep the defaults of
 * PaymentWay. Both lookups share one search, and a number without a row is an ordinary result that
 * callers must handle. Config has to be a complete type here because rows point to its members.
 */
#include "window/payment_ways.h"

#include "window/config.h"

namespace merko {

namespace {

using enum PaymentSource;

// The captions are shared between rows: ways 1, 3 and 4 use the first, 2, 5 and 6 the second, and
// every withdrawal the third.
constexpr char notify[] = "Уведомить";
constexpr char execute[] = "Выполнить";
constexpr char request[] = "Подать заявку";
constexpr char noDepositWallet[] = "Кошелёк - источник пополнения не выбран!";
constexpr char noWithdrawalWallet[] = "Кошелёк для вывода не выбран!";

// clang-format off
const PaymentWay ways[] = {
    // Deposits.
    {.type = 1, .deposit = true, .caption = notify, .source = BankAccount,
        .missing = "Банковский счет - источник пополнения не выбран!"},
    {.type = 2, .deposit = true, .caption = execute, .source = None, .partnerLink = true},
    {.type = 3, .deposit = true, .caption = notify, .source = Card,
        .missing = "Номер карты - источника пополнения не выбран!", .escrowCards = true},
    {.type = 4, .deposit = true, .caption = notify, .source = Wallet, .missing = noDepositWallet,
        .walletSystem = 4, .typedField = "wmPurseInputOut", .chosenField = "wmPurseSelOut",
        .escrowWallet = true, .extraField = "wmFormatSel=2", .link = &Config::webMoneyUrl},
    {.type = 5, .deposit = true, .caption = execute, .source = Wallet, .missing = noDepositWallet,
        .walletSystem = 5, .typedField = "purseNum", .chosenField = "purseNumSel",
        .link = &Config::yandexMoneyUrl},
    {.type = 6, .deposit = true, .caption = execute, .source = Wallet, .missing = noDepositWallet,
        .walletSystem = 6, .typedField = "purseNum", .chosenField = "purseNumSel",
        .link = &Config::qiwiUrl},
    // Withdrawals.
    {.type = 20, .deposit = false, .caption = request, .source = BankAccount,
        .missing = "Банковский счет для вывода не выбран!"},
    {.type = 22, .deposit = false, .caption = request, .source = Card,
        .missing = "Номер карты для вывода не выбран!"},
    {.type = 23, .deposit = false, .caption = request, .source = Wallet, .missing = noWithdrawalWallet,
        .walletSystem = 4, .typedField = "wmPurseInputOut", .chosenField = "wmPurseSelOut"},
    {.type = 24, .deposit = false, .caption = request, .source = Wallet, .missing = noWithdrawalWallet,
        .walletSystem = 5, .typedField = "purseNum", .chosenField = "purseNumSel"},
    {.type = 25, .deposit = false, .caption = request, .source = Wallet, .missing = noWithdrawalWallet,
        .walletSystem = 6, .typedField = "purseNum", .chosenField = "purseNumSel"},
};
// clang-format on

} // namespace

const PaymentWay *paymentWay(int type)
{
    // The first match wins, so a second row with the same number would never be found. The pointer
    // leads into the static table: it stays valid while the program runs and must not be deleted.
    for (const PaymentWay &way : ways)
        if (way.type == type)
            return &way;
    return nullptr;
}

int walletSystem(int type)
{
    const PaymentWay *way = paymentWay(type);
    // Way 24 gives 5, the same system as deposit way 5. Way 1 has a row but no wallet and gives 0,
    // as does an unlisted number such as 99, so 0 does not tell the two apart.
    return way ? way->walletSystem : 0;
}

} // namespace merko
