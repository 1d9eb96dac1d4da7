#pragma once

#include <QString>
#include <QtGlobal>

namespace merko {

// What the client asks of the operating system.
class Platform
{
public:
    virtual ~Platform() = default;
    // Hands the link to the system browser and returns at once; failures are silent.
    virtual void openUrl(const QString &url) = 0;
    // The same hand-over, telling whether the desktop took the link (a browser to open it, a
    // handler for its scheme). Platforms that cannot tell say it was taken.
    virtual bool tryOpenUrl(const QString &url)
    {
        openUrl(url);
        return true;
    }
    virtual void setClipboardText(const QString &text) = 0;
    // Asks the user for an image file; empty when cancelled.
    virtual QString pickImage() = 0;
    // Asks the user where to save a file, offering `suggestedName`; empty when cancelled (or
    // where the platform cannot ask).
    virtual QString pickSaveFile(const QString &suggestedName)
    {
        Q_UNUSED(suggestedName);
        return {};
    }
    // Tells the user about a change to their data outside the window's own texts (the desktop's
    // notification service, the tray, or a toast in the window). One call per change.
    virtual void notify(const QString &title, const QString &text)
    {
        Q_UNUSED(title);
        Q_UNUSED(text);
    }
};

} // namespace merko
