/*
 * Serves the service over HTTP on the local machine. The constructor registers one POST route;
 * answer() turns each request into a form and an optional upload, lets the Service build the reply
 * and sends it in the configured charset. bind() has to succeed before run(), and stop() ends the
 * listening.
 */
#include "http_front.h"

#include "charset.h"
#include "form.h"

#include <iostream>

namespace merko {

namespace {
constexpr size_t kMaxRequest = 16 * 1024 * 1024;
}

std::string replyDocument(const std::string &body, Charset charset)
{
    // The body arrives as UTF-8 and is converted here, so the bytes match both this declaration
    // and the header from contentType().
    if (charset == Charset::Cp1251)
        return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n" + utf8ToCp1251(body);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body;
}

const char *contentType(Charset charset)
{
    return charset == Charset::Cp1251 ? "text/xml; charset=windows-1251" : "text/xml; charset=utf-8";
}

RequestForm readRequestForm(const httplib::Request &req)
{
    RequestForm r;
    if (!req.is_multipart_form_data()) {
        r.form = Form::fromUrlEncoded(req.body);
        return r;
    }
    for (const auto &[name, part] : req.files) {
        if (!part.filename.empty()) {
            // Only the first part with a file name is kept as the upload; later ones are ignored.
            if (!r.hasFile)
                r.upload = {part.filename, part.content_type, part.content};
            r.hasFile = true;
        } else if (part.content_type.rfind("text/plain", 0) == 0) {
            // The client sends its text parts quoted-printable and marks them text/plain
            // (the HTTP library passes a part's type on, not its transfer encoding).
            r.form.add(name, sanitizeUtf8(quotedPrintableDecode(part.content)));
        } else {
            r.form.add(name, sanitizeUtf8(part.content));
        }
    }
    return r;
}

HttpFront::HttpFront(Service &service, Charset charset, bool verbose)
    : service_(service), charset_(charset), verbose_(verbose)
{
    server_.set_payload_max_length(kMaxRequest);
    // The handler holds this, so the HttpFront must stay at its address while the server runs.
    server_.Post(
        "/serv.php", [this](const httplib::Request &req, httplib::Response &res) { answer(req, res); });
}

void HttpFront::answer(const httplib::Request &req, httplib::Response &res)
{
    std::string body;
    try {
        const RequestForm request = readRequestForm(req);
        // The service gets a pointer into the local request, valid only during this call, or null
        // when no file came.
        body = service_.handle(request.form, request.hasFile ? &request.upload : nullptr);
    } catch (const std::exception &e) {
        std::cerr << "merko-server: request failed: " << e.what() << std::endl;
        // The exception's text goes to the log only; the client gets this general message as a
        // normal reply document.
        body = "<merko><error>Внутренняя ошибка сервиса. Попробуйте позже.</error></merko>";
    }
    if (verbose_)
        std::cerr << "merko-server: " << req.version << " " << req.body.substr(0, 200) << std::endl;
    res.set_content(replyDocument(body, charset_), contentType(charset_));
}

int HttpFront::bind(int port)
{
    // Port 0 lets the system choose a free port, and the chosen number is returned.
    if (port == 0)
        return server_.bind_to_any_port("127.0.0.1");
    return server_.bind_to_port("127.0.0.1", port) ? port : -1;
}

bool HttpFront::run() { return server_.listen_after_bind(); }

void HttpFront::stop() { server_.stop(); }

} // namespace merko
