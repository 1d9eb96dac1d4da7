// The request form: name=value fields of a URL-encoded body (or the text
// parts of the multipart upload).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace merko {

class Form
{
public:
    // Decodes an application/x-www-form-urlencoded body: "+" is a space,
    // %XX a byte; values are then made valid UTF-8. The first of repeated
    // names wins.
    static Form fromUrlEncoded(std::string_view body);

    void set(const std::string &name, std::string value);
    // Keeps an earlier value of the same name.
    void add(const std::string &name, std::string value);
    bool has(const std::string &name) const;
    // Empty text for a missing field.
    std::string get(const std::string &name) const;

private:
    std::map<std::string, std::string> fields_;
};

std::string urlDecode(std::string_view s);

// Quoted-printable (RFC 2045): "=XX" is a byte, "=" at a line end a soft break that joins the
// lines, blanks ending a line are padding. An "=" that starts neither stays as it is.
std::string quotedPrintableDecode(std::string_view s);

} // namespace merko
