#include "app/dialogs.h"
#include "app/form1.h"
#include "app/platform.h"
#include "net/poll_timer.h"
#include "net/transport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <memory>

using namespace merko;

// The rating: a refresh reply of thousands of instruments processed into the list's model,
// beside a bare pugixml parse of the same bytes; and the search filter over a long list, per
// keystroke.

namespace {

struct Silent : Dialogs, Platform
{
    void message(const QString &) override { }
    bool confirm(const QString &) override { return false; }
    void openUrl(const QString &) override { }
    void setClipboardText(const QString &) override { }
    QString pickImage() override { return {}; }
};

// A window with no network, started as the client starts.
struct Window
{
    Window()
    {
        Environment env;
        env.dialogs = &silent;
        env.platform = &silent;
        env.transport = [](const QString &url, const QString &ua) { return makeHttpTransport(url, ua); };
        env.workDir = QDir(dir.path());
        form = std::make_unique<TForm1>(env);
        form->FormCreate();
        form->Timer1->setEnabled(false);
    }
    QTemporaryDir dir;
    Silent silent;
    std::unique_ptr<TForm1> form;
};

QString ratingReply(int rows)
{
    QString r
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><merko><drCheckSum>abc</drCheckSum>");
    for (int i = 0; i < rows; ++i)
        r += QStringLiteral(
            "<rating aggType=\"%1\" drCompID=\"%2\" drStatus=\"%3\" drType=\"%4\" "
            "str1=\"%5% - 27% годовых\" str2=\"ООО «Северный хлеб» · KVIT №%6\" "
            "str3=\"Собрано 2 250 000 из 5 000 000 RUR\" str4=\"Выкуп 15.01.2027\">%6</rating>")
                 .arg(QStringList {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("20")}[i % 3])
                 .arg(100 + i % 97)
                 .arg(1 + i % 5)
                 .arg(i % 3)
                 .arg(12 + i % 9)
                 .arg(i);
    return r + QStringLiteral("</merko>");
}

void RatingReplyIntoModel(benchmark::State &state)
{
    Window w;
    const QString reply = ratingReply(int(state.range(0)));
    for (auto _ : state) {
        w.form->handOver(1, reply);
        if (w.form->ratingLB->count() != state.range(0))
            state.SkipWithError("rows missing");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * reply.toUtf8().size());
}
BENCHMARK(RatingReplyIntoModel)->Arg(5000)->Unit(benchmark::kMillisecond);

// The floor under the above: pugixml alone over the same bytes (a fresh copy each time, as
// the in-place parse consumes its buffer).
void RatingReplyRawPugixml(benchmark::State &state)
{
    const QByteArray bytes = ratingReply(int(state.range(0))).toUtf8();
    for (auto _ : state) {
        QByteArray copy(bytes.constData(), bytes.size());
        pugi::xml_document doc;
        const pugi::xml_parse_result ok = doc.load_buffer_inplace(copy.data(), size_t(copy.size()));
        if (!ok)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc.document_element().first_child());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(RatingReplyRawPugixml)->Arg(5000)->Unit(benchmark::kMillisecond);

// One keystroke in the search field: the filter runs over every row.
void SearchKeystroke(benchmark::State &state)
{
    Window w;
    w.form->handOver(1, ratingReply(int(state.range(0))));
    const QString typing = QStringLiteral("Северный 51");
    int at = 0;
    for (auto _ : state) {
        at = at % typing.size() + 1;
        w.form->SearchBox1->setText(typing.left(at));
        benchmark::DoNotOptimize(w.form->ratingLB->shown()->rowCount());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(SearchKeystroke)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
