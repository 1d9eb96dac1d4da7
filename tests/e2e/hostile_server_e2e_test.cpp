// The window with its real transport against a server that misbehaves in every way seen so far.
// Each row: a signed-in window polls and then deletes a bookmark while the server answers badly;
// the window must show what a failed command shows, keep the settings file as it was, and apply
// the next good reply from the same server.

#include "hostile_peer.h"
#include "service.h"
#include "ui/display_text.h"

#include <QFile>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <optional>

using namespace merko;
using namespace merko::test;
using Delivery = HostilePeer::Delivery;
using Answer = HostilePeer::Answer;

namespace {

const QByteArray iniBytes = "investor@merko.example\r\nC00K1E\r\n";

const char *const recordNumbers
    = "citizenship='0' statCurr='0' invMailStop='0' selfEmployed='0' passScan='0' "
      "countryNdfl='13' countryNalog='0' ";

// The signed-in investor's record; `filler`, when given, is every display value and the name.
std::string record(const std::string &filler = {})
{
    std::string out = "<r><customer cookie='C00K1E' email='investor@merko.example' appMerkoSRVver='1.191' "
                      "custID='17' compID='5' ";
    out += recordNumbers;
    for (const char *key : {"company_name", "fioLat", "birthday", "rating1", "rating2", "statusTXT",
             "passport_id", "passport_issued", "custphone", "wmPurseUSD", "escrowCardRUR", "lang"})
        out += std::string(key) + "='" + (filler.empty() ? "v" : filler) + "' ";
    return out + ">" + (filler.empty() ? "Иванов Иван" : filler) + "</customer></r>";
}

// A refresh reply with one rating row and the rating checksum `checksum`.
std::string refresh(const std::string &checksum)
{
    return "<r><rating aggType='1' drCompID='101' drStatus='2' drType='0' str1='Хлеб' str2='12% - 17%' "
           "str3='ООО «Северный хлеб»' str4='до 15.01.2027'>51</rating><drCheckSum>"
        + checksum + "</drCheckSum></r>";
}

// A server that works: the record, a refresh whose rating checksum is `checksum`, a done text.
HostilePeer::Script goodServer(const std::string &checksum)
{
    return [checksum](const HostilePeer::Request &r) {
        if (r.comm == "3")
            return HostilePeer::ok(record());
        if (r.comm == "50")
            return HostilePeer::ok(refresh(checksum));
        return HostilePeer::ok("<r><done>Готово</done></r>");
    };
}

std::string repeated(const std::string &piece, int times)
{
    std::string out;
    out.reserve(piece.size() * std::size_t(times));
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

Answer deliver(Answer a, Delivery how)
{
    a.delivery = how;
    return a;
}

Answer huge(bool announced)
{
    const std::uint64_t size = 50ull << 20;
    Answer a = HostilePeer::raw(announced
            ? "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(size) + "\r\n"
            : "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n",
        "<r>" + repeated("<u/>", 16383) + "\n");
    a.repeatTo = size;
    return a;
}

// `unit` over and over for about `bytes` bytes (whole units), sent in pieces of about 64 KB.
Answer::Run runOf(const std::string &unit, std::uint64_t bytes)
{
    return {repeated(unit, int(65536 / unit.size())), bytes / unit.size() * unit.size()};
}

// A reply the server streams without holding it: `start`, then each run (a piece over and over
// to so many bytes, or once), announced by Content-Length unless `fields` speak of chunks.
Answer streamed(const std::string &fields, const std::string &start, std::vector<Answer::Run> runs)
{
    const bool chunked = fields.find("chunked") != std::string::npos;
    std::uint64_t length = start.size();
    for (const Answer::Run &run : runs)
        length += run.bytes ? run.bytes : run.piece.size();
    Answer a = HostilePeer::raw(
        chunked ? fields : fields + "Content-Length: " + std::to_string(length) + "\r\n", start);
    a.then = std::move(runs);
    return a;
}

const std::string chunkedFields
    = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n";
const std::string xmlFields = "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n";

std::string chunk(const std::string &data)
{
    char size[16];
    std::snprintf(size, sizeof size, "%zx", data.size());
    return size + ("\r\n" + data + "\r\n");
}

// Sizes in bytes of the replies that try the memory bounds.
constexpr std::uint64_t MB = 1ull << 20;

const QString connectionFail = QStringLiteral("Server connection fail! (DelMark)");
const QString parseError = QStringLiteral("Parse Error! (DelMark)");
const QString emptyReply = u8("Пустой ответ сервера! (DelMark)");
const QString malformedBox = u8("Сервер прислал данные, которые не удалось прочитать");

struct Row
{
    Row(const char *name_, Answer answer_, QStringList commandSays_, std::optional<QString> memoEnd_ = {},
        QString pollSays_ = {}, bool customer_ = false, bool huge_ = false)
        : name(name_)
        , answer(std::move(answer_))
        , commandSays(std::move(commandSays_))
        , memoEnd(std::move(memoEnd_))
        , pollSays(std::move(pollSays_))
        , customer(customer_)
        , huge(huge_)
    { }
    const char *name;
    Answer answer; // how the server answers every request while it misbehaves
    QStringList commandSays; // the boxes of the command that was waiting
    // With the debug page shown, how the memo ends after the command: nothing added when
    // unset; anything added when empty.
    std::optional<QString> memoEnd;
    QString pollSays; // the start of the one box the polls bring; empty: none
    bool customer = false; // the answer goes to the customer request that a new checksum asks for
    bool huge = false; // the body is far beyond any reply: memory must stay bounded
};

QString tail(const std::string &body) { return QString::fromUtf8(body).right(200); }

// A body that says "Готово" if a lenient parser ever took it.
Row unparsable(const char *name, const std::string &body, std::optional<QString> memoEnd = {})
{
    return {name, HostilePeer::ok(body), {parseError}, memoEnd ? *memoEnd : tail(body)};
}

std::vector<Row> rows()
{
    std::vector<Row> r;
    r.push_back({"empty body", HostilePeer::ok(""), {}, emptyReply});
    r.push_back({"one byte", HostilePeer::ok("<"), {}, emptyReply});
    {
        const std::string cut = refresh("t1").substr(0, 60);
        r.push_back({"truncated XML", HostilePeer::ok(cut), {parseError}, tail(cut)});
    }
    r.push_back(unparsable("mismatched end tag", "<r><done>Готово</dome></r>"));
    r.push_back(unparsable("unclosed element", "<r><done>Готово</done>"));
    r.push_back(unparsable("unquoted attribute", "<r><done a=1>Готово</done></r>"));
    r.push_back(unparsable("duplicate attribute", "<r><done a='1' a='2'>Готово</done></r>"));
    r.push_back(unparsable("undefined entity", "<r><done>Готово&nbsp;</done></r>"));
    r.push_back(unparsable("bare ampersand", "<r><done>Готово & ok</done></r>"));
    r.push_back(unparsable("less-than in text", "<r><done>Готово < ok</done></r>"));
    r.push_back(unparsable("two document elements", "<r><done>Готово</done></r><r/>"));
    r.push_back(unparsable("text after the document", "<r><done>Готово</done></r>junk"));
    r.push_back(unparsable("text before the document", "junk<r><done>Готово</done></r>"));
    r.push_back(unparsable("name starting with a digit", "<r><1done>Готово</1done><done>Готово</done></r>"));
    r.push_back(unparsable("control character", "<r><done>Готово\x01</done></r>"));
    r.push_back(unparsable("declaration not first", "\n<?xml version='1.0'?><r><done>Готово</done></r>"));
    r.push_back(unparsable("unterminated comment", "<r><!-- <done>Готово</done></r>"));
    r.push_back(unparsable("unterminated CDATA", "<r><done><![CDATA[Готово</done></r>"));
    r.push_back(unparsable("entity expansion bomb",
        "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY a '" + std::string(1000, 'a') + "'><!ENTITY b '"
            + repeated("&a;", 1000) + "'><!ENTITY c '" + repeated("&b;", 1000) + "'><!ENTITY d '"
            + repeated("&c;", 1000) + "'>]><r><done>&d;</done></r>"));
    {
        const std::string body = "<r><rating aggType='1' drCompID='101' drStatus='2' drType='0' str1='a' "
                                 "str2='b' str3='c' str4='d'>x51</rating><drCheckSum>bad</drCheckSum></r>";
        r.push_back({"non-numeric instrument number", HostilePeer::ok(body), {}, tail(body), malformedBox});
    }
    for (const char *amount : {"nan", "inf", "1e999"}) {
        const std::string body = std::string("<r><acc accCurr='3' accCurrTxt='RUR' accReady='") + amount
            + "' str1='a'>RUR</acc><accCheckSum>bad</accCheckSum></r>";
        r.push_back({"an account's amount that is no finite number", HostilePeer::ok(body), {}, tail(body),
            malformedBox});
    }
    {
        // A reply is two levels deep; a few more are allowed, not these.
        const std::string body
            = "<r>" + repeated("<a>", 100000) + repeated("</a>", 100000) + "<done>deep</done></r>";
        r.push_back(unparsable("100,000 levels of nesting", body));
        const std::string eight = "<r><a><b><c><d><e><f><g/></f></e></d></c></b></a><done>deep</done></r>";
        r.push_back({"eight levels", HostilePeer::ok(eight), {QStringLiteral("deep")}, tail(eight)});
        const std::string nine
            = "<r><a><b><c><d><e><f><g><h/></g></f></e></d></c></b></a><done>deep</done></r>";
        r.push_back(unparsable("nine levels", nine));
    }
    {
        const std::string body = "<r>" + repeated("<u v='x'/>", 20000) + "<done>after</done></r>";
        r.push_back(
            {"20,000 unknown elements", HostilePeer::ok(body), {QStringLiteral("after")}, tail(body)});
    }
    {
        const std::string body = "<r><error>" + std::string(1 << 20, 'e') + "</error></r>";
        const QString shown = displayText(QString(1 << 20, u'e'));
        r.push_back({"error text of 1 MB", HostilePeer::ok(body), {shown}, tail(body), shown});
    }
    {
        std::string body = "<r>";
        QStringList shown;
        for (int i = 1; i <= 5000; ++i) {
            body += "<error>Ошибка " + std::to_string(i) + "</error>";
            if (i <= 20)
                shown << QStringLiteral("Ошибка %1").arg(i);
        }
        body += "</r>";
        const QString box = shown.join(u'\n') + QStringLiteral("\n… и ещё 4980");
        r.push_back({"5,000 error elements", HostilePeer::ok(body), {box}, tail(body), box});
    }
    {
        // Anyone can write a feed message; the service's lost-session marker in it signs nobody out.
        const std::string body = "<r><forum for_id='1' forCode='1' str1='a' str2='b' str3='c'>Пишите "
                                 "#mobAppNoAuth</forum><forCheckSum>f1</forCheckSum></r>";
        r.push_back({"lost-session marker in a feed message", HostilePeer::ok(body), {}, tail(body)});
    }
    // Bytes a tree would be built of, packed as close as XML allows: refused before anything is
    // built, and the memory they took goes back to the system.
    r.push_back({"31 MB of unclosed elements", streamed(xmlFields, "<r>", {runOf("<a>", 31 * MB)}),
        {parseError}, QStringLiteral("<a><a><a>"), {}, false, true});
    r.push_back({"3.9 million nested elements",
        streamed(xmlFields, "<r>",
            {runOf("<a>", 3 * 3900000), runOf("</a>", 4 * 3900000), {"<done>deep</done></r>"}}),
        {parseError}, QStringLiteral("<done>deep</done></r>"), {}, false, true});
    r.push_back({"30 MB of empty elements",
        streamed(xmlFields, "<r>", {runOf("<a/>", 30 * MB), {"<done>flat</done></r>"}}), {parseError},
        QStringLiteral("<done>flat</done></r>"), {}, false, true});
    r.push_back({"30 MB of empty attributes",
        streamed(xmlFields, "<r>",
            {runOf("<a b='' c='' d='' e='' f='' g='' h=''/>", 30 * MB), {"<done>flat</done></r>"}}),
        {parseError}, QStringLiteral("<done>flat</done></r>"), {}, false, true});
    // The chunked framing: trailers and extensions are read into memory and count against the
    // cap like the body.
    r.push_back({"trailer field of 70 KB",
        HostilePeer::raw(chunkedFields,
            chunk("<r><done>Готово</done></r>") + "0\r\nX-Pad: " + std::string(70000, 'p') + "\r\n\r\n"),
        {connectionFail}});
    r.push_back({"40 MB of trailer fields",
        streamed(chunkedFields, chunk("<r><done>Готово</done></r>") + "0\r\n",
            {runOf("X-Trailer: t\r\n", 40 * MB), {"\r\n"}}),
        {connectionFail}, {}, {}, false, true});
    r.push_back({"chunk extension of 200 MB",
        streamed(
            chunkedFields, "20;e=", {runOf("e", 200 * MB), {"\r\n<r><done>Готово</done></r>\r\n0\r\n\r\n"}}),
        {connectionFail}, {}, {}, false, true});
    {
        const std::string extended = "1;e=" + std::string(8000, 'e') + "\r\n \r\n";
        r.push_back({"40 MB of chunk extensions",
            streamed(chunkedFields, chunk("<r><done>Готово</done>"),
                {runOf(extended, 40 * MB), {chunk("</r>") + "0\r\n\r\n"}}),
            {connectionFail}, {}, {}, false, true});
    }
    r.push_back({"50 MB body announced", huge(true), {connectionFail}, {}, {}, false, true});
    r.push_back({"50 MB body until close", huge(false), {connectionFail}, {}, {}, false, true});
    r.push_back({"one byte a second",
        deliver(HostilePeer::ok("<r><done>Готово</done>" + std::string(200, ' ') + "</r>"), Delivery::Drip),
        {connectionFail}});
    r.push_back({"header then silence",
        deliver(HostilePeer::ok("<r><done>Готово</done></r>"), Delivery::HeadThenSilence), {connectionFail}});
    r.push_back({"reset mid-body",
        deliver(HostilePeer::ok("<r><done>Готово</done>" + std::string(4000, ' ') + "</r>"),
            Delivery::ResetMidBody),
        {connectionFail}});
    r.push_back({"body shorter than announced",
        HostilePeer::raw("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 500\r\n",
            "<r><done>Готово</done></r>"),
        {connectionFail}});
    r.push_back({"no status line", HostilePeer::raw("<r><done>Готово</done></r>", ""), {connectionFail}});
    r.push_back({"header of 100 KB",
        HostilePeer::raw("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nX-Pad: " + std::string(100000, 'p')
                + "\r\nContent-Length: 26\r\n",
            "<r><done>Готово</done></r>"),
        {connectionFail}});
    r.push_back({"Content-Length not a number",
        HostilePeer::raw("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 2x6\r\n",
            "<r><done>Готово</done></r>"),
        {connectionFail}});
    r.push_back({"broken chunked encoding",
        HostilePeer::raw("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n",
            "zz\r\n<r><done>Готово</done></r>\r\n0\r\n\r\n"),
        {connectionFail}});
    r.push_back({"302",
        HostilePeer::raw("HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1:1/serv.php\r\n"
                         "Content-Type: text/xml\r\nContent-Length: 26\r\n",
            "<r><done>moved</done></r>\n"),
        {connectionFail}});
    r.push_back({"500",
        HostilePeer::raw(
            "HTTP/1.0 500 Internal Server Error\r\nContent-Type: text/xml\r\n", "<r><done>Готово</done></r>"),
        {connectionFail}});
    {
        // UTF-8 bytes under a declared windows-1251: read as the server says.
        const std::string body = "<?xml version='1.0' encoding='windows-1251'?><r><done>Готово</done></r>";
        const QString read = u8("Р“РѕС‚РѕРІРѕ");
        r.push_back({"charset declared windows-1251, bytes UTF-8", HostilePeer::ok(body), {read},
            QStringLiteral("<r><done>") + read + QStringLiteral("</done></r>")});
    }
    r.push_back(
        unparsable("UTF-16 mark before 8-bit bytes", "\xFF\xFE<r><done>Готово</done></r>", QString()));
    {
        const std::string text = "ok \xFF\xC3\x28 end";
        const std::string body = "<r><done>" + text + "</done></r>";
        r.push_back({"invalid UTF-8", HostilePeer::ok(body), {QString::fromUtf8(text.c_str())},
            QString::fromUtf8(body.c_str())});
    }
    {
        const std::string body("<r><done>Гот\0ово</done></r>", sizeof("<r><done>Гот\0ово</done></r>") - 1);
        r.push_back({"NUL byte", HostilePeer::ok(body), {parseError}, QStringLiteral("</done></r>")});
    }
    {
        const std::string body = record(std::string(1 << 20, 'm'));
        r.push_back({"customer record with 1 MB strings", HostilePeer::ok(body), {}, tail(body), {}, true});
    }
    return r;
}

// A size of this process in kB from its status ("VmHWM:", "VmRSS:"), or -1 when unknown.
long statusKb(const std::string &key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}

// The peak resident size since the last reset.
long peakKb() { return statusKb("VmHWM:"); }
long residentKb() { return statusKb("VmRSS:"); }

bool resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear.flush());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

} // namespace

