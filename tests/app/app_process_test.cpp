// Starts the real client in an empty or prepared working directory, offscreen, pointed at a
// loopback peer that records every request and answers from a script.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

struct Request
{
    qint64 at = 0; // ms since the client started
    QByteArray head;
    QUrlQuery form;
    QString field(const char *name) const
    {
        return form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
    }
};

class Peer : public QObject
{
public:
    std::function<QByteArray(const Request &)> answer;
    // Requests for which it holds true get no answer at all: the connection stays open.
    std::function<bool(const Request &)> silent;
    QList<Request> requests;
    QElapsedTimer clock;

    Peer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                serve(s);
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/serv.php").arg(m_server.serverPort()); }

private:
    void serve(QTcpSocket *s)
    {
        auto buffer = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            *buffer += s->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            qsizetype length = 0;
            for (const QByteArray &line : head.split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (buffer->size() < end + 4 + length)
                return;
            Request r;
            r.at = clock.elapsed();
            r.head = head;
            r.form = QUrlQuery(QString::fromUtf8(buffer->mid(end + 4, length).replace('+', ' ')));
            requests << r;
            if (silent && silent(r))
                return;
            const QByteArray body = answer ? answer(r) : QByteArray("<merko/>");
            s->write("HTTP/1.0 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            s->disconnectFromHost();
        });
    }
    QTcpServer m_server;
};

template<typename F> bool waitFor(F done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The clients' runtime folder, where they keep their local sockets: one for the whole run, so
// that clients of one test meet there, and removed with what killed clients left in it.
const QString &runtimeDir()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

QProcessEnvironment clientEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    return env;
}

class ClientProcess
{
public:
    ClientProcess(const QString &workDir, const QString &serverUrl, const QStringList &extra = {},
        const QProcessEnvironment &env = clientEnvironment())
    {
        m_process.setWorkingDirectory(workDir);
        m_process.setProcessEnvironment(env);
        m_process.setProgram(QStringLiteral(MERKO_CLIENT_BIN));
        m_process.setArguments(QStringList {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                   QStringLiteral("--server"), serverUrl}
            + extra);
        // What the client logs is kept for the test and still shown.
        QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process, [this] {
            const QByteArray bytes = m_process.readAllStandardError();
            m_errors += bytes;
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        });
        m_process.start();
    }
    ~ClientProcess() { kill(); }
    // Ends the client as a crash would: nothing it holds is closed in order.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    // Everything the client wrote to its error output so far.
    const QByteArray &errors()
    {
        m_errors += m_process.readAllStandardError();
        return m_errors;
    }

private:
    QProcess m_process;
    QByteArray m_errors;
};

const QStringList checksums = {
    QStringLiteral("parsCheckSum"),
    QStringLiteral("drCheckSum"),
    QStringLiteral("currCheckSum"),
    QStringLiteral("countryCheckSum"),
    QStringLiteral("portfelCheckSum"),
    QStringLiteral("markCheckSum"),
    QStringLiteral("transCheckSum"),
    QStringLiteral("admTransCheckSum"),
    QStringLiteral("forCheckSum"),
    QStringLiteral("accCheckSum"),
    QStringLiteral("pmtTypeCheckSum"),
    QStringLiteral("bankAccCheckSum"),
    QStringLiteral("purseCheckSum"),
    QStringLiteral("cardCheckSum"),
    QStringLiteral("custCheckSum"),
};

