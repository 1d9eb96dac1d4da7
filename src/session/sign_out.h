#pragma once

namespace merko {

class TForm1;

namespace SignOut {
// Back to the signed-out state; the settings file keeps only the e-mail. Returns false when
// the file could not be written (reported to the user; everything else is reset by then).
bool clearCust(TForm1 &f);
void exitBTClick(TForm1 &f);
} // namespace SignOut

} // namespace merko
