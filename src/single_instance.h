#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace merko {

// One client per settings file. The first client started over a settings file listens on a
// local socket named after the file's full path; a second start over the same file connects
// to it, asks it to raise its window and ends, so two clients never poll and write one
// settings file. Clients over different settings files (other working folders) run side by
// side. main() asks before anything is read or shown.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &settingsPath, QObject *parent = nullptr);

    // The local socket's name for a settings file: the same for every spelling of one path. On
    // Unix a socket in the user's runtime folder; elsewhere a name (a named pipe on Windows).
    static QString serverName(const QString &settingsPath);

    // True when another client over the same settings file took the hand-over (it raises its
    // window); this one should then end. Otherwise this client becomes the one that listens:
    // a socket left behind by a client that crashed is removed first. Should listening fail
    // all the same, the client runs on alone (and says so in the log).
    bool handOverToRunning();

signals:
    // A second start over the same settings file asked for the window.
    void raiseRequested();

private:
    void readRequest(class QLocalSocket *socket);

    QString m_name;
    QLocalServer m_server;
};

} // namespace merko
