/*
 * Turns the result of a command's post into a list of name and text pairs, then acts on them.
 * `exchange` posts and passes the result to `readReply`, which returns a list with at least one
 * child or nothing; callers give that list to `walkReply`. Failure texts and memo switches come
 * from the command's table entry, so the steps are the same for each command.
 */
#include "ops/exchange.h"

#include "net/background_requests.h"
#include "net/xml_reply.h"
#include "ops/command_exchange.h"
#include "ui/display_text.h"
#include "ui/error_texts.h"
#include "window/dialogs.h"
#include "window/form.h"

#include <utility>

namespace merko {

void reportFailure(Form &f, const CommandInfo &info, const QString &text)
{
    if (f.requests().abandoned()) // the window is closing: nobody to tell
        return;
    if (!text.isEmpty())
        f.dialogs().message(text);
    if (info.reopenMenuOnFailure)
        f.leftMenu->open();
}

std::optional<QVector<ReplyChild>> readReply(Form &f, Command command, const PostResult &post)
{
    const CommandInfo &t = commandInfo(command);
    if (!post.ok) {
        reportFailure(f, t, t.connectionFailure);
        return std::nullopt;
    }
    const QString reply = post.text();
    const bool debugShown = f.debugTab->isVisible();
    // Ends without a box or the menu, unlike the failures below; a command without this step goes
    // on to the parser.
    if (t.shortReplyStep && reply.size() < 2) {
        if (debugShown || t.memoAlways)
            f.Memo1->append(t.emptyReply);
        return std::nullopt;
    }
    if (debugShown || t.memoAlways || t.replyMemoAlways)
        f.Memo1->append(reply);

    XmlReply doc;
    if (!doc.parse(post.body)) {
        // A reply of 0 or 1 characters passes an empty text: no box, but the menu may still open.
        reportFailure(f, t, reply.size() >= 2 ? t.parseFailure : QString());
        return std::nullopt;
    }
    QVector<ReplyChild> children;
    forEachChild(doc.root(), [&children](XmlNode n) {
        children.append({nameOf(n), textOf(n.childValue())});
        return true;
    });
    if (children.isEmpty()) {
        reportFailure(f, t, t.emptyData);
        return std::nullopt;
    }
    return children;
}

std::optional<QVector<ReplyChild>> exchange(Form &f, Command command, const QStringList &lines)
{
    return readReply(f, command, postCommand(f, lines));
}

bool walkReply(Form &f, const QVector<ReplyChild> &children, const WalkHooks &hooks)
{
    // Collected before the walk, since the box shown at the first error must also hold later ones:
    // for error A, done, error B it shows A and B, then "done" runs.
    ErrorTexts errors;
    for (const ReplyChild &child : children)
        if (child.name == u"error")
            errors.add(child.text);
    bool errorsShown = false;
    for (const ReplyChild &child : children) {
        if (child.name == u"done") {
            if (hooks.showDone)
                f.dialogs().message(displayText(child.text));
            // Stopping here also drops errors that come later in the reply.
            if (hooks.onDone && !hooks.onDone(child.text))
                return false;
        } else if (child.name == u"error" && !std::exchange(errorsShown, true)) {
            // The hook gets the text without `displayText` applied.
            if (hooks.onError)
                hooks.onError(errors.boxText());
            else
                f.dialogs().message(displayText(errors.boxText()));
        }
    }
    return true;
}

bool walkReply(
    Form &f, const QVector<ReplyChild> &children, const std::function<bool(const QString &text)> &onDone)
{
    return walkReply(f, children, WalkHooks {true, onDone, {}});
}

} // namespace merko
