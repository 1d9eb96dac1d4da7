#pragma once

#include "app/config.h"
#include "app/session.h"
#include "sync/account_row.h"
#include "sync/feed_row.h"
#include "sync/instrument_row.h"
#include "sync/transaction_row.h"
#include "sync/xml_reply.h"
#include "ui/combo_box.h"
#include "ui/control.h"
#include "ui/list_box.h"
#include "ui/memo.h"
#include "ui/tab_control.h"
#include "ui/text_measure.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

namespace merko {

class BackgroundRequests;
class Dialogs;
class Platform;
class Transport;
class PollTimer;
class ReplyProcessor;

// What the window is given from outside, so tests can choose every piece.
struct Environment
{
    Config config = Config::defaults();
    Dialogs *dialogs = nullptr;
    Platform *platform = nullptr;
    // Makes the transport for a server URL and user agent.
    std::function<std::shared_ptr<Transport>(const QString &url, const QString &userAgent)> transport;
    QLocale locale = QLocale::system();
    QDir workDir = QDir::current();
    // Ends the process; the app quits its event loop, tests record the call.
    std::function<void()> quit;
    // Measures wrapped text for rows that grow to it; empty: ui/text_measure's layout.
    TextMeasure textHeight;
};

// The type the view sees for each kind of control: a list of any row type is a ListBox.
// A kind is one word, so each list of rows has its alias (InstrumentRows below).
#define MERKO_VIEW_TYPE_Control merko::Control
#define MERKO_VIEW_TYPE_Page merko::Page
#define MERKO_VIEW_TYPE_TabControl merko::TabControl
#define MERKO_VIEW_TYPE_SideMenu merko::SideMenu
#define MERKO_VIEW_TYPE_Memo merko::Memo
#define MERKO_VIEW_TYPE_ComboBox merko::ComboBox
#define MERKO_VIEW_TYPE_TextList merko::ListBox
#define MERKO_VIEW_TYPE_InstrumentRows merko::ListBox
#define MERKO_VIEW_TYPE_AccountRows merko::ListBox
#define MERKO_VIEW_TYPE_TransactionRows merko::ListBox
#define MERKO_VIEW_TYPE_FeedRows merko::ListBox

// The lists of instruments: the rating, the bookmarks, the portfolio.
using InstrumentRows = RowList<InstrumentRow>;
// The money accounts.
using AccountRows = RowList<AccountRow>;
// The history and the approval list.
using TransactionRows = RowList<TransactionRow>;
// The feed.
using FeedRows = RowList<FeedRow>;

// The window: every named control of the screen map as a member of the same name, the
// session-wide values, and every handler of the window as an invokable that forwards to the
// subsystem owning it. It holds no rules itself.
class TForm1 : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    // Where the merge button is now: "portfelLB" (the portfolio's last row) or "system2"
    // (parked). The view draws the button only there.
    Q_PROPERTY(QString goUnionBTHome READ goUnionBTHome NOTIFY goUnionBTHomeChanged)
    // Every control of the screen map as a typed property of its own name, so the view binds
    // `form.ratingLB.text` and a misspelt name fails qmllint and the load, not a user's tap.
#define CTL(Kind, name, parent, text, prompt, visible)                                                       \
    Q_PROPERTY(MERKO_VIEW_TYPE_##Kind *name MEMBER name CONSTANT)
#include "ui/screen_map.def"
#undef CTL

public:
    explicit TForm1(Environment env, QObject *parent = nullptr);
    ~TForm1() override;

#define CTL(Kind, name, parent, text, prompt, visible) Kind *name = nullptr;
#include "ui/screen_map.def"
#undef CTL

    Session session;
    PollTimer *Timer1 = nullptr;

    // The control of that name, for tests and the screen map's own walks; null if there is none.
    Q_INVOKABLE merko::Control *c(const QString &name) const { return m_controls.value(name); }
    const QHash<QString, Control *> &controls() const { return m_controls; }
    // Parent of a control in the screen map (its tab control for a page).
    QString parentOf(const QString &name) const { return m_parents.value(name); }

    const Environment &env() const { return m_env; }
    // The window's message and Yes/No boxes. While one is open, hand-overs and poll ticks wait
    // as they do while a command posts.
    Dialogs &dialogs() const { return *m_boxes; }
    // The operating system; its file dialog counts as an open box.
    Platform &platform() const { return *m_platform; }
    std::shared_ptr<Transport> transport() const;
    // A receiver on the window's thread for replies of background tasks; it stays valid for
    // tasks that outlive the window.
    std::shared_ptr<QObject> relay() const { return m_relay; }
    // The threads that commands and background requests post on.
    BackgroundRequests &requests() { return *m_requests; }

    // Moves a control onto another page or row (the merge button travels so).
    void moveControl(Control *control, Control *newParent);
    QString goUnionBTHome() const { return parentOf(QStringLiteral("goUnionBT")); }
    // Rewrites the settings file; a failure is reported to the user and returns false.
    bool writeSettings(const QString &email, const QString &cookie);

    // Reads a decimal text the way every rule does: P1 swapped for P2, then the user's locale.
    // False when it is no number; infinities and NaN are none, however the locale spells them.
    bool toDecimal(const QString &text, double *value) const;
    // Reads an amount of money: blanks removed, then as toDecimal; `cents` gets the same amount
    // exactly, for the checks against a balance. False when it is no number or beyond any
    // balance (see Cents::parse). Either output may be null.
    bool toAmount(const QString &text, double *value, Cents *cents) const;

    // --- Commands block input while they post; see net/command_exchange.
    bool isBusy() const { return m_busy > 0; }
    void beginBusy();
    void endBusy();
    // A box or the file dialog is open.
    bool isBoxOpen() const { return m_openBoxes > 0; }
    // Runs `work` now, or, in order, after the command, reply run or box in progress when there
    // is one: the window never waits on itself.
    void whenIdle(std::function<void()> work);

    // --- Start-up, close, keys, developer pages.
    Q_INVOKABLE void FormCreate();
    Q_INVOKABLE void FormClose();
    // Returns the key code after handling: 0 when the key was consumed.
    Q_INVOKABLE int FormKeyUp(int key);
    Q_INVOKABLE void DebugExecute();

    // --- Polling and replies.
    Q_INVOKABLE void Timer1Timer();
    // Stores a background reply in its slot (1..4) and runs the reply processor.
    void handOver(int slot, const QString &reply);
    // The same for a refresh reply prepared for parsing on the thread that received it.
    void handOverRefresh(PreparedReply reply);
    Q_INVOKABLE void refr();

    // --- Session.
    Q_INVOKABLE void clearCust();
    Q_INVOKABLE void exitBTClick();
    Q_INVOKABLE void Get_Code_BTClick();
    void regNewUser();
    Q_INVOKABLE void signAgrBTClick();
    Q_INVOKABLE void cancelSignAgrBTClick();
    Q_INVOKABLE void Button3Click();
    Q_INVOKABLE void Button4Click();
    Q_INVOKABLE void Button5Click();
    Q_INVOKABLE void Button6Click();
    Q_INVOKABLE void Button7Click();
    Q_INVOKABLE void Button8Click();
    Q_INVOKABLE void Button9Click();
    Q_INVOKABLE void Button10Click();
    Q_INVOKABLE void Button11Click();
    Q_INVOKABLE void Button14Click();
    Q_INVOKABLE void backPINbuttClick();
    Q_INVOKABLE void Enter_BTClick();

    // --- Navigation.
    Q_INVOKABLE void Tab1_LExecute();
    Q_INVOKABLE void Tab1_RExecute();
    Q_INVOKABLE void Tab2_LExecute();
    Q_INVOKABLE void Tab2_RExecute();
    Q_INVOKABLE void Tab3_LExecute();
    Q_INVOKABLE void Tab3_RExecute();
    Q_INVOKABLE void Tab4_LExecute();
    Q_INVOKABLE void Tab4_RExecute();
    Q_INVOKABLE void Tab5_LExecute();
    Q_INVOKABLE void Tab5_RExecute();
    // A horizontal swipe over a section's pages: the inner tab control's name, and left
    // (true: brings the next page) or right.
    Q_INVOKABLE void swipe(const QString &tabControl, bool left);
    Q_INVOKABLE void btnBackClick();
    Q_INVOKABLE void SpeedButton1Click();
    Q_INVOKABLE void SpeedButton2Click();
    Q_INVOKABLE void SpeedButton3Click();
    Q_INVOKABLE void SpeedButton4Click();
    Q_INVOKABLE void SpeedButton5Click();
    Q_INVOKABLE void SpeedButton6Click();
    Q_INVOKABLE void SpeedButton7Click();
    Q_INVOKABLE void SpeedButton8Click();
    Q_INVOKABLE void SpeedButton9Click();
    Q_INVOKABLE void SpeedButton10Click();
    Q_INVOKABLE void SpeedButton11Click();
    Q_INVOKABLE void SpeedButton12Click();
    Q_INVOKABLE void SpeedButton13Click();
    Q_INVOKABLE void SpeedButton14Click();
    Q_INVOKABLE void SpeedButton15Click();
    Q_INVOKABLE void SpeedButton16Click();
    Q_INVOKABLE void SpeedButton17Click();
    Q_INVOKABLE void SpeedButton18Click();
    Q_INVOKABLE void SpeedButton19Click();
    Q_INVOKABLE void goToAdminBTClick();
    Q_INVOKABLE void Main_Menu_BTClick();
    Q_INVOKABLE void StatusBar1Click();
    Q_INVOKABLE void ToolBar8Click();
    Q_INVOKABLE void upAccountClick();
    Q_INVOKABLE void Image25Click();
    // A tap on a section of the tab strip.
    Q_INVOKABLE void mainTabClick(int index);

    // --- Rating, bookmarks, instrument card, buying. A row tap takes the row of the list's own
    // model; a picture in a row passes the tags it carries (integer tag, then text tag).
    Q_INVOKABLE void ratingLBItemClick(int row);
    Q_INVOKABLE void markLBItemClick(int row);
    Q_INVOKABLE void infoKVITopen(int tag, const QString &tagString);
    Q_INVOKABLE void buyKVITClick(int tag, const QString &tagString);
    Q_INVOKABLE void delMarkKVITClick(int markId);
    Q_INVOKABLE void kvitInfoLBItemClick(const QString &itemName);
    Q_INVOKABLE void goToBuyBlockClick();
    Q_INVOKABLE void buyButtonClick();
    Q_INVOKABLE void makeMarkBTClick();
    Q_INVOKABLE void openKVIT(int kvit_id, int compID);

    // --- Portfolio: a holding's sell and cancel pictures pass the holding number and its amount
    // text; the merge button rides in the list's last row.
    Q_INVOKABLE void portfelLBItemClick(int row);
    Q_INVOKABLE void sellKVITClick(int tag, const QString &tagString);
    Q_INVOKABLE void cancelKVITClick(int tag);
    Q_INVOKABLE void goUnionBTClick();

    // --- Money accounts, the input window, conversion. An account row's buttons pass the
    // account's currency code, available amount and abbreviation, and beside them the amount
    // exactly as text (empty for a row that could not be read: its buttons do nothing).
    Q_INVOKABLE void convBTClick(int tag, float tagFloat, const QString &tagString, const QString &readyText);
    Q_INVOKABLE void okBTinputWinClick();
    Q_INVOKABLE void cancelBTinputWinClick();

    // --- Links and clipboard.
    Q_INVOKABLE void goToMerkoWWWClick();
    Q_INVOKABLE void openAboutWWWClick();
    Q_INVOKABLE void goCustAgrBTClick();
    Q_INVOKABLE void goBankRekvBTClick();
    Q_INVOKABLE void siteProfileClick();
    Q_INVOKABLE void Button13Click();
    Q_INVOKABLE void Button1Click();
    Q_INVOKABLE void Button2Click();
    Q_INVOKABLE void Button18Click();
    Q_INVOKABLE void Button15Click();

    // --- Profile and passport. The picked image comes as the path of its file: it is decoded
    // on the upload's thread, not here.
    Q_INVOKABLE void EditSaveProfileBTClick();
    Q_INVOKABLE void deleteProfileClick();
    Q_INVOKABLE void pasLoadClick();
    Q_INVOKABLE void TakePhotoFromLibraryAction1DidFinishTaking(const QString &imagePath);

    // --- Deposits, withdrawals and bank accounts. An account row's buttons pass the row's
    // currency code, available amount, currency abbreviation and exact amount text.
    Q_INVOKABLE void inBTClick(int tag, float tagFloat, const QString &tagString, const QString &readyText);
    Q_INVOKABLE void outBTClick(int tag, float tagFloat, const QString &tagString, const QString &readyText);
    Q_INVOKABLE void in_out_typeCBChange();
    Q_INVOKABLE void Go_in_out_BTClick();
    Q_INVOKABLE void Go_in_out_BTExit();
    Q_INVOKABLE void Cancel_in_out_BTClick();
    Q_INVOKABLE void Button12Click();
    Q_INVOKABLE void addNewBankAccClick();
    Q_INVOKABLE void noNewBankAccClick();

    // --- History, approval list, feed. The buttons of a transaction row pass its id.
    Q_INVOKABLE void delTransBTClick(int tag);
    Q_INVOKABLE void okAdmTransBTClick(int tag);
    Q_INVOKABLE void rejectAdmTransBTClick(int tag);
    Q_INVOKABLE void forumLBItemClick(int row);

    // --- Handlers of buttons whose rules are not written yet: each only logs "not built yet"
    // (category merko.pending), so a press is never silently lost. See app/pending_handlers.cpp.
    Q_INVOKABLE void cameraButtonClick();

signals:
    void busyChanged();
    void parentChanged(const QString &controlName);
    void goUnionBTHomeChanged();
    // The whole text of an edit is to be shown selected (after a copy).
    void selectAllRequested(const QString &controlName);
    // The card list `kvitInfoLB` is to show its first line: a card was opened, or its buy
    // block brought up.
    void cardOpened();

private:
    class Modal;
    class Boxes;
    class Outside;
    void createControls();
    bool mustWait() const;
    void drainDeferred();
    void boxClosed();

    Environment m_env;
    QLocale m_numberLocale; // the user's locale as numbers are read: group separators rejected
    QHash<QString, Control *> m_controls;
    QHash<QString, QString> m_parents;
    std::unique_ptr<ReplyProcessor> m_processor;
    std::shared_ptr<QObject> m_relay;
    std::unique_ptr<Dialogs> m_boxes;
    std::unique_ptr<Platform> m_platform;
    int m_busy = 0;
    int m_openBoxes = 0; // boxes and file dialogs open
    bool m_tickWaiting = false; // a tick is already among the deferred work
    std::deque<std::function<void()>> m_deferred;
    // Last, so that it goes first: its threads end before anything they may reach.
    std::unique_ptr<BackgroundRequests> m_requests;
};

} // namespace merko