QByteArray record(const char *cookie)
{
    return QByteArray("<merko><customer cookie=\"") + cookie
        + "\" appMerkoSRVver=\"1.191\" email=\"investor@merko.example\" custID=\"17\" compID=\"5\" "
          "citizenship=\"0\" statCurr=\"0\" invMailStop=\"0\" selfEmployed=\"0\" passScan=\"0\" "
          "countryNdfl=\"13\" countryNalog=\"0\" company_name=\"ООО Ромашка\">Иванов Иван</customer></merko>";
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ClientProcessTest, FirstPollInAnEmptyDirectoryIsACookielessRefresh)
{
    QTemporaryDir dir;
    Peer peer;
    peer.clock.start();
    ClientProcess client(dir.path(), peer.url());
    ASSERT_TRUE(waitFor([&] { return !peer.requests.isEmpty(); }, 20000)) << "no poll arrived";
    const Request &r = peer.requests.first();
    EXPECT_TRUE(r.head.startsWith("POST /serv.php HTTP/1.0\r\n")) << r.head.toStdString();
    EXPECT_EQ(r.field("comm"), QStringLiteral("50"));
    EXPECT_TRUE(r.form.hasQueryItem(QStringLiteral("cookie")));
    EXPECT_EQ(r.field("cookie"), QString());
    for (const QString &name : checksums) {
        EXPECT_TRUE(r.form.hasQueryItem(name)) << name.toStdString();
        EXPECT_EQ(r.field(name.toLatin1().constData()), QString()) << name.toStdString();
    }
    EXPECT_GE(r.at, 900) << "the first poll waits for the timer's first period";
    EXPECT_TRUE(client.running());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("merko.ini"))))
        << "nothing written while signed out";
}

TEST(ClientProcessTest, RememberedCookieThenRecordThenLostSession)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("merko.ini"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("investor@merko.example\r\nOLDC\r\n");
    }
    Peer peer;
    QByteArray iniAfterRecord;
    QFile::Permissions permsAfterRecord;
    peer.answer = [&](const Request &r) -> QByteArray {
        switch (peer.requests.size()) {
        case 1:
            return record("NEWC");
        case 2:
            iniAfterRecord = readFile(ini);
            permsAfterRecord = QFile::permissions(ini);
            return "<merko><custCheckSum>c2</custCheckSum></merko>"; // asks for the record again
        case 3:
            return record("NEWC");
        case 4:
            return "<merko>#mobAppNoAuth</merko>";
        default:
            Q_UNUSED(r);
            return "<merko/>";
        }
    };
    peer.clock.start();
    ClientProcess client(dir.path(), peer.url());
    ASSERT_TRUE(waitFor([&] { return peer.requests.size() >= 4; }, 20000))
        << "requests seen: " << peer.requests.size();
    ASSERT_TRUE(waitFor([&] { return readFile(ini) == "investor@merko.example\r\n\r\n"; }, 5000))
        << readFile(ini).toStdString();

    const QList<Request> &q = peer.requests;
    EXPECT_EQ(q[0].field("comm"), QStringLiteral("3"));
    EXPECT_EQ(q[0].field("cookie"), QStringLiteral("OLDC"));
    EXPECT_EQ(q[1].field("comm"), QStringLiteral("50"));
    EXPECT_EQ(q[1].field("cookie"), QStringLiteral("NEWC"));
    EXPECT_LT(q[1].at - q[0].at, 1000) << "the refresh follows the record at once";
    EXPECT_EQ(q[2].field("comm"), QStringLiteral("3")) << "a changed customer checksum reloads the record";
    EXPECT_EQ(q[3].field("comm"), QStringLiteral("50"));
    EXPECT_EQ(iniAfterRecord, QByteArray("investor@merko.example\r\nNEWC\r\n"));
    EXPECT_EQ(
        permsAfterRecord & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
        QFile::Permissions());
    EXPECT_TRUE(client.running());
}

