/*
 * Checks the routine behind the form's commands in two ways: what it does step by step, and which
 * request lines it builds. For the steps, the hooks of a CommandSpec and the message boxes write
 * to one log, so a single string states both what ran and in which order. The path is sign-in,
 * refusal, question, fields, post, then the walk over the reply's elements; stopping before the
 * post gives NotSent, a reply that fails or is empty gives Failed, and a walk gives Walked. For
 * the lines, commandLines is called directly and nothing is posted.
 */
#include "net/poll_timer.h"
#include "ops/command.h"
#include "support.h"

using namespace merko;
using namespace merko::test;

namespace {

// One run of a command through the routine; every hook writes to the log, and so does every
// message box, so a case states the whole sequence it expects.
struct RoutineCase
{
    const char *name;
    bool signedIn;
    const char *refusal; // the refusal's message, "" to accept
    const char *question; // "" for no box
    // The answer to the question; it has no effect in rows that open no question box.
    bool yes;
    const char *reply; // nullptr: the connection is refused
    CommandOutcome outcome;
    // Entries are joined with "|". "before" and "after" carry the number of requests posted so
    // far, so "before:0|after:1" proves that the post happened between the two hooks.
    const char *log;
    // True when Timer1 is expected at the spec's 50 afterwards, false when it must still be at
    // 45000.
    bool polledEarly = false;
    bool doneStops = false; // onDone returns false
    bool showDone = true;
    bool ownError = false; // onError replaces the error box
};

// The flags at the end of a row are positional: polledEarly, doneStops, showDone, ownError. In the
// row whose done hook stops the walk, the box and the hook for A run, then B, C and the "walked"
// hook are all skipped, yet the early poll still takes place. An empty question still logs
// "question", because the hook is called to learn that there is nothing to ask.
const RoutineCase routineCases[] = {
    {"nobody signed in: the menu opens, nothing else", false, "", "Купить?", true, "<r><done>x</done></r>",
        CommandOutcome::NotSent, ""},
    {"refusal shows its message and stops before the question", true, "Укажите сумму!", "Купить?", true,
        "<r><done>x</done></r>", CommandOutcome::NotSent, "refusal|box:Укажите сумму!"},
    {"No sends nothing", true, "", "Купить?", false, "<r><done>x</done></r>", CommandOutcome::NotSent,
        "refusal|question"},
    {"no question: no box", true, "", "", false, "<r><done>Куплено</done></r>", CommandOutcome::Walked,
        "refusal|question|fields|before:0|after:1|reply|box:Куплено|done:Куплено|walked", true},
    {"refused connection: its text after the post is released", true, "", "Купить?", true, nullptr,
        CommandOutcome::Failed, "refusal|question|fields|before:0|after:1|box:Server connection fail! (Buy)"},
    {"empty document", true, "", "Купить?", true, "<r/>", CommandOutcome::Failed,
        "refusal|question|fields|before:0|after:1|box:Server return empty data! (Buy)"},
    {"done: text, actions, early poll, then the hook after the walk", true, "", "Купить?", true,
        "<r><done>Куплено</done></r>", CommandOutcome::Walked,
        "refusal|question|fields|before:0|after:1|reply|box:Куплено|done:Куплено|walked", true},
    {"error then done: both texts in order, actions once after done", true, "", "Купить?", true,
        "<r><error>Нет</error><x>y</x><done>Да</done></r>", CommandOutcome::Walked,
        "refusal|question|fields|before:0|after:1|reply|box:Нет|box:Да|done:Да|walked", true},
    {"error only: no actions, no early poll", true, "", "Купить?", true, "<r><error>Нет денег</error></r>",
        CommandOutcome::Walked, "refusal|question|fields|before:0|after:1|reply|box:Нет денег|walked"},
    {"a done hook that stops the walk ends the command", true, "", "Купить?", true,
        "<r><done>A</done><error>B</error><done>C</done></r>", CommandOutcome::Walked,
        "refusal|question|fields|before:0|after:1|reply|box:A|done:A", true, true},
    {"done text left to the hook", true, "", "Купить?", true, "<r><done>A</done></r>", CommandOutcome::Walked,
        "refusal|question|fields|before:0|after:1|reply|done:A|walked", true, false, false},
    {"error handled by the command", true, "", "Купить?", true, "<r><error>E</error></r>",
        CommandOutcome::Walked, "refusal|question|fields|before:0|after:1|reply|error:E|walked", false, false,
        true, true},
};

} // namespace

