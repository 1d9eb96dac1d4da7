#pragma once

#include "ops/command_table.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace merko {

class Form;

// One command the user starts: what it refuses, what it asks, what it sends and what follows
// its reply. A handler builds one (capturing the values of the pressed control) and hands it to
// `runCommand`, which runs every command the same way. Only `id` and `fields` are required.
struct CommandSpec
{
    Command id; // command number, head shape and ladder texts from the command table
    int order = 0; // the "order=" line after the cookie; 0: none
    bool needsSignIn = false; // nobody signed in: the side menu opens, nothing else happens
    std::function<QString(Form &)> refusal {}; // message when the input is not acceptable
    std::function<QString(Form &)> question {}; // Yes/No text; empty: no box
    bool destructive = false; // Yes deletes or cannot be undone: the question's default is No
    std::function<QStringList(Form &)> fields {}; // the command's own lines in wire order
    std::function<void(Form &)> beforePost {}; // e.g. disable the button that started it
    std::function<void(Form &)> afterPost {}; // as soon as the post returns, whatever it brought
    std::function<void(Form &)> onReply {}; // the reply has children; before the walk
    bool showDone = true; // false: `onDone` shows the "done" text itself, or not at all
    std::function<bool(Form &, const QString &text)> onDone {}; // after the done text; false ends the walk
    int earlyPoll = 0; // Timer1 interval in ms set after each "done" (10, 50 or 100); 0: none
    std::function<void(Form &, const QString &text)> onError {}; // once, instead of the errors' box
    std::function<void(Form &)> afterWalk {}; // the walk reached the last child
    std::function<void(Form &, const QString &text)> onText {}; // a text reply (the sign-in)
};

// How far a command got.
enum class CommandOutcome {
    NotSent, // not signed in, refused, or answered No
    Failed, // the post or the reply failed; its text has been shown
    Walked, // the reply was read (walked, or handed to `onText`)
};

// Checks, question, post with the failure ladder, walk. Runs on the GUI thread; input is
// blocked while the post is out.
CommandOutcome runCommand(Form &f, const CommandSpec &spec);

// The form lines of a command: "mob=", the command number, the cookie and the order line where
// the command's head puts them, and the command's own fields.
QStringList commandLines(const Form &f, Command id, int order, const QStringList &fields);

} // namespace merko
