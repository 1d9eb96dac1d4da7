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

// The registration offer built from an "error" text that carries "#noMail".
QString registrationOffer(const QString &errorText);
} // namespace SignIn

} // namespace merko
