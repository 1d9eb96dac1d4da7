#include "qml_dialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QVariant>

Q_LOGGING_CATEGORY(lcDialogs, "merko.dialogs")

namespace merko {

QmlDialogs::QmlDialogs(QObject *parent) : QObject(parent) { }

void QmlDialogs::setWindow(QObject *window)
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (window)
        connect(window, SIGNAL(messageAnswered(bool)), this, SLOT(takeAnswer(bool)));
}

void QmlDialogs::message(const QString &text) { ask(text, false); }

bool QmlDialogs::confirm(const QString &text) { return ask(text, true); }

void QmlDialogs::takeAnswer(bool yes) { emit answered(yes); }

bool QmlDialogs::ask(const QString &text, bool confirm)
{
    // A box is already waiting (a second caller got in through the nested loop): show this
    // one after it, never on top of it.
    while (m_open && m_window) {
        QEventLoop wait;
        connect(this, &QmlDialogs::boxClosed, &wait, &QEventLoop::quit);
        connect(m_window, &QObject::destroyed, &wait, &QEventLoop::quit);
        wait.exec();
    }
    if (!m_window) {
        qCInfo(lcDialogs).noquote() << (confirm ? "question without a window:" : "message without a window:")
                                    << text;
        return false;
    }

    m_open = true;
    bool answer = false;
    QEventLoop loop;
    connect(this, &QmlDialogs::answered, &loop, [&](bool yes) {
        answer = yes;
        loop.quit();
    });
    connect(m_window, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    QMetaObject::invokeMethod(m_window, "ask", Q_ARG(QVariant, text), Q_ARG(QVariant, confirm));
    loop.exec();
    m_open = false;
    emit boxClosed();
    return answer;
}

} // namespace merko