class HostileServerTest : public ::testing::Test
{
protected:
    void TearDown() override { form.reset(); }

    // A window that remembers the investor's session, with short time-outs on its transport.
    void newWindow(const QDir &workDir,
        Timeouts timeouts = {std::chrono::milliseconds(1000), std::chrono::milliseconds(2500)})
    {
        Environment env;
        env.config.serverUrl = peer.url();
        env.dialogs = &dialogs;
        env.platform = &platform;
        env.transport = [timeouts](const QString &url, const QString &ua) {
            return makeHttpTransport(url, ua, timeouts);
        };
        env.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        env.workDir = workDir;
        env.quit = [this] { ++quits; };
        form.reset();
        dialogs.messages.clear();
        dialogs.questions.clear();
        dialogs.answers.clear();
        form = std::make_unique<TForm1>(env);
        attachModelTesters(*form);
        form->FormCreate();
        form->Timer1->setEnabled(false); // ticks are fired by the test
    }

    // Waits for every background post to end and runs the hand-overs they queued. A customer
    // record switches the timer on again; the test keeps firing the ticks itself.
    void settle()
    {
        using Kind = BackgroundRequests::Kind;
        do {
            ASSERT_TRUE(form->requests().waitForDone(30000));
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        } while (form->requests().inFlight(Kind::Poll) > 0);
        form->Timer1->setEnabled(false);
    }

