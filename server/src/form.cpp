/*
 * Decodes what a request carries into named text fields. fromUrlEncoded cuts the body at "&" and
 * the first "=", and passes names and values through urlDecode, which also repairs the UTF-8.
 * quotedPrintableDecode serves encoded text parts and returns raw bytes, so its caller has to do
 * that repair. Malformed escapes are kept as text; nothing here reports an error.
 */
#include "form.h"

#include "charset.h"

namespace merko {

namespace {
// Returns -1 for anything but a hex digit, which lets the decoders test both digits before they
// consume an escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string urlDecode(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. A "%" without two hex digits after it
            // falls through and is copied unchanged.
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    // The repair waits until all bytes are decoded, because one character may be spread over
    // several %XX escapes.
    return sanitizeUtf8(out);
}

std::string quotedPrintableDecode(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        // Blanks that end a line (or the text) were added in transit and are dropped.
        if (s[i] == ' ' || s[i] == '\t') {
            size_t j = i;
            while (j < s.size() && (s[j] == ' ' || s[j] == '\t'))
                ++j;
            // Blanks are dropped only when the run reaches a line end or the end of the text; the
            // line break itself is left for the next round.
            if (j == s.size() || s[j] == '\r' || s[j] == '\n') {
                i = j;
                continue;
            }
            out.append(s.substr(i, j - i));
            i = j;
            continue;
        }
        if (s[i] == '=') {
            if (s.substr(i + 1, 2) == "\r\n") {
                i += 3;
                continue;
            }
            if (i + 1 < s.size() && s[i + 1] == '\n') {
                i += 2;
                continue;
            }
            if (i + 1 == s.size()) { // a soft break at the very end
                ++i;
                continue;
            }
            if (i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
                out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
                i += 3;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

Form Form::fromUrlEncoded(std::string_view body)
{
    Form f;
    size_t pos = 0;
    // The last pair ends at body.size(), which sets pos one past it and stops the loop. Empty
    // pairs, as in "a=1&&b=2", are skipped.
    while (pos <= body.size()) {
        size_t amp = body.find('&', pos);
        if (amp == std::string_view::npos)
            amp = body.size();
        const std::string_view pair = body.substr(pos, amp - pos);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            const std::string name = urlDecode(pair.substr(0, eq));
            const std::string value = eq == std::string_view::npos ? "" : urlDecode(pair.substr(eq + 1));
            f.add(name, value);
        }
        pos = amp + 1;
    }
    return f;
}

void Form::set(const std::string &name, std::string value) { fields_[name] = std::move(value); }
// emplace leaves an existing entry untouched, whereas set() overwrites it.
void Form::add(const std::string &name, std::string value) { fields_.emplace(name, std::move(value)); }
bool Form::has(const std::string &name) const { return fields_.count(name) != 0; }
std::string Form::get(const std::string &name) const
{
    auto it = fields_.find(name);
    return it == fields_.end() ? std::string() : it->second;
}

} // namespace merko
