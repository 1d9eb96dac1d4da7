/*
 * Edits, uploads and deletes through the form's profile handlers and checks what the service's
 * record says afterwards. Saving empties custID and sets a short timer interval, and the next poll
 * then fetches the record and fills the fields from it. Scans take the same way back, through
 * reloadRecord(), which polls until the form has settled. The investor serves the tests that need
 * a full profile with money, the newcomer those that need no passport scan or no money.
 */
#include "net/poll_timer.h"
#include "ops/profile.h"
#include "service.h"

#include <QImage>

using namespace merko;
using namespace merko::test;

// The profile against the stand-in service: a saved change comes back with the reloaded
// record, a passport scan moves the passport state, a profile without money can be deleted.

class ProfileE2E : public ServiceTest
{
protected:
    void signInAs(const char *email)
    {
        ASSERT_NO_FATAL_FAILURE(signInAndLoad(QString::fromLatin1(email)));
        ASSERT_FALSE(form->custID->text().isEmpty());
    }
    // The record is fetched again when the refresh reports it changed, or at once when the
    // client emptied custID itself.
    bool reloadRecord()
    {
        // Three polls are the limit: one may only report the change and a later one fetch the
        // record. A failed poll ends the wait at once.
        for (int i = 0; i < 3; ++i) {
            if (!poll())
                return false;
            // A filled custID alone proves nothing, since after a reported change it may still
            // belong to the old record. The loop therefore also needs ajax3 to be empty and the
            // interval to be other than 10, the value a save leaves behind when a fetch is due.
            if (!form->custID->text().isEmpty() && form->session.ajax3.isEmpty()
                && form->Timer1->interval() != 10)
                break;
        }
        return !form->custID->text().isEmpty();
    }
    // Writes a plain one-colour JPG of the given size and returns its path. Each call replaces the
    // same scan.jpg, so a picture has to be uploaded before the next is made.
    QString picture(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x30, 0x60, 0x90));
        const QString path = dir.filePath(QStringLiteral("scan.jpg"));
        // ASSERT_TRUE cannot be used in a function that returns a value, hence EXPECT_TRUE.
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }
    bool upload(const QString &path)
    {
        // The handler is called with a path as if a photo had been picked, even when the pasLoad
        // button is hidden; the repeated upload relies on this.
        form->TakePhotoFromLibraryAction1DidFinishTaking(path);
        return waitFor(*form, [&] { return !form->docLoadAniIndicator->isVisible(); });
    }
};

// The same helpers against a service started with --accept-scans: an uploaded scan ends at
// passScan 2 here, and at 1 in the tests without the argument.
class AcceptingServiceE2E : public ProfileE2E
{
protected:
    QStringList serviceArguments() const override { return {QStringLiteral("--accept-scans")}; }
};

TEST_F(ProfileE2E, ASavedPhoneComesBackWithTheReloadedRecord)
{
    signInAs("investor@merko.example");
    const QString phone = QStringLiteral("+7 900 111-22-33");
    form->EditSaveProfileBTClick();
    form->custphoneEdit->setText(phone);
    form->EditSaveProfileBTClick();
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Профиль сохранён.")});
    EXPECT_TRUE(form->custID->text().isEmpty());
    EXPECT_EQ(form->Timer1->interval(), 10);

    // Overwrites the saved number on the page, so that finding it again after the poll proves it
    // came from the service and was not just left in the field.
    form->custphoneEdit->setText(QStringLiteral("typed but never saved"));
    ASSERT_TRUE(poll()); // the customer request
    EXPECT_EQ(form->custID->text(), QStringLiteral("1234"));
    EXPECT_EQ(form->custphoneEdit->text(), phone);
    EXPECT_EQ(form->birthdayEdit->text(), QStringLiteral("14.06.1985"));
}