    void tick()
    {
        form->Timer1Timer();
        settle();
    }

    HostilePeer peer;
    ScriptedDialogs dialogs;
    RecordingPlatform platform;
    std::unique_ptr<TForm1> form;
    int quits = 0;
};

class HostileServerTable : public HostileServerTest, public ::testing::WithParamInterface<bool>
{
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST_P(HostileServerTable, SurvivesKeepsSettingsShowsTheCommandsTextsAndPollsOn)
{
    const bool debugShown = GetParam();
    int round = 0;
    for (const Row &row : rows()) {
        SCOPED_TRACE(row.name);
        // A server that goes silent is given up by the time-outs, seconds each; what the debug
        // page shows of it, nothing, is the same as for every other failed connection, which
        // the quick rows prove with the page shown. So those rows run once, with it hidden.
        const bool timesOut
            = row.answer.delivery == Delivery::Drip || row.answer.delivery == Delivery::HeadThenSilence;
        if (debugShown && timesOut)
            continue;
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("merko.ini"));
        {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(iniBytes);
        }
        peer.setScript(goodServer("start"));
        newWindow(QDir(dir.path()));
        if (debugShown)
            form->debugTab->show();
        tick(); // the remembered session's record
        ASSERT_EQ(form->custID->text(), QStringLiteral("17"));
        ASSERT_EQ(readFile(ini), iniBytes);
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();

        // What the process holds with the window at work, before the hostile replies.
        const bool memoryKnown = !kAddressSanitizer && row.huge && residentKb() > 0;
        const long residentBefore = residentKb();

        // The server turns hostile: polls first, then a command waits on it.
        if (row.customer) {
            peer.setScript([row, n = 0](const HostilePeer::Request &r) mutable {
                if (r.comm == "50") // every refresh asks for the record again
                    return HostilePeer::ok(
                        "<r><custCheckSum>c" + std::to_string(++n) + "</custCheckSum></r>");
                return row.answer;
            });
            tick();
            EXPECT_TRUE(form->custID->text().isEmpty()) << "a new customer checksum reloads the record";
        } else {
            peer.setScript([row](const HostilePeer::Request &) { return row.answer; });
        }
        tick();
        if (row.pollSays.isEmpty()) {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
        } else {
            EXPECT_FALSE(dialogs.messages.isEmpty());
            for (const QString &m : std::as_const(dialogs.messages))
                EXPECT_TRUE(m.startsWith(row.pollSays)) << m.left(300).toStdString();
        }
        if (row.customer) {
            EXPECT_EQ(form->custID->text(), QStringLiteral("17")) << "the record loaded";
            EXPECT_LE(form->company_name->text().size(), displayCap);
            EXPECT_LE(form->fio->text().size(), displayCap);
        }
        dialogs.messages.clear();

        // The command's post alone: the poll's thread may keep the memory it used for reuse.
        // AddressSanitizer keeps freed memory in quarantine and adds shadow and redzones, so the
        // process's peak says nothing about the reply's cost there.
        const bool peakKnown = !kAddressSanitizer && row.huge && resetPeak() && peakKb() > 0;
        const long peakBefore = peakKb();
        const QString memoBefore = form->Memo1->text();
        dialogs.answers = {true};
        QElapsedTimer commandTime;
        commandTime.start();
        form->delMarkKVITClick(5);
        // The transport's total time-out is 2.5 s; a dripping or silent server is not waited out.
        EXPECT_LT(commandTime.elapsed(), 20000);
        EXPECT_EQ(dialogs.questions.value(0), u8("Удалить закладку?"));
        EXPECT_EQ(dialogs.messages, row.commandSays);
        EXPECT_FALSE(form->isBusy());
        if (debugShown && row.memoEnd) {
            if (row.memoEnd->isEmpty()) {
                EXPECT_TRUE(form->Memo1->text() != memoBefore) << "the reply went to the memo";
            }
            EXPECT_TRUE(form->Memo1->text().endsWith(*row.memoEnd))
                << form->Memo1->text().right(300).toStdString();
        } else {
            EXPECT_TRUE(form->Memo1->text() == memoBefore)
                << "the memo takes replies only while the debug page is shown";
        }
        settle();
        if (peakKnown) {
            const long grownKb = peakKb() - peakBefore;
            // Refused at the cap, or refused before a tree is built, a reply costs a few times
            // the cap at most (its bytes, its UTF-16 text, the parser's UTF-8); taken whole, 50 MB
            // would cost several times that, and a tree of packed elements ten times more.
            EXPECT_LT(grownKb, long(4 * maxReplyBytes / 1024))
                << "the peak memory grew by " << grownKb / 1024 << " MB";
        }
        if (memoryKnown) {
            // Once the polls and the command are over, the memory they took is given back.
            const long keptKb = residentKb() - residentBefore;
            EXPECT_LT(keptKb, long(maxReplyBytes / 1024)) << "the process kept " << keptKb / 1024 << " MB";
        }

        // The same server answers correctly again: the next polls apply its reply.
        const std::string checksum = "good" + std::to_string(++round);
        peer.setScript(goodServer(checksum));
        dialogs.messages.clear();
        for (int i = 0; i < 4 && form->ratingLB->tagString() != QString::fromStdString(checksum); ++i)
            tick();
        EXPECT_EQ(form->ratingLB->tagString(), QString::fromStdString(checksum)) << "polling stopped";
        EXPECT_EQ(form->ratingLB->count(), 1);
        EXPECT_EQ(form->custID->text(), QStringLiteral("17"));
        EXPECT_TRUE(form->session.ajax1.isEmpty());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
        EXPECT_EQ(readFile(ini), iniBytes) << "the settings file changed";
        form.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(DebugPage, HostileServerTable, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Shown" : "Hidden"; });

namespace {

void writeIni(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(iniBytes);
}

int count(const std::vector<HostilePeer::Request> &requests, const char *comm)
{
    return int(
        std::count_if(requests.begin(), requests.end(), [comm](const auto &r) { return r.comm == comm; }));
}

} // namespace

// Every refresh brings a new customer checksum, and each one asks for the record again. The
// record is reloaded each time, but the requests stay at about one a second instead of one
// every few milliseconds.
// A server that answers every refresh with a new customer checksum, over the real transport:
// each new checksum reloads the record, record and refresh alternate, and the window's timer
// holds the chain of early polls to once a second after the first few (the timer itself is
// proven with an injected clock in the polling tests). The test fires the ticks the timer
// would fire, and reads the interval the timer was given after each.
TEST_F(HostileServerTest, NewCustomerChecksumOnEveryRefreshKeepsTheRequestRateBounded)
{
    QTemporaryDir dir;
    writeIni(dir.filePath(QStringLiteral("merko.ini")));
    peer.setScript([n = 0](const HostilePeer::Request &r) mutable {
        if (r.comm == "50")
            return HostilePeer::ok("<r><custCheckSum>c" + std::to_string(++n) + "</custCheckSum></r>");
        return HostilePeer::ok(record());
    });
    newWindow(QDir(dir.path()));

    QList<int> intervals;
    for (int i = 0; i < 10; ++i) {
        form->Timer1->tick();
        settle();
        intervals << form->Timer1->interval();
    }
    const std::vector<HostilePeer::Request> seen = peer.requests();

    // Unbounded, the timer would be asked for 10 ms after every reply.
    EXPECT_EQ(intervals.mid(4), QList<int>(6, 1000)) << "held to once a second";
    EXPECT_EQ(seen.size(), 10u) << "one request a tick";
    EXPECT_GE(count(seen, "50"), 3) << "polling goes on";
    EXPECT_GE(count(seen, "3"), 3) << "each new checksum still reloads the record";
    for (std::size_t i = 0; i + 1 < seen.size(); ++i)
        EXPECT_NE(seen[i].comm, seen[i + 1].comm) << "record and refresh alternate, at " << i;
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("merko.ini"))), iniBytes);
}

