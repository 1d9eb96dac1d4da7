#pragma once

#include "net/xml_reply.h"
#include "rows/account_row.h"
#include "rows/feed_row.h"
#include "rows/instrument_row.h"
#include "rows/transaction_row.h"
#include "ui/combo_box.h"
#include "ui/control.h"
#include "ui/list_box.h"
#include "ui/memo.h"
#include "ui/money.h"
#include "ui/tab_control.h"
#include "ui/text_measure.h"
#include "window/config.h"
#include "window/freshness.h"
#include "window/preferences.h"
#include "window/session.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

namespace merko {

class BackgroundRequests;
class Dialogs;
class Platform;
class Transport;
class PollTimer;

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
    // The wall clock, for the freshness line and the offline rule; empty: the system's.
    std::function<QDateTime()> clock;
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

// The window's state: every named control of the screen map as a member of the same name, the
// session-wide values, what the window is given from outside, and the rules of waiting (a
// command posting, a box open, a reply run) that every room below the window keeps to. The
// sections and commands work on it; the event map (TForm1 in app/form1.h) derives from it and
// adds the handlers the view calls.
class Form : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    // Where the merge button is now: "portfelLB" (the portfolio's last row) or "system2"
    // (parked). The view draws the button only there.
    Q_PROPERTY(QString goUnionBTHome READ goUnionBTHome NOTIFY goUnionBTHomeChanged)
    // Money amounts drawn as dots (see ui/discreet); remembered in the preferences file.
    Q_PROPERTY(bool discreet READ isDiscreet NOTIFY discreetChanged)
    // Every control of the screen map as a typed property of its own name, so the view binds
    // `form.ratingLB.text` and a misspelt name fails qmllint and the load, not a user's tap.
#define CTL(Kind, name, parent, text, prompt, visible)                                                       \
    Q_PROPERTY(MERKO_VIEW_TYPE_##Kind *name MEMBER name CONSTANT)
#include "window/screen_map.def"
#undef CTL

public:
    explicit Form(Environment env, QObject *parent = nullptr);
    ~Form() override;

#define CTL(Kind, name, parent, text, prompt, visible) Kind *name = nullptr;
#include "window/screen_map.def"
#undef CTL

    Session session;
    PollTimer *Timer1 = nullptr;
    // The user's choices about the window (merko-prefs.ini), read at start.
    Preferences preferences;
    // When the data was last brought up to date, and whether the server is out of reach.
    Freshness freshness;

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
    // Whether the debug page is shown, readable on a worker: only then does a refresh reply's
    // text outlive its parse, for the memo.
    std::shared_ptr<const std::atomic<bool>> replyTextsWanted() const { return m_replyTextsWanted; }
    // The threads that commands and background requests post on.
    BackgroundRequests &requests() { return *m_requests; }

    // Moves a control onto another page or row (the merge button travels so).
    void moveControl(Control *control, Control *newParent);
    QString goUnionBTHome() const { return parentOf(QStringLiteral("goUnionBT")); }
    // Rewrites the settings file; a failure is reported to the user and returns false.
    bool writeSettings(const QString &email, const QString &cookie);
    // Reads the preferences file (at start).
    void loadPreferences();
    // Rewrites the preferences file; a failure is logged and the choice holds for this run.
    bool savePreferences();
    bool isDiscreet() const { return preferences.discreet; }
    void setDiscreet(bool on);
    // `text` as drawn: no amount broken across lines, and in discreet mode its amounts
    // (`whole`: all its digits) as dots.
    Q_INVOKABLE QString shown(const QString &text, bool whole = false) const;
    // The window's place and size when it was last closed; null before the first close.
    Q_INVOKABLE QRect savedGeometry() const { return preferences.geometry; }
    // Remembers the window's place and size (as it closes).
    Q_INVOKABLE void rememberGeometry(const QRect &geometry);

    // --- Freshness: the poll cycle reports here; `freshLabel` and `offlineBand` show it.
    QDateTime now() const;
    // A reply was processed: the line says its time, the band goes, the regular period returns.
    void replyProcessed();
    // A poll failed (no answer, or `why` it could not be read); the band shows after three in a
    // row or two minutes without a processed reply.
    void pollFailed(const QString &why = {});
    // Brings the freshness line and the band up to date with the clock.
    void showFreshness();

    // Reads a decimal text the way every rule does: "." or "," for the separator, whatever the
    // user's locale (readDecimal). False when it is no number, infinities and NaN included.
    bool toDecimal(const QString &text, double *value) const;
    // Reads an amount of money: blanks removed, then as toDecimal; `cents` gets the same amount
    // exactly, for the checks against a balance. False when it is no number or beyond any
    // balance (see Cents::parse). Either output may be null.
    bool toAmount(const QString &text, double *value, Cents *cents) const;

    // --- Commands block input while they post; see ops/command_exchange.
    bool isBusy() const { return m_busy > 0; }
    void beginBusy();
    void endBusy();
    // A box or the file dialog is open.
    bool isBoxOpen() const { return m_openBoxes > 0; }
    // Runs `work` now, or, in order, after the command, reply run or box in progress when there
    // is one: the window never waits on itself.
    void whenIdle(std::function<void()> work);

    // --- The window's own runs, which its event map provides.
    // Runs the reply processor over the pending slots.
    virtual void refr() = 0;
    // Resets the session (sign-out).
    virtual void clearCust() = 0;
    // Stores a background reply (its text in UTF-8) in its slot (1..4) and runs the reply
    // processor.
    virtual void handOver(int slot, const QByteArray &reply) = 0;
    // The same for a refresh reply parsed on the thread that received it.
    virtual void handOverRefresh(std::shared_ptr<PreparedReply> reply) = 0;

signals:
    void busyChanged();
    void parentChanged(const QString &controlName);
    void goUnionBTHomeChanged();
    void discreetChanged();
    // The whole text of an edit is to be shown selected (after a copy).
    void selectAllRequested(const QString &controlName);
    // The card list `kvitInfoLB` is to show its first line: a card was opened, or its buy
    // block brought up.
    void cardOpened();

protected:
    // Whether a reply run is in progress: work falling due waits for it as for a box.
    virtual bool replyRunning() const = 0;
    bool mustWait() const;
    void drainDeferred();

    bool m_tickWaiting = false; // a tick is already among the deferred work
    std::deque<std::function<void()>> m_deferred;

private:
    class Modal;
    class Boxes;
    class Outside;
    void createControls();
    void showDiscreet();
    void boxClosed();

    Environment m_env;
    QLocale m_numberLocale; // the user's locale as numbers are read: group separators rejected
    QHash<QString, Control *> m_controls;
    QHash<QString, QString> m_parents;
    std::shared_ptr<QObject> m_relay;
    std::shared_ptr<std::atomic<bool>> m_replyTextsWanted = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<Dialogs> m_boxes;
    std::unique_ptr<Platform> m_platform;
    int m_busy = 0;
    int m_openBoxes = 0; // boxes and file dialogs open
    // Last, so that it goes first: its threads end before anything they may reach.
    std::unique_ptr<BackgroundRequests> m_requests;
};

} // namespace merko
