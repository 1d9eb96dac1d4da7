// The reply processor on a live headless window, through each of its four slots (refresh,
// instrument, customer, upload).
//
// Input: the first byte picks the slot (bits 0-1), whether an investor is signed in (bit 2) and
// the answers to the first five questions (bits 3-7, Yes for a set bit; No after them); the rest
// is the reply text as UTF-8.
//
// Making a window takes far longer than most replies, so one window serves the whole run: before
// each input its session values go back to those it started with and every data section is
// emptied with its checksum forgotten, so nothing grows from input to input. A finding is
// replayed by running the target on its input alone.

#include "app/form1.h"
#include "net/background_requests.h"
#include "net/transport.h"
#include "sync/sections.h"
#include "window/dialogs.h"
#include "window/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

class InputDialogs final : public merko::Dialogs
{
public:
    unsigned answers = 0;
    int asked = 0;
    void message(const QString &) override { }
    bool confirm(const QString &) override { return asked < 5 && ((answers >> asked++) & 1); }
};

class NoPlatform final : public merko::Platform
{
public:
    void openUrl(const QString &) override { }
    void setClipboardText(const QString &) override { }
    QString pickImage() override { return {}; }
};

// Every post the window makes fails at once, as with the server out of reach.
class Unreachable final : public merko::Transport
{
public:
    merko::PostResult post(const QStringList &) override { return {false, {}, QStringLiteral("refused")}; }
    merko::PostResult postMultipart(const QStringList &, const merko::FilePart &) override
    {
        return {false, {}, QStringLiteral("refused")};
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("LC_ALL", "C.UTF-8");
    new QCoreApplication(*argc, *argv); // lives as long as the process
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int slot = (data[0] & 3) + 1;
    const bool signedIn = data[0] & 4;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    static QTemporaryDir dir;
    static InputDialogs dialogs;
    static NoPlatform platform;
    static std::unique_ptr<merko::TForm1> form;
    static merko::Session startSession;
    if (!form) {
        merko::Environment env;
        env.config.serverUrl = QStringLiteral("http://merko.example/serv.php");
        env.config.devEmailPrefix = QStringLiteral("MERKODEV@");
        env.dialogs = &dialogs;
        env.platform = &platform;
        env.transport = [](const QString &, const QString &) { return std::make_shared<Unreachable>(); };
        env.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        env.workDir = QDir(dir.path());
        env.quit = [] {};
        form = std::make_unique<merko::TForm1>(env);
        startSession = form->session;
    }

    form->session = startSession;
    for (const merko::DataSection &section : merko::Sections::all()) {
        if (section.clear)
            section.clear(*form);
        section.storeChecksum(*form, {});
    }
    QFile::remove(dir.filePath(QStringLiteral("merko.ini")));
    form->cookie->setText(signedIn ? QStringLiteral("K") : QString());
    dialogs.answers = data[0] >> 3;
    dialogs.asked = 0;

    form->handOver(slot, text.toUtf8());
    for (int i = 0; i < 3; ++i) {
        form->requests().waitForDone();
        QCoreApplication::processEvents();
    }
    return 0;
}