// The window is closed while a command's post and a poll hang on a server that never answers:
// both posts are given up at once (the time-outs would hold them for a minute), no failure box
// appears on the way out, and the window goes without waiting for its threads.
TEST_F(HostileServerTest, ClosingWhileAPostHangsEndsAtOnce)
{
    using namespace std::chrono_literals;
    QTemporaryDir dir;
    writeIni(dir.filePath(QStringLiteral("merko.ini")));
    peer.setScript(goodServer("start"));
    newWindow(QDir(dir.path()), {10s, 60s});
    tick();
    ASSERT_EQ(form->custID->text(), QStringLiteral("17"));

    peer.setScript([](const HostilePeer::Request &) {
        HostilePeer::Answer a;
        a.delivery = Delivery::Hang;
        return a;
    });
    form->Timer1Timer(); // a poll that hangs
    // Once the command's post and the poll (on its own thread, slower under sanitizers) have
    // reached the server, the window is closed.
    QElapsedTimer sinceClose;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, form.get(), [&] {
        if (count(peer.requests(), "17") == 0 || count(peer.requests(), "50") == 0)
            return;
        watch.stop();
        sinceClose.start();
        form->FormClose();
    });
    watch.start(20);
    dialogs.answers = {true};
    form->delMarkKVITClick(5);
    ASSERT_TRUE(sinceClose.isValid()) << "the command ended before the close";
    const qint64 commandEnded = sinceClose.elapsed();

    EXPECT_LT(commandEnded, 3000) << "the hanging command held the close";
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    EXPECT_EQ(count(peer.requests(), "50"), 1) << "the poll was out";
    form.reset(); // waits for its threads: the hanging poll must be given up too
    EXPECT_LT(sinceClose.elapsed(), 3000) << "the hanging poll held the window";
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("merko.ini"))), iniBytes);
}
