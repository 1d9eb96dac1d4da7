// Reads the seed data file (XML) into the service's data.
#pragma once

#include "model.h"

#include <stdexcept>
#include <string>

namespace merko {

struct DataError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Throws DataError with a readable message when the file is missing or
// malformed. Reserved and expected amounts of the accounts are derived from
// the pending orders and transactions, so the seed cannot contradict itself.
World loadWorld(const std::string &path);
World parseWorld(const std::string &xmlText);

} // namespace merko
