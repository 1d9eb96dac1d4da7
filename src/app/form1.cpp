#include "app/form1.h"

#include "app/dialogs.h"
#include "app/platform.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "net/background_requests.h"
#include "net/poll_timer.h"
#include "net/polling.h"
#include "net/transport.h"
#include "ops/bank_accounts.h"
#include "ops/bookmarks.h"
#include "ops/buying.h"
#include "ops/conversion.h"
#include "ops/document_upload.h"
#include "ops/in_out.h"
#include "ops/input_window.h"
#include "ops/portfolio.h"
#include "ops/profile.h"
#include "ops/transactions.h"
#include "session/sign_in.h"
#include "session/sign_out.h"
#include "sync/bookmarks_list.h"
#include "sync/feed_list.h"
#include "sync/instrument_card.h"
#include "sync/rating_list.h"
#include "sync/reply_processor.h"
#include "ui/links.h"
#include "ui/navigation.h"

#include <cmath>

namespace merko {

// One modal wait of the window (a box, the file dialog) while it lasts: work falling due
// meanwhile waits for it instead of running inside it, where it could open a box of its own on
// top of the one the user is answering.
class TForm1::Modal
{
public:
    explicit Modal(TForm1 &form) : f(form) { ++f.m_openBoxes; }
    ~Modal()
    {
        if (--f.m_openBoxes == 0)
            f.boxClosed();
    }
    Modal(const Modal &) = delete;
    Modal &operator=(const Modal &) = delete;

private:
    TForm1 &f;
};

// The window's boxes, each counted while it is open.
class TForm1::Boxes final : public Dialogs
{
public:
    Boxes(TForm1 &form, Dialogs *shown) : f(form), m_shown(shown) { }

    void message(const QString &text) override
    {
        const Modal open(f);
        m_shown->message(text);
    }
    bool confirm(const QString &text) override
    {
        const Modal open(f);
        return m_shown->confirm(text);
    }

private:
    TForm1 &f;
    Dialogs *m_shown;
};

// The operating system, with its file dialog counted as a box while it is open: the dialog
// waits in a nested event loop just as a box does.
class TForm1::Outside final : public Platform
{
public:
    Outside(TForm1 &form, Platform *platform) : f(form), m_platform(platform) { }

    void openUrl(const QString &url) override { m_platform->openUrl(url); }
    void setClipboardText(const QString &text) override { m_platform->setClipboardText(text); }
    QString pickImage() override
    {
        const Modal open(f);
        return m_platform->pickImage();
    }

private:
    TForm1 &f;
    Platform *m_platform;
};

TForm1::TForm1(Environment env, QObject *parent)
    : QObject(parent)
    , m_env(std::move(env))
    , m_relay(new QObject, [](QObject *relay) { relay->deleteLater(); })
    , m_boxes(std::make_unique<Boxes>(*this, m_env.dialogs))
    , m_platform(std::make_unique<Outside>(*this, m_env.platform))
    , m_requests(std::make_unique<BackgroundRequests>())
{
    setObjectName(QStringLiteral("Form1"));
    m_numberLocale = m_env.locale;
    m_numberLocale.setNumberOptions(QLocale::RejectGroupSeparator);
    createControls();
    Timer1 = new PollTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &PollTimer::timeout, this, &TForm1::Timer1Timer);
    online->setColor(QColor(0xF5, 0xF5, 0xDC)); // beige until the first request
    m_processor = std::make_unique<ReplyProcessor>(*this);
}

TForm1::~TForm1() = default;

std::shared_ptr<Transport> TForm1::transport() const
{
    return m_env.transport(
        session.serv.isEmpty() ? m_env.config.serverUrl : session.serv, session._UserAgent);
}

