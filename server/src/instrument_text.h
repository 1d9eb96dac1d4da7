// The service's wording of an instrument: names of its kinds and states and
// the lines that the rating, bookmark and portfolio rows show.
#pragma once

#include "model.h"

#include <string>

namespace merko {

std::string aggTypeName(int aggType); // "A (прямое финансирование)"
std::string instrumentTypeName(int type); // "CLASSIC"
std::string statusName(int status); // "В обращении"
std::string yieldText(const Instrument &k); // "17% - 26% годовых"
std::string companyName(const World &w, int compId);
// Money of a KVIT still offered by its issuer.
Money saleSum(const Instrument &k);
// Money of a KVIT offered by investors (the demo's own holdings included).
Money investorsSelling(const World &w, const Instrument &k);

// The four lines of a rating or bookmark row.
struct RowLines
{
    std::string str1, str2, str3, str4;
};
RowLines instrumentLines(const World &w, const Instrument &k);

// True when a holding is a purchase order still waiting for the KVIT's
// collection to close (it can then be cancelled, and its money is reserved).
bool isOrder(const Instrument &k, const Holding &h);

} // namespace merko
