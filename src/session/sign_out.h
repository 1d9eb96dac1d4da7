#pragma once

namespace merko {

class TForm1;

namespace SignOut {
// Back to the signed-out state; the settings file keeps only the e-mail. Returns false when
// the file could not be written (reported to the user; everything else is reset by then).
bool clearCust(TForm1 &f);
// The same reset of the window without touching the settings file: for a customer record
// that replaces the session, which writes the file itself once the new cookie is known.
void resetSession(TForm1 &f);
void exitBTClick(TForm1 &f);
} // namespace SignOut

} // namespace merko
