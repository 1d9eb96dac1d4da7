#include "session/sign_in.h"

#include "app/dialogs.h"
#include "app/form1.h"
#include "net/background_requests.h"
#include "net/command_exchange.h"
#include "net/poll_timer.h"
#include "sync/xml_reply.h"

namespace merko::SignIn {

QString registrationOffer(const QString &errorText)
{
    const qsizetype at = errorText.indexOf(QStringLiteral("(#noMail)"));
    return (at < 0 ? errorText : errorText.left(at)) + QStringLiteral(" Создать для Вас профиль инвестора?");
}

void getCodeClick(TForm1 &f)
{
    const QString mail = f.Edit_Email->text();
    if (mail.isEmpty()) {
        f.dialogs().message(QStringLiteral("Введите свой Email для получения кода авторизации!"));
        return;
    }
    if (!mail.contains(u'@') || !mail.contains(u'.')) {
        f.dialogs().message(QStringLiteral("Ошибочный Email!"));
        return;
    }
    const auto reply = exchange(f, Command::Auth,
        {QStringLiteral("mob=4"), QStringLiteral("comm=25"), QStringLiteral("logEmail=") + mail});
    if (!reply)
        return;
    for (const ReplyChild &child : *reply) {
        if (child.name == u"done") {
            f.Edit_Auth_Code->show();
            f.GridPanelLayout2->show();
            f.leftMenu->open();
            f.dialogs().message(child.text);
        } else if (child.name == u"error") {
            f.leftMenu->open();
            if (child.text.contains(QStringLiteral("#noMail"))) {
                if (f.dialogs().confirm(registrationOffer(child.text)))
                    regNewUser(f);
            } else {
                f.dialogs().message(child.text);
            }
        }
    }
}

void regNewUser(TForm1 &f)
{
    f.leftMenu->close();
    const auto reply = exchange(f, Command::GetRegPIN,
        {QStringLiteral("mob=4"), QStringLiteral("comm=25"),
            QStringLiteral("newLogEmail=") + f.Edit_Email->text()});
    if (!reply)
        return;
    for (const ReplyChild &child : *reply) {
        if (child.name == u"done") {
            f.winTab->setPage(f.custAgrTab);
            f.mainTab->hide();
            f.winTab->show();
            f.dialogs().message(child.text);
        } else if (child.name == u"error") {
            f.leftMenu->open();
            f.dialogs().message(child.text);
        }
    }
}

void signAgreement(TForm1 &f)
{
    if (f.code_r->text().size() < 4) {
        f.dialogs().message(QStringLiteral("Введите корректный ПИН код!"));
        return;
    }
    const auto reply = exchange(f, Command::NewUser,
        {QStringLiteral("mob=4"), QStringLiteral("status_r=1"),
            QStringLiteral("mail_r=") + f.Edit_Email->text(), QStringLiteral("code_r=") + f.code_r->text(),
            QStringLiteral("comm=11")});
    if (!reply)
        return;
    for (const ReplyChild &child : *reply) {
        if (child.name == u"done" && child.text.contains(QStringLiteral("#newInvRegOK"))) {
            f.winTab->hide();
            f.mainTab->show();
            f.leftMenu->open();
            f.clearCust();
            getCodeClick(f);
            return;
        }
        if (child.name == u"error")
            f.dialogs().message(child.text);
    }
}

void cancelAgreement(TForm1 &f)
{
    f.winTab->hide();
    f.mainTab->show();
    f.leftMenu->open();
}

void keypadDigit(TForm1 &f, char digit)
{
    f.Edit_Auth_Code->setText(f.Edit_Auth_Code->text() + QLatin1Char(digit));
}

void keypadBack(TForm1 &f)
{
    f.Edit_Auth_Code->setText(f.Edit_Auth_Code->text().chopped(f.Edit_Auth_Code->text().isEmpty() ? 0 : 1));
}

void enterClick(TForm1 &f)
{
    int pin = 0;
    if (!parseInt(f.Edit_Auth_Code->text(), &pin)) {
        f.dialogs().message(QStringLiteral("Incorrect PIN!"));
        return;
    }
    f.leftMenu->close();
    Session &s = f.session;
    s.ajax3.clear();
    const PostResult post = postCommand(f,
        {QStringLiteral("mob=4"), QStringLiteral("comm=1"), QStringLiteral("email=") + f.Edit_Email->text(),
            QStringLiteral("code=") + QString::number(pin)});
    if (!post.ok) {
        if (f.requests().abandoned()) // the window is closing: nobody to tell
            return;
        f.dialogs().message(QStringLiteral("Server connection fail!"));
        f.leftMenu->open();
        return;
    }
    s.ajax3 = post.text;
    if (post.text.contains(QStringLiteral("</customer>"))) {
        f.Timer1->setInterval(100);
        f.Timer1->setEnabled(true);
        return;
    }
    f.dialogs().message(QStringLiteral("Пользователь не найден или введён ошибочный код!"));
    f.leftMenu->open();
    s.ajax3.clear();
}

} // namespace merko::SignIn
