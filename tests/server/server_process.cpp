/*
 * Starts the server binary as a child process for one test, posts HTTP forms to it and turns the
 * replies into pugixml trees. The constructor forks, executes the binary and waits on a pipe for
 * the port it reports; later posts go to that port, and the destructor stops the child and removes
 * its outbox file. Signing in and registering build on the same post path and take their codes
 * from the outbox, so the request for a code has to come before the lookup. A failed start, post
 * or sign-in surfaces as std::runtime_error.
 */
#include "server_process.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace merko::test {

namespace {

// Keeps the outbox names of several servers in one test process apart; the process id in the name
// does the same between processes.
int outboxCounter = 0;

// Reads "PORT <n>" from the child's stdout within a few seconds.
int readPort(int fd)
{
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p {fd, POLLIN, 0};
        // Waiting in slices of 100 ms brings the loop back to the deadline even when the child
        // prints nothing.
        if (poll(&p, 1, 100) <= 0)
            continue;
        char c = 0;
        // End of file means the child has closed its stdout or died, so the wait ends at once
        // instead of running the full ten seconds.
        if (read(fd, &c, 1) != 1)
            break;
        if (c == '\n') {
            // Lines without the prefix are dropped, so other output may come ahead of the port. In
            // "PORT 8123" the digits start at offset 5, which gives 8123.
            if (line.rfind("PORT ", 0) == 0)
                return std::atoi(line.c_str() + 5);
            line.clear();
        } else {
            line += c;
        }
    }
    // 0 means that no port was reported; the constructor takes it for a failed start.
    return 0;
}

} // namespace

ServerProcess::ServerProcess(std::vector<std::string> extraArgs)
{
    outbox_ = ::testing::TempDir() + "merko_outbox_" + std::to_string(getpid()) + "_"
        + std::to_string(++outboxCounter) + ".txt";
    // A file left by an earlier run whose process id came round again would otherwise supply old
    // codes.
    std::remove(outbox_.c_str());
    std::vector<std::string> args = {MERKO_SERVER_BIN, "--port", "0", "--outbox", outbox_};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());

    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive the test
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // execv needs a null-terminated array of mutable pointers. They point into args, which
        // must not change between here and the call.
        std::vector<char *> argv;
        for (auto &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and stdio buffers
        // inherited from the test process, and the pipe closing with the child makes readPort
        // return 0.
        _exit(127);
    }
    // While the parent holds a write end, the pipe cannot report end of file, and a dead child
    // would look like a silent one.
    close(out[1]);
    port_ = readPort(out[0]);
    close(out[0]);
    if (port_ <= 0) {
        // The destructor does not run for an object whose constructor throws, so the child has to
        // be killed and reaped here.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        throw std::runtime_error("merko-server did not report its port");
    }
}

ServerProcess::~ServerProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // waitpid gives 0 while the child still runs, so this polls every 10 ms and reaps the
        // child once it has ended. After five seconds the test is marked as failed and the child
        // is killed.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "merko-server did not stop on SIGTERM";
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            usleep(10000);
        }
    }
    std::remove(outbox_.c_str());
}

bool ServerProcess::alive() const
{
    int status = 0;
    // A child that has ended is reaped by this call; a repeated call then gets -1, which reads as
    // not alive too.
    return waitpid(pid_, &status, WNOHANG) == 0;
}

std::string ServerProcess::lastCode(const std::string &email) const
{
    std::ifstream in(outbox_);
    std::string line, code;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string who, c;
        // Later lines overwrite earlier ones, so the newest code for the address wins. Lines with
        // fewer than two words are skipped, and an unknown address or a missing file gives "".
        if (fields >> who >> c && who == email)
            code = c;
    }
    return code;
}

ServerProcess::Raw ServerProcess::postRaw(const std::string &body, const std::string &contentType)
{
    httplib::Client cli("127.0.0.1", port_);
    cli.set_read_timeout(10, 0);
    auto res = cli.Post("/serv.php", body, contentType.c_str());
    // Empty only when no HTTP reply arrived; a status such as 413 is an ordinary result for the
    // caller to check.
    if (!res)
        throw std::runtime_error("POST failed");
    return {res->status, res->get_header_value("Content-Type"), res->body};
}

