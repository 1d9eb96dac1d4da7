// The "customer" element: the investor's record as sign-in and the customer
// request return it, and the checksum that tells a refresh it changed.
#pragma once

#include "model.h"

#include <pugixml.hpp>

#include <string>

namespace merko {

void addCustomerElement(pugi::xml_node parent, const World &w, const Customer &c, const std::string &cookie);

// Digest of the record without the session cookie: the same for every
// session of the investor, different whenever a shown value changes.
std::string customerChecksum(const World &w, const Customer &c);

// Accreditation follows the profile: an investor with a tax number, passport
// data and an uploaded passport scan is accredited.
void updateAccreditation(Customer &c);
std::string accreditationText(const Customer &c);

} // namespace merko
