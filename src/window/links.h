#pragma once

#include <QString>

namespace merko {

class Control;
class Form;

// Web links handed to the system browser and the copy buttons.
namespace Links {
void openSite(Form &f);
void openDescription(Form &f);
void openAgreement(Form &f);
void openRequisites(Form &f);
void openCompanyPage(Form &f);
void openProspectus(Form &f);
// Copies the whole text of the edit, whatever it holds.
void copy(Form &f, Control *edit);
// Copies the referral link, if there is one.
void copyReferral(Form &f);

// Whether the link is a web page: an http or https URL with a host, read as the browser
// hand-over reads it. Links come from replies and server values, so anything else (a local
// file, a share, a script, a handler of another scheme) is never handed over.
bool isWebPage(const QString &link);
// Hands a web page to the system browser; false, and nothing handed over, for anything else.
// A link the desktop did not take, or a non-empty one that is no web page, is shown in a box
// that lets the user copy it.
bool openWebPage(Form &f, const QString &link);
} // namespace Links

} // namespace merko
