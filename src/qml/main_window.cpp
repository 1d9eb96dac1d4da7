/*
 * Loads the client's main page into the QML engine and returns its root window; an environment
 * variable can redirect the module's embedded files to a local directory.
 */
#include "main_window.h"

#include "app/form1.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>
#include <QQmlAbstractUrlInterceptor>
#include <QDir>
// LOCAL-ONLY-DO-NOT-COMMIT
namespace {
struct LocalQml : QQmlAbstractUrlInterceptor
{
    QString dir;
    QUrl intercept(const QUrl &url, DataType type) override
    {
        const QString p = url.path();
        // The prefix has 14 characters but 13 are cut, which keeps the slash:
        // /qt/qml/Merko/Main.qml becomes dir + /Main.qml. A qmldir request stays with the
        // resources.
        if (url.scheme() == QLatin1String("qrc") && type != QmldirFile && p.startsWith(QLatin1String("/qt/qml/Merko/")))
            return QUrl::fromLocalFile(dir + p.mid(13));
        return url;
    }
};
}

namespace merko {

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine, TForm1 *form)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (qEnvironmentVariableIsSet("MERKO_LOCAL_QML")) {
        // Static because the engine keeps only the pointer and uses it for later loads too.
        static LocalQml local;
        local.dir = qEnvironmentVariable("MERKO_LOCAL_QML");
        engine.addUrlInterceptor(&local);
    }
    engine.setInitialProperties({{QStringLiteral("form"), QVariant::fromValue<QObject *>(form)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Merko/Main.qml")));
    const auto roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

} // namespace merko
