#pragma once

// Test doubles and a fixture for the headless window: scripted dialogs, a recording platform,
// a scripted transport and a temporary working directory.

#include "app/form1.h"
#include "net/background_requests.h"
#include "net/poll_timer.h"
#include "net/transport.h"
#include "ui/row_text.h"
#include "window/dialogs.h"
#include "window/platform.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QTemporaryDir>
#include <QWaitCondition>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace merko {
inline void PrintTo(const RowText &t, std::ostream *os) { *os << '"' << t.toString().toStdString() << '"'; }
} // namespace merko

namespace merko::test {

// Texts written in the source as UTF-8, for expected form lines and messages.
inline QString u8(const char *s) { return QString::fromUtf8(s); }
inline QStringList lines(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *i : items)
        l << QString::fromUtf8(i);
    return l;
}
// The item texts of a picker, in order.
inline QStringList texts(const ComboBox *picker)
{
    QStringList l;
    for (const ComboItem &item : picker->items())
        l << item.text;
    return l;
}
// Boxes or memo lines a command's own table expects. A failed post or reply shows one text, whose
// wording is checked with the other failures' in the exchange's failure table: such a row expects
// `oneFailureText`.
inline const QStringList oneFailureText {QStringLiteral("(one failure text)")};
inline void expectTexts(const QStringList &shown, const QStringList &expected)
{
    if (expected == oneFailureText)
        EXPECT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    else
        EXPECT_EQ(shown, expected);
}

// A refresh reply holding `elements`.
inline QString reply(const QString &elements)
{
    return QStringLiteral("<r>") + elements + QStringLiteral("</r>");
}

// The first line of each question: the question itself, before the lines about what it is on.
// A reply written as text, handed to the window in UTF-8 as a transport gives it.
inline void handOverText(Form &form, int slot, const QString &reply) { form.handOver(slot, reply.toUtf8()); }

inline QStringList firstLines(const QStringList &questions)
{
    QStringList out;
    for (const QString &q : questions)
        out << q.section(u'\n', 0, 0);
    return out;
}

class ScriptedDialogs : public Dialogs
{
public:
    QStringList messages;
    QStringList questions;
    std::deque<bool> answers; // confirm answers, No when none is left
    std::function<void()> duringMessage;
    std::function<void()> duringConfirm;

    void message(const QString &text) override
    {
        messages << text;
        if (duringMessage)
            duringMessage();
    }
    bool confirm(const QString &text) override
    {
        questions << text;
        if (duringConfirm)
            duringConfirm();
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList destructive; // the questions asked with "Нет" as their default (also in `questions`)
    bool confirmDestructive(const QString &text) override
    {
        destructive << text;
        return confirm(text);
    }
    QStringList notices; // shown without waiting; not boxes
    void notice(const QString &text) override { notices << text; }
    QStringList links; // "text | link" of the link boxes
    void showLink(const QString &text, const QString &link) override
    {
        links << text + QStringLiteral(" | ") + link;
    }
};

class RecordingPlatform : public Platform
{
public:
    QStringList opened;
    QStringList clipboard;
    void openUrl(const QString &url) override { opened << url; }
    bool refuses = false; // the desktop has nothing to open a link with
    bool tryOpenUrl(const QString &url) override
    {
        if (refuses)
            return false;
        openUrl(url);
        return true;
    }
    void setClipboardText(const QString &text) override { clipboard << text; }
    QString picked; // the file the image dialog answers with; empty: cancelled
    int picks = 0;
    std::function<void()> duringPick; // runs while the dialog is open
    QString pickImage() override
    {
        ++picks;
        if (duringPick)
            duringPick();
        return picked;
    }
    QString savePath; // where the save dialog answers to save; empty: cancelled
    QStringList offeredNames; // the names the save dialog offered
    QString pickSaveFile(const QString &suggestedName) override
    {
        offeredNames << suggestedName;
        return savePath;
    }
    QStringList notices; // "title | text", one per call
    void notify(const QString &title, const QString &text) override
    {
        notices << title + QStringLiteral(" | ") + text;
    }
};

// Answers posts from a queue; with an empty queue every post fails as a refused connection.
class ScriptedTransport : public Transport
{
public:
    struct Exchange
    {
        QStringList lines;
        QString userAgent;
    };

