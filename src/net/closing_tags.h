#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1String>

#include <vector>

namespace merko {

// The closing tags a reply text (UTF-8) holds anywhere (markup, text, comments, the
// declaration), found in one pass over the text: contains("</name>") answers exactly what
// text.contains("</name>") would. The clearing rule asks about a dozen and a half tags; testing
// each on a reply of megabytes would read the whole text every time.
class ClosingTags
{
public:
    explicit ClosingTags(QByteArrayView text = {});

    // `closingTag` is written whole, "</name>", its name without ">" and at most 64 characters.
    bool contains(QLatin1String closingTag) const;
    // Counts "</name>" in: what stands between a "</" and the next ">" of a text read elsewhere
    // (the well-formedness check's end tags).
    void add(QByteArrayView name);

    friend bool operator==(const ClosingTags &, const ClosingTags &) = default;

private:
    std::vector<QByteArray> m_names; // distinct, in order of first appearance
};

} // namespace merko
