#include "net/command_exchange.h"

#include "app/dialogs.h"
#include "app/form1.h"
#include "net/background_requests.h"
#include "sync/xml_reply.h"
#include "ui/display_text.h"

#include <QEventLoop>
#include <QHash>

#include <atomic>
#include <memory>

namespace merko {

namespace {

CommandTexts plain(
    const QString &connTag, const QString &emptyTag, const QString &parseTag, const QString &dataTag)
{
    CommandTexts t;
    t.connectionFailure = QStringLiteral("Server connection fail! (") + connTag + u')';
    t.emptyReply = QStringLiteral("Пустой ответ сервера! (") + emptyTag + u')';
    t.parseFailure = QStringLiteral("Parse Error! (") + parseTag + u')';
    t.emptyData = QStringLiteral("Server return empty data! (") + dataTag + u')';
    return t;
}

QHash<Command, CommandTexts> buildTable()
{
    QHash<Command, CommandTexts> t;
    const auto same = [](const QString &tag) { return plain(tag, tag, tag, tag); };
    t[Command::Buy] = same(QStringLiteral("Buy"));
    t[Command::Sell] = plain(QStringLiteral("Sell KVIT"), QStringLiteral("Sell KVIT"), QStringLiteral("Sell"),
        QStringLiteral("Sell"));
    t[Command::Union] = same(QStringLiteral("union"));
    t[Command::Cancel] = same(QStringLiteral("Cancel"));
    t[Command::Convert] = same(QStringLiteral("Convert"));
    t[Command::MakeMark] = same(QStringLiteral("makeMark"));
    t[Command::MakeMark].emptyReply = QStringLiteral("Пустой ответ сервера!  (makeMark)");
    t[Command::DelMark] = same(QStringLiteral("DelMark"));
    t[Command::DelMark].emptyData = QStringLiteral("Server return empty data! (DelMArk)");
    t[Command::Del] = same(QStringLiteral("Del"));
    t[Command::OkTrans] = same(QStringLiteral("okTrans"));
    t[Command::TransAbort] = same(QStringLiteral("transAbort"));
    t[Command::DeleteProfile] = same(QStringLiteral("deleteProfile"));
    t[Command::ProfileSave] = same(QStringLiteral("ProfileSave"));

    t[Command::NewBankAcc] = same(QStringLiteral("newBankAcc"));
    t[Command::NewBankAcc].parseFailure = QStringLiteral("Parse Error! (newBankAcc)");
    t[Command::NewBankAcc].emptyData = QStringLiteral("Server return empty data!  (newBankAcc)");
    t[Command::NewBankAcc].memoAlways = true;
    t[Command::NewUser] = same(QStringLiteral("newUser"));
    t[Command::NewUser].emptyData = QStringLiteral("Server return empty data!  (newUser)");
    t[Command::NewUser].memoAlways = true;

    CommandTexts inOut;
    inOut.connectionFailure = QStringLiteral("Server connection fail! (In/Out)");
    inOut.parseFailure = QStringLiteral("In/Out parse Error!");
    inOut.emptyData = QStringLiteral("Error! Server return empty data (In/Out)");
    inOut.shortReplyStep = false;
    t[Command::InOut] = inOut;

    CommandTexts auth;
    auth.connectionFailure = QStringLiteral("Server connection fail! (Auth)");
    auth.parseFailure = QStringLiteral("Auth EMAIL parse Error!");
    auth.emptyData = QStringLiteral("Error! Server return empty data (1)");
    auth.shortReplyStep = false;
    auth.replyMemoAlways = true;
    auth.reopenMenuOnFailure = true;
    t[Command::Auth] = auth;

    CommandTexts regPin = auth;
    regPin.connectionFailure = QStringLiteral("Server connection fail! (getRegPIN)");
    regPin.parseFailure = QStringLiteral("EMAIL parse Error! (getRegPIN)");
    regPin.emptyData = QStringLiteral("Error! Server return empty data (getRegPIN)");
    t[Command::GetRegPIN] = regPin;
    return t;
}

} // namespace

const CommandTexts &commandTexts(Command command)
{
    static const QHash<Command, CommandTexts> table = buildTable();
    return *table.constFind(command);
}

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

std::optional<QVector<ReplyChild>> exchange(TForm1 &f, Command command, const QStringList &lines)
{
    const CommandTexts &t = commandTexts(command);
    const auto fail = [&](const QString &text) {
        if (!text.isEmpty())
            f.dialogs().message(text);
        if (t.reopenMenuOnFailure)
            f.leftMenu->open();
    };

    const PostResult post = postCommand(f, lines);
    if (!post.ok) {
        if (f.requests().abandoned()) // the window is closing: nobody to tell
            return std::nullopt;
        fail(t.connectionFailure);
        return std::nullopt;
    }
    const QString &reply = post.text;
    const bool debugShown = f.debugTab->isVisible();
    if (t.shortReplyStep && reply.size() < 2) {
        if (debugShown || t.memoAlways)
            f.Memo1->append(t.emptyReply);
        return std::nullopt;
    }
    if (debugShown || t.memoAlways || t.replyMemoAlways)
        f.Memo1->append(reply);

    XmlReply doc;
    if (!doc.parse(reply)) {
        fail(reply.size() >= 2 ? t.parseFailure : QString());
        return std::nullopt;
    }
    QVector<ReplyChild> children;
    forEachChild(doc.root(), [&children](const pugi::xml_node &n) {
        children.append({nameOf(n), QString::fromUtf8(n.child_value())});
        return true;
    });
    if (children.isEmpty()) {
        fail(t.emptyData);
        return std::nullopt;
    }
    return children;
}

void walkReply(
    TForm1 &f, const QVector<ReplyChild> &children, const std::function<bool(const QString &text)> &onDone)
{
    for (const ReplyChild &child : children) {
        if (child.name == u"done") {
            f.dialogs().message(displayText(child.text));
            if (onDone && !onDone(child.text))
                return;
        } else if (child.name == u"error") {
            f.dialogs().message(displayText(child.text));
        }
    }
}

} // namespace merko
