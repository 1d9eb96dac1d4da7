/*
 * Turns the window's boxes into blocking calls. Every call except a notice goes through ask(),
 * which invokes the window's QML function and runs a local event loop; the window's
 * messageAnswered signal returns through takeAnswer() and answered() to end that loop. m_open
 * admits one box at a time, and boxClosed wakes the calls queued behind it.
 */
#include "qml_dialogs.h"

#include "ui/wording.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QVariant>

Q_LOGGING_CATEGORY(lcDialogs, "merko.dialogs")

namespace merko {

QmlDialogs::QmlDialogs(QObject *parent) : QObject(parent) { }

void QmlDialogs::setWindow(QObject *window)
{
    // Otherwise a replaced window could still answer a box of the new one.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (window)
        connect(window, SIGNAL(messageAnswered(bool)), this, SLOT(takeAnswer(bool)));
}

void QmlDialogs::message(const QString &text) { ask(QStringLiteral("message"), text); }

bool QmlDialogs::confirm(const QString &text) { return ask(QStringLiteral("question"), text); }

bool QmlDialogs::confirmDestructive(const QString &text) { return ask(QStringLiteral("destructive"), text); }

void QmlDialogs::showLink(const QString &text, const QString &link)
{
    ask(QStringLiteral("link"), text, link);
}

void QmlDialogs::notice(const QString &text)
{
    qCInfo(lcDialogs).noquote() << "notice:" << text;
    if (m_window)
        QMetaObject::invokeMethod(m_window, "showToast", Q_ARG(QVariant, Wording::keepAmountsTogether(text)),
            Q_ARG(QVariant, QString()));
}

void QmlDialogs::takeAnswer(bool yes) { emit answered(yes); }

bool QmlDialogs::ask(const QString &kind, const QString &text, const QString &link)
{
    // A box is already waiting (a second caller got in through the nested loop): show this
    // one after it, never on top of it.
    while (m_open && m_window) {
        // One boxClosed wakes all waiting calls, and the first to resume may open its own box, so
        // m_open is tested again after each wait.
        QEventLoop wait;
        connect(this, &QmlDialogs::boxClosed, &wait, &QEventLoop::quit);
        connect(m_window, &QObject::destroyed, &wait, &QEventLoop::quit);
        wait.exec();
    }
    if (!m_window) {
        qCInfo(lcDialogs).noquote() << kind << "without a window:" << text << link;
        return false;
    }

    m_open = true;
    // Stays No when the window is destroyed or the application quits before an answer.
    bool answer = false;
    QEventLoop loop;
    connect(this, &QmlDialogs::answered, &loop, [&](bool yes) {
        answer = yes;
        loop.quit();
    });
    connect(m_window, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    QMetaObject::invokeMethod(m_window, "ask", Q_ARG(QVariant, kind),
        Q_ARG(QVariant, Wording::keepAmountsTogether(text)), Q_ARG(QVariant, link));
    loop.exec();
    // Cleared before the signal, so that a woken call finds the place free.
    m_open = false;
    emit boxClosed();
    return answer;
}

} // namespace merko
