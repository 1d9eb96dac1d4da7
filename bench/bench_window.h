#pragma once

#include "app/form1.h"
#include "net/charset.h"
#include "net/poll_timer.h"
#include "net/transport.h"
#include "net/xml_reply.h"
#include "window/dialogs.h"
#include "window/platform.h"

#include <QTemporaryDir>

#include <memory>

namespace merko::bench {

// Answers nothing and opens nothing: a benchmark has no user.
struct Silent : Dialogs, Platform
{
    void message(const QString &) override { }
    bool confirm(const QString &) override { return false; }
    void openUrl(const QString &) override { }
    void setClipboardText(const QString &) override { }
    QString pickImage() override { return {}; }
};

// What the transport makes of a reply body the stand-in service sent (UTF-8 XML).
inline PostResult postResultOf(const QByteArray &body)
{
    PostResult r;
    r.ok = true;
    r.body = decodeReplyUtf8(body, QByteArrayLiteral("text/xml; charset=utf-8"));
    return r;
}

// A refresh reply's whole way from the body the transport received to filled models, as a poll
// takes it: decoded by the transport, prepared on the worker, handed over and applied.
inline void applyRefreshBody(TForm1 &form, QByteArray body)
{
    PostResult result = postResultOf(body);
    body = QByteArray(); // the worker holds the decoded body alone
    form.handOverRefresh(prepareReply(std::move(result), false));
}

// A transport whose every post is answered with one body, decoded as the real one decodes it.
class ReplyingTransport : public Transport
{
public:
    explicit ReplyingTransport(QByteArray body) : m_body(std::move(body)) { }
    PostResult post(const QStringList &) override { return postResultOf(m_body); }
    PostResult postMultipart(const QStringList &, const FilePart &) override { return postResultOf(m_body); }

private:
    QByteArray m_body;
};

// The headless window, started as the client starts, with its poll timer stopped so that only
// the replies a benchmark hands over are applied. `transport` answers its posts; without one
// the real transport is made (and never used).
struct BenchWindow
{
    explicit BenchWindow(std::shared_ptr<Transport> transport = {})
    {
        Environment env;
        env.dialogs = &silent;
        env.platform = &silent;
        env.transport = [transport](const QString &url, const QString &ua) {
            return transport ? transport : makeHttpTransport(url, ua);
        };
        env.workDir = QDir(dir.path());
        form = std::make_unique<TForm1>(env);
        form->FormCreate();
        form->Timer1->setEnabled(false);
    }
    QTemporaryDir dir;
    Silent silent;
    std::unique_ptr<TForm1> form;
};

} // namespace merko::bench
