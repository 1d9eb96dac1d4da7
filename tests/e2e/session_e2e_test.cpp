/*
 * Drives a window against a live service process through sign-in, restart, registration and
 * sign-out, checking widgets, dialogs and merko.ini along the way. A sign-in leaves its record
 * waiting in the session, the next poll applies it and sets the cookie, and the poll after that
 * refreshes with the cookie. The settings file in the fixture's temporary directory outlives a
 * window, which is how newWindow() can stand for a restart. The timer is off, so a test must call
 * poll() wherever a tick is due.
 */
#include "service.h"

#include <QFile>

using namespace merko;
using namespace merko::test;

namespace {
const QString investor = QStringLiteral("investor@merko.example");

// A file that can't be opened reads as empty, so a missing settings file fails the comparison
// instead of stopping the test.
QByteArray readIni(const QTemporaryDir &dir)
{
    QFile file(dir.filePath(QStringLiteral("merko.ini")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

using SessionE2E = ServiceTest;

TEST_F(SessionE2E, PinSignInRestartAndSignOut)
{
    const QString pin = signIn(investor);
    ASSERT_FALSE(pin.isEmpty()) << "the service e-mailed no PIN";
    ASSERT_TRUE(form->session.ajax3.contains("</customer>"));
    EXPECT_TRUE(form->GridPanelLayout2->isVisible());
    EXPECT_EQ(form->Timer1->interval(), 100);

    // The poll's reply runs the processor, which applies the waiting sign-in record.
    ASSERT_TRUE(poll());
    const QString cookie = form->cookie->text();
    ASSERT_FALSE(cookie.isEmpty());
    EXPECT_FALSE(form->custID->text().isEmpty());
    EXPECT_TRUE(form->exitBT->isVisible());
    EXPECT_TRUE(form->user->text().contains(u'(')) << form->user->text().toStdString();
    EXPECT_EQ(form->emailEdit->text(), investor);
    EXPECT_EQ(
        readIni(dir), (investor + QStringLiteral("\r\n") + cookie + QStringLiteral("\r\n")).toLocal8Bit());
    // Qt reports the owner's rights and the current user's rights as separate flags, so both pairs
    // are listed; the exact match also rules out access for group and others.
    EXPECT_TRUE(QFile(dir.filePath(QStringLiteral("merko.ini"))).permissions()
        == (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
            | QFileDevice::WriteUser));

    // The next poll is a refresh with the new cookie: the investor's sections come.
    ASSERT_TRUE(poll());
    EXPECT_FALSE(form->portfelLB->tagString().isEmpty());
    EXPECT_FALSE(form->accLB->tagString().isEmpty());
    EXPECT_FALSE(form->ratingLB->tagString().isEmpty());
    EXPECT_NE(form->USDRUR_BID->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(form->AniIndicator1->isVisible());

    // A restart finds the cookie and asks for the customer record first.
    newWindow();
    EXPECT_EQ(form->cookie->text(), cookie);
    EXPECT_TRUE(form->custID->text().isEmpty());
    ASSERT_TRUE(poll());
    EXPECT_FALSE(form->custID->text().isEmpty()) << "signed in again from the settings file";
    EXPECT_TRUE(form->exitBT->isVisible());

    form->exitBTClick();
    EXPECT_TRUE(form->cookie->text().isEmpty());
    // Sign-out blanks the cookie but keeps the address, so the file still has two CRLF-ended
    // lines.
    EXPECT_EQ(readIni(dir), (investor + QStringLiteral("\r\n\r\n")).toLocal8Bit());
    // This holds because signIn() was called directly; signInAndLoad() would have cleared the
    // messages.
    EXPECT_TRUE(dialogs.messages.size() >= 1) << "the PIN request's done text was shown";
}

TEST_F(SessionE2E, WrongPinIsRefused)
{
    form->Edit_Email->setText(investor);
    form->Get_Code_BTClick();
    const QString pin = service->lastCode(investor);
    ASSERT_FALSE(pin.isEmpty());
    // Picks a code that can't match: 1111, or 2222 when 1111 is the real PIN.
    form->Edit_Auth_Code->setText(
        pin == QStringLiteral("1111") ? QStringLiteral("2222") : QStringLiteral("1111"));
    // Drops what the PIN request showed, so the exact comparison below sees only the refusal.
    dialogs.messages.clear();
    form->Enter_BTClick();
    EXPECT_EQ(
        dialogs.messages, QStringList {QStringLiteral("Пользователь не найден или введён ошибочный код!")});
    EXPECT_TRUE(form->session.ajax3.isEmpty());
}

TEST_F(SessionE2E, UnknownEmailOffersRegistrationAndRegisters)
{
    const QString fresh = QStringLiteral("novyi@merko.example");
    form->Edit_Email->setText(fresh);
    // The answer has to be queued before the click, because the question is asked while
    // Get_Code_BTClick() runs.
    dialogs.answers = {true};
    form->Get_Code_BTClick();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].endsWith(QStringLiteral(" Создать для Вас профиль инвестора?")));
    // The service's marker for an unknown address must not reach the user.
    EXPECT_FALSE(dialogs.questions[0].contains(QStringLiteral("#noMail")));
    ASSERT_TRUE(form->winTab->isVisible()) << dialogs.messages.join(u'|').toStdString();
    const QString code = service->lastCode(fresh);
    ASSERT_FALSE(code.isEmpty());
    form->code_r->setText(code);
    form->signAgrBTClick();
    EXPECT_FALSE(form->winTab->isVisible());
    EXPECT_TRUE(form->GridPanelLayout2->isVisible()) << "a sign-in PIN was requested at once";
    EXPECT_NE(service->lastCode(fresh), QString());
}

TEST_F(SessionE2E, ForgottenSessionSignsOutAndKeepsOnlyTheEmail)
{
    QFile ini(dir.filePath(QStringLiteral("merko.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("investor@merko.example\r\nno-such-cookie\r\n");
    // Closing flushes the planted file before newWindow() reads it; the window made by SetUp()
    // started without it.
    ini.close();
    newWindow();
    form->custID->setText(QStringLiteral("1")); // as if the record had loaded: the poll is a refresh
    ASSERT_TRUE(poll());
    EXPECT_TRUE(form->cookie->text().isEmpty());
    EXPECT_EQ(readIni(dir), QByteArray("investor@merko.example\r\n\r\n"));
}
