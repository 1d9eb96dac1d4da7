/*
 * Runs a command's post on the command pool while the caller waits in a nested event loop: queued
 * calls and timers carry on, user input is held back, and the result comes back as a plain return
 * value.
 */
#include "net/command_exchange.h"

#include "app/form1.h"
#include "net/background_requests.h"

#include <QEventLoop>

#include <atomic>
#include <memory>

namespace merko {

PostResult postBlocking(
    TForm1 &f, std::shared_ptr<Transport> transport, const std::function<PostResult(Transport &)> &post)
{
    struct Shared
    {
        PostResult result;
        std::atomic_bool done {false};
    };
    auto shared = std::make_shared<Shared>();
    QEventLoop loop;
    // A quit delivered after this function has returned finds the pointer null.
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
    // Once abandoned, the callback has already run by now. A post ending between this test and
    // exec still wakes the loop, its quit being queued.
    if (!shared->done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    while (!shared->done) // the quit may have been taken by a nested loop; wait it out
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    f.endBusy();
    return shared->result;
}

PostResult postCommand(TForm1 &f, const QStringList &lines)
{
    return postBlocking(f, f.transport(), [lines](Transport &transport) { return transport.post(lines); });
}

} // namespace merko
