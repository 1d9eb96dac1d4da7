/*
 * Takes a request form, picks the command's handler and returns the XML the handler wrote into the
 * reply. The number in "comm" is tried first in byFields, then together with "order" in the route
 * table. The session cookie is then resolved to a customer, and a handler that needs one is not
 * called without it. Sessions live in memory as cookie to customer id, so they end with the
 * Service object.
 */
#include "service.h"

#include "commands.h"
#include "format.h"
#include "world.h"

#include <cstdio>

namespace merko {

const char *const kNeedSignIn = "Сессия истекла или вход не выполнен. Войдите в приложение снова.";
const char *const kUnknownCommand = "Неизвестная команда.";

Service::Service(World world, Outbox &outbox)
    : world_(std::move(world)), outbox_(outbox), rng_(std::random_device {}())
{ }

// The lock is held until the reply text is built, so handlers need no locking of their own. A
// handler must not call handle again: the mutex is not recursive.
std::string Service::handle(const Form &form, const Upload *upload)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Reply reply;
    dispatch(form, upload, reply);
    return reply.body();
}

// Sessions keep the id, not a pointer, because pointers into the customer vector go stale when it
// changes. A session whose customer was deleted yields nullptr, just like an unknown cookie.
Customer *Service::sessionCustomer(const std::string &cookie)
{
    if (cookie.empty())
        return nullptr;
    auto it = sessions_.find(cookie);
    return it == sessions_.end() ? nullptr : findCustomer(world_, it->second);
}

// Two 64-bit draws print as 16 hex digits each, so the cookie has 32 characters and fits the
// buffer with its terminator.
std::string Service::openSession(int custId)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(rng_()),
        static_cast<unsigned long long>(rng_()));
    sessions_[buf] = custId;
    return buf;
}

// Ends all sessions of the customer. Erasing invalidates the iterator, so the loop goes on from
// the one erase returns.
void Service::closeSessions(int custId)
{
    for (auto it = sessions_.begin(); it != sessions_.end();)
        it = it->second == custId ? sessions_.erase(it) : std::next(it);
}

// The remainder lies between 0 and 8999, so codes run from 1000 to 9999.
std::string Service::newCode() { return std::to_string(1000 + rng_() % 9000); }

namespace {

using Handler = void (*)(Request &);

struct Route
{
    int comm;
    int order; // 0: the command has no order field
    bool needsSession;
    Handler handler;
};

// Commands whose sub-command is the "order" field.
constexpr Route kRoutes[] = {
    {10, 2, true, buy},
    {10, 3, true, sell},
    {10, 4, true, merge},
    {17, 1, true, addBookmark},
    {17, 2, true, deleteBookmark},
    {18, 2, true, deposit},
    {18, 3, true, withdraw},
    {18, 4, true, convert},
    {18, 15, true, addBankAccount},
    {19, 1, true, rejectTransaction},
    {19, 2, true, approveTransaction},
};

// Picks the handler of a command whose sub-command is told by which field
// the form carries rather than by "order".
Handler byFields(int comm, const Form &f, bool &needsSession)
{
    // The default for every command; a case that works without a session has to clear it itself.
    needsSession = true;
    switch (comm) {
    case 1:
        needsSession = false;
        return signIn;
    case 3:
        needsSession = false;
        return customerRecord;
    case 11:
        needsSession = false;
        return signAgreement;
    case 50:
        needsSession = false;
        return refresh;
    case 21:
        needsSession = false;
        return instrumentCard;
    case 25:
        needsSession = false;
        if (f.has("logEmail"))
            return requestPin;
        if (f.has("newLogEmail"))
            return requestRegistrationCode;
        return nullptr;
    case 8:
        return uploadDocument;
    case 4:
        if (f.get("order") == "3")
            return deleteProfile;
        if (f.get("save") == "1")
            return saveProfile;
        return nullptr;
    // Only order 6 is decided here, by the field present. For the other orders the nullptr sends
    // dispatch on to the route table, which holds 2, 3, 4 and 15 for this command.
    case 18:
        if (f.get("order") != "6")
            return nullptr;
        if (f.has("kus_id"))
            return cancelOrder;
        if (f.has("del"))
            return deleteTransaction;
        return nullptr;
    default:
        return nullptr;
    }
}

} // namespace

void Service::dispatch(const Form &form, const Upload *upload, Reply &reply)
{
    int comm = 0;
    if (!parseInt(form.get("comm"), comm)) {
        reply.error(kUnknownCommand);
        return;
    }
    bool needsSession = true;
    Handler handler = byFields(comm, form, needsSession);
    // The table is consulted only when byFields found nothing, and a matching route then
    // overwrites needsSession as well. hasOrder keeps a missing or unreadable order from being
    // matched as 0.
    if (!handler) {
        int order = 0;
        const bool hasOrder = parseInt(form.get("order"), order);
        for (const Route &r : kRoutes)
            if (r.comm == comm && hasOrder && r.order == order) {
                handler = r.handler;
                needsSession = r.needsSession;
            }
    }
    if (!handler) {
        reply.error(std::string(kUnknownCommand) + " (comm=" + form.get("comm")
            + ", order=" + form.get("order") + ")");
        return;
    }
    // Looked up for every command, so handlers that need no session may receive a customer or
    // nullptr and must handle both.
    Customer *customer = sessionCustomer(form.get("cookie"));
    if (needsSession && !customer) {
        reply.error(kNeedSignIn);
        return;
    }
    Request request {*this, form, customer, reply, upload};
    handler(request);
}

} // namespace merko
