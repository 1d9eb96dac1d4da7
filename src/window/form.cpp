/*
 * Implements the window's shared services: reading amounts, saving settings and preferences,
 * showing freshness, and deciding when work may run. Boxes and file dialogs go through wrappers
 * that count them in m_openBoxes, and commands count themselves in m_busy. Work given to whenIdle
 * runs at once if neither count nor a reply run stands in the way; otherwise it queues in
 * m_deferred. The queue is emptied when the last command ends or, through the event loop, after
 * the last box closes.
 */
#include "window/form.h"

#include "net/background_requests.h"
#include "net/poll_timer.h"
#include "net/transport.h"
#include "ui/discreet.h"
#include "ui/number_format.h"
#include "ui/wording.h"
#include "window/dialogs.h"
#include "window/platform.h"
#include "window/settings_file.h"

#include <cmath>

namespace merko {

// One modal wait of the window (a box, the file dialog) while it lasts: work falling due
// meanwhile waits for it instead of running inside it, where it could open a box of its own on
// top of the one the user is answering.
class Form::Modal
{
public:
    // A count rather than a flag, because boxes can nest; only the close that brings it back to 0
    // calls boxClosed.
    explicit Modal(Form &form) : f(form) { ++f.m_openBoxes; }
    ~Modal()
    {
        if (--f.m_openBoxes == 0)
            f.boxClosed();
    }
    Modal(const Modal &) = delete;
    Modal &operator=(const Modal &) = delete;

private:
    Form &f;
};

// The window's boxes, each counted while it is open.
class Form::Boxes final : public Dialogs
{
public:
    // `shown` is borrowed, not owned, and has to outlive the form, as does the platform given to
    // Outside.
    Boxes(Form &form, Dialogs *shown) : f(form), m_shown(shown) { }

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
    bool confirmDestructive(const QString &text) override
    {
        const Modal open(f);
        return m_shown->confirmDestructive(text);
    }
    // A notice does not wait, but where it is shown as a message it is a box while it is open.
    void notice(const QString &text) override
    {
        const Modal open(f);
        m_shown->notice(text);
    }
    void showLink(const QString &text, const QString &link) override
    {
        const Modal open(f);
        m_shown->showLink(text, link);
    }

private:
    Form &f;
    Dialogs *m_shown;
};

// The operating system, with its file dialog counted as a box while it is open: the dialog
// waits in a nested event loop just as a box does.
class Form::Outside final : public Platform
{
public:
    Outside(Form &form, Platform *platform) : f(form), m_platform(platform) { }

