#pragma once

#include "window/dialogs.h"

#include <QObject>
#include <QPointer>

namespace merko {

// The window's message and Yes/No boxes. Each call opens the box of Main.qml and waits in a
// nested event loop until the user answers, so callers read the answer as a return value.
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

signals:
    void answered(bool yes);
    void boxClosed();

private slots:
    void takeAnswer(bool yes);

private:
    bool ask(const QString &text, bool confirm);

    QPointer<QObject> m_window;
    bool m_open = false;
};

} // namespace merko
