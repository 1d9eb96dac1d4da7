// The HTTP side of the service: POST /serv.php on the loopback interface,
// URL-encoded forms and the one multipart upload; replies as XML in UTF-8 or
// windows-1251. Everything else is 404.
#pragma once

#include "service.h"

#include <httplib.h>

#include <string>

namespace merko {

enum class Charset { Utf8, Cp1251 };

// The reply document as sent: XML declaration naming the charset, then the
// body converted to that charset.
std::string replyDocument(const std::string &body, Charset charset);
const char *contentType(Charset charset);

// The fields of one request: a URL-encoded body, or the text parts of the multipart upload
// (quoted-printable when marked text/plain) and its first file part.
struct RequestForm
{
    Form form;
    Upload upload;
    bool hasFile = false;
};
RequestForm readRequestForm(const httplib::Request &req);

class HttpFront
{
public:
    HttpFront(Service &service, Charset charset, bool verbose);

    // Binds to 127.0.0.1; port 0 picks a free one. Returns the bound port,
    // or -1 when binding failed.
    int bind(int port);
    // Serves until stop(); returns false when the server failed.
    bool run();
    void stop();
    bool running() const { return server_.is_running(); }

private:
    void answer(const httplib::Request &req, httplib::Response &res);

    Service &service_;
    Charset charset_;
    bool verbose_;
    httplib::Server server_;
};

} // namespace merko
