#pragma once

#include <QString>

namespace merko {

// Every request the user starts; each has its command number, its head on the wire, its
// failure texts and its variant of the ladder.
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
    SignIn,
};

// Where the standard lines stand on the wire. "mob=" always comes first; the server reads the
// fields by name, but the order is what it has always been sent in, so it stays.
enum class Head {
    Standard, // mob, comm, cookie, order, fields
    CookieFirst, // mob, cookie, comm, order, fields (deposits and withdrawals)
    NoCookie, // mob, comm, fields (sign-in and the PIN requests)
    CommandLast, // mob, fields, comm (the agreement signature)
    SaveFlag, // mob, comm, "save=1", cookie, fields (the profile save)
};

// One row of the command table.
struct CommandInfo
{
    int comm = 0;
    Head head = Head::Standard;
    int mob = 4;
    QString connectionFailure;
    QString emptyReply; // to the debug memo; empty for commands without that step
    QString parseFailure;
    QString emptyData;
    bool memoAlways = false; // steps 2 and 3 write the memo even with the debug page hidden
    bool replyMemoAlways = false; // step 3 writes the memo even with the debug page hidden
    bool shortReplyStep = true; // step 2 (a reply under two characters stops, memo only)
    bool reopenMenuOnFailure = false;
    bool textReply = false; // the reply is looked at as text and never parsed (the sign-in)
};

const CommandInfo &commandInfo(Command command);

} // namespace merko
