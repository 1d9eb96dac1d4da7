#pragma once

#include <QString>

namespace merko {

class Control;
class TForm1;

// Web links handed to the system browser and the copy buttons.
namespace Links {
void openSite(TForm1 &f);
void openDescription(TForm1 &f);
void openAgreement(TForm1 &f);
void openRequisites(TForm1 &f);
void openCompanyPage(TForm1 &f);
void openProspectus(TForm1 &f);
// Copies the whole text of the edit, whatever it holds.
void copy(TForm1 &f, Control *edit);
// Copies the referral link, if there is one.
void copyReferral(TForm1 &f);

// Whether the link is a web page: an http or https URL with a host, read as the browser
// hand-over reads it. Links come from replies and server values, so anything else (a local
// file, a share, a script, a handler of another scheme) is never handed over.
bool isWebPage(const QString &link);
// Hands a web page to the system browser; false, and nothing handed over, for anything else.
bool openWebPage(TForm1 &f, const QString &link);
} // namespace Links

} // namespace merko
