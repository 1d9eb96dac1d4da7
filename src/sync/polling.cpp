#include "sync/polling.h"

#include "net/background_requests.h"
#include "net/poll_timer.h"
#include "net/transport.h"
#include "net/xml_reply.h"
#include "sync/sections.h"
#include "window/form.h"

#include <QPointer>

namespace merko::Polling {

void timer1Timer(Form &f)
{
    // The regular period, or a longer one while the server is out of reach.
    f.Timer1->setInterval(f.freshness.pollInterval(f.now()));
    f.showFreshness();
    if (!f.session.ajax1.isEmpty())
        return;
    // Polls still hanging on a silent server: this tick adds none; the next tick tries again.
    if (!f.requests().canStart(BackgroundRequests::Kind::Poll)) {
        qCDebug(lcPoll) << "tick skipped:" << BackgroundRequests::maxPollsInFlight << "polls still out";
        return;
    }
    f.online->setColor(QColor(0xFF, 0x00, 0x00));
    if (!f.cookie->text().isEmpty() && f.custID->text().isEmpty())
        startBackground(f, 3, customerRequest(f));
    else
        startBackground(f, 1, refreshRequest(f));
}

void refreshNow(Form &f)
{
    f.freshness.userAsked();
    f.Timer1->setInterval(10);
}

QStringList customerRequest(const Form &f)
{
    return {QStringLiteral("mob=4"), QStringLiteral("cookie=") + f.cookie->text(), QStringLiteral("comm=3")};
}

QStringList refreshRequest(const Form &f)
{
    QStringList lines
        = {QStringLiteral("mob=4"), QStringLiteral("cookie=") + f.cookie->text(), QStringLiteral("comm=50")};
    for (const DataSection &section : Sections::all())
        lines << QString(section.checksum) + u'=' + section.checksumIn(f);
    return lines;
}

bool startBackground(Form &f, int slot, const QStringList &lines)
{
    using Kind = BackgroundRequests::Kind;
    const Kind kind = slot == 2 ? Kind::Instrument : slot == 4 ? Kind::Upload : Kind::Poll;
    const std::shared_ptr<QObject> relay = f.relay();
    QPointer<Form> form(&f);
    return f.requests().start(
        kind, f.transport(), [lines](Transport &transport) { return transport.post(lines); },
        [relay, slot, form, kind, keepText = f.replyTextsWanted()](PostResult r) {
            if (!r.ok || r.body.isEmpty()) {
                if (!r.ok)
                    qCDebug(lcPoll) << "background request" << slot << "failed:" << r.failure;
                // A poll that brought nothing counts towards the offline band.
                if (kind == Kind::Poll)
                    QMetaObject::invokeMethod(
                        relay.get(),
                        [form] {
                            if (form)
                                form->pollFailed();
                        },
                        Qt::QueuedConnection);
                return;
            }
            // The relay lives on the window's thread as long as any task holds it; the window
            // itself is only looked at there.
            if (slot == 1) {
                // A refresh may be megabytes: checked and parsed here, so that the window's
                // thread only walks the tree and builds the rows.
                QMetaObject::invokeMethod(
                    relay.get(),
                    [form, reply = prepareReply(std::move(r), keepText->load())] {
                        if (form)
                            form->handOverRefresh(reply);
                    },
                    Qt::QueuedConnection);
                return;
            }
            QMetaObject::invokeMethod(
                relay.get(),
                [form, slot, body = r.body] {
                    if (form)
                        form->handOver(slot, body);
                },
                Qt::QueuedConnection);
        });
}

} // namespace merko::Polling
