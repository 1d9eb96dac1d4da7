#pragma once

#include <QString>

namespace merko {

class Form;

// Sign-in with an e-mailed PIN, and registration by signing the user agreement.
namespace SignIn {
void getCodeClick(Form &f);
void regNewUser(Form &f);
void signAgreement(Form &f);
void cancelAgreement(Form &f);
void keypadDigit(Form &f, char digit);
void keypadBack(Form &f);
void enterClick(Form &f);
// The side menu while the window holds a session, remembered or just signed in: "Выход" in
// place of "Войти", with the PIN field and the keypad row that carries the two buttons.
void showSignedIn(Form &f);

// The registration offer built from an "error" text that carries "#noMail".
QString registrationOffer(const QString &errorText);
} // namespace SignIn

} // namespace merko
