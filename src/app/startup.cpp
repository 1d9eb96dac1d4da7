/*
 * Brings the window to its opening state and handles closing, the Back key and the developer
 * pages. formCreate resets the controls, fills the session with separators, user agent and server
 * address, then restores preferences and the remembered sign-in. Polling is switched on last, when
 * those values are in place. debugExecute relies on formCreate having hidden debugTab, and keeps
 * its count in the session.
 */
#include "app/startup.h"

#include "app/form1.h"
#include "net/background_requests.h"
#include "net/poll_timer.h"
#include "session/sign_in.h"
#include "window/settings_file.h"

namespace merko {

Separators probeSeparators(const QLocale &locale)
{
    Separators s {QStringLiteral(","), QStringLiteral(".")};
    bool ok = false;
    // The text has no comma, so the first pair leaves "11.11" as it is. A locale with a decimal
    // comma, such as Russian, rejects it, and the pair becomes "." to ",".
    locale.toDouble(QStringLiteral("11.11").replace(s.P1, s.P2), &ok);
    if (!ok)
        s = {QStringLiteral("."), QStringLiteral(",")};
    return s;
}

QString composeUserAgent(const QString &oSystem, const QString &version)
{
    // With "v_MSW" and version "1.2" the result ends in "v_MSW v1.2".
    return QStringLiteral("Mozilla/3.0 (MERKOAPP Mobile App) ") + oSystem + QStringLiteral(" v") + version;
}

namespace Startup {

void formCreate(TForm1 &f)
{
    Session &s = f.session;
    f.exitBT->hide();
    f.EnterBT->show();

    for (ListBox *list : std::initializer_list<ListBox *> {
             f.ratingLB, f.portfelLB, f.accLB, f.transLB, f.admTransLB, f.markLB, f.forumLB})
        list->clear();

    f.accDocToolBar->show();
    f.cameraButton->hide();

    const Separators sep = probeSeparators(f.env().locale);
    s.P1 = sep.P1;
    s.P2 = sep.P2;

    f.aboutName->setText(QStringLiteral("Cross-platform mobile app. «KOLTRAN» v") + s.MERKOver);

    f.winTab->hide();
    f.mainTab->show();

    f.mainTab->setPage(f.TabItem1);
    f.TabControl2->setPage(f.TabItem5);
    f.TabControl1->setPage(f.TabItem15);
    f.TabControl5->first();

    // A braced list in a range for needs one element type, hence the casts to Control.
    for (Control *c : {static_cast<Control *>(f.goToAdminBT), static_cast<Control *>(f.AdminTab),
             static_cast<Control *>(f.debugTab), static_cast<Control *>(f.custTab),
             static_cast<Control *>(f.systemTab), static_cast<Control *>(f.system2), f.ListBoxGroupHeader4,
             f.ListBoxItem24, f.ListBoxItem25, f.ListBoxItem22, f.ListBoxItem81, f.ListBoxItem26,
             f.AniIndicator2, f.docLoadAniIndicator, f.pasLoad, f.pasLoaded})
        c->hide();

    f.ListBoxItem66->setHeight(1);
    f.ListBoxGroupHeader4->setHeight(30);
    for (Control *c : {f.ListBoxItem22, f.ListBoxItem81, f.ListBoxItem24, f.ListBoxItem25, f.ListBoxItem23,
             f.ListBoxItem31, f.ListBoxItem75, f.ListBoxItem82})
        c->setHeight(52);
    f.ListBoxItem26->setHeight(35);
    f.ListBoxItem65->setHeight(74);

    s.oSystem = QStringLiteral("v_MSW");
    s._UserAgent = composeUserAgent(s.oSystem, s.MERKOver);
    s.serv = f.env().config.serverUrl;

    // Preferences must be loaded before the switch can show them.
    f.loadPreferences();
    f.notifySwitch->setChecked(f.preferences.notifications);
    const SettingsFile::Contents ini = SettingsFile::read(f.env().workDir);
    // A file that exists but can't be read leaves both fields alone and logs nothing.
    if (!ini.exists) {
        f.Memo1->append(QStringLiteral("Can not find INI file!"));
    } else if (ini.readable) {
        f.Edit_Email->setText(ini.email);
        f.cookie->setText(ini.cookie);
        f.Memo1->append(QStringLiteral("INI файл найден! (") + f.Edit_Email->text() + u')');
    }
    // A remembered session is a session: the polls carry its cookie, and the menu offers to
    // sign out of it before its customer record has arrived, or when it never does.
    if (!f.cookie->text().isEmpty())
        SignIn::showSignedIn(f);

    f.Timer1->setEnabled(true);
}

void formClose(TForm1 &f)
{
    // Posts in flight are given up, so that a hanging server cannot hold the exit; only this
    // process ends: other instances and other users' sessions stay untouched.
    f.requests().abandon();
    if (f.env().quit)
        f.env().quit();
}

int formKeyUp(TForm1 &f, int key)
{
    // Back is consumed only inside the first section and away from its opening page; elsewhere the
    // key is returned for others to handle.
    if (key == backKey && f.mainTab->isActive(f.TabItem1) && !f.TabControl2->isActive(f.TabItem5)) {
        f.TabControl2->previous();
        return 0;
    }
    return key;
}

void debugExecute(TForm1 &f)
{
    if (f.debugTab->isVisible())
        return;
    // The count rises before the comparison, so with a threshold of 7 six calls return here and
    // the seventh opens the pages. Calls made while debugTab is visible are not counted.
    if (++f.session.needDebugCnt < debugThreshold)
        return;
    f.TabControl5->setShowTabs(true);
    f.debugTab->show();
    f.custTab->show();
    f.systemTab->show();
    f.session.needDebugCnt = 0;
}

} // namespace Startup
} // namespace merko
