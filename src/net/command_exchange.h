#pragma once

#include "net/transport.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace merko {

class TForm1;

// Every command that runs the exchange; each has its own texts and ladder variant.
enum class Command {
    Buy,
    Sell,
    Union,
    Cancel,
    Convert,
    MakeMark,
    DelMark,
    Del,
    OkTrans,
    TransAbort,
    DeleteProfile,
    ProfileSave,
    NewBankAcc,
    NewUser,
    InOut,
    Auth,
    GetRegPIN,
};

// The four failure texts of a command and how its ladder differs from the common one.
struct CommandTexts
{
    QString connectionFailure;
    QString emptyReply; // to the debug memo; empty for commands without that step
    QString parseFailure;
    QString emptyData;
    bool memoAlways = false; // steps 2 and 3 write the memo even with the debug page hidden
    bool replyMemoAlways = false; // step 3 writes the memo even with the debug page hidden
    bool shortReplyStep = true; // step 2 (a reply under two characters stops, memo only)
    bool reopenMenuOnFailure = false;
};

const CommandTexts &commandTexts(Command command);

// One child of a reply's document element: its name and text.
struct ReplyChild
{
    QString name;
    QString text;
};

// Posts the form with input blocked and runs the failure ladder. Returns the document's
// children on success; on any failure the command's text has been shown (or written to the
// debug memo) and nothing is returned.
std::optional<QVector<ReplyChild>> exchange(TForm1 &f, Command command, const QStringList &lines);

// The usual walk: "done" shows its text and then runs `onDone` (which may return false to
// stop the walk), "error" shows its text, anything else is ignored.
void walkReply(TForm1 &f, const QVector<ReplyChild> &children,
    const std::function<bool(const QString &text)> &onDone = {});

// Runs `post` on the command pool while the window keeps painting but takes no input.
PostResult postBlocking(
    TForm1 &f, std::shared_ptr<Transport> transport, const std::function<PostResult(Transport &)> &post);
// Posts the form lines through the window's transport that way.
PostResult postCommand(TForm1 &f, const QStringList &lines);

} // namespace merko
