// The MERKO desktop client: the window, its QML view, and the outside world it talks to.

#include "app/form1.h"
#include "app_platform.h"
#include "net/background_requests.h"
#include "net/transport.h"
#include "qml/main_window.h"
#include "qml_dialogs.h"
#include "single_instance.h"
#include "window/config.h"
#include "window/settings_file.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

// The QML module is linked in statically; without this reference the linker could drop its plugin
// and the import would fail at run time.
Q_IMPORT_QML_PLUGIN(MerkoPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("MERKO"));
    // The desktop entry the installed client comes with, and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("merko"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/merko.png")));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("MERKO investment service client"));
    parser.addHelpOption();
    const QCommandLineOption serverOption(QStringLiteral("server"),
        QStringLiteral("URL of the server script (overrides MERKO_SERVER)."), QStringLiteral("URL"));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
        QStringLiteral("Save the window as a PNG image after a moment, then quit."), QStringLiteral("FILE"));
    const QCommandLineOption delayOption(QStringLiteral("screenshot-delay"),
        QStringLiteral("Milliseconds to wait before the screenshot (default 1500)."), QStringLiteral("MS"),
        QStringLiteral("1500"));
    parser.addOptions({serverOption, screenshotOption, delayOption});
    // Exits the process itself on --help or an unknown option, so neither gets as far as the
    // single-instance check.
    parser.process(app);

    // A client already running over this folder's settings file raises its window instead.
    merko::SingleInstance instance(QDir::current().filePath(QLatin1String(merko::SettingsFile::fileName)));
    // Comes before the form exists, so a second client leaves with exit code 0 without setting one
    // up.
    if (instance.handOverToRunning())
        return 0;

    // Declared before the form, since env carries raw pointers to both and locals are destroyed in
    // reverse order. They get their window only once the QML has loaded, after FormCreate has run.
    merko::QmlDialogs dialogs;
    merko::AppPlatform platform;

    merko::Environment env;
    env.config = merko::Config::defaults();
    env.config.serverUrl = merko::Config::pickServerUrl(parser.value(serverOption), qgetenv("MERKO_SERVER"));
    env.dialogs = &dialogs;
    env.platform = &platform;
    env.transport = [](const QString &url, const QString &userAgent) {
        return merko::makeHttpTransport(url, userAgent);
    };
    env.locale = QLocale::system();
    env.workDir = QDir::current();
    env.quit = [] { QCoreApplication::quit(); };

    merko::TForm1 form(env);
    form.FormCreate();

    // Declared after the form so that it is destroyed first, taking the QML items with it while
    // the form they use still exists.
    QQmlApplicationEngine engine;
    QQuickWindow *window = merko::loadMainWindow(engine, &form);
    if (!window)
        return 1;
    dialogs.setWindow(window);
    platform.setWindow(window);
    QObject::connect(&instance, &merko::SingleInstance::raiseRequested, window, [window] {
        // Clears the minimized bit alone, so a window that was maximized comes back maximized
        // rather than at its normal size.
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->requestActivate();
    });
    // However the client ends, no post in flight holds the exit.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, [&form] { form.requests().abandon(); });

    if (parser.isSet(screenshotOption)) {
        const QString file = parser.value(screenshotOption);
        // toInt gives 0 for text that is no number, so a delay of "abc" grabs the window as soon
        // as the event loop runs. With the window as context, nothing fires once it is destroyed.
        QTimer::singleShot(parser.value(delayOption).toInt(), window, [window, file] {
            const bool saved = window->grabWindow().save(file);
            if (!saved)
                qWarning("Could not save the screenshot to %s", qPrintable(file));
            // Becomes exec's return value and so the process's exit code: 1 tells a calling script
            // that the save failed.
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }

    return app.exec();
}
