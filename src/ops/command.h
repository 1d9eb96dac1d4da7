#pragma once

#include "ops/command_table.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace merko {

class TForm1;

// One command the user starts: what it refuses, what it asks, what it sends and what follows
// its reply. A handler builds one (capturing the values of the pressed control) and hands it to
// `runCommand`, which runs every command the same way. Only `id` and `fields` are required.
struct CommandSpec
{
    Command id; // command number, head shape and ladder texts from the command table
    int order = 0; // the "order=" line after the cookie; 0: none
    bool needsSignIn = false; // nobody signed in: the side menu opens, nothing else happens
    std::function<QString(TForm1 &)> refusal {}; // message when the input is not acceptable
    std::function<QString(TForm1 &)> question {}; // Yes/No text; empty: no box
    std::function<QStringList(TForm1 &)> fields {}; // the command's own lines in wire order
    std::function<void(TForm1 &)> beforePost {}; // e.g. disable the button that started it
    std::function<void(TForm1 &)> afterPost {}; // as soon as the post returns, whatever it brought
    std::function<void(TForm1 &)> onReply {}; // the reply has children; before the walk
    bool showDone = true; // false: `onDone` shows the "done" text itself, or not at all
    std::function<bool(TForm1 &, const QString &text)> onDone {}; // after the done text; false ends the walk
    int earlyPoll = 0; // Timer1 interval in ms set after each "done" (10, 50 or 100); 0: none
    std::function<void(TForm1 &, const QString &text)> onError {}; // once, instead of the errors' box
    std::function<void(TForm1 &)> afterWalk {}; // the walk reached the last child
    std::function<void(TForm1 &, const QString &text)> onText {}; // a text reply (the sign-in)
};

// How far a command got.
enum class CommandOutcome {
    NotSent, // not signed in, refused, or answered No
    Failed, // the post or the reply failed; its text has been shown
    Walked, // the reply was read (walked, or handed to `onText`)
};

// Checks, question, post with the failure ladder, walk. Runs on the GUI thread; input is
// blocked while the post is out.
CommandOutcome runCommand(TForm1 &f, const CommandSpec &spec);

// The form lines of a command: "mob=", the command number, the cookie and the order line where
// the command's head puts them, and the command's own fields.
QStringList commandLines(const TForm1 &f, Command id, int order, const QStringList &fields);

} // namespace merko
