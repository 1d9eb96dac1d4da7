// Memory: what a list row costs when the list holds 10,000 rows, and the peak while a 23 MB
// refresh reply is applied, measured in a fresh process.
#include "memory_bench.h"

#include "bench_window.h"
#include "refresh_reply.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace merko::bench {

namespace {

// Bytes the heap has handed out and not taken back.
double heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

// The rating filled with `rows` rows by one reply; the heap growth that stays after the reply
// is gone (rows, models, the filter's mapping), per row. Each pass takes a new window: a list
// keeps its rows' room when it is emptied, and that room would hide what the rows cost.
void MemoryPerRow(benchmark::State &state)
{
    const int rows = int(state.range(0));
    double perRow = 0;
    bool whole = false;
    for (auto _ : state) {
        state.PauseTiming();
        BenchWindow w;
        malloc_trim(0);
        {
            const PostResult result = postResultOf(refreshReply({.rating = rows,
                .transactions = 0,
                .feed = 0,
                .holdings = 0,
                .bookmarks = 0,
                .approvals = 0}));
            const double before = heapInUse();
            state.ResumeTiming();
            w.form->handOver(1, result.body);
            // The view reads through the search filter: its row mapping is part of the list.
            benchmark::DoNotOptimize(w.form->ratingLB->shown()->rowCount());
            state.PauseTiming();
            perRow = (heapInUse() - before) / rows;
        }
        whole = w.form->ratingLB->count() == rows;
        state.ResumeTiming();
    }
    if (!whole)
        state.SkipWithError("rows missing");
    state.counters["bytes_per_row"] = perRow;
}
BENCHMARK(MemoryPerRow)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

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

// Runs this binary again in peak mode and reads its figures.
void PeakMemoryLargeReply(benchmark::State &state)
{
    QStringList figures;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--peak-child"), QString::number(state.range(0))});
        if (!child.waitForFinished(300000) || child.exitCode() != 0) {
            state.SkipWithError("the measuring process failed");
            return;
        }
        figures = QString::fromLatin1(child.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    }
    if (figures.size() != 3) {
        state.SkipWithError("the measuring process said nothing");
        return;
    }
    const double replyMb = figures[0].toDouble();
    state.counters["reply_MB"] = replyMb;
    state.counters["peak_extra_MB"] = figures[1].toDouble();
    state.counters["kept_MB"] = figures[2].toDouble();
    state.counters["peak_per_reply"] = figures[1].toDouble() / replyMb;
}
BENCHMARK(PeakMemoryLargeReply)->Arg(23)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int measurePeakInThisProcess(int megabytes)
{
    BenchWindow w;
    // The body as the worker holds it when the exchange ends; everything after counts.
    QByteArray body = refreshReply(ReplyShape::ofSize(qsizetype(megabytes) << 20));
    const double replyMb = double(body.size()) / (1 << 20);
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return 1;
    clear.close();
    const qint64 before = statusKb("VmRSS:");
    // Handed on as the worker hands it on: the reply's bytes have no other holder.
    applyRefreshBody(*w.form, std::move(body));
    const qint64 peak = statusKb("VmHWM:");
    malloc_trim(0);
    const qint64 kept = statusKb("VmRSS:");
    if (w.form->ratingLB->count() == 0)
        return 1;
    std::printf("%.1f %.1f %.1f\n", replyMb, double(peak - before) / 1024.0, double(kept - before) / 1024.0);
    return 0;
}

} // namespace merko::bench
