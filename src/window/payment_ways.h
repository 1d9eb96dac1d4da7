#pragma once

#include <QString>

namespace merko {

struct Config;

// What a way of payment asks the investor for in the deposit and withdrawal window.
enum class PaymentSource {
    None, // nothing: the service or a partner's page takes it from there
    BankAccount, // one of the saved bank accounts of the window's currency
    Card, // a saved card or a typed card number
    Wallet, // a saved wallet of the way's system or a typed wallet number
};

// One way of payment as the window offers it: what it shows, what it sends and what it opens.
// The service's list of ways says which ways there are and in which direction; a way it lists
// that is not in this table is sent with the amount and the currency alone.
struct PaymentWay
{
    int type; // the way's number in the service's list ("type=")
    bool deposit; // a way of deposit; otherwise of withdrawal
    const char *caption; // the send button's caption
    PaymentSource source;
    const char *missing = nullptr; // the refusal when the source is neither chosen nor typed
    // Wallets: the system, named by its way of deposit (4 WebMoney, 5 ЮMoney, 6 QIWI), and the
    // names the typed and the chosen wallet are sent under.
    int walletSystem = 0;
    const char *typedField = nullptr;
    const char *chosenField = nullptr;
    bool escrowCards = false; // shows the escrow agent's two cards to pay to
    bool escrowWallet = false; // shows the escrow agent's wallet of the window's currency
    const char *extraField = nullptr; // a field sent after the source's
    QString Config::*link = nullptr; // the page opened after the service's "done"
    bool partnerLink = false; // the partner's deposit page, with the investor's details
};

// The way of that number (numbers are unique across both directions); null when the table has
// none.
const PaymentWay *paymentWay(int type);
// The wallet system of a way; 0 for a way that takes no wallet.
int walletSystem(int type);

} // namespace merko
