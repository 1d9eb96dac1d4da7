#include "view_fixture.h"

#include "window/preferences.h"

#include <QDir>
#include <QImage>
#include <QSemaphore>
#include <QTimer>

using namespace merko;
using namespace merko::test;

// The profile page: its two modes, the date field with its calendar, the document toolbar.

class ProfileView : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        form->cookie->setText(QStringLiteral("K"));
        form->custID->setText(QStringLiteral("1234"));
        form->fioEdit->setText(QStringLiteral("Петрова Мария Олеговна"));
        form->fioLatEdit->setText(QStringLiteral("Petrova Maria"));
        form->birthdayEdit->setText(QStringLiteral("14.06.1985"));
        form->emailEdit->setText(QStringLiteral("newcomer@merko.example"));
        form->custphoneEdit->setText(QStringLiteral("+7 921 555-01-02"));
        form->statusILabel->setText(QStringLiteral("Не аккредитован"));
        form->mainTabClick(4);
        settleView();
    }

    void save(const QString &file)
    {
        settleView();
        savePicture(file);
    }
    // The customer record of the signed-in investor, with the state of the passport scan
    // (0 none, 1 under review, 2 accepted).
    void customerRecord(int passScan)
    {
        handOver(3,
            QStringLiteral("<r><customer cookie='K' appMerkoSRVver='%1' email='newcomer@merko.example' "
                           "custID='1234' compID='70123' citizenship='0' statCurr='0' invMailStop='0' "
                           "selfEmployed='0' passScan='%2' countryNdfl='13' countryNalog='0' "
                           "company_name='Частный инвестор'>Петрова Мария Олеговна</customer></r>")
                .arg(form->session.MERKOver)
                .arg(passScan));
        form->mainTabClick(4);
    }
    void click(const QString &name)
    {
        const QPoint at = centreOf(name);
        ASSERT_FALSE(at.isNull()) << name.toStdString();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Scrolls the profile list so that the named item is in view.
    void scrollTo(const QString &name)
    {
        auto *list = item(QStringLiteral("custLB"));
        QQuickItem *target = item(name);
        ASSERT_TRUE(list && target);
        auto *content = list->property("contentItem").value<QQuickItem *>();
        const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
        list->setProperty("contentY", qMax<qreal>(0, y - 120));
        settleView();
    }
    QObject *popup() const
    {
        for (QObject *o : viewObjects())
            if (o->inherits("QQuickPopup") && o->objectName() == QLatin1String("birthdayEditPopup"))
                return o;
        return nullptr;
    }
};

TEST_F(ProfileView, ModesLockAndUnlockTheFields)
{
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "read-only");
        for (const char *name : {"fioEdit", "birthdayEdit", "cusTinEdit", "timeOffsetEdit"}) {
            QObject *field = named(QString::fromLatin1(name));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->property("readOnly").toBool(), !editing) << name;
            EXPECT_EQ(field->property("activeFocusOnTab").toBool(), editing) << name;
        }
        for (const char *name :
            {"citizenshipCB", "statCurrCB", "selfEmployedSwitch", "mailNotifySwitch", "birthdayEditCalendar"})
            EXPECT_EQ(named(QString::fromLatin1(name))->property("enabled").toBool(), editing) << name;
        save(editing ? QStringLiteral("view_profile_editing.png")
                     : QStringLiteral("view_profile_read_only.png"));
        if (!editing)
            form->EditSaveProfileBTClick();
    }
    EXPECT_EQ(named(QStringLiteral("EditSaveProfileBTLabel"))->property("text").toString(),
        QStringLiteral("Сохранить"));
}

TEST_F(ProfileView, CalendarPicksTheDateAsDdMmYyyy)
{
    form->EditSaveProfileBTClick();
    form->birthdayEdit->setText(QStringLiteral("01.03.1980"));
    settleView();
    click(QStringLiteral("birthdayEditCalendar"));
    ASSERT_TRUE(waitFor([&] { return popup() && popup()->property("opened").toBool(); }));
    EXPECT_EQ(popup()->property("year").toInt(), 1980);
    EXPECT_EQ(popup()->property("month").toInt(), 2) << "opens at the month of the date held";
    save(QStringLiteral("view_profile_calendar.png"));

    click(QStringLiteral("day_05.03.1980"));
    EXPECT_EQ(form->birthdayEdit->text(), QStringLiteral("05.03.1980"));
    ASSERT_TRUE(waitFor([&] { return !popup()->property("visible").toBool(); }));

    // Another month: forward one, then a day of it.
    click(QStringLiteral("birthdayEditCalendar"));
    ASSERT_TRUE(waitFor([&] { return popup()->property("opened").toBool(); }));
    click(QStringLiteral("nextMonth"));
    settleView();
    EXPECT_EQ(popup()->property("month").toInt(), 3);
    click(QStringLiteral("day_30.04.1980"));
    EXPECT_EQ(form->birthdayEdit->text(), QStringLiteral("30.04.1980"));
}

