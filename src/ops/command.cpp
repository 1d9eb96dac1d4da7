/*
 * Builds a command's request lines and runs a command from its first check to the end of its
 * reply. runCommand goes through the spec's callbacks in a fixed order: sign-in, refusal,
 * question, fields, post, reply. Anything that stops it before the post sends nothing.
 */
#include "ops/command.h"

#include "net/poll_timer.h"
#include "ops/command_exchange.h"
#include "ops/exchange.h"
#include "window/dialogs.h"
#include "window/form.h"

namespace merko {

QStringList commandLines(const Form &f, Command id, int order, const QStringList &fields)
{
    const CommandInfo &info = commandInfo(id);
    const QString mob = QStringLiteral("mob=") + QString::number(info.mob);
    const QString comm = QStringLiteral("comm=") + QString::number(info.comm);
    const QString cookie = QStringLiteral("cookie=") + f.cookie->text();
    QStringList lines {mob};
    // The head decides the line order. CookieFirst with order 2 gives mob, cookie, comm, order=2,
    // fields; CommandLast gives mob, fields, comm.
    switch (info.head) {
    case Head::Standard:
        lines << comm << cookie;
        break;
    case Head::CookieFirst:
        lines << cookie << comm;
        break;
    case Head::NoCookie:
        lines << comm;
        break;
    case Head::CommandLast:
        break;
    case Head::SaveFlag:
        lines << comm << QStringLiteral("save=1") << cookie;
        break;
    }
    // Only the heads with a cookie carry a sub-command.
    Q_ASSERT(order == 0 || info.head == Head::Standard || info.head == Head::CookieFirst);
    if (order != 0)
        lines << QStringLiteral("order=") + QString::number(order);
    lines << fields;
    if (info.head == Head::CommandLast)
        lines << comm;
    return lines;
}

CommandOutcome runCommand(Form &f, const CommandSpec &spec)
{
    if (spec.needsSignIn && f.custID->text().isEmpty()) {
        f.leftMenu->open();
        return CommandOutcome::NotSent;
    }
    if (spec.refusal) {
        const QString message = spec.refusal(f);
        if (!message.isEmpty()) {
            f.dialogs().message(message);
            return CommandOutcome::NotSent;
        }
    }
    if (spec.question) {
        const QString question = spec.question(f);
        // An empty question skips the box and the command goes on as if answered Yes.
        if (!question.isEmpty()
            && !(spec.destructive ? f.dialogs().confirmDestructive(question) : f.dialogs().confirm(question)))
            return CommandOutcome::NotSent;
    }

    // The fields are read only now: a question may have been answered after a while.
    const QStringList lines
        = commandLines(f, spec.id, spec.order, spec.fields ? spec.fields(f) : QStringList());
    if (spec.beforePost)
        spec.beforePost(f);
    const PostResult post = postCommand(f, lines);
    // Runs before the result is looked at, so what `beforePost` disabled can be enabled again
    // after a failed post too.
    if (spec.afterPost)
        spec.afterPost(f);

    const CommandInfo &info = commandInfo(spec.id);
    // A text reply ends here: it is handed over as it is, and the reply and walk callbacks below
    // are not used.
    if (info.textReply) {
        if (!post.ok) {
            reportFailure(f, info, info.connectionFailure);
            return CommandOutcome::Failed;
        }
        if (spec.onText)
            spec.onText(f, post.text());
        return CommandOutcome::Walked;
    }

    const auto children = readReply(f, spec.id, post);
    if (!children)
        return CommandOutcome::Failed;
    if (spec.onReply)
        spec.onReply(f);
    WalkHooks hooks;
    hooks.showDone = spec.showDone;
    // Capturing by reference is enough, as the walk runs before this function returns. The early
    // poll is set after `onDone`, even when that returns false, and so replaces an interval set
    // there.
    hooks.onDone = [&f, &spec](const QString &text) {
        const bool goOn = !spec.onDone || spec.onDone(f, text);
        if (spec.earlyPoll > 0)
            f.Timer1->setInterval(spec.earlyPoll);
        return goOn;
    };
    // Set only when the spec has a handler; the wrapper would otherwise call an empty function.
    if (spec.onError)
        hooks.onError = [&f, &spec](const QString &text) { spec.onError(f, text); };
    // A walk that was cut short skips `afterWalk` but still counts as Walked.
    if (walkReply(f, *children, hooks) && spec.afterWalk)
        spec.afterWalk(f);
    return CommandOutcome::Walked;
}

} // namespace merko
