/*
 * Builds one table that gives a command its number, mob value, head layout, failure texts and
 * flags, and hands out its rows by reference. Rows that fit the common pattern come from two small
 * helpers and are patched where a command differs; the others are filled by hand over the struct's
 * defaults. readReply() takes its texts and its choice of steps from these rows, so a flag changed
 * here changes how a reply is handled there.
 */
#include "ops/command_table.h"

#include <QHash>

namespace merko {

namespace {

// Sets only the number and the four texts; head, mob and the flags keep the defaults of
// CommandInfo. The tags are separate because the texts of one command need not agree: Sell has
// "Sell KVIT" in the first two and "Sell" in the last two.
CommandInfo plain(int comm, const QString &connTag, const QString &emptyTag, const QString &parseTag,
    const QString &dataTag)
{
    CommandInfo t;
    t.comm = comm;
    t.connectionFailure = QStringLiteral("Server connection fail! (") + connTag + u')';
    t.emptyReply = QStringLiteral("Пустой ответ сервера! (") + emptyTag + u')';
    t.parseFailure = QStringLiteral("Parse Error! (") + parseTag + u')';
    t.emptyData = QStringLiteral("Server return empty data! (") + dataTag + u')';
    return t;
}

CommandInfo same(int comm, const QString &tag) { return plain(comm, tag, tag, tag, tag); }

QHash<Command, CommandInfo> buildTable()
{
    QHash<Command, CommandInfo> t;
    t[Command::Buy] = same(10, QStringLiteral("Buy"));
    t[Command::Sell] = plain(10, QStringLiteral("Sell KVIT"), QStringLiteral("Sell KVIT"),
        QStringLiteral("Sell"), QStringLiteral("Sell"));
    t[Command::Union] = same(10, QStringLiteral("union"));
    // A patch has to follow the assignment of its row, which replaces the whole row and would wipe
    // it.
    t[Command::Union].mob = 5;
    t[Command::Cancel] = same(18, QStringLiteral("Cancel"));
    t[Command::Convert] = same(18, QStringLiteral("Convert"));
    t[Command::MakeMark] = same(17, QStringLiteral("makeMark"));
    t[Command::MakeMark].emptyReply = QStringLiteral("Пустой ответ сервера!  (makeMark)");
    t[Command::DelMark] = same(17, QStringLiteral("DelMark"));
    t[Command::DelMark].emptyData = QStringLiteral("Server return empty data! (DelMArk)");
    t[Command::Del] = same(18, QStringLiteral("Del"));
    t[Command::OkTrans] = same(19, QStringLiteral("okTrans"));
    t[Command::TransAbort] = same(19, QStringLiteral("transAbort"));
    t[Command::DeleteProfile] = same(4, QStringLiteral("deleteProfile"));
    t[Command::ProfileSave] = same(4, QStringLiteral("ProfileSave"));
    t[Command::ProfileSave].head = Head::SaveFlag;

    t[Command::NewBankAcc] = same(18, QStringLiteral("newBankAcc"));
    t[Command::NewBankAcc].emptyData = QStringLiteral("Server return empty data!  (newBankAcc)");
    t[Command::NewBankAcc].memoAlways = true;
    t[Command::NewUser] = same(11, QStringLiteral("newUser"));
    t[Command::NewUser].head = Head::CommandLast;
    t[Command::NewUser].emptyData = QStringLiteral("Server return empty data!  (newUser)");
    t[Command::NewUser].memoAlways = true;

    CommandInfo inOut;
    inOut.comm = 18;
    inOut.head = Head::CookieFirst;
    inOut.connectionFailure = QStringLiteral("Server connection fail! (In/Out)");
    inOut.parseFailure = QStringLiteral("In/Out parse Error!");
    inOut.emptyData = QStringLiteral("Error! Server return empty data (In/Out)");
    // With this step off, a reply under two characters goes on to the parser, so emptyReply is
    // never needed and stays empty.
    inOut.shortReplyStep = false;
    t[Command::InOut] = inOut;

    CommandInfo auth;
    auth.comm = 25;
    auth.head = Head::NoCookie;
    auth.connectionFailure = QStringLiteral("Server connection fail! (Auth)");
    auth.parseFailure = QStringLiteral("Auth EMAIL parse Error!");
    auth.emptyData = QStringLiteral("Error! Server return empty data (1)");
    auth.shortReplyStep = false;
    auth.replyMemoAlways = true;
    auth.reopenMenuOnFailure = true;
    t[Command::Auth] = auth;

    // Copied once auth is complete, so it takes over the number 25, the head and the flags; only
    // the texts differ.
    CommandInfo regPin = auth;
    regPin.connectionFailure = QStringLiteral("Server connection fail! (getRegPIN)");
    regPin.parseFailure = QStringLiteral("EMAIL parse Error! (getRegPIN)");
    regPin.emptyData = QStringLiteral("Error! Server return empty data (getRegPIN)");
    t[Command::GetRegPIN] = regPin;

    CommandInfo signIn;
    signIn.comm = 1;
    signIn.head = Head::NoCookie;
    signIn.connectionFailure = QStringLiteral("Server connection fail!");
    signIn.reopenMenuOnFailure = true;
    signIn.textReply = true;
    t[Command::SignIn] = signIn;
    return t;
}

} // namespace

const CommandInfo &commandInfo(Command command)
{
    // Built at the first call and never changed afterwards, so the returned reference stays valid
    // while the program runs.
    static const QHash<Command, CommandInfo> table = buildTable();
    // Relies on buildTable() having a row for each enumerator: the iterator is dereferenced
    // unchecked, so a new Command needs its row there.
    return *table.constFind(command);
}

} // namespace merko
