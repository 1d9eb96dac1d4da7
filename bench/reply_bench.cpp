/*
 * Times three pieces of client work: applying a refresh reply to a live form, decoding a
 * windows-1251 reply body and encoding a form. Both reply benchmarks draw on one generated text,
 * built before the timed loop so that its cost stays out of the figures. main creates the Qt
 * application object before the registered benchmarks run.
 */
#include "app/dialogs.h"
#include "app/form1.h"
#include "app/platform.h"
#include "net/charset.h"
#include "net/form_encoding.h"
#include "net/transport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextCodec>

#include <benchmark/benchmark.h>

using namespace merko;

namespace {

// One object fills both interfaces, and confirm answers no at once, so a run never waits for a
// user.
struct Quiet : Dialogs, Platform
{
    void message(const QString &) override {}
    bool confirm(const QString &) override { return false; }
    void openUrl(const QString &) override {}
    void setClipboardText(const QString &) override {}
    QString pickImage() override { return {}; }
};

// A refresh reply with `rows` rating rows, a feed of long messages and every checksum.
QString bigReply(int rows)
{
    QString r = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><merko>");
    for (int i = 0; i < rows; ++i)
        r += QStringLiteral("<rating drCompID=\"%1\" aggType=\"10\" drStatus=\"2\" drType=\"1\" "
                            "str1=\"12%% - 17%% годовых\" str2=\"ООО «Северный хлеб» · KVIT №%2\" "
                            "str3=\"Доступно: 1 250 000 RUR\" str4=\"Выкуп 15.01.2027\">%2</rating>")
                 .arg(i % 97)
                 .arg(i);
    // One message for every four rows: 100 rows bring 25 messages.
    for (int i = 0; i < rows / 4; ++i)
        r += QStringLiteral("<forum type=\"1\"><![CDATA[%1]]></forum>")
                 .arg(QStringLiteral("Сообщение компании о выплате дохода по KVIT. ").repeated(8));
    r += QStringLiteral("<drCheckSum>abc</drCheckSum><forCheckSum>def</forCheckSum>"
                        "<currPars bid=\"91.20\" ask=\"93.40\">USD/RUR</currPars>"
                        "<withdrawPersTaxFL>1.5</withdrawPersTaxFL></merko>");
    return r;
}

void ProcessRefreshReply(benchmark::State &state)
{
    // dir and quiet are declared before the form, so they outlive it; env holds plain pointers to
    // quiet.
    QTemporaryDir dir;
    Quiet quiet;
    Environment env;
    env.dialogs = &quiet;
    env.platform = &quiet;
    env.transport = [](const QString &url, const QString &ua) { return makeHttpTransport(url, ua); };
    env.workDir = QDir(dir.path());
    TForm1 form(env);
    form.FormCreate();
    const QString reply = bigReply(int(state.range(0)));
    for (auto _ : state) {
        form.handOver(1, reply);
        benchmark::DoNotOptimize(form.ratingLB->count());
    }
    // QString holds UTF-16, two bytes a unit, so the throughput counts the text in memory, not its
    // UTF-8 size.
    state.SetBytesProcessed(int64_t(state.iterations()) * reply.size() * 2);
}
BENCHMARK(ProcessRefreshReply)->Arg(100)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void DecodeWindows1251(benchmark::State &state)
{
    const QString text = bigReply(int(state.range(0)));
    QByteArray body = QTextCodec::codecForName("windows-1251")->fromUnicode(text);
    // The declaration inside the text must name the encoding the bytes now have, matching the
    // content type passed below.
    body.replace("UTF-8", "windows-1251");
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeReply(body, "text/xml; charset=windows-1251"));
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
BENCHMARK(DecodeWindows1251)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void EncodeForm(benchmark::State &state)
{
    QStringList lines;
    // Spaces, ampersands, a second equals sign and Cyrillic letters in each value give the encoder
    // characters to escape.
    for (int i = 0; i < 18; ++i)
        lines << QStringLiteral("field%1=значение с пробелами & знаками = %1").arg(i);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeForm(lines));
}
BENCHMARK(EncodeForm);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