bool TForm1::toDecimal(const QString &text, double *value) const
{
    bool ok = false;
    const double v = m_numberLocale.toDouble(QString(text).replace(session.P1, session.P2), &ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool TForm1::toAmount(const QString &text, double *value, Cents *cents) const
{
    const QString cleaned = QString(text).remove(u' ').replace(session.P1, session.P2).trimmed();
    double v = 0;
    if (!toDecimal(cleaned, &v))
        return false;
    // P2 is the locale's decimal separator once the window is made.
    const QChar separator = session.P2.isEmpty() ? m_numberLocale.decimalPoint().at(0) : session.P2.at(0);
    const std::optional<Cents> exact = Cents::parse(cleaned, separator);
    if (!exact)
        return false;
    if (value)
        *value = v;
    if (cents)
        *cents = *exact;
    return true;
}

void TForm1::moveControl(Control *control, Control *newParent)
{
    if (m_parents.value(control->objectName()) == newParent->objectName())
        return;
    m_parents.insert(control->objectName(), newParent->objectName());
    emit parentChanged(control->objectName());
    if (control == goUnionBT)
        emit goUnionBTHomeChanged();
}

bool TForm1::writeSettings(const QString &email, const QString &cookie)
{
    QString error;
    if (SettingsFile::write(m_env.workDir, email, cookie, &error))
        return true;
    dialogs().message(QStringLiteral("Не удалось сохранить файл настроек merko.ini: ") + error);
    return false;
}

void TForm1::beginBusy()
{
    if (m_busy++ == 0)
        emit busyChanged();
}

void TForm1::endBusy()
{
    if (--m_busy == 0) {
        emit busyChanged();
        drainDeferred();
    }
}

bool TForm1::mustWait() const { return isBusy() || isBoxOpen() || m_processor->isRunning(); }

void TForm1::whenIdle(std::function<void()> work)
{
    if (mustWait()) {
        m_deferred.push_back(std::move(work));
        return;
    }
    work();
}

void TForm1::boxClosed()
{
    // The waiting work runs once the caller of the box has finished with its answer.
    if (!m_deferred.empty())
        QMetaObject::invokeMethod(
            this, [this] { drainDeferred(); }, Qt::QueuedConnection);
}

void TForm1::drainDeferred()
{
    while (!mustWait() && !m_deferred.empty()) {
        std::function<void()> work = std::move(m_deferred.front());
        m_deferred.pop_front();
        work();
    }
}

// --- Start-up, close, keys, developer pages.
void TForm1::FormCreate() { Startup::formCreate(*this); }
void TForm1::FormClose() { Startup::formClose(*this); }
int TForm1::FormKeyUp(int key) { return Startup::formKeyUp(*this, key); }
void TForm1::DebugExecute() { Startup::debugExecute(*this); }

// --- Polling and replies.
void TForm1::Timer1Timer()
{
    if (!mustWait()) {
        Polling::timer1Timer(*this);
        return;
    }
    // A tick that falls due while a command posts or a box is open runs after it; however many
    // fall due meanwhile, one poll follows.
    if (m_tickWaiting)
        return;
    m_tickWaiting = true;
    m_deferred.push_back([this] {
        m_tickWaiting = false;
        Polling::timer1Timer(*this);
    });
}

void TForm1::handOver(int slot, const QString &reply)
{
    whenIdle([this, slot, reply] {
        QString *pending[] = {&session.ajax1, &session.ajax2, &session.ajax3, &session.ajax4};
        *pending[slot - 1] = reply;
        refr();
    });
}

void TForm1::handOverRefresh(PreparedReply reply)
{
    whenIdle([this, reply = std::move(reply)]() mutable {
        session.ajax1 = reply.text;
        m_processor->setPreparedRefresh(std::move(reply));
        refr();
    });
}

void TForm1::refr()
{
    m_processor->run();
    drainDeferred();
}

// --- Session.
void TForm1::clearCust() { SignOut::clearCust(*this); }
void TForm1::exitBTClick() { SignOut::exitBTClick(*this); }
void TForm1::Get_Code_BTClick() { SignIn::getCodeClick(*this); }
void TForm1::regNewUser() { SignIn::regNewUser(*this); }
void TForm1::signAgrBTClick() { SignIn::signAgreement(*this); }
void TForm1::cancelSignAgrBTClick() { SignIn::cancelAgreement(*this); }
void TForm1::Button3Click() { SignIn::keypadDigit(*this, '1'); }
void TForm1::Button4Click() { SignIn::keypadDigit(*this, '2'); }
void TForm1::Button5Click() { SignIn::keypadDigit(*this, '3'); }
void TForm1::Button6Click() { SignIn::keypadDigit(*this, '4'); }
void TForm1::Button7Click() { SignIn::keypadDigit(*this, '5'); }
void TForm1::Button8Click() { SignIn::keypadDigit(*this, '6'); }
void TForm1::Button9Click() { SignIn::keypadDigit(*this, '7'); }
void TForm1::Button10Click() { SignIn::keypadDigit(*this, '8'); }
void TForm1::Button11Click() { SignIn::keypadDigit(*this, '9'); }
void TForm1::Button14Click() { SignIn::keypadDigit(*this, '0'); }
void TForm1::backPINbuttClick() { SignIn::keypadBack(*this); }
void TForm1::Enter_BTClick() { SignIn::enterClick(*this); }

// --- Navigation.
using Navigation::Action;
void TForm1::Tab1_LExecute() { Navigation::run(*this, Action::Tab1_L); }
void TForm1::Tab1_RExecute() { Navigation::run(*this, Action::Tab1_R); }
void TForm1::Tab2_LExecute() { Navigation::run(*this, Action::Tab2_L); }
void TForm1::Tab2_RExecute() { Navigation::run(*this, Action::Tab2_R); }
void TForm1::Tab3_LExecute() { Navigation::run(*this, Action::Tab3_L); }
void TForm1::Tab3_RExecute() { Navigation::run(*this, Action::Tab3_R); }
void TForm1::Tab4_LExecute() { Navigation::run(*this, Action::Tab4_L); }
void TForm1::Tab4_RExecute() { Navigation::run(*this, Action::Tab4_R); }
void TForm1::Tab5_LExecute() { Navigation::run(*this, Action::Tab5_L); }
void TForm1::Tab5_RExecute() { Navigation::run(*this, Action::Tab5_R); }
void TForm1::swipe(const QString &tabControl, bool left) { Navigation::swipe(*this, tabControl, left); }
void TForm1::btnBackClick() { Tab2_RExecute(); }
void TForm1::SpeedButton1Click() { Tab3_LExecute(); }
void TForm1::SpeedButton2Click() { Tab3_RExecute(); }
void TForm1::SpeedButton3Click() { Tab4_RExecute(); }
void TForm1::SpeedButton4Click() { Tab4_LExecute(); }
void TForm1::SpeedButton5Click() { Navigation::speedButton5(*this); }
void TForm1::SpeedButton6Click() { Tab2_RExecute(); }
void TForm1::SpeedButton7Click() { Tab1_LExecute(); }
void TForm1::SpeedButton8Click() { Tab1_RExecute(); }
void TForm1::SpeedButton9Click() { Navigation::speedButton9(*this); }
void TForm1::SpeedButton10Click() { Navigation::speedButton10(*this); }
void TForm1::SpeedButton11Click() { Navigation::speedButton11(*this); }
void TForm1::SpeedButton12Click() { TabControl5->next(); }
void TForm1::SpeedButton13Click() { Navigation::speedButton13(*this); }
void TForm1::SpeedButton14Click() { Navigation::speedButton14(*this); }
void TForm1::SpeedButton15Click() { Navigation::speedButton15(*this); }
void TForm1::SpeedButton16Click() { Navigation::speedButton16(*this); }
void TForm1::SpeedButton17Click() { TabControl5->previous(); }
void TForm1::SpeedButton18Click() { TabControl5->previous(); }
void TForm1::SpeedButton19Click() { TabControl5->next(); }
void TForm1::goToAdminBTClick() { TabControl5->next(); }
void TForm1::Main_Menu_BTClick() { leftMenu->open(); }
void TForm1::StatusBar1Click() { leftMenu->open(); }
void TForm1::ToolBar8Click() { leftMenu->close(); }
void TForm1::upAccountClick() { Navigation::upAccount(*this); }
void TForm1::Image25Click() { DebugExecute(); }
void TForm1::mainTabClick(int index) { mainTab->setPage(index); }

// --- Rating, bookmarks, instrument card, buying.
void TForm1::ratingLBItemClick(int row) { RatingList::itemClick(*this, row); }
void TForm1::markLBItemClick(int row) { BookmarksList::itemClick(*this, row); }
void TForm1::infoKVITopen(int tag, const QString &tagString)
{
    RatingList::infoKVITopen(*this, tag, tagString);
}
void TForm1::buyKVITClick(int tag, const QString &tagString)
{
    RatingList::buyKVITClick(*this, tag, tagString);
}
void TForm1::delMarkKVITClick(int markId) { Bookmarks::delMarkKVIT(*this, markId); }
void TForm1::kvitInfoLBItemClick(const QString &itemName) { InstrumentCard::itemClick(*this, itemName); }
void TForm1::goToBuyBlockClick() { Buying::goToBuyBlockClick(*this); }
void TForm1::buyButtonClick() { Buying::buyButtonClick(*this); }
void TForm1::makeMarkBTClick() { Bookmarks::makeMarkBTClick(*this); }
void TForm1::openKVIT(int kvit_id, int compID) { InstrumentCard::open(*this, kvit_id, compID); }

// --- Portfolio.
// A holding row acts only through its pictures; a tap beside them opens nothing.
void TForm1::portfelLBItemClick(int) { }
void TForm1::sellKVITClick(int tag, const QString &tagString)
{
    Portfolio::sellKVITClick(*this, tag, tagString);
}
void TForm1::cancelKVITClick(int tag) { Portfolio::cancelKVITClick(*this, tag); }
void TForm1::goUnionBTClick() { Portfolio::goUnionBTClick(*this); }

// --- Money accounts, the input window, conversion.
void TForm1::convBTClick(int tag, float tagFloat, const QString &tagString, const QString &readyText)
{
    Conversion::convBTClick(*this, tag, tagFloat, tagString, readyText);
}
void TForm1::okBTinputWinClick() { InputWindow::okClick(*this); }
void TForm1::cancelBTinputWinClick() { InputWindow::cancelClick(*this); }

// --- Links and clipboard.
void TForm1::goToMerkoWWWClick() { Links::openSite(*this); }
void TForm1::openAboutWWWClick() { Links::openDescription(*this); }
void TForm1::goCustAgrBTClick() { Links::openAgreement(*this); }
void TForm1::goBankRekvBTClick() { Links::openRequisites(*this); }
void TForm1::siteProfileClick() { Links::openCompanyPage(*this); }
void TForm1::Button13Click() { Links::openProspectus(*this); }
void TForm1::Button1Click() { Links::copy(*this, escrowCardEdit); }
void TForm1::Button2Click() { Links::copy(*this, escrowWMpurse); }
void TForm1::Button18Click() { Links::copy(*this, escrowCardEdit_2); }
void TForm1::Button15Click() { Links::copyReferral(*this); }

// --- Profile and passport.
void TForm1::EditSaveProfileBTClick() { Profile::EditSaveProfileBTClick(*this); }
void TForm1::deleteProfileClick() { Profile::deleteProfileClick(*this); }
void TForm1::pasLoadClick() { DocumentUpload::pasLoadClick(*this); }
void TForm1::TakePhotoFromLibraryAction1DidFinishTaking(const QString &imagePath)
{
    DocumentUpload::takeImage(*this, imagePath);
}

// --- Deposits, withdrawals and bank accounts.
void TForm1::inBTClick(int tag, float tagFloat, const QString &tagString, const QString &readyText)
{
    InOut::inBTClick(*this, tag, tagFloat, tagString, readyText);
}
void TForm1::outBTClick(int tag, float tagFloat, const QString &tagString, const QString &readyText)
{
    InOut::outBTClick(*this, tag, tagFloat, tagString, readyText);
}
void TForm1::in_out_typeCBChange() { InOut::typeChange(*this); }
void TForm1::Go_in_out_BTClick() { InOut::goClick(*this); }
void TForm1::Go_in_out_BTExit() { InOut::goExit(*this); }
void TForm1::Cancel_in_out_BTClick() { InOut::cancelClick(*this); }
void TForm1::Button12Click() { BankAccounts::openClick(*this); }
void TForm1::addNewBankAccClick() { BankAccounts::addClick(*this); }
void TForm1::noNewBankAccClick() { BankAccounts::cancelClick(*this); }

// --- History, approval list, feed.
void TForm1::delTransBTClick(int tag) { Transactions::delTrans(*this, tag); }
void TForm1::okAdmTransBTClick(int tag) { Transactions::approve(*this, tag); }
void TForm1::rejectAdmTransBTClick(int tag) { Transactions::reject(*this, tag); }
void TForm1::forumLBItemClick(int row) { FeedList::itemClick(*this, row); }

} // namespace merko