class CommandTest : public FormTest
{
protected:
    // The cookie is set here because the expected requests contain "cookie=K"; custID is left to
    // the test, which decides by row whether somebody is signed in.
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
        f().cookie->setText(QStringLiteral("K"));
    }
};

TEST_F(CommandTest, RoutineRunsChecksQuestionPostAndWalkInOrder)
{
    for (const RoutineCase &c : routineCases) {
        SCOPED_TRACE(c.name);
        // A new transport starts the count of posts at 0 for each row. With the old one,
        // "before:0" would fail in the first row after one that had posted.
        transport = std::make_shared<ScriptedTransport>();
        dialogs = ScriptedDialogs();
        // Called again by hand, so that each row starts from a newly created form and not from the
        // state the last command left.
        SetUp();
        f().custID->setText(c.signedIn ? QStringLiteral("7") : QString());
        f().leftMenu->close();
        f().Timer1->setInterval(45000);
        QStringList log;
        // The text is already in the list when this hook runs, so last() is the box now open.
        dialogs.duringMessage = [&] { log << QStringLiteral("box:") + dialogs.messages.last(); };
        dialogs.answers = {c.yes};
        // With no answer queued, the post ends as a refused connection.
        if (c.reply)
            transport->answer(QString::fromUtf8(c.reply));

        CommandSpec spec {.id = Command::Buy, .order = 2, .needsSignIn = true};
        // The hooks hold the log and the row by reference, which works because runCommand calls
        // them before it returns, within this turn of the loop.
        spec.refusal = [&](Form &) {
            log << QStringLiteral("refusal");
            return QString::fromUtf8(c.refusal);
        };
        spec.question = [&](Form &) {
            log << QStringLiteral("question");
            return QString::fromUtf8(c.question);
        };
        // Asked for only after a Yes or an empty question, so a refused or declined command never
        // gets as far as collecting its fields.
        spec.fields = [&](Form &) {
            log << QStringLiteral("fields");
            return QStringList {QStringLiteral("dr_id=51")};
        };
        spec.beforePost = [&](Form &) { log << QStringLiteral("before:%1").arg(transport->posted().size()); };
        // Runs for a failed post as well, and before the failure's box: the refused connection
        // logs "after:1" first and "box:" second.
        spec.afterPost = [&](Form &) { log << QStringLiteral("after:%1").arg(transport->posted().size()); };
        spec.onReply = [&](Form &) { log << QStringLiteral("reply"); };
        spec.showDone = c.showDone;
        // Returning false ends the walk at this element, while the outcome stays Walked.
        spec.onDone = [&](Form &, const QString &text) {
            log << QStringLiteral("done:") + text;
            return !c.doneStops;
        };
        // Set in every row, but it takes effect only in those whose reply holds a "done".
        spec.earlyPoll = 50;
        // Set only where the row asks for it, since the mere presence of this hook takes the place
        // of the error box.
        if (c.ownError)
            spec.onError = [&](Form &, const QString &text) { log << QStringLiteral("error:") + text; };
        spec.afterWalk = [&](Form &) { log << QStringLiteral("walked"); };

        EXPECT_EQ(runCommand(f(), spec), c.outcome);
        EXPECT_EQ(log.join(u'|'), QString::fromUtf8(c.log));
        EXPECT_EQ(f().leftMenu->isOpen(), !c.signedIn);
        EXPECT_EQ(f().Timer1->interval(), c.polledEarly ? 50 : 45000);
        // A Failed command counts as sent: its request was posted, and only the reply was missing
        // or empty.
        if (c.outcome == CommandOutcome::NotSent) {
            EXPECT_TRUE(transport->posted().isEmpty());
        } else {
            const QStringList sent {QStringLiteral("mob=4"), QStringLiteral("comm=10"),
                QStringLiteral("cookie=K"), QStringLiteral("order=2"), QStringLiteral("dr_id=51")};
            EXPECT_EQ(transport->posted(), QList<QStringList> {sent});
        }
    }
}

