/*
 * Connects the main form's events to the code that carries them out: most handlers just pass the
 * form, and any arguments, to a function of the area concerned. What the form does itself is keep
 * replies and poll ticks in order. A reply is handed over through handOver or handOverRefresh,
 * waits until the form is idle, is stored in the session and is then processed by refr. Timer
 * ticks that come at a bad moment are queued, and refr drains the deferred work once the processor
 * has finished.
 */
#include "app/form1.h"

#include "app/navigation.h"
#include "app/startup.h"
#include "net/background_requests.h"
#include "net/poll_timer.h"
#include "net/transport.h"
#include "ops/bank_accounts.h"
#include "ops/bookmarks.h"
#include "ops/buying.h"
#include "ops/conversion.h"
#include "ops/document_upload.h"
#include "ops/export_csv.h"
#include "ops/in_out.h"
#include "ops/input_window.h"
#include "ops/portfolio.h"
#include "ops/profile.h"
#include "ops/transactions.h"
#include "session/customer_record.h"
#include "session/sign_in.h"
#include "session/sign_out.h"
#include "sync/bookmarks_list.h"
#include "sync/change_notices.h"
#include "sync/feed_list.h"
#include "sync/instrument_card.h"
#include "sync/polling.h"
#include "sync/rating_list.h"
#include "sync/reply_processor.h"
#include "window/dialogs.h"
#include "window/links.h"

