// The well-formedness check beside pugixml's raw parse of the same bytes, the whole parse of a
// reply text, and the peak memory while a large reply is applied.
#include "app/dialogs.h"
#include "app/form1.h"
#include "app/platform.h"
#include "net/transport.h"
#include "sync/xml_check.h"
#include "sync/xml_reply.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

using namespace merko;

namespace {

// A refresh reply of about `megabytes` MB: rating rows, transactions and feed messages in the
// server's shape.
QString realisticReply(int megabytes)
{
    QString r = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><merko>");
    const qsizetype target = qsizetype(megabytes) << 20;
    for (int i = 0; r.size() * 3 / 2 < target; ++i) {
        r += QStringLiteral("<rating drCompID=\"%1\" aggType=\"10\" drStatus=\"2\" drType=\"1\" "
                            "str1=\"12%% - 17%% годовых\" str2=\"ООО «Северный хлеб» · KVIT №%2\" "
                            "str3=\"Доступно: 1 250 000 RUR\" str4=\"Выкуп 15.01.2027\">%2</rating>"
                            "<trans id=\"%2\" sum=\"-200.00\" confirm=\"1\" str1=\"Покупка KVIT №%2\" "
                            "str2=\"12.03.2024 10:11\" str3=\"Сумма 200 USD\">%2</trans>")
                 .arg(i % 97)
                 .arg(i);
        if (i % 5 == 0)
            r += QStringLiteral("<forum type=\"1\"><![CDATA[%1]]></forum>")
                     .arg(QStringLiteral("Сообщение компании о выплате дохода по KVIT. ").repeated(8));
    }
    r += QStringLiteral("<drCheckSum>abc</drCheckSum><transCheckSum>t</transCheckSum></merko>");
    return r;
}

void RawPugixmlParse(benchmark::State &state)
{
    const QByteArray bytes = realisticReply(int(state.range(0))).toUtf8();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(bytes.constData(), std::size_t(bytes.size()),
            pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(RawPugixmlParse)->Arg(3)->Unit(benchmark::kMillisecond);

void WellFormednessCheck(benchmark::State &state)
{
    const QByteArray bytes = realisticReply(int(state.range(0))).toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(isWellFormedXml(bytes.constData(), std::size_t(bytes.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(WellFormednessCheck)->Arg(3)->Unit(benchmark::kMillisecond);

// From the reply text: one UTF-8 encoding, the check, pugixml in place.
void ReplyTextParse(benchmark::State &state)
{
    const QString text = realisticReply(int(state.range(0)));
    for (auto _ : state) {
        XmlReply doc;
        benchmark::DoNotOptimize(doc.parse(text));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.toUtf8().size());
}
BENCHMARK(ReplyTextParse)->Arg(3)->Unit(benchmark::kMillisecond);

struct Quiet : Dialogs, Platform
{
    void message(const QString &) override { }
    bool confirm(const QString &) override { return false; }
    void openUrl(const QString &) override { }
    void setClipboardText(const QString &) override { }
    QString pickImage() override { return {}; }
};

qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Peak resident memory above what the process held before the hand-over, while a large
// refresh reply is applied with the debug page shown (the memo receives it too). The reply
// text itself exists before the measurement starts, as it does when the hand-over runs.
void PeakMemoryApplyingLargeReply(benchmark::State &state)
{
    QTemporaryDir dir;
    Quiet quiet;
    Environment env;
    env.dialogs = &quiet;
    env.platform = &quiet;
    env.transport = [](const QString &url, const QString &ua) { return makeHttpTransport(url, ua); };
    env.workDir = QDir(dir.path());
    TForm1 form(env);
    form.FormCreate();
    form.debugTab->show();
    const QString reply = realisticReply(int(state.range(0)));
    const qint64 utf8Bytes = reply.toUtf8().size();
    double peakMb = 0;
    for (auto _ : state) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
            state.SkipWithError("cannot reset the peak RSS");
            break;
        }
        clear.close();
        const qint64 before = statusKb("VmRSS:");
        form.handOver(1, reply);
        peakMb = double(statusKb("VmHWM:") - before) / 1024.0;
    }
    state.counters["reply_MB"] = double(utf8Bytes) / (1 << 20);
    state.counters["peak_extra_MB"] = peakMb;
    state.counters["peak_per_reply"] = peakMb / (double(utf8Bytes) / (1 << 20));
}
BENCHMARK(PeakMemoryApplyingLargeReply)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
