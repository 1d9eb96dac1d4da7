#pragma once

// The stand-in service as a child process on a free loopback port, and a window wired to it
// through the real HTTP transport.

#include "net/transport.h"
#include "support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace merko::test {

class Service
{
public:
    explicit Service(const QString &outbox, const QStringList &extra = {}) : m_outbox(outbox)
    {
        m_process.setProgram(QStringLiteral(MERKO_SERVER_BIN));
        m_process.setArguments(
            QStringList {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--outbox"), outbox}
            + extra);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        QElapsedTimer clock;
        clock.start();
        QByteArray out;
        while (clock.elapsed() < 10000 && !out.contains('\n')) {
            m_process.waitForReadyRead(200);
            out += m_process.readAllStandardOutput();
        }
        const int at = int(out.indexOf("PORT "));
        if (at >= 0)
            m_port = out.mid(at + 5).trimmed().split('\n').first().toInt();
    }
    ~Service()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }

    int port() const { return m_port; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/serv.php").arg(m_port); }

    // The last code the service "e-mailed" to that address.
    QString lastCode(const QString &email) const
    {
        QFile file(m_outbox);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString code;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.size() == 2 && QString::fromUtf8(parts[0]) == email)
                code = QString::fromUtf8(parts[1]);
        }
        return code;
    }

private:
    QProcess m_process;
    QString m_outbox;
    int m_port = 0;
};

// The real transport with every form it posts written down, so a test can see what went out.
class RecordingTransport : public Transport
{
public:
    explicit RecordingTransport(std::shared_ptr<Transport> inner) : m_inner(std::move(inner)) { }
    QList<QStringList> posted() const
    {
        QMutexLocker lock(&m_mutex);
        return m_posted;
    }
    PostResult post(const QStringList &lines) override
    {
        record(lines);
        return m_inner->post(lines);
    }
    PostResult postMultipart(const QStringList &fields, const FilePart &file) override
    {
        record(fields);
        return m_inner->postMultipart(fields, file);
    }
    void abandon() override { m_inner->abandon(); }

private:
    void record(const QStringList &lines)
    {
        QMutexLocker lock(&m_mutex);
        m_posted << lines;
    }
    std::shared_ptr<Transport> m_inner;
    mutable QMutex m_mutex;
    QList<QStringList> m_posted;
};

// Waits, with the event loop running, until `done` holds; false after `ms`.
template<typename F> bool waitFor(TForm1 &form, F done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        form.requests().waitForDone(20);
    }
    return true;
}

// A window whose transport is the real one, pointed at the service.
class ServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        service = std::make_unique<Service>(dir.filePath(QStringLiteral("outbox.txt")), serviceArguments());
        ASSERT_GT(service->port(), 0) << "merko-server did not start";
        newWindow();
    }
    void TearDown() override
    {
        if (form)
            form->requests().waitForDone();
    }

    // Options of the service for the whole test.
    virtual QStringList serviceArguments() const { return {}; }

    // A fresh window in the same working directory, as after a restart.
    void newWindow()
    {
        Environment env;
        env.config.serverUrl = service->url();
        env.dialogs = &dialogs;
        env.platform = &platform;
        env.transport = [this](const QString &url, const QString &ua) {
            auto t = std::make_shared<RecordingTransport>(makeHttpTransport(
                url, ua, Timeouts {std::chrono::milliseconds(3000), std::chrono::milliseconds(10000)}));
            QMutexLocker lock(&transportsMutex);
            transports << t;
            return std::static_pointer_cast<Transport>(t);
        };
        env.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        env.workDir = QDir(dir.path());
        env.quit = [] {};
        form.reset();
        form = std::make_unique<TForm1>(env);
        attachModelTesters(*form);
        form->FormCreate();
        form->Timer1->setEnabled(false); // the tests drive the ticks
    }

    // One poll tick and its reply run through the processor.
    bool poll()
    {
        bool handed = false;
        auto c = QObject::connect(form->online, &Control::colorChanged,
            [&] { handed |= form->online->color() == QColor(0x60, 0xF0, 0x60); });
        form->Timer1Timer();
        const bool ok = waitFor(*form, [&] { return handed; });
        QObject::disconnect(c);
        return ok;
    }

    QString signIn(const QString &email)
    {
        form->Edit_Email->setText(email);
        form->Get_Code_BTClick();
        const QString pin = service->lastCode(email);
        for (const QChar d : pin)
            QMetaObject::invokeMethod(form.get(),
                QStringLiteral("Button%1Click")
                    .arg(d == u'0' ? 14 : d.digitValue() + 2)
                    .toLatin1()
                    .constData());
        form->Enter_BTClick();
        return pin;
    }

    // Signs `email` in and lets the first two polls bring the customer record and the sections;
    // the sign-in's note that the PIN was sent is dropped.
    void signInAndLoad(const QString &email)
    {
        signIn(email);
        ASSERT_TRUE(poll()); // the customer record
        ASSERT_TRUE(poll()); // the sections
        dialogs.messages.clear();
    }

    // Every form the window has posted, in the order the transports were made.
    QList<QStringList> posted()
    {
        QMutexLocker lock(&transportsMutex);
        QList<QStringList> all;
        for (const auto &t : transports)
            all << t->posted();
        return all;
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingPlatform platform;
    QMutex transportsMutex;
    QList<std::shared_ptr<RecordingTransport>> transports;
    std::unique_ptr<Service> service;
    std::unique_ptr<TForm1> form;
};

} // namespace merko::test
