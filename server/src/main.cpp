// merko-server: the stand-in of the MERKO investment service for the demo and
// the end-to-end tests. See server/README.md.
#include "data_loader.h"
#include "http_front.h"
#include "outbox.h"
#include "service.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#ifndef MERKO_SERVER_DEFAULT_DATA
// Must stay a string literal, since usage() joins it to its neighbours at compile time. The build
// can define another path; a relative one is resolved against the working directory.
#define MERKO_SERVER_DEFAULT_DATA "server/data/demo.xml"
#endif

namespace {

// The values that hold when an option is not given. An empty outbox means that codes are only
// logged and no file is written.
struct Options
{
    int port = 8050;
    std::string data = MERKO_SERVER_DEFAULT_DATA;
    std::string outbox;
    merko::Charset charset = merko::Charset::Utf8;
    bool verbose = false;
    bool acceptScans = false;
};

// The caller picks the stream: requested help goes to stdout, while help after an unknown option
// goes to stderr and leaves stdout free for the PORT line.
void usage(std::ostream &out)
{
    out << "usage: merko-server [--port N] [--data FILE] [--outbox FILE] [--charset utf-8|windows-1251] "
           "[--accept-scans] [--verbose]\n"
           "  --port N        listen on 127.0.0.1:N (default 8050; 0 picks a free port)\n"
           "  --data FILE     seed data (default " MERKO_SERVER_DEFAULT_DATA ")\n"
           "  --outbox FILE   append every e-mailed PIN or registration code as \"<email> <code>\"\n"
           "  --charset CS    reply charset: utf-8 (default) or windows-1251\n"
           "  --accept-scans  accept an uploaded passport scan at once (no review)\n"
           "  --verbose       log every request to stderr\n"
           "The bound port is printed on stdout as \"PORT <n>\".\n";
}

// Returns 0 to go on, otherwise the exit code.
int parse(int argc, char **argv, Options &o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps i onto the next argument, so the loop does not read the value again as an option.
        // Gives null when the option came last.
        auto value = [&]() -> const char * { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help" || a == "-h") {
            usage(std::cout);
            // Not an exit code itself: main turns a negative result into 0, so that asking for
            // help ends the program successfully without starting the server.
            return -1;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--accept-scans") {
            o.acceptScans = true;
        } else if (a == "--port" || a == "--data" || a == "--outbox" || a == "--charset") {
            const char *v = value();
            if (!v) {
                std::cerr << "merko-server: " << a << " needs a value\n";
                return 2;
            }
            if (a == "--port") {
                char *end = nullptr;
                const long p = std::strtol(v, &end, 10);
                // The whole text must be a number: "80a" stops at the "a" and an empty string is
                // caught by the first test. A number too large for long comes back as the largest
                // long and fails the range test.
                if (*v == '\0' || *end != '\0' || p < 0 || p > 65535) {
                    std::cerr << "merko-server: bad port " << v << "\n";
                    return 2;
                }
                o.port = static_cast<int>(p);
            } else if (a == "--data") {
                o.data = v;
            } else if (a == "--outbox") {
                o.outbox = v;
            } else {
                const std::string cs = v;
                if (cs == "windows-1251" || cs == "cp1251")
                    o.charset = merko::Charset::Cp1251;
                else if (cs == "utf-8" || cs == "UTF-8")
                    o.charset = merko::Charset::Utf8;
                else {
                    std::cerr << "merko-server: unknown charset " << cs << "\n";
                    return 2;
                }
            }
        } else {
            std::cerr << "merko-server: unknown option " << a << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    Options opt;
    if (int rc = parse(argc, argv, opt))
        return rc < 0 ? 0 : rc;

    merko::World world;
    try {
        // Loaded before the port is opened, so bad seed data ends the program with code 1 and no
        // PORT line is ever printed.
        world = merko::loadWorld(opt.data);
    } catch (const merko::DataError &e) {
        std::cerr << "merko-server: " << e.what() << "\n";
        return 1;
    }

    // SIGINT and SIGTERM end the service cleanly; they are taken by a thread
    // of their own, so no handler runs inside the server's threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the mask of the thread that creates it, so this must come before the
    // server or the waiter starts one. In a thread without the mask, either signal would end the
    // process at once by its default action.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise kill the process; now the
    // write just returns an error.
    std::signal(SIGPIPE, SIG_IGN);

    merko::Outbox outbox(opt.outbox);
    merko::Service service(std::move(world), outbox);
    service.acceptScans = opt.acceptScans;
    merko::HttpFront front(service, opt.charset, opt.verbose);
    // With port 0 the system chooses, so the result and not opt.port is what must be announced.
    const int port = front.bind(opt.port);
    if (port < 0) {
        std::cerr << "merko-server: cannot listen on 127.0.0.1:" << opt.port << "\n";
        return 1;
    }
    // Printed only after a successful bind, and endl flushes it, so a program reading the pipe
    // gets the port before run() blocks.
    std::cout << "PORT " << port << std::endl;
    std::cerr << "merko-server: serving http://127.0.0.1:" << port << "/serv.php" << std::endl;

    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        // A signal that comes before the server loop runs must still end it.
        while (!front.running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        front.stop();
    });
    // Not joined, because run() can also return without a signal, and a join would then wait in
    // sigwait for one that may not come.
    waiter.detach();
    return front.run() ? 0 : 1;
}
