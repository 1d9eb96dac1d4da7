#pragma once

#include "window/dialogs.h"

#include <QObject>
#include <QPointer>

namespace merko {

// The window's message and Yes/No boxes. Each call opens the box of Main.qml and waits in a
// nested event loop until the user answers, so callers read the answer as a return value. A
// notice is a toast and does not wait. Amounts in every text are drawn on one line.
class QmlDialogs : public QObject, public Dialogs
{
    Q_OBJECT
public:
    explicit QmlDialogs(QObject *parent = nullptr);

    // The loaded main window. Before it is set (or after it is gone) messages only go to the
    // log and questions are answered No.
    void setWindow(QObject *window);

    void message(const QString &text) override;
    bool confirm(const QString &text) override;
    bool confirmDestructive(const QString &text) override;
    // A toast at the foot of the window that fades; nothing waits for it.
    void notice(const QString &text) override;
    // The link in a box of its own, selectable, with a button that copies it.
    void showLink(const QString &text, const QString &link) override;

signals:
    void answered(bool yes);
    void boxClosed();

private slots:
    void takeAnswer(bool yes);

private:
    // What kind of box the window shows: "message", "question", "destructive" or "link".
    bool ask(const QString &kind, const QString &text, const QString &link = {});

    QPointer<QObject> m_window;
    bool m_open = false;
};

} // namespace merko
