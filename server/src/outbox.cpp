/*
 * Logs each code to stderr and, when a path is set, appends it to that file, with one mutex held
 * throughout so that lines from concurrent calls do not mix.
 */
#include "outbox.h"

#include <fstream>
#include <iostream>

namespace merko {

Outbox::Outbox(std::string path) : path_(std::move(path)) { }

void Outbox::send(const std::string &email, const std::string &code, const char *what)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::cerr << "merko-server: mail to " << email << ": " << what << " " << code << std::endl;
    if (path_.empty())
        return;
    std::ofstream out(path_, std::ios::app);
    out << email << ' ' << code << '\n';
    out.flush();
    if (!out)
        std::cerr << "merko-server: cannot write the outbox " << path_ << std::endl;
}

} // namespace merko
