#include "ops/command_exchange.h"

#include "net/background_requests.h"
#include "window/form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include <atomic>
#include <memory>

namespace merko {

namespace {

// Swallows the user's input to every window while it lives. A wait that leaves input out of
// its event loop instead (ExcludeUserInputEvents) would leave the window system's close
// request out too, which the platforms count as input: the window could not be closed until
// the post came back or timed out.
class InputBlocker : public QObject
{
public:
    InputBlocker()
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~InputBlocker() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

PostResult postBlocking(
    Form &f, std::shared_ptr<Transport> transport, const std::function<PostResult(Transport &)> &post)
{
    struct Shared
    {
        PostResult result;
        std::atomic_bool done {false};
    };
    auto shared = std::make_shared<Shared>();
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    f.beginBusy();
    f.requests().startCommand(std::move(transport), post, [shared, &f, guard](const PostResult &result) {
        shared->result = result;
        shared->done = true;
        QMetaObject::invokeMethod(
            &f,
            [guard] {
                if (guard)
                    guard->quit();
            },
            Qt::QueuedConnection);
    });
    // The window takes no input meanwhile, but everything else runs: painting, timers, and a
    // close of the window, which gives the post up at once.
    const InputBlocker blocker;
    if (!shared->done)
        loop.exec();
    while (!shared->done) // the quit may have been taken by a nested loop; wait it out
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    f.endBusy();
    return shared->result;
}

PostResult postCommand(Form &f, const QStringList &lines)
{
    return postBlocking(f, f.transport(), [lines](Transport &transport) { return transport.post(lines); });
}

} // namespace merko