// The client quits on its own (after its screenshot) while its first poll hangs on a server that
// never answers: the exit gives the post up instead of waiting out the one-minute time-out.
TEST(ClientProcessTest, QuitsPromptlyWhileAPollHangs)
{
    QTemporaryDir dir;
    Peer peer;
    peer.silent = [](const Request &) { return true; };
    peer.clock.start();
    ClientProcess client(dir.path(), peer.url(),
        {QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("shot.png")),
            QStringLiteral("--screenshot-delay"), QStringLiteral("3000")});
    ASSERT_TRUE(waitFor([&] { return !peer.requests.isEmpty(); }, 20000)) << "no poll arrived";
    const qint64 quitAt = peer.requests.first().at + 2000; // the quit comes about now
    // The post would hang for 60 s; a prompt quit is well within 20 s of it, slow machine or not.
    // The screenshot is saved just before the quit: from then on only the exit remains.
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    QElapsedTimer sinceShot;
    EXPECT_TRUE(waitFor(
        [&] {
            if (!sinceShot.isValid() && QFile::exists(shot))
                sinceShot.start();
            return !client.running();
        },
        20000))
        << "still running " << (peer.clock.elapsed() - quitAt) << " ms after the quit";
    ASSERT_TRUE(sinceShot.isValid()) << "no screenshot before the exit";
    EXPECT_LT(sinceShot.elapsed(), 3000) << "the exit waited for the hanging poll";
    EXPECT_EQ(client.exitCode(), 0);
    EXPECT_EQ(peer.requests.size(), 1) << "the hanging poll was the only request";
}

namespace {

// The client's log of the hand-over between two starts over one settings file.
QProcessEnvironment withInstanceLog()
{
    QProcessEnvironment env = clientEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("merko.instance=true"));
    return env;
}

} // namespace

// A second start in the same folder hands over to the running client, which raises its window,
// and ends at once with success; a start in another folder runs alongside.
TEST(ClientProcessTest, SecondStartInTheSameFolderHandsOverToTheRunningClient)
{
    QTemporaryDir dir, otherDir;
    Peer peer, otherPeer;
    ClientProcess first(dir.path(), peer.url(), {}, withInstanceLog());
    ASSERT_TRUE(waitFor([&] { return !peer.requests.isEmpty(); }, 20000)) << "the first client never polled";

    QElapsedTimer sinceStart;
    sinceStart.start();
    ClientProcess second(dir.path(), peer.url(), {}, withInstanceLog());
    ASSERT_TRUE(waitFor([&] { return !second.running(); }, 15000)) << "the second start runs on";
    EXPECT_LT(sinceStart.elapsed(), 10000);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return second.errors().contains("handed over"); }, 5000))
        << second.errors().toStdString();
    EXPECT_TRUE(waitFor([&] { return first.errors().contains("window raised for a second start"); }, 5000))
        << first.errors().toStdString();
    EXPECT_TRUE(first.running());

    ClientProcess elsewhere(otherDir.path(), otherPeer.url(), {}, withInstanceLog());
    EXPECT_TRUE(waitFor([&] { return !otherPeer.requests.isEmpty(); }, 20000))
        << "the client in another folder never polled";
    EXPECT_TRUE(elsewhere.running());
    EXPECT_TRUE(first.running());
    EXPECT_EQ(first.errors().count("window raised for a second start"), 1)
        << "raised for the second start only";
}

// A client that crashed leaves its socket behind: the next start in the folder clears it and
// runs, and is then the one a further start hands over to.
TEST(ClientProcessTest, StartAfterACrashClearsTheLeftOverSocket)
{
    QTemporaryDir dir;
    Peer peer;
    {
        ClientProcess crashed(dir.path(), peer.url(), {}, withInstanceLog());
        ASSERT_TRUE(waitFor([&] { return !peer.requests.isEmpty(); }, 20000));
        crashed.kill();
    }
    const qsizetype before = peer.requests.size();
    ClientProcess next(dir.path(), peer.url(), {}, withInstanceLog());
    ASSERT_TRUE(waitFor([&] { return peer.requests.size() > before; }, 20000))
        << "the start after the crash never polled";
    EXPECT_TRUE(next.running());

    ClientProcess further(dir.path(), peer.url(), {}, withInstanceLog());
    ASSERT_TRUE(waitFor([&] { return !further.running(); }, 15000)) << "the further start runs on";
    EXPECT_EQ(further.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return next.errors().contains("window raised for a second start"); }, 5000))
        << next.errors().toStdString();
    EXPECT_TRUE(next.running());
}
