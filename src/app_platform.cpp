#include "app_platform.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QUrl>

namespace merko {

AppPlatform::AppPlatform(QObject *parent) : QObject(parent) { }

void AppPlatform::setWindow(QObject *window)
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (window)
        connect(window, SIGNAL(imagePicked(QString)), this, SIGNAL(imagePicked(QString)));
}

void AppPlatform::openUrl(const QString &url) { QDesktopServices::openUrl(QUrl(url)); }

void AppPlatform::setClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

QString AppPlatform::pickImage()
{
    if (!m_window)
        return {};
    QString picked;
    QEventLoop loop;
    connect(this, &AppPlatform::imagePicked, &loop, [&](const QString &url) {
        picked = url;
        loop.quit();
    });
    connect(m_window, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    QMetaObject::invokeMethod(m_window, "pickImage");
    loop.exec();
    if (picked.isEmpty())
        return {};
    const QUrl url(picked);
    return url.isLocalFile() ? url.toLocalFile() : picked;
}

} // namespace merko