namespace merko {

TForm1::TForm1(Environment env, QObject *parent) : Form(std::move(env), parent)
{
    connect(Timer1, &PollTimer::timeout, this, &TForm1::Timer1Timer);
    // The processor must exist before its blocks are set below. Each block is a plain function,
    // handed over here so that the processor can call the area that understands that reply.
    m_processor = std::make_unique<ReplyProcessor>(*this);
    // The slots after the refresh belong to the rooms that own those replies.
    m_processor->setInstrumentBlock(InstrumentCard::processReply);
    m_processor->setCustomerBlock(CustomerRecord::process);
    m_processor->setUploadBlock(DocumentUpload::processReply);
    prepareControls();
}

// Defined here because destroying the unique_ptr needs the full ReplyProcessor type, which this
// file includes; a forward declaration alone would not be enough.
TForm1::~TForm1() = default;

// Answers false as long as the processor has not been created, so it can be asked early in
// construction.
bool TForm1::replyRunning() const { return m_processor && m_processor->isRunning(); }

// --- Start-up, close, keys, developer pages.
void TForm1::FormCreate() { Startup::formCreate(*this); }
void TForm1::FormClose() { Startup::formClose(*this); }
// The return value is whatever the start-up code makes of the key, so the caller must go by the
// result and not by the key it passed in.
int TForm1::FormKeyUp(int key) { return Startup::formKeyUp(*this, key); }
void TForm1::DebugExecute() { Startup::debugExecute(*this); }

// --- Polling and replies.
void TForm1::refreshNowClick() { Polling::refreshNow(*this); }
void TForm1::discreetClick() { setDiscreet(!isDiscreet()); }

void TForm1::Timer1Timer()
{
    // The normal case: nothing is in the way, so the poll runs at once and the queue is not
    // touched.
    if (!mustWait()) {
        Polling::timer1Timer(*this);
        return;
    }
    // A tick that falls due while a command posts or a box is open runs after it; however many
    // fall due meanwhile, one poll follows.
    if (m_tickWaiting)
        return;
    // Marks that a poll is already queued. If three ticks fall due while a box is open, the first
    // sets this flag and queues a poll, and the other two return above, so one poll runs
    // afterwards.
    m_tickWaiting = true;
    m_deferred.push_back([this] {
        // Cleared before the poll starts, not after it, so that a tick that has to wait while this
        // poll is under way can be queued in its turn. Cleared afterwards, that tick would be
        // lost.
        m_tickWaiting = false;
        Polling::timer1Timer(*this);
    });
}

// The slot counts from 1 to 4 and picks the session field of the same number; any other value
// would index outside the array. The reply is captured by value because the lambda may run long
// after the caller's buffer is gone.
void TForm1::handOver(int slot, const QByteArray &reply)
{
    whenIdle([this, slot, reply] {
        // Slot 3, for instance, takes pending[2], which is ajax3. The field is filled only inside
        // the idle callback; filled earlier, it could overwrite a reply still being processed.
        QByteArray *pending[] = {&session.ajax1, &session.ajax2, &session.ajax3, &session.ajax4};
        *pending[slot - 1] = reply;
        // Follows the store directly, in the same callback, so that this reply is processed before
        // another one can take its slot.
        refr();
    });
}

// The variant for a refresh that was prepared beforehand. The shared pointer moves into the
// callback, which keeps the prepared data alive until the form is idle.
void TForm1::handOverRefresh(std::shared_ptr<PreparedReply> reply)
{
    whenIdle([this, reply = std::move(reply)] {
        // The text goes into the same field as slot 1 of handOver, and the prepared form goes to
        // the processor. Both must be in place before refr starts the run and must come from the
        // same reply.
        session.ajax1 = reply->text;
        m_processor->setPreparedRefresh(reply);
        refr();
    });
}

// Deferred work is drained only after the run has returned, so a poll that was put off does not
// start in the middle of processing a reply. Code that calls the processor directly would skip the
// draining and leave queued ticks waiting.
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
// The digit buttons are numbered two above their digit: Button3 enters 1 and Button11 enters 9.
// Zero is the exception, on Button14, because Button12 and Button13 serve bank accounts and the
// prospectus.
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
// These ten handlers differ only in the action they name; the moves themselves are defined in
// Navigation::run, so that is the place to change one.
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
// Takes the tab control by name, so that one handler covers swipes on different controls.
void TForm1::swipe(const QString &tabControl, bool left) { Navigation::swipe(*this, tabControl, left); }
// Runs the same action as SpeedButton6, so a change to Tab2_R affects both buttons.
void TForm1::btnBackClick() { Tab2_RExecute(); }
void TForm1::SpeedButton1Click() { Tab3_LExecute(); }
void TForm1::SpeedButton2Click() { Tab3_RExecute(); }
// The order turns round here: buttons 1 and 2 are left then right on Tab3, but 3 is right and 4 is
// left on Tab4. Keep that in mind when rewiring by number.
void TForm1::SpeedButton3Click() { Tab4_RExecute(); }
void TForm1::SpeedButton4Click() { Tab4_LExecute(); }
void TForm1::SpeedButton5Click() { Navigation::speedButton5(*this); }
void TForm1::SpeedButton6Click() { Tab2_RExecute(); }
void TForm1::SpeedButton7Click() { Tab1_LExecute(); }
void TForm1::SpeedButton8Click() { Tab1_RExecute(); }
void TForm1::SpeedButton9Click() { Navigation::speedButton9(*this); }
void TForm1::SpeedButton10Click() { Navigation::speedButton10(*this); }
void TForm1::SpeedButton11Click() { Navigation::speedButton11(*this); }
// Buttons 12, 17, 18 and 19 and goToAdminBTClick step TabControl5 directly instead of going
// through Navigation, so anything added to Navigation::run does not reach them.
void TForm1::SpeedButton12Click() { TabControl5->next(); }
void TForm1::SpeedButton13Click() { Navigation::speedButton13(*this); }
void TForm1::SpeedButton14Click() { Navigation::speedButton14(*this); }
void TForm1::SpeedButton15Click() { Navigation::speedButton15(*this); }
void TForm1::SpeedButton16Click() { Navigation::speedButton16(*this); }
void TForm1::SpeedButton17Click() { TabControl5->previous(); }
void TForm1::SpeedButton18Click() { TabControl5->previous(); }
void TForm1::SpeedButton19Click() { TabControl5->next(); }
void TForm1::goToAdminBTClick() { TabControl5->next(); }
// The menu button and the status bar both open the left menu; ToolBar8Click is the handler that
// closes it.
void TForm1::Main_Menu_BTClick() { leftMenu->open(); }
void TForm1::StatusBar1Click() { leftMenu->open(); }
void TForm1::ToolBar8Click() { leftMenu->close(); }
void TForm1::upAccountClick() { Navigation::upAccount(*this); }
// A tap on this picture runs the same code as the debug action.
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
// Takes the instrument and company ids rather than a list row, so a card can be opened without a
// position in any list.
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
    // Conversion, deposit and withdrawal take the same four values and pass them on unchanged;
    // what each value means is settled in the function called, so check there before changing what
    // a button sends.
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
// Three of the copy buttons name the control to copy from and share one function. The referral
// button names none and has a function of its own.
void TForm1::Button1Click() { Links::copy(*this, escrowCardEdit); }
void TForm1::Button2Click() { Links::copy(*this, escrowWMpurse); }
void TForm1::Button18Click() { Links::copy(*this, escrowCardEdit_2); }
void TForm1::Button15Click() { Links::copyReferral(*this); }
void TForm1::exportCsv(const QString &listName) { ExportCsv::exportCsv(*this, listName); }

// --- Profile and passport.
void TForm1::EditSaveProfileBTClick() { Profile::EditSaveProfileBTClick(*this); }
void TForm1::deleteProfileClick() { Profile::deleteProfileClick(*this); }
void TForm1::notifySwitchClick() { ChangeNotices::notifySwitchClick(*this); }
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