// A refused value is reported and the page stays in editing with every typed value, so that
// the one wrong value can be put right and the whole profile saved with one more click.
TEST_F(ProfileE2E, ARefusedValueStaysTypedForCorrection)
{
    signInAs("investor@merko.example");
    const QString phone = QStringLiteral("+7 900 111-22-33");
    form->EditSaveProfileBTClick();
    form->custphoneEdit->setText(phone);
    // The date has the right form but names a day that does not exist, so a check of the format
    // alone would let it through.
    form->birthdayEdit->setText(QStringLiteral("31.02.1980"));
    form->EditSaveProfileBTClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Некорректная дата рождения")));
    // A poll in the middle of editing must leave the typed values alone. Had the refusal emptied
    // custID as a save does, the record would be fetched here and overwrite them.
    ASSERT_TRUE(poll());
    EXPECT_EQ(form->custID->text(), QStringLiteral("1234")) << "the record is not fetched again";
    EXPECT_TRUE(Profile::isEditing(*form));
    EXPECT_EQ(form->birthdayEdit->text(), QStringLiteral("31.02.1980"));
    EXPECT_EQ(form->custphoneEdit->text(), phone);

    dialogs.messages.clear();
    form->birthdayEdit->setText(QStringLiteral("01.02.1980"));
    form->EditSaveProfileBTClick();
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Профиль сохранён.")});
    EXPECT_FALSE(Profile::isEditing(*form));
    ASSERT_TRUE(poll()); // the customer request
    // The phone typed before the refusal is saved by the second click, together with the corrected
    // date.
    EXPECT_EQ(form->custphoneEdit->text(), phone);
    EXPECT_EQ(form->birthdayEdit->text(), QStringLiteral("01.02.1980"));
}

TEST_F(ProfileE2E, APassportScanGoesToReview)
{
    signInAs("newcomer@merko.example");
    ASSERT_TRUE(form->pasLoad->isVisible());
    ASSERT_TRUE(upload(picture(QSize(120, 80))));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].endsWith(QStringLiteral("и передан на проверку.")))
        << dialogs.messages[0].toStdString();
    EXPECT_FALSE(form->pasLoad->isVisible());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("1.PNG")))) << "the scan is not left on disk";

    ASSERT_TRUE(reloadRecord());
    EXPECT_EQ(form->session.passScan, 1);
    // While the scan is in review neither the upload button nor the accepted mark is shown; with
    // passScan 2 the mark appears and the button stays hidden.
    EXPECT_FALSE(form->pasLoad->isVisible());
    EXPECT_FALSE(form->pasLoaded->isVisible());
}

TEST_F(AcceptingServiceE2E, AnAcceptedScanShowsTheMarkAndARepeatIsRefused)
{
    signInAs("newcomer@merko.example");
    ASSERT_TRUE(upload(picture(QSize(64, 64))));
    ASSERT_TRUE(reloadRecord());
    EXPECT_EQ(form->session.passScan, 2);
    EXPECT_TRUE(form->pasLoaded->isVisible());
    EXPECT_FALSE(form->pasLoad->isVisible());

    dialogs.messages.clear();
    ASSERT_TRUE(upload(picture(QSize(32, 32))));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Паспорт уже проверен")))
        << dialogs.messages[0].toStdString();
    // The button was hidden before this upload, so its being visible now is the effect of the
    // refusal.
    EXPECT_TRUE(form->pasLoad->isVisible()) << "a refused upload gives the button back";
}

TEST_F(ProfileE2E, AProfileWithoutMoneyIsDeletedAndSignedOut)
{
    signInAs("newcomer@merko.example");
    dialogs.answers = {true};
    form->deleteProfileClick();
    EXPECT_EQ(dialogs.questions, QStringList {QStringLiteral("Удалить профиль?")});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Профиль удалён")));
    // Deleting also signs out: the cookie and custID are emptied, the exit button goes and the
    // first page is shown.
    EXPECT_TRUE(form->cookie->text().isEmpty());
    EXPECT_TRUE(form->custID->text().isEmpty());
    EXPECT_FALSE(form->exitBT->isVisible());
    EXPECT_TRUE(form->mainTab->isActive(form->TabItem1));

    // The investor with money is refused and stays signed in.
    signInAs("investor@merko.example");
    dialogs.answers = {true};
    form->deleteProfileClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Профиль нельзя удалить")));
    // The cookie is what a deletion would have emptied, so its presence shows that the refusal
    // left the session as it was.
    EXPECT_FALSE(form->cookie->text().isEmpty());
}