TEST_F(ProfileView, TypedDatesAreWrittenOutInFull)
{
    form->EditSaveProfileBTClick();
    struct Case
    {
        const char *typed;
        const char *held;
    };
    const Case cases[] = {
        {"5.3.1980", "05.03.1980"}, {"05.03.1980", "05.03.1980"},
        {"31.2.1980", "31.2.1980"}, // no such day: left as typed, the server judges it
        {"5.3.80", "5.3.80"}, {"5a.3", "5.3"}, // letters are not taken
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QQuickItem *field = item(QStringLiteral("birthdayEdit"));
        ASSERT_NE(field, nullptr);
        form->birthdayEdit->setText(QString());
        field->forceActiveFocus();
        for (const char *k = c.typed; *k; ++k)
            QTest::keyClick(window, *k);
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(form->birthdayEdit->text(), QString::fromLatin1(c.held));
    }
}

// The passport controls as the record and the upload set them: a record without a scan offers
// "Паспорт"; while a scan goes up, the running indicator stands in its place; the service's
// "done" ends the indicator and leaves the button away; a record with the scan accepted shows
// the mark.
TEST_F(ProfileView, DocumentToolbarWhileUploadingAndAfter)
{
    form->Timer1->setEnabled(false); // no poll takes the upload's answer
    const auto onShow = [&](const char *name) { return shown(named(QLatin1String(name))); };
    customerRecord(0);
    ASSERT_EQ(dialogs.messages, QStringList());
    scrollTo(QStringLiteral("accDocToolBar"));
    EXPECT_TRUE(onShow("pasLoad"));
    EXPECT_FALSE(onShow("pasLoaded"));
    EXPECT_FALSE(onShow("docLoadAniIndicator"));
    save(QStringLiteral("view_profile_documents_idle.png"));

    // The scan goes up; its post waits until the view has been looked at.
    QImage scan(40, 30, QImage::Format_RGB32);
    scan.fill(Qt::white);
    platform.picked = dir.filePath(QStringLiteral("scan.png"));
    ASSERT_TRUE(scan.save(platform.picked));
    QSemaphore looked;
    transport->duringMultipart = [&](const FilePart &) { looked.tryAcquire(1, 10000); };
    transport->answer(QStringLiteral("<r><done>Скан паспорта загружен</done></r>"));
    click(QStringLiteral("pasLoad"));
    EXPECT_EQ(platform.picks, 1);
    settleView();
    EXPECT_TRUE(onShow("docLoadAniIndicator"));
    EXPECT_TRUE(named(QStringLiteral("docLoadAniIndicator"))->property("running").toBool());
    EXPECT_FALSE(onShow("pasLoad"));
    save(QStringLiteral("view_profile_documents_uploading.png"));
    looked.release();

    ASSERT_TRUE(waitFor([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_EQ(dialogs.messages, lines({"Скан паспорта загружен"}));
    EXPECT_EQ(transport->files().size(), 1);
    settleView();
    EXPECT_FALSE(onShow("docLoadAniIndicator"));
    EXPECT_FALSE(onShow("pasLoad"));

    customerRecord(2);
    scrollTo(QStringLiteral("accDocToolBar"));
    EXPECT_TRUE(onShow("pasLoaded"));
    EXPECT_FALSE(onShow("pasLoad"));
    EXPECT_FALSE(onShow("docLoadAniIndicator"));
    save(QStringLiteral("view_profile_documents_accepted.png"));
}

// The passport button with the client's own platform: the real file dialog of the view.
class ProfileWithRealPlatform : public ProfileView
{
protected:
    ProfileWithRealPlatform() { realPlatform = true; }

    // The file dialog's window-sized popup, when it is on show.
    QObject *fileDialog() const
    {
        for (QObject *o : viewObjects())
            if (o->inherits("QQuickFileDialogImpl") && o->property("visible").toBool())
                return o;
        for (QQuickItem *i : itemsUnder(window->contentItem()))
            if (i->parent() && i->parent()->inherits("QQuickFileDialogImpl") && i->isVisible())
                return i->parent();
        return nullptr;
    }
};

// "Паспорт" opens the file dialog; a reply that arrives while it is open waits for it, so that
// no box opens over it; cancelling it ends its wait and uploads nothing.
TEST_F(ProfileWithRealPlatform, PassportButtonOpensTheFileDialog)
{
    form->Timer1->setEnabled(false); // ticks come from the test only
    form->pasLoad->show();
    scrollTo(QStringLiteral("pasLoad"));

    bool dialogShown = false;
    bool released = false;
    QStringList messagesWhileOpen;
    onceReady([&] { return fileDialog() != nullptr; },
        [&] {
            QObject *dialog = fileDialog();
            dialogShown = dialog != nullptr;
            if (dialogShown)
                save(QStringLiteral("view_profile_file_dialog.png"));
            handOver(1, QStringLiteral("<r><error>Сервер занят</error></r>"));
            messagesWhileOpen = dialogs.messages;
            if (dialog)
                QMetaObject::invokeMethod(dialog, "reject");
        });
    // However the dialog fared, the test goes on: a wait that never ends is let go.
    QTimer::singleShot(8000, window, [&] {
        if (!released)
            emit outside.imagePicked(QString());
    });
    const QPoint at = centreOf(QStringLiteral("pasLoad"));
    ASSERT_FALSE(at.isNull());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at); // returns when the dialog has ended
    released = true;

    EXPECT_TRUE(dialogShown) << "no file dialog opened";
    EXPECT_EQ(messagesWhileOpen, QStringList()) << "a box opened over the file dialog";
    EXPECT_TRUE(waitFor([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_EQ(dialogs.messages, lines({"Сервер занят"})) << "the reply was processed once the dialog closed";
    EXPECT_FALSE(form->isBoxOpen());
    EXPECT_EQ(fileDialog(), nullptr);
    EXPECT_TRUE(transport->files().isEmpty()) << "a cancelled dialog uploads nothing";
    EXPECT_TRUE(form->pasLoad->isVisible());
}

TEST_F(ProfileView, NotificationSwitchIsDrawnOnAndTurnsThemOff)
{
    scrollTo(QStringLiteral("notifySwitch"));
    QQuickItem *sw = item(QStringLiteral("notifySwitch"));
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(shown(sw));
    EXPECT_TRUE(sw->property("checked").toBool());
    EXPECT_TRUE(sw->property("enabled").toBool()) << "a choice of this computer, not of the profile";

    click(QStringLiteral("notifySwitch"));
    EXPECT_FALSE(form->notifySwitch->isChecked());
    EXPECT_FALSE(form->preferences.notifications);
    EXPECT_FALSE(Preferences::load(QDir(dir.path())).notifications) << "remembered for the next start";
    save(QStringLiteral("view_profile_notify_switch.png"));
}

// The application's own platform: with no notification service to take it (no session bus, or
// a bus name nobody owns), a change notice shows in the window and fades.
class NoticeView : public ViewTest
{
protected:
    void SetUp() override
    {
        realPlatform = true;
        outside.notificationService = QStringLiteral("org.merko.test.NobodyHere");
        ViewTest::SetUp();
    }
};

TEST_F(NoticeView, WithoutANotificationServiceTheWindowShowsAToast)
{
    QQuickItem *toast = item(QStringLiteral("toast"));
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->isVisible());

    form->cookie->setText(QStringLiteral("K"));
    form->custID->setText(QStringLiteral("1234"));
    const QString pending = QStringLiteral("<trans sum='100' curr='3' confirm='%1' str1='+100.00 RUR' "
                                           "str2='Пополнение' str3='' str4=''>5016</trans>");
    handOver(1, reply(pending.arg(0)));
    handOver(1, reply(pending.arg(1)));
    ASSERT_TRUE(waitFor([&] { return toast->isVisible(); }, 8000));
    EXPECT_EQ(item(QStringLiteral("toastTitle"))->property("text").toString(),
        QStringLiteral("Транзакция №5016 подтверждена"));
    EXPECT_EQ(item(QStringLiteral("toastText"))->property("text").toString(),
        QStringLiteral("+100.00 RUR · Пополнение"));
    const QImage shot = window->grabWindow();
    EXPECT_TRUE(shot.save(
        QDir(QStringLiteral(MERKO_VIEW_SHOT_DIR)).filePath(QStringLiteral("view_notice_toast.png"))));
    EXPECT_TRUE(waitFor([&] { return !toast->isVisible(); }, 9000)) << "it fades on its own";
}
