#include "main_window.h"

#include "app/form1.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

namespace merko {

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine, TForm1 *form)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({{QStringLiteral("form"), QVariant::fromValue<QObject *>(form)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Merko/Main.qml")));
    const auto roots = engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

} // namespace merko
