#pragma once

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
} // namespace Links

} // namespace merko
