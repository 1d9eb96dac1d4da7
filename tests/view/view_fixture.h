#pragma once

// A window object with scripted dialogs, a recording platform and a transport that always
// fails, shown through the real QML view offscreen. Any QML warning fails the test. A test may
// ask for the app's own message boxes and platform (file dialog, browser, clipboard) instead.

#include "../core/support.h"
#include "app_platform.h"
#include "qml/main_window.h"
#include "qml_dialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QtCore/private/qabstractanimation_p.h>

#include <atomic>
#include <functional>

namespace merko::test {

inline QStringList &qmlWarnings()
{
    static QStringList warnings;
    return warnings;
}

inline QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Records warnings that come from QML: load failures, binding and type errors, console.warn.
inline void recordQmlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray category(context.category ? context.category : "");
    const bool fromQml = category.startsWith("qml") || category.startsWith("js")
        || category.startsWith("qt.qml") || category.startsWith("qt.quick")
        || message.contains(QLatin1String(".qml"));
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
        qmlWarnings() << message;
    if (previousHandler())
        previousHandler()(type, context, message);
}

// Every item drawn under `root`, depth first.
inline QList<QQuickItem *> itemsUnder(QQuickItem *root)
{
    QList<QQuickItem *> out;
    for (QQuickItem *i : root->childItems())
        out << i << itemsUnder(i);
    return out;
}

// The first item drawn under `root` (depth first) with that object name; null when there is none.
inline QQuickItem *child(QQuickItem *root, const char *name)
{
    if (!root)
        return nullptr;
    for (QQuickItem *i : itemsUnder(root))
        if (i->objectName() == QLatin1String(name))
            return i;
    return nullptr;
}

// Runs the event loop until `condition` holds; false when it still does not after `ms`.
inline bool waitUntil(const std::function<bool()> &condition, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Whether an animation of this thread runs: a page slide, a popup's transition, a list's
// flick or scroll. (Busy indicators are drawn by the scene graph and do not count.) An
// animation just started registers through queued calls, so those are delivered first.
inline bool animating()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
    return QUnifiedTimer::instance()->runningAnimationCount() > 0;
}

// Asks the window for a frame and waits until it has been drawn, so that every item is
// polished and laid out as it is shown.
inline bool waitForFrame(QQuickWindow *window, int ms = 3000)
{
    auto swapped = std::make_shared<std::atomic<bool>>(false);
    const QMetaObject::Connection c = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [swapped] { *swapped = true; }, Qt::DirectConnection);
    window->update();
    const bool drawn = waitUntil([&] { return swapped->load(); }, ms);
    QObject::disconnect(c);
    return drawn;
}

// Whether a timer of the view under `root` runs (a gesture waiting for its pause, say).
inline bool timerRunning(QObject *root)
{
    for (QObject *o : root->findChildren<QObject *>())
        if (o->inherits("QQmlTimer") && o->property("running").toBool())
            return true;
    return false;
}

// The portfolio's totals as a refresh reply writes them (without the enclosing element).
inline QString portfolioTotals()
{
    return QStringLiteral("<portfelVolume>1 207 000 RUR</portfelVolume><portf_RUR>1 205 000.00</portf_RUR>"
                          "<portf_USD>1 000.00</portf_USD><portf_EUR>500.00</portf_EUR>"
                          "<portfelNakopleno>Накоплено: 17 600 RUR - 1.5%</portfelNakopleno>"
                          "<totTakeProfit>Выплачено: 131 000 RUR Доходность: 9.8%</totTakeProfit>"
                          "<portfelSale>Выставлено на продажу: 50 000 RUR (4.1%)</portfelSale>");
}

// The delegate a list view made for its shown row `row`; null while it has none.
inline QQuickItem *delegateAt(QQuickItem *list, int row)
{
    QQuickItem *at = nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, at), Q_ARG(int, row));
    return at;
}

class ViewTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        if (realBoxes || realPlatform) {
            Environment env = form->env();
            if (realBoxes)
                env.dialogs = &boxes;
            if (realPlatform)
                env.platform = &outside;
            form = std::make_unique<TForm1>(env);
        }
        qmlWarnings().clear();
        previousHandler() = qInstallMessageHandler(recordQmlWarnings);
        form->FormCreate();
        engine = std::make_unique<QQmlApplicationEngine>();
        window = loadMainWindow(*engine, form.get());
        ASSERT_NE(window, nullptr) << qmlWarnings().join(u'\n').toStdString();
        boxes.setWindow(window);
        outside.setWindow(window);
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        settleView();
    }

    void TearDown() override
    {
        engine.reset();
        FormTest::TearDown();
        qInstallMessageHandler(previousHandler());
        EXPECT_TRUE(qmlWarnings().isEmpty()) << qmlWarnings().join(u'\n').toStdString();
    }

    // Every object of the view: the window's objects and items, and the contents of its
    // popups (the side menu, the message box), which are not items of the window.
    QList<QObject *> viewObjects() const
    {
        QList<QObject *> out;
        QSet<QObject *> seen;
        QList<QObject *> todo {window, window->contentItem()};
        while (!todo.isEmpty()) {
            QObject *o = todo.takeLast();
            if (!o || seen.contains(o))
                continue;
            seen.insert(o);
            out << o;
            todo << o->children();
            if (auto *item = qobject_cast<QQuickItem *>(o))
                for (QQuickItem *child : item->childItems())
                    todo << child;
            if (o->inherits("QQuickPopup"))
                todo << o->property("contentItem").value<QQuickItem *>()
                     << o->property("background").value<QQuickItem *>();
        }
        return out;
    }

    QList<QObject *> objectsNamed(const QString &name) const
    {
        QList<QObject *> found;
        for (QObject *o : viewObjects())
            if (o->objectName() == name)
                found << o;
        return found;
    }

    // The one view object of that name; null (and a failure) when there is none or several.
    QObject *named(const QString &name) const
    {
        const auto found = objectsNamed(name);
        EXPECT_EQ(found.size(), 1) << "objects named " << name.toStdString();
        return found.size() == 1 ? found.first() : nullptr;
    }

    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(named(name)); }

    // Whether a view object is on show: an item and all its ancestors visible; a popup open.
    static bool shown(QObject *o)
    {
        if (auto *item = qobject_cast<QQuickItem *>(o))
            return item->isVisible();
        return o->property("visible").toBool();
    }

    bool waitFor(const std::function<bool()> &condition, int ms = 3000) { return waitUntil(condition, ms); }

    // Types plain Latin text into the window, key by key, as a keyboard would.
    void typeKeys(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window, *c);
    }

    // Lets slides, popup transitions and flicks end and the window draw what they left: ends
    // once a frame has been drawn and nothing moves after it. (A change starts its animation
    // from the event loop, and a frame's layout may start another.)
    void settleView()
    {
        for (int round = 0; round < 20; ++round) {
            ASSERT_TRUE(waitForFrame(window)) << "the window drew no frame";
            if (!animating())
                return;
            ASSERT_TRUE(waitUntil([] { return !animating(); }, 5000)) << "an animation runs on";
        }
        ADD_FAILURE() << "the window never came to rest";
    }

    // The page of a tab control that fills the row of pages on screen, or empty.
    QString pageOnScreen(const QString &tabControl) const
    {
        auto *tc = qobject_cast<TabControl *>(form->c(tabControl));
        const bool ownRow = tabControl == QLatin1String("mainTab") || tabControl == QLatin1String("winTab");
        QQuickItem *row = qobject_cast<QQuickItem *>(
            objectsNamed(ownRow ? tabControl + QLatin1String("Pages") : tabControl).value(0));
        if (!tc || !row)
            return {};
        QString onScreen;
        for (int i = 0; i < tc->pageCount(); ++i) {
            auto *page = qobject_cast<QQuickItem *>(objectsNamed(tc->page(i)->objectName()).value(0));
            if (page && page->isVisible() && qAbs(page->mapToItem(row, QPointF(0, 0)).x()) < 0.5
                && qAbs(page->width() - row->width()) < 0.5)
                onScreen += tc->page(i)->objectName();
        }
        return onScreen;
    }

    // The history page, whose list of plain rows stands for any such list.
    void showHistory()
    {
        form->mainTabClick(2);
        form->TabControl1->setPage(form->TabItem18);
        settleView();
    }

    QPoint centreOf(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i ? i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint() : QPoint();
    }

    // The delegate of the named list for its shown row `row`; null while it has none.
    QQuickItem *shownRow(const QString &list, int row) const { return delegateAt(item(list), row); }

    // A click in the middle of an item.
    void click(QQuickItem *at)
    {
        ASSERT_NE(at, nullptr);
        QTest::mouseClick(
            window, Qt::LeftButton, {}, at->mapToScene(QPointF(at->width() / 2, at->height() / 2)).toPoint());
    }

    // Saves the window as drawn now, beside the test binary, for a look.
    void savePicture(const QString &file)
    {
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QDir(QStringLiteral(MERKO_VIEW_SHOT_DIR)).filePath(file)));
    }

    // Runs `action` from the event loop, a message box's or a dialog's own loop included, as
    // soon as `ready` holds.
    void onceReady(std::function<bool()> ready, std::function<void()> action)
    {
        auto *poll = new QTimer(window);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, window, [poll, ready, action] {
            if (!ready())
                return;
            poll->stop();
            poll->deleteLater();
            action();
        });
        poll->start();
    }

    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    // The window's own message boxes; the form shows them when `realBoxes` is set before
    // SetUp, and the scripted dialogs otherwise.
    QmlDialogs boxes;
    bool realBoxes = false;
    // The app's own platform; the form uses it when `realPlatform` is set before SetUp, and
    // the recording one otherwise.
    AppPlatform outside;
    bool realPlatform = false;
};

} // namespace merko::test
