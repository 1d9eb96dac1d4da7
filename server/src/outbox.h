// Stand-in for the service's mail: every PIN and registration code that would
// be e-mailed is written to the log and, when configured, appended to the
// outbox file as a line "<email> <code>".
#pragma once

#include <mutex>
#include <string>

namespace merko {

class Outbox
{
public:
    explicit Outbox(std::string path = {});
    void send(const std::string &email, const std::string &code, const char *what);

private:
    std::string path_;
    std::mutex mutex_;
};

} // namespace merko
