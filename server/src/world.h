// Look-ups and id counters over the service's data.
#pragma once

#include "model.h"

#include <string_view>

namespace merko {

Customer *findCustomer(World &w, int id);
const Customer *findCustomer(const World &w, int id);
Customer *findCustomerByEmail(World &w, std::string_view email);
const Instrument *findInstrument(const World &w, int id);
Instrument *findInstrument(World &w, int id);
const Company *findCompany(const World &w, int id);
const Currency *findCurrency(const World &w, int num);
const PaymentType *findPaymentType(const World &w, int num);
const Country *findCountry(const World &w, int num);

// Three-letter abbreviation of a currency code; "RUR" style, "" when unknown.
std::string currencyAbbr(int code);
bool validCurrency(int code);

// Next free id of a kind: one above the largest in use.
int nextHoldingId(const World &w);
int nextTransactionId(const World &w);
int nextBookmarkId(const World &w);
int nextBankAccountId(const World &w);
int nextCustomerId(const World &w);

// Value of an amount in RUR at the published bid rates (for totals).
Money toRur(const World &w, Money amount, int curr);

// Published rate of a pair ("USD/RUR"): bid when the service buys the first
// currency, ask when it sells it. 0 when missing or malformed.
double rateBid(const World &w, std::string_view pair);
double rateAsk(const World &w, std::string_view pair);

} // namespace merko
