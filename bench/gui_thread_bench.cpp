// The longest single stretch of GUI-thread work while a refresh reply of about 1 MB comes in
// the way a poll brings it: posted on the window's background pool, handed over by a queued
// call to the window's thread, applied there. Every event the application delivers on its
// thread is timed; the figure is the longest one over all runs.
#include "bench_window.h"
#include "event_timing.h"
#include "net/background_requests.h"
#include "refresh_reply.h"
#include "sync/polling.h"

#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace merko::bench {

namespace {

void LongestGuiEvent(benchmark::State &state)
{
    const ReplyShape shape = ReplyShape::ofSize(qsizetype(state.range(0)) << 10);
    const QByteArray body = refreshReply(shape);
    BenchWindow w(std::make_shared<ReplyingTransport>(body));
    TimingApplication *app = TimingApplication::instance();
    double longest = 0;
    double longestCpu = 0;
    long events = 0;
    for (auto _ : state) {
        QEventLoop loop;
        // Applied when the rating, emptied by the clearing rule, holds the reply's rows again.
        bool emptied = w.form->ratingLB->count() == 0;
        const QMetaObject::Connection watch
            = QObject::connect(w.form->ratingLB, &ListBox::countChanged, &loop, [&] {
                  if (w.form->ratingLB->count() == 0)
                      emptied = true;
                  else if (emptied && w.form->ratingLB->count() == shape.rating)
                      loop.quit();
              });
        QTimer::singleShot(30000, &loop, [&] {
            state.SkipWithError("the reply was not applied within 30 s");
            loop.quit();
        });
        app->resetTiming();
        if (!Polling::startBackground(*w.form, 1, Polling::refreshRequest(*w.form))) {
            state.SkipWithError("the poll did not start");
            break;
        }
        loop.exec();
        QObject::disconnect(watch);
        longest = std::max(longest, app->longestEventMs());
        longestCpu = std::max(longestCpu, app->longestEventCpuMs());
        events += app->events();
        // The customer checksum in the reply asks for an early poll: not in this benchmark.
        w.form->Timer1->setEnabled(false);
    }
    state.counters["longest_event_ms"] = longest;
    state.counters["longest_event_cpu_ms"] = longestCpu;
    state.counters["events_per_reply"] = double(events) / double(state.iterations());
    state.counters["reply_MB"] = double(body.size()) / (1 << 20);
}
BENCHMARK(LongestGuiEvent)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace merko::bench
