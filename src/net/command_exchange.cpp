#include "net/command_exchange.h"

#include "app/form1.h"

#include <QEventLoop>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace merko {

PostResult postBlocking(TForm1 &f, const std::function<PostResult()> &post)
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
    QThreadPool::globalInstance()->start([shared, post, &f, guard] {
        shared->result = post();
        shared->done = true;
        QMetaObject::invokeMethod(
            &f,
            [guard] {
                if (guard)
                    guard->quit();
            },
            Qt::QueuedConnection);
    });
    if (!shared->done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    while (!shared->done) // the quit may have been taken by a nested loop; wait it out
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    f.endBusy();
    return shared->result;
}

PostResult postCommand(TForm1 &f, const QStringList &lines)
{
    const std::shared_ptr<Transport> transport = f.transport();
    return postBlocking(f, [transport, lines] { return transport->post(lines); });
}

} // namespace merko
