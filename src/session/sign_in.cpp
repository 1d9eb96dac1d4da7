/*
 * Takes an investor from an e-mail address to a signed-in session, building a CommandSpec of
 * callbacks for each request and passing it to runCommand. A code request that fails with
 * "#noMail" can branch into registration: the agreement page opens, its PIN is sent, and success
 * asks for a sign-in code again. The typed code then goes out with the address, and a customer
 * record in the answer is left in session.ajax3 for the reply processor. Edit_Email feeds all four
 * requests, so it must keep its text throughout.
 */
#include "session/sign_in.h"

#include "net/poll_timer.h"
#include "net/xml_reply.h"
#include "ops/command.h"
#include "window/dialogs.h"
#include "window/form.h"

namespace merko::SignIn {

// Cuts at the marker with its parentheses: "No user(#noMail) x" gives "No user" plus the question.
// Without that exact marker the whole text is kept.
QString registrationOffer(const QString &errorText)
{
    const qsizetype at = errorText.indexOf(QStringLiteral("(#noMail)"));
    return (at < 0 ? errorText : errorText.left(at)) + QStringLiteral(" Создать для Вас профиль инвестора?");
}

void getCodeClick(Form &f)
{
    CommandSpec spec {.id = Command::Auth};
    spec.refusal = [](Form &f) {
        const QString mail = f.Edit_Email->text();
        if (mail.isEmpty())
            return QStringLiteral("Введите свой Email для получения кода авторизации!");
        // A rough test of presence, not of order: "a@b" is refused, "a.b@c" passes.
        if (!mail.contains(u'@') || !mail.contains(u'.'))
            return QStringLiteral("Ошибочный Email!");
        return QString();
    };
    spec.fields = [](Form &f) { return QStringList {QStringLiteral("logEmail=") + f.Edit_Email->text()}; };
    spec.showDone = false; // after the keypad is shown
    spec.onDone = [](Form &f, const QString &text) {
        f.Edit_Auth_Code->show();
        f.GridPanelLayout2->show();
        f.leftMenu->open();
        f.dialogs().message(text);
        return true;
    };
    spec.onError = [](Form &f, const QString &text) {
        f.leftMenu->open();
        if (!text.contains(QStringLiteral("#noMail")))
            f.dialogs().message(text);
        else if (f.dialogs().confirm(registrationOffer(text)))
            regNewUser(f);
    };
    runCommand(f, spec);
}

void regNewUser(Form &f)
{
    f.leftMenu->close();
    CommandSpec spec {.id = Command::GetRegPIN};
    spec.fields = [](Form &f) { return QStringList {QStringLiteral("newLogEmail=") + f.Edit_Email->text()}; };
    spec.showDone = false; // after the agreement page is up
    spec.onDone = [](Form &f, const QString &text) {
        f.winTab->setPage(f.custAgrTab);
        f.mainTab->hide();
        f.winTab->show();
        f.dialogs().message(text);
        return true;
    };
    spec.onError = [](Form &f, const QString &text) {
        f.leftMenu->open();
        f.dialogs().message(text);
    };
    runCommand(f, spec);
}

// The code's length is checked, not its characters: three are refused, four pass.
void signAgreement(Form &f)
{
    CommandSpec spec {.id = Command::NewUser};
    spec.refusal = [](Form &f) {
        return f.code_r->text().size() < 4 ? QStringLiteral("Введите корректный ПИН код!") : QString();
    };
    spec.fields = [](Form &f) {
        return QStringList {QStringLiteral("status_r=1"), QStringLiteral("mail_r=") + f.Edit_Email->text(),
            QStringLiteral("code_r=") + f.code_r->text()};
    };
    spec.showDone = false; // the registration's "done" is never shown
    spec.onDone = [](Form &f, const QString &text) {
        // Without this marker the agreement page stays up and no sign-in code is requested.
        if (!text.contains(QStringLiteral("#newInvRegOK")))
            return true;
        f.winTab->hide();
        f.mainTab->show();
        f.leftMenu->open();
        f.clearCust();
        getCodeClick(f);
        return false;
    };
    runCommand(f, spec);
}

void cancelAgreement(Form &f)
{
    f.winTab->hide();
    f.mainTab->show();
    f.leftMenu->open();
}

void keypadDigit(Form &f, char digit)
{
    f.Edit_Auth_Code->setText(f.Edit_Auth_Code->text() + QLatin1Char(digit));
}

void keypadBack(Form &f)
{
    // chopped() needs a count no larger than the text's length, so an empty field chops 0.
    f.Edit_Auth_Code->setText(f.Edit_Auth_Code->text().chopped(f.Edit_Auth_Code->text().isEmpty() ? 0 : 1));
}

// A customer record calls this after SignOut::resetSession, which swaps the two buttons the other
// way; the reverse order would leave "Войти" showing.
void showSignedIn(Form &f)
{
    f.Edit_Auth_Code->show();
    f.GridPanelLayout2->show();
    f.exitBT->show();
    f.EnterBT->hide();
}

void enterClick(Form &f)
{
    // Filled by refusal and read by fields through references, so refusal must run first and both
    // before enterClick returns.
    int pin = 0;
    CommandSpec spec {.id = Command::SignIn};
    spec.refusal = [&pin](Form &f) {
        return parseInt(f.Edit_Auth_Code->text(), &pin) ? QString() : QStringLiteral("Incorrect PIN!");
    };
    spec.fields = [&pin](Form &f) {
        return QStringList {
            QStringLiteral("email=") + f.Edit_Email->text(), QStringLiteral("code=") + QString::number(pin)};
    };
    spec.beforePost = [](Form &f) {
        f.leftMenu->close();
        // Drops any earlier reply, so that it is not processed as the answer to this sign-in.
        f.session.ajax3.clear();
        f.freshness.userAsked();
    };
    // The reply is not parsed here: a customer record in it waits in ajax3 for the next run of
    // the reply processor, which the poll 100 ms later brings.
    spec.onText = [](Form &f, const QString &reply) {
        f.session.ajax3 = reply.toUtf8();
        if (reply.contains(QStringLiteral("</customer>"))) {
            f.Timer1->setInterval(100);
            f.Timer1->setEnabled(true);
            return;
        }
        f.dialogs().message(QStringLiteral("Пользователь не найден или введён ошибочный код!"));
        f.leftMenu->open();
        f.session.ajax3.clear();
    };
    runCommand(f, spec);
}

} // namespace merko::SignIn