std::string encodeForm(const Fields &fields)
{
    auto enc = [](const std::string &s) {
        std::string r;
        // The unsigned type matters: isalnum is undefined for negative values, and a sign-extended
        // byte would print more than two hex digits. "a b&c" becomes "a+b%26c".
        for (unsigned char c : s) {
            if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_')
                r += static_cast<char>(c);
            else if (c == ' ')
                r += '+';
            else {
                char buf[4];
                std::snprintf(buf, sizeof buf, "%%%02X", c);
                r += buf;
            }
        }
        return r;
    };
    std::string body;
    for (const auto &[name, value] : fields) {
        if (!body.empty())
            body += '&';
        body += enc(name) + "=" + enc(value);
    }
    return body;
}

// pugixml answers a missing child with an empty handle whose text is "", so the chain needs no
// checks.
std::string Xml::childText(const char *name) const { return root().child(name).text().get(); }

std::vector<pugi::xml_node> Xml::all(const char *name) const
{
    std::vector<pugi::xml_node> r;
    for (pugi::xml_node n : root().children(name))
        r.push_back(n);
    return r;
}

std::vector<std::string> Xml::names() const
{
    std::vector<std::string> r;
    for (pugi::xml_node n : root().children())
        r.push_back(n.name());
    return r;
}

std::unique_ptr<Xml> parseXml(const std::string &text)
{
    auto x = std::make_unique<Xml>();
    x->text = text;
    // The nodes handed out later point into this document, so the Xml has to outlive them.
    if (!x->doc.load_string(text.c_str()))
        throw std::runtime_error("reply is not XML: " + text.substr(0, 200));
    return x;
}

std::unique_ptr<Xml> post(ServerProcess &s, const Fields &fields)
{
    const auto raw = s.postRaw(encodeForm(fields));
    if (raw.status != 200)
        throw std::runtime_error("HTTP status " + std::to_string(raw.status));
    return parseXml(raw.body);
}

std::string signIn(ServerProcess &s, const std::string &email)
{
    auto pin = post(s, {{"mob", "4"}, {"comm", "25"}, {"logEmail", email}});
    if (pin->childText("done").empty())
        throw std::runtime_error("PIN refused: " + pin->text);
    // The code is looked up after the first reply has come back, which relies on the server
    // writing the outbox before it answers.
    auto reply = post(s, {{"mob", "4"}, {"comm", "1"}, {"email", email}, {"code", s.lastCode(email)}});
    const std::string cookie = reply->root().child("customer").attribute("cookie").value();
    if (cookie.empty())
        throw std::runtime_error("sign-in refused: " + reply->text);
    return cookie;
}

void registerInvestor(ServerProcess &s, const std::string &email)
{
    auto code = post(s, {{"mob", "4"}, {"comm", "25"}, {"newLogEmail", email}});
    if (code->childText("done").empty())
        throw std::runtime_error("code refused: " + code->text);
    auto sign = post(s,
        {{"mob", "4"}, {"status_r", "1"}, {"mail_r", email}, {"code_r", s.lastCode(email)}, {"comm", "11"}});
    if (sign->childText("done").find("#newInvRegOK") == std::string::npos)
        throw std::runtime_error("registration refused: " + sign->text);
}

std::unique_ptr<Xml> refresh(
    ServerProcess &s, const std::string &cookie, const std::map<std::string, std::string> &checksums)
{
    Fields f = {{"mob", "4"}, {"cookie", cookie}, {"comm", "50"}};
    for (const char *name :
        {"parsCheckSum", "drCheckSum", "currCheckSum", "countryCheckSum", "portfelCheckSum", "markCheckSum",
            "transCheckSum", "admTransCheckSum", "forCheckSum", "accCheckSum", "pmtTypeCheckSum",
            "bankAccCheckSum", "purseCheckSum", "cardCheckSum", "custCheckSum"}) {
        auto it = checksums.find(name);
        // The names come from this list, not from the map, so an entry with a name outside the
        // list is not sent.
        f.emplace_back(name, it == checksums.end() ? "" : it->second);
    }
    return post(s, f);
}

std::map<std::string, std::string> checksumsOf(const Xml &reply)
{
    std::map<std::string, std::string> r;
    for (pugi::xml_node n : reply.root().children()) {
        const std::string name = n.name();
        // The suffix has 8 characters: "accCheckSum" is compared from index 3. The length test
        // keeps the subtraction from wrapping on short names and leaves out a bare "CheckSum".
        if (name.size() > 8 && name.compare(name.size() - 8, 8, "CheckSum") == 0)
            r[name] = n.text().get();
    }
    return r;
}

} // namespace merko::test
