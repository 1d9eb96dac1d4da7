#pragma once

#include <QString>

namespace merko {

class TForm1;

// Sign-in with an e-mailed PIN, and registration by signing the user agreement.
namespace SignIn {
void getCodeClick(TForm1 &f);
void regNewUser(TForm1 &f);
void signAgreement(TForm1 &f);
void cancelAgreement(TForm1 &f);
void keypadDigit(TForm1 &f, char digit);
void keypadBack(TForm1 &f);
void enterClick(TForm1 &f);
// The side menu while the window holds a session, remembered or just signed in: "Выход" in
// place of "Войти", with the PIN field and the keypad row that carries the two buttons.
void showSignedIn(TForm1 &f);

// The registration offer built from an "error" text that carries "#noMail".
QString registrationOffer(const QString &errorText);
} // namespace SignIn

} // namespace merko
