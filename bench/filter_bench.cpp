// One keystroke in the search field above a list of 10,000 rows: the filter runs over every row.
#include "bench_window.h"
#include "refresh_reply.h"

#include <benchmark/benchmark.h>

namespace merko::bench {

namespace {

void SearchKeystroke(benchmark::State &state)
{
    BenchWindow w;
    const int rows = int(state.range(0));
    w.form->handOver(1,
        postResultOf(refreshReply({.rating = rows,
                         .transactions = 0,
                         .feed = 0,
                         .holdings = 0,
                         .bookmarks = 0,
                         .approvals = 0}))
            .body);
    if (w.form->ratingLB->count() != rows) {
        state.SkipWithError("rows missing");
        return;
    }
    // Typed letter by letter, then erased and typed again: each step is one keystroke.
    const QString typing = QStringLiteral("Северный хлеб");
    int at = 0;
    int shown = 0;
    for (auto _ : state) {
        at = at % typing.size() + 1;
        w.form->SearchBox1->setText(typing.left(at));
        shown = w.form->ratingLB->shown()->rowCount();
    }
    state.counters["rows"] = rows;
    state.counters["shown_at_end"] = shown;
}
BENCHMARK(SearchKeystroke)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace merko::bench
