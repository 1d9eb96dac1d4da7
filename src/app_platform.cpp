/*
 * Connects the client to the desktop: links, clipboard, file dialogs and notices. The dialogs
 * belong to the main window, so a pick calls a function of the window by name and waits in a
 * nested event loop for the signal that setWindow relays. Notices go to the D-Bus service when it
 * is compiled in and connected, and otherwise to a toast in the window.
 */
#include "app_platform.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>
#include <QVariant>

#ifdef MERKO_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QVariantMap>
#endif

namespace merko {

AppPlatform::AppPlatform(QObject *parent) : QObject(parent) { }

void AppPlatform::setWindow(QObject *window)
{
    // The old window is cut off first, so setting the same one twice doesn't relay each answer
    // twice.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    // The window is known only as a QObject, so its signals are matched by name at run time.
    if (window)
        connect(window, SIGNAL(imagePicked(QString)), this, SIGNAL(imagePicked(QString)));
    if (window)
        connect(window, SIGNAL(saveFilePicked(QString)), this, SIGNAL(saveFilePicked(QString)));
}

void AppPlatform::openUrl(const QString &url) { tryOpenUrl(url); }

bool AppPlatform::tryOpenUrl(const QString &url) { return QDesktopServices::openUrl(QUrl(url)); }

void AppPlatform::setClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

QString AppPlatform::pickImage() { return waitForFile("pickImage", {}, &AppPlatform::imagePicked); }

QString AppPlatform::pickSaveFile(const QString &suggestedName)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The current folder stands in when the documents folder is unknown or doesn't exist.
    const QString folder = documents.isEmpty() || !QDir(documents).exists() ? QDir::currentPath() : documents;
    return waitForFile("pickSaveFile", QUrl::fromLocalFile(QDir(folder).filePath(suggestedName)).toString(),
        &AppPlatform::saveFilePicked);
}

QString AppPlatform::waitForFile(
    const char *opener, const QVariant &argument, void (AppPlatform::*picked)(const QString &))
{
    if (!m_window)
        return {};
    QString chosen;
    bool answered = false;
    QEventLoop loop;
    // The loop is the context object, so the connection ends with it and the captured locals are
    // never used after the return.
    connect(this, picked, &loop, [&](const QString &url) {
        if (answered) // the first answer holds; a dialog closing after it says nothing more
            return;
        answered = true;
        chosen = url;
        loop.quit();
    });
    // Without these two exits, a window destroyed or an application quitting during the dialog
    // would leave the wait unfinished.
    connect(m_window, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    if (argument.isValid())
        QMetaObject::invokeMethod(m_window, opener, Q_ARG(QVariant, argument));
    else
        QMetaObject::invokeMethod(m_window, opener);
    loop.exec();
    if (chosen.isEmpty())
        return {};
    const QUrl url(chosen);
    return url.isLocalFile() ? url.toLocalFile() : chosen;
}

void AppPlatform::notify(const QString &title, const QString &text)
{
#ifdef MERKO_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        // The service expects exact D-Bus types, so the zero is passed as unsigned and the timeout
        // as signed.
        QDBusMessage call = QDBusMessage::createMethodCall(notificationService,
            QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("Notify"));
        // app name, replaces id, icon, summary, body, actions, hints, timeout (server's default)
        call << QStringLiteral("MERKO") << uint(0) << QString() << title << text << QStringList()
             << QVariantMap() << int(-1);
        // Asked without waiting: a slow service never holds the window.
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
        // An error here includes no answer within the 5000 ms limit, so the toast can appear some
        // seconds after notify has returned.
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, title, text](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                if (w->isError())
                    showToast(title, text);
            });
        return;
    }
#endif
    // No system tray without QtWidgets: a window of its own shows the notice.
    showToast(title, text);
}

void AppPlatform::showToast(const QString &title, const QString &text)
{
    if (m_window)
        QMetaObject::invokeMethod(m_window, "showToast", Q_ARG(QVariant, title), Q_ARG(QVariant, text));
    // Emitted even when no window is set.
    emit toastShown(title, text);
}

} // namespace merko
