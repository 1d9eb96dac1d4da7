#pragma once

#include "net/transport.h"
#include "ops/command_table.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace merko {

class Form;

// One child of a reply's document element: its name and text.
struct ReplyChild
{
    QString name;
    QString text;
};

// The failure ladder over a command's post: returns the document's children, or nothing once
// the command's failure text has been shown (or written to the debug memo).
std::optional<QVector<ReplyChild>> readReply(Form &f, Command command, const PostResult &post);

// Posts the form lines with input blocked and runs the ladder over the result.
std::optional<QVector<ReplyChild>> exchange(Form &f, Command command, const QStringList &lines);

// Shows a failure text (none when empty) and, for the sign-in requests, opens the side menu
// again so the user can retry at once.
void reportFailure(Form &f, const CommandInfo &info, const QString &text);

// Which texts of the walk the caller handles itself.
struct WalkHooks
{
    bool showDone = true; // false: `onDone` shows the text where it belongs, or not at all
    std::function<bool(const QString &text)> onDone; // false stops the walk
    std::function<void(const QString &text)> onError; // instead of showing the errors' box text
};

// The walk over a command's reply, in document order: "done" shows its text and then runs
// `onDone`; the first "error" shows the texts of all the reply's errors in one box (see
// ErrorTexts), the others add nothing; anything else is ignored. Returns false when `onDone`
// stopped it.
bool walkReply(Form &f, const QVector<ReplyChild> &children, const WalkHooks &hooks);
bool walkReply(Form &f, const QVector<ReplyChild> &children,
    const std::function<bool(const QString &text)> &onDone = {});

} // namespace merko