    void answer(const QString &text) { push({true, text.toUtf8(), {}}); }
    void fail() { push({false, {}, QStringLiteral("refused")}); }
    void push(const PostResult &r)
    {
        QMutexLocker lock(&m_mutex);
        m_replies.push_back(r);
    }
    QList<QStringList> posted() const
    {
        QMutexLocker lock(&m_mutex);
        return m_posted;
    }
    QStringList lastPosted() const
    {
        const auto p = posted();
        return p.isEmpty() ? QStringList() : p.last();
    }

    // From now on posts hang, as on a server that never answers, until the transport is
    // abandoned; after 20 s they fail on their own, so that a fault shows as a failed test.
    void hangPosts()
    {
        QMutexLocker lock(&m_mutex);
        m_hang = true;
    }
    void abandon() override
    {
        QMutexLocker lock(&m_mutex);
        m_abandoned = true;
        m_wake.wakeAll();
    }

    PostResult post(const QStringList &lines) override
    {
        QMutexLocker lock(&m_mutex);
        m_posted << lines;
        if (m_hang) {
            QDeadlineTimer limit(20000);
            while (!m_abandoned && m_wake.wait(&m_mutex, limit)) { }
            return {false, {}, m_abandoned ? QStringLiteral("abandoned") : QStringLiteral("read: timed out")};
        }
        if (m_replies.empty())
            return {false, {}, QStringLiteral("refused")};
        PostResult r = m_replies.front();
        m_replies.pop_front();
        return r;
    }
    PostResult postMultipart(const QStringList &fields, const FilePart &file) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_files << file;
        }
        if (duringMultipart)
            duringMultipart(file);
        return post(fields);
    }
    // Runs on the upload's thread while its post is out; set it before the upload starts.
    std::function<void(const FilePart &)> duringMultipart;
    QList<FilePart> files() const
    {
        QMutexLocker lock(&m_mutex);
        return m_files;
    }

private:
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_hang = false;
    bool m_abandoned = false;
    std::deque<PostResult> m_replies;
    QList<QStringList> m_posted;
    QList<FilePart> m_files;
};

// Checks every list and picker model of the window, and each list's search filter, against
// the item model rules from now on; a broken rule aborts the test run.
inline void attachModelTesters(TForm1 &form)
{
    const auto attach = [&form](QAbstractItemModel *model) {
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, &form);
    };
    for (Control *control : form.controls()) {
        if (auto *list = qobject_cast<ListBox *>(control)) {
            attach(list->model());
            attach(list->shown());
        } else if (auto *picker = qobject_cast<ComboBox *>(control)) {
            attach(picker->model());
        }
    }
}

class FormTest : public ::testing::Test
{
protected:
    explicit FormTest(QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates))
        : m_locale(locale) { }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Environment env;
        env.config.serverUrl = QStringLiteral("http://merko.example/serv.php");
        env.config.devEmailPrefix = QStringLiteral("MERKODEV@");
        env.dialogs = &dialogs;
        env.platform = &platform;
        env.transport = [t = transport](const QString &url, const QString &ua) {
            lastUrl = url;
            lastAgent = ua;
            return std::static_pointer_cast<Transport>(t);
        };
        env.locale = m_locale;
        env.workDir = QDir(dir.path());
        env.quit = [this] { ++quits; };
        env.clock = [this] { return clockNow; };
        form = std::make_unique<TForm1>(env);
        attachModelTesters(*form);
    }

    void TearDown() override { settle(); }

    TForm1 &f() { return *form; }

    // The window made and signed in: the session cookie "K" and customer `custId`.
    void createSignedIn(const QString &custId = QStringLiteral("1234"))
    {
        form->FormCreate();
        form->cookie->setText(QStringLiteral("K"));
        form->custID->setText(custId);
    }

    // Lets background requests finish and their hand-overs run.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            form->requests().waitForDone();
            QCoreApplication::processEvents();
        }
    }

    // Stores a reply in its slot and runs the processor, as a hand-over does.
    // The tests write replies as text; the window takes them in UTF-8, as a transport gives them.
    void handOver(int slot, const QString &reply) { form->handOver(slot, reply.toUtf8()); }

    QString iniPath() const { return dir.filePath(QStringLiteral("merko.ini")); }
    QByteArray iniBytes() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeIni(const QByteArray &bytes) const
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingPlatform platform;
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    std::unique_ptr<TForm1> form;
    int quits = 0;
    // The wall clock the window reads (the freshness line, the offline rule).
    QDateTime clockNow = QDateTime(QDate(2026, 12, 13), QTime(14, 0));
    static inline QString lastUrl;
    static inline QString lastAgent;

private:
    QLocale m_locale;
};

} // namespace merko::test
