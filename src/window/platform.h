#pragma once

#include <QString>

namespace merko {

// What the client asks of the operating system.
class Platform
{
public:
    virtual ~Platform() = default;
    // Hands the link to the system browser and returns at once; failures are silent.
    virtual void openUrl(const QString &url) = 0;
    virtual void setClipboardText(const QString &text) = 0;
    // Asks the user for an image file; empty when cancelled.
    virtual QString pickImage() = 0;
};

} // namespace merko
