#pragma once

namespace merko {

class Form;

namespace SignOut {
// Back to the signed-out state; the settings file keeps only the e-mail. Returns false when
// the file could not be written (reported to the user; everything else is reset by then).
bool clearCust(Form &f);
// The same reset of the window without touching the settings file: for a customer record
// that replaces the session, which writes the file itself once the new cookie is known.
void resetSession(Form &f);
void exitBTClick(Form &f);
} // namespace SignOut

} // namespace merko