// The comparison is exact, order of lines included, so a row shows both what a command sends and
// where each line stands.
TEST_F(CommandTest, EachCommandHeadOnTheWire)
{
    struct Case
    {
        Command id;
        // The rows with 0 expect no order line in the request.
        int order;
        QStringList fields;
        QStringList lines;
    };
    const auto L = [](std::initializer_list<const char *> items) {
        QStringList l;
        for (const char *i : items)
            l << QString::fromUtf8(i);
        return l;
    };
    // The heads are not uniform. Union starts with mob=5, InOut puts the cookie before comm,
    // ProfileSave has save=1 ahead of the cookie, NewUser puts comm after its fields, and NewUser,
    // Auth, GetRegPIN and SignIn carry no cookie line. Cancel and Del build the same head, so the
    // two differ only in the rest of their handling.
    const Case cases[] = {
        {Command::Buy, 2, L({"dr_id=51", "kusSum=10"}),
            L({"mob=4", "comm=10", "cookie=K", "order=2", "dr_id=51", "kusSum=10"})},
        {Command::Sell, 3, L({"kus_id=4"}), L({"mob=4", "comm=10", "cookie=K", "order=3", "kus_id=4"})},
        {Command::Union, 4, {}, L({"mob=5", "comm=10", "cookie=K", "order=4"})},
        {Command::Cancel, 6, L({"kus_id=9"}), L({"mob=4", "comm=18", "cookie=K", "order=6", "kus_id=9"})},
        {Command::Convert, 4, L({"curr=3"}), L({"mob=4", "comm=18", "cookie=K", "order=4", "curr=3"})},
        {Command::MakeMark, 1, L({"newDr=51"}), L({"mob=4", "comm=17", "cookie=K", "order=1", "newDr=51"})},
        {Command::DelMark, 2, L({"delMark=3"}), L({"mob=4", "comm=17", "cookie=K", "order=2", "delMark=3"})},
        {Command::Del, 6, L({"kus_id=2"}), L({"mob=4", "comm=18", "cookie=K", "order=6", "kus_id=2"})},
        {Command::OkTrans, 2, L({"id=2"}), L({"mob=4", "comm=19", "cookie=K", "order=2", "id=2"})},
        {Command::TransAbort, 1, L({"id=2"}), L({"mob=4", "comm=19", "cookie=K", "order=1", "id=2"})},
        {Command::DeleteProfile, 3, {}, L({"mob=4", "comm=4", "cookie=K", "order=3"})},
        {Command::ProfileSave, 0, L({"fio=И"}), L({"mob=4", "comm=4", "save=1", "cookie=K", "fio=И"})},
        {Command::NewBankAcc, 15, L({"accCurr=3"}),
            L({"mob=4", "comm=18", "cookie=K", "order=15", "accCurr=3"})},
        {Command::InOut, 3, L({"sum=5"}), L({"mob=4", "cookie=K", "comm=18", "order=3", "sum=5"})},
        {Command::NewUser, 0, L({"status_r=1", "code_r=5555"}),
            L({"mob=4", "status_r=1", "code_r=5555", "comm=11"})},
        {Command::Auth, 0, L({"logEmail=a@b.c"}), L({"mob=4", "comm=25", "logEmail=a@b.c"})},
        {Command::GetRegPIN, 0, L({"newLogEmail=a@b.c"}), L({"mob=4", "comm=25", "newLogEmail=a@b.c"})},
        {Command::SignIn, 0, L({"email=", "code=72"}), L({"mob=4", "comm=1", "email=", "code=72"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << int(c.id));
        EXPECT_EQ(commandLines(f(), c.id, c.order, c.fields), c.lines);
    }
    f().cookie->setText(QString());
    EXPECT_EQ(commandLines(f(), Command::Cancel, 6, {}), L({"mob=4", "comm=18", "cookie=", "order=6"}))
        << "an empty cookie keeps its line";
}
