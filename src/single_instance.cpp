#include "single_instance.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace merko {

Q_LOGGING_CATEGORY(lcInstance, "merko.instance", QtInfoMsg)

namespace {

// What a second start sends, and what the running client answers once it raised its window.
constexpr char raiseRequest[] = "raise\n";
constexpr char raisedReply[] = "raised\n";
// How long a second start waits for the running client; a client that does not answer in
// this time is taken for a stale socket's.
constexpr int handOverMs = 3000;

} // namespace

SingleInstance::SingleInstance(const QString &settingsPath, QObject *parent)
    : QObject(parent), m_name(serverName(settingsPath))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
            readRequest(socket);
        }
    });
}

QString SingleInstance::serverName(const QString &settingsPath)
{
    QFileInfo file(settingsPath);
    // The folder's canonical path, so that links and relative spellings meet; the file itself
    // need not exist yet.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString full = (folder.isEmpty() ? file.absolutePath() : folder) + u'/' + file.fileName();
    const QByteArray hash = QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha256).toHex();
    const QString name = QStringLiteral("merko-") + QString::fromLatin1(hash.left(32));
#ifdef Q_OS_UNIX
    // In the user's own runtime folder (mode 0700), where no other user can plant a socket
    // under the name or connect to the client's.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + u'/' + name;
#endif
    return name;
}

bool SingleInstance::handOverToRunning()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (socket.waitForConnected(handOverMs)) {
        // A client listens: it takes over even when it is too busy to answer in time.
        socket.write(raiseRequest);
        bool answered = socket.waitForBytesWritten(handOverMs);
        while (answered && !socket.canReadLine())
            answered = socket.waitForReadyRead(handOverMs);
        if (answered && socket.readLine() == raisedReply)
            qCInfo(lcInstance) << "handed over to the client already running over this settings file";
        else
            qCWarning(lcInstance) << "the client running over this settings file did not answer in time";
        return true;
    }
    const QLocalSocket::LocalSocketError refused = socket.error();
    if (m_server.listen(m_name))
        return false;
    // Nobody listens behind the name: it was left by a client that ended without closing it.
    if (m_server.serverError() == QAbstractSocket::AddressInUseError
        && (refused == QLocalSocket::ConnectionRefusedError
            || refused == QLocalSocket::ServerNotFoundError)) {
        QLocalServer::removeServer(m_name);
        if (m_server.listen(m_name))
            return false;
    }
    qCWarning(lcInstance) << "cannot listen for a second start, running alone:" << m_server.errorString();
    return false;
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        // A request is one short line; anything longer is not from a client.
        if (socket->bytesAvailable() > 64)
            socket->abort();
        return;
    }
    if (socket->readLine(64) != raiseRequest) {
        socket->abort();
        return;
    }
    emit raiseRequested();
    qCInfo(lcInstance) << "window raised for a second start";
    socket->write(raisedReply);
    socket->disconnectFromServer();
}

} // namespace merko