    void openUrl(const QString &url) override { m_platform->openUrl(url); }
    bool tryOpenUrl(const QString &url) override { return m_platform->tryOpenUrl(url); }
    void setClipboardText(const QString &text) override { m_platform->setClipboardText(text); }
    // The two pickers are counted because they wait for the user; the other calls pass straight
    // through.
    QString pickImage() override
    {
        const Modal open(f);
        return m_platform->pickImage();
    }
    QString pickSaveFile(const QString &suggestedName) override
    {
        const Modal open(f);
        return m_platform->pickSaveFile(suggestedName);
    }
    void notify(const QString &title, const QString &text) override { m_platform->notify(title, text); }

private:
    Form &f;
    Platform *m_platform;
};

// The wrappers take their pointers from m_env, not from `env`, which has been moved from by then;
// this relies on m_env being declared before them. The relay's deleter uses deleteLater because
// the last reference may be dropped on a worker thread, while the object belongs to the window's
// thread.
Form::Form(Environment env, QObject *parent)
    : QObject(parent)
    , m_env(std::move(env))
    , m_relay(new QObject, [](QObject *relay) { relay->deleteLater(); })
    , m_boxes(std::make_unique<Boxes>(*this, m_env.dialogs))
    , m_platform(std::make_unique<Outside>(*this, m_env.platform))
    , m_requests(std::make_unique<BackgroundRequests>())
{
    setObjectName(QStringLiteral("Form1"));
    m_numberLocale = m_env.locale;
    // Set on a copy, so m_env.locale keeps its own options.
    m_numberLocale.setNumberOptions(QLocale::RejectGroupSeparator);
    // The control members start out null, so this comes before every line that uses one.
    createControls();
    connect(debugTab, &Control::visibleChanged, this,
        [this] { m_replyTextsWanted->store(debugTab->isVisible()); });
    // The connection reports changes only, so the starting state is stored by hand.
    m_replyTextsWanted->store(debugTab->isVisible());
    Timer1 = new PollTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    online->setColor(QColor(0xF5, 0xF5, 0xDC)); // beige until the first request
    freshness = Freshness(now());
}

// Defined here because the header only forward-declares BackgroundRequests, and unique_ptr needs
// the complete type to delete it.
Form::~Form() = default;

std::shared_ptr<Transport> Form::transport() const
{
    // A server named by the session takes precedence over the configured one.
    return m_env.transport(
        session.serv.isEmpty() ? m_env.config.serverUrl : session.serv, session._UserAgent);
}

bool Form::toDecimal(const QString &text, double *value) const { return readDecimal(text, value); }

bool Form::toAmount(const QString &text, double *value, Cents *cents) const
{
    // Both readings below work on this one cleaned text and both must accept it. The outputs are
    // written only after that, so a false result leaves them untouched.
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

void Form::moveControl(Control *control, Control *newParent)
{
    if (m_parents.value(control->objectName()) == newParent->objectName())
        return;
    // Stored before the signals go out, so a listener that asks parentOf or goUnionBTHome already
    // gets the new place.
    m_parents.insert(control->objectName(), newParent->objectName());
    emit parentChanged(control->objectName());
    if (control == goUnionBT)
        emit goUnionBTHomeChanged();
}

bool Form::writeSettings(const QString &email, const QString &cookie)
{
    QString error;
    if (SettingsFile::write(m_env.workDir, email, cookie, &error))
        return true;
    dialogs().message(QStringLiteral("Не удалось сохранить файл настроек merko.ini: ") + error);
    return false;
}

QDateTime Form::now() const { return m_env.clock ? m_env.clock() : QDateTime::currentDateTime(); }

void Form::replyProcessed()
{
    freshness.processed(now());
    // Only a longer interval is brought back to the regular one; a shorter one is left alone.
    if (Timer1->interval() > Freshness::regularMs)
        Timer1->setInterval(Freshness::regularMs);
    showFreshness();
}

void Form::pollFailed(const QString &why)
{
    freshness.failed(why);
    showFreshness();
}

void Form::showFreshness()
{
    // One reading of the clock serves both the line and the band, so they cannot disagree about
    // the moment.
    const QDateTime at = now();
    freshLabel->setText(freshness.text(at));
    const bool offline = freshness.offline(at);
    offlineBand->setText(offline ? freshness.offlineText(at) : QString());
    offlineBand->setVisible(offline);
}

void Form::loadPreferences()
{
    // The old choice is kept for comparison because load replaces all preferences at once; the
    // button's caption is set either way.
    const bool wasDiscreet = isDiscreet();
    preferences = Preferences::load(m_env.workDir);
    if (isDiscreet() != wasDiscreet)
        emit discreetChanged();
    showDiscreet();
}

void Form::showDiscreet()
{
    discreetBT->setText(isDiscreet() ? QStringLiteral("Показать суммы (Ctrl+Shift+H)")
                                     : QStringLiteral("Скрыть суммы (Ctrl+Shift+H)"));
}

void Form::setDiscreet(bool on)
{
    if (on == isDiscreet())
        return;
    // The new value is in place before the file is written and the signal sent. A failed save does
    // not undo it.
    preferences.discreet = on;
    savePreferences();
    showDiscreet();
    emit discreetChanged();
}

QString Form::shown(const QString &text, bool whole) const
{
    // Amounts are joined before masking, so the mask works on text that already holds no-break
    // spaces.
    const QString drawn = Wording::keepAmountsTogether(text);
    if (!isDiscreet())
        return drawn;
    return whole ? Discreet::maskDigits(drawn) : Discreet::maskAmounts(drawn);
}

void Form::rememberGeometry(const QRect &geometry)
{
    // An empty rectangle is ignored so that it cannot overwrite a usable one, and an unchanged one
    // saves a file write.
    if (geometry.isEmpty() || geometry == preferences.geometry)
        return;
    preferences.geometry = geometry;
    savePreferences();
}

bool Form::savePreferences()
{
    QString error;
    if (preferences.save(m_env.workDir, &error))
        return true;
    qWarning() << "merko-prefs.ini not written:" << error;
    return false;
}

void Form::beginBusy()
{
    // Calls nest and each needs its endBusy; the signal goes out only on the step from 0 to 1,
    // when isBusy() is already true.
    if (m_busy++ == 0)
        emit busyChanged();
}

void Form::endBusy()
{
    if (--m_busy == 0) {
        emit busyChanged();
        // Runs the waiting work directly, before endBusy returns; if a box is still open or a
        // reply run is in progress, the queue stays as it is.
        drainDeferred();
    }
}

// Nothing in this class hears when replyRunning() turns false, so the class that provides it has
// to call drainDeferred at that point.
bool Form::mustWait() const { return isBusy() || isBoxOpen() || replyRunning(); }

void Form::whenIdle(std::function<void()> work)
{
    if (mustWait()) {
        m_deferred.push_back(std::move(work));
        return;
    }
    work();
}

// Called from Modal's destructor while the box call is still on the stack, hence the queued call.
// By the time it arrives another box may be open, and drainDeferred checks for that itself.
void Form::boxClosed()
{
    // The waiting work runs once the caller of the box has finished with its answer.
    if (!m_deferred.empty())
        QMetaObject::invokeMethod(
            this, [this] { drainDeferred(); }, Qt::QueuedConnection);
}

void Form::drainDeferred()
{
    // The condition is tested again before each item, because the previous one may have begun a
    // command or opened a box; the rest then waits for the next drain.
    while (!mustWait() && !m_deferred.empty()) {
        // Taken off the queue before it runs: the work may add to the queue or cause a nested
        // drain, which would otherwise find the same item at the front and run it twice.
        std::function<void()> work = std::move(m_deferred.front());
        m_deferred.pop_front();
        work();
    }
}

} // namespace merko
