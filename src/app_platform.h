#pragma once

#include "window/platform.h"

#include <QObject>
#include <QPointer>

namespace merko {

// The operating system as the desktop client sees it: the default browser, the clipboard, an
// image picker shown in the main window and the desktop's notifications.
class AppPlatform : public QObject, public Platform
{
    Q_OBJECT
public:
    explicit AppPlatform(QObject *parent = nullptr);

    // The loaded main window, which hosts the image picker.
    void setWindow(QObject *window);

    void openUrl(const QString &url) override;
    // False when the desktop has nothing to open the link with.
    bool tryOpenUrl(const QString &url) override;
    void setClipboardText(const QString &text) override;
    // Waits in a nested event loop until the user picked a file or cancelled; returns the
    // local path, empty when cancelled.
    QString pickImage() override;
    // The same, with the window's save dialog offering `suggestedName` in the documents folder.
    QString pickSaveFile(const QString &suggestedName) override;
    // The desktop's notification service where there is one (freedesktop, over D-Bus), else a
    // toast in the main window. A service that refuses or does not answer also gets the toast.
    void notify(const QString &title, const QString &text) override;

    // The bus name of the notification service; tests name one nobody owns.
    QString notificationService = QStringLiteral("org.freedesktop.Notifications");

signals:
    void imagePicked(const QString &url);
    void saveFilePicked(const QString &url);
    // A notice shown in the window; the desktop showed none.
    void toastShown(const QString &title, const QString &text);

private:
    // Calls the window's `opener` and waits for `picked`; the local path, empty when cancelled.
    QString waitForFile(
        const char *opener, const QVariant &argument, void (AppPlatform::*picked)(const QString &));
    void showToast(const QString &title, const QString &text);

    QPointer<QObject> m_window;
};

} // namespace merko
