// Runs the real merko-server on a free loopback port for one test and talks
// to it over TCP, as the client does.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace merko::test {

class ServerProcess
{
public:
    // Extra command-line arguments, e.g. {"--charset", "windows-1251"}.
    explicit ServerProcess(std::vector<std::string> extraArgs = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    int port() const { return port_; }
    bool alive() const;

    // The last code mailed to an address, read from the outbox file.
    std::string lastCode(const std::string &email) const;

    struct Raw
    {
        int status = 0;
        std::string contentType;
        std::string body;
    };
    // POST /serv.php with an URL-encoded body as given (already encoded).
    Raw postRaw(
        const std::string &body, const std::string &contentType = "application/x-www-form-urlencoded");

private:
    int pid_ = -1;
    int port_ = 0;
    std::string outbox_;
};

// A form in request order; encoded like the client encodes it.
using Fields = std::vector<std::pair<std::string, std::string>>;
std::string encodeForm(const Fields &fields);

// A parsed reply.
struct Xml
{
    pugi::xml_document doc;
    std::string text;
    pugi::xml_node root() const { return doc.document_element(); }
    // Text of the first child of that name, "" when absent.
    std::string childText(const char *name) const;
    std::vector<pugi::xml_node> all(const char *name) const;
    std::vector<std::string> names() const;
};
std::unique_ptr<Xml> parseXml(const std::string &text);

// Posts a form and parses the reply (must be well-formed XML).
std::unique_ptr<Xml> post(ServerProcess &s, const Fields &fields);

// Requests a PIN, reads it from the outbox and signs in; returns the cookie.
std::string signIn(ServerProcess &s, const std::string &email);

// Registers a new investor through the code and the agreement.
void registerInvestor(ServerProcess &s, const std::string &email);

// Refresh with the given checksums (missing ones are sent empty).
std::unique_ptr<Xml> refresh(
    ServerProcess &s, const std::string &cookie, const std::map<std::string, std::string> &checksums = {});
// Every "...CheckSum" element of a reply, by name.
std::map<std::string, std::string> checksumsOf(const Xml &reply);

inline const char *kInvestor = "investor@merko.example";
inline const char *kAdmin = "admin@merko.example";

} // namespace merko::test
