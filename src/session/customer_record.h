#pragma once

#include <QString>

namespace merko {

class Form;

// The customer slot's block of the reply processor: applies the signed-in investor's record.
namespace CustomerRecord {

// Returns false when the run of the reply processor must end here (the slot is empty then).
bool process(Form &f);

bool isAdministrator(const Form &f);
QString updatePrompt(const QString &serverVersion, const QString &downloadLink);

} // namespace CustomerRecord
} // namespace merko
