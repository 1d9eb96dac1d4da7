// The service: its data, the sessions and the codes sent by mail, and the
// dispatch of every request to its command. One request runs at a time.
#pragma once

#include "form.h"
#include "model.h"
#include "outbox.h"
#include "reply.h"

#include <map>
#include <mutex>
#include <random>
#include <string>

namespace merko {

// The file part of the multipart upload.
struct Upload
{
    std::string filename;
    std::string contentType;
    std::string content;
};

class Service
{
public:
    Service(World world, Outbox &outbox);

    // Answers one request; the result is the reply's XML without declaration.
    std::string handle(const Form &form, const Upload *upload = nullptr);

    // --- used by the commands (called with the service's lock held) ---
    World &world() { return world_; }
    Outbox &outbox() { return outbox_; }
    // The customer of a session cookie, or nullptr.
    Customer *sessionCustomer(const std::string &cookie);
    std::string openSession(int custId);
    void closeSessions(int custId);
    // A fresh four-digit code without a leading zero (the client drops those).
    std::string newCode();

    // Demo: an uploaded passport scan is accepted at once instead of waiting for review.
    bool acceptScans = false;
    std::map<std::string, std::string> pins; // e-mail (lower case) -> sign-in PIN
    std::map<std::string, std::string> regCodes; // e-mail (lower case) -> registration code

private:
    void dispatch(const Form &form, const Upload *upload, Reply &reply);

    World world_;
    Outbox &outbox_;
    std::mutex mutex_;
    std::map<std::string, int> sessions_;
    std::mt19937_64 rng_;
};

} // namespace merko
