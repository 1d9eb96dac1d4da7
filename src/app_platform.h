#pragma once

#include "window/platform.h"

#include <QObject>
#include <QPointer>

namespace merko {

// The operating system as the desktop client sees it: the default browser, the clipboard and
// an image picker shown in the main window.
class AppPlatform : public QObject, public Platform
{
    Q_OBJECT
public:
    explicit AppPlatform(QObject *parent = nullptr);

    // The loaded main window, which hosts the image picker.
    void setWindow(QObject *window);

    void openUrl(const QString &url) override;
    void setClipboardText(const QString &text) override;
    // Waits in a nested event loop until the user picked a file or cancelled; returns the
    // local path, empty when cancelled.
    QString pickImage() override;

signals:
    void imagePicked(const QString &url);

private:
    QPointer<QObject> m_window;
};

} // namespace merko
