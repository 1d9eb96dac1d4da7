#pragma once

#include <QString>

namespace merko {

// The user agreement and consent to the processing of personal data that a new investor
// signs with the registration code.
QString userAgreementText();

} // namespace merko
