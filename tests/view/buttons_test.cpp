// Every button of the screen map is pressed once: its press must reach a handler of the
// window. A handler the window lacks shows as a QML type error, which fails the fixture; a
// button with nothing bound to its press would do nothing at all, and fails here.

#include "view_fixture.h"

#include <QMetaMethod>
#include <QPointer>

using namespace merko;
using namespace merko::test;

namespace {

// The press signals of the view's controls, with the argument a press carries.
struct Press
{
    const char *signature;
    std::function<bool(QObject *)> emitIt;
};

const QList<Press> &presses()
{
    static const QList<Press> table {
        {"clicked()", [](QObject *o) { return QMetaObject::invokeMethod(o, "clicked"); }},
        {"rowClicked(int)",
            [](QObject *o) { return QMetaObject::invokeMethod(o, "rowClicked", Q_ARG(int, 0)); }},
        {"tapped(QString)",
            [](QObject *o) {
                return QMetaObject::invokeMethod(o, "tapped", Q_ARG(QString, o->objectName()));
            }},
    };
    return table;
}

// Whether anything, a QML handler included, listens to a signal of `o`. QObject keeps the
// question protected; a pointer to its own member asks it of any object.
struct SignalPeek : QObject
{
    static constexpr auto ask = &SignalPeek::isSignalConnected; // a member of QObject
};

bool isConnected(QObject *o, const QMetaMethod &signal) { return (o->*SignalPeek::ask)(signal); }

// Controls that can be pressed but run no handler: lists whose rows open nothing, and
// switches whose state is read when the profile is saved.
const QStringList &withoutHandler()
{
    static const QStringList names {QStringLiteral("transLB"), QStringLiteral("admTransLB"),
        QStringLiteral("mailNotifySwitch"), QStringLiteral("selfEmployedSwitch")};
    return names;
}

} // namespace

TEST_F(ViewTest, EveryButtonOfTheScreenMapReachesAHandler)
{
    struct Target
    {
        QPointer<QObject> object;
        QString name;
        const Press *press;
    };
    QList<Target> targets;
    for (QObject *o : viewObjects()) {
        if (!form->c(o->objectName()) || withoutHandler().contains(o->objectName()))
            continue;
        for (const Press &press : presses()) {
            const int index = o->metaObject()->indexOfSignal(press.signature);
            if (index < 0)
                continue;
            const QMetaMethod signal = o->metaObject()->method(index);
            EXPECT_TRUE(isConnected(o, signal))
                << o->objectName().toStdString() << ": nothing bound to " << press.signature;
            targets.push_back({o, o->objectName(), &press});
        }
    }
    // A few of each kind, so that a walk which finds no buttons cannot pass.
    QStringList pressed;
    for (const Target &t : targets)
        pressed << t.name;
    for (const char *name : {"buyButton", "Main_Menu_BT", "ratingLB", "Go_in_out_BT", "Button1", "EnterBT"})
        EXPECT_TRUE(pressed.contains(QLatin1String(name))) << name << " is not among the buttons";

    for (const Target &t : targets) {
        SCOPED_TRACE(t.name.toStdString() + " " + t.press->signature);
        if (!t.object)
            continue;
        const qsizetype before = qmlWarnings().size();
        ASSERT_TRUE(t.press->emitIt(t.object));
        QCoreApplication::processEvents();
        EXPECT_EQ(qmlWarnings().size(), before) << qmlWarnings().mid(before).join(u'\n').toStdString();
        // The boxes a handler asked for are answered; close any the view still shows.
        form->leftMenu->close();
    }
}
